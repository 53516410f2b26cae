#include "platform/CardGl.h"

#include "platform/Environment.h"
#include "platform/GraphicsCard.h"
#include "platform/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace platform
{
namespace
{

// The extensions through which an X server's clients reach the card: DRI3 and
// DRI2 (and the first DRI) for the kernel's drivers, and the vendor drivers' own.
constexpr const char* kDirectRenderingExtensions[] = {"DRI3", "DRI2", "XFree86-DRI", "NV-GLX", "ATIFGLRXDRI"};

// One round trip for the whole list, rather than one per name asked.
bool offersDirectRendering(Display* display)
{
    int count = 0;
    char** names = XListExtensions(display, &count);
    // A server without extensions has no GL at all.
    if (names == nullptr)
        return false;
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = std::any_of(std::begin(kDirectRenderingExtensions), std::end(kDirectRenderingExtensions),
                            [&](const char* name) { return std::strcmp(names[i], name) == 0; });
    XFreeExtensionList(names);
    return found;
}

} // namespace

bool cardGlPossible(const CardGlFacts& facts)
{
    if (facts.xServer && !facts.xDirectRendering)
        return false;
    return !(facts.softwareAsked && !facts.vendorDriver);
}

bool softwareSwitchOn(const char* value)
{
    if (value == nullptr)
        return false;
    std::string text(value);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text == "1" || text == "y" || text == "yes" || text == "true";
}

CardGlFacts cardGlFacts(const Window& window)
{
    CardGlFacts facts;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window.sdlWindow() != nullptr && SDL_GetWindowWMInfo(window.sdlWindow(), &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr)
    {
        facts.xServer = true;
        facts.xDirectRendering = offersDirectRendering(info.info.x11.display);
    }
    const auto software = getEnv("LIBGL_ALWAYS_SOFTWARE");
    facts.softwareAsked = software && softwareSwitchOn(software->c_str());
    facts.vendorDriver = vendorDriverPresent();
    return facts;
}

} // namespace platform
