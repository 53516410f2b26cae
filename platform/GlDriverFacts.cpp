#include "platform/GlDriverFacts.h"

#include <SDL.h>
#include <cstring>
#include <ctime>
#include <link.h>
#include <string_view>
#include <sys/stat.h>

namespace platform
{
namespace
{

constexpr unsigned int kGlVersion = 0x1F02;
constexpr unsigned int kGpuMemoryDedicatedNvx = 0x9047;
constexpr unsigned int kTextureFreeMemoryAti = 0x87FC;
constexpr int kRendererVideoMemoryMesa = 0x8187;

using GetString = const unsigned char* (*)(unsigned int);
using GetIntegers = void (*)(unsigned int, int*);
using QueryRendererInteger = int (*)(int, unsigned int*);

std::string GlVersion()
{
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* version = getString != nullptr ? getString(kGlVersion) : nullptr;
    return version != nullptr ? reinterpret_cast<const char*>(version) : "";
}

// Each driver family answers through its own extension, in kB or MB.
int64_t VideoMemoryBytes(bool desktopGl)
{
    auto getIntegers = reinterpret_cast<GetIntegers>(SDL_GL_GetProcAddress("glGetIntegerv"));
    if (getIntegers != nullptr && SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info"))
    {
        int kb = 0;
        getIntegers(kGpuMemoryDedicatedNvx, &kb);
        if (kb > 0)
            return int64_t(kb) << 10;
    }
    if (getIntegers != nullptr && SDL_GL_ExtensionSupported("GL_ATI_meminfo"))
    {
        // Free texture memory: total, largest block, and the same for shared memory.
        int kb[4] = {};
        getIntegers(kTextureFreeMemoryAti, kb);
        if (kb[0] > 0)
            return int64_t(kb[0]) << 10;
    }
    // The GLX query exists in every Mesa driver; asked of another vendor's GLX
    // it could name a function that is not there, and it means nothing to a
    // context that GLX did not make.
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    if (desktopGl && videoDriver != nullptr && std::strcmp(videoDriver, "x11") == 0 &&
        !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) &&
        GlVersion().find("Mesa") != std::string::npos)
    {
        auto query = reinterpret_cast<QueryRendererInteger>(
            SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
        unsigned int mb = 0;
        if (query != nullptr && query(kRendererVideoMemoryMesa, &mb) && mb > 0)
            return int64_t(mb) << 20;
    }
    return -1;
}

// The loaded library that holds the card's driver proper, not the dispatch
// layer in front of it.
bool IsDriverFile(std::string_view path)
{
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    for (const char* part :
         {"_dri.so", "libgallium", "libnvidia-glcore", "libGLX_mesa", "libGLX_nvidia", "fglrx", "amdgpu_dri"})
        if (name.find(part) != std::string_view::npos)
            return true;
    return false;
}

int DriverFileFound(dl_phdr_info* info, size_t, void* out)
{
    if (info->dlpi_name == nullptr || !IsDriverFile(info->dlpi_name))
        return 0;
    *static_cast<std::string*>(out) = info->dlpi_name;
    return 1;
}

} // namespace

int32_t fileYear(const std::string& path)
{
    struct stat status
    {
    };
    if (path.empty() || stat(path.c_str(), &status) != 0)
        return 0;
    std::tm local{};
    if (localtime_r(&status.st_mtime, &local) == nullptr)
        return 0;
    return local.tm_year + 1900;
}

GlDriverFacts readGlDriverFacts(bool desktopGl)
{
    GlDriverFacts facts;
    if (SDL_GL_GetCurrentContext() == nullptr)
        return facts;
    facts.videoMemoryBytes = VideoMemoryBytes(desktopGl);
    std::string driverFile;
    dl_iterate_phdr(DriverFileFound, &driverFile);
    facts.driverYear = fileYear(driverFile);
    return facts;
}

} // namespace platform
