#pragma once

#include <cstdint>
#include <string>

namespace platform
{

// What the GL driver of the current context tells about its card: the video
// memory (-1 when no query answers) and the year its driver file was written
// (0 when no driver file can be found).
struct GlDriverFacts
{
    int64_t videoMemoryBytes = -1;
    int32_t driverYear = 0;
};

// Asked while the renderer's GL context is the current one; `desktopGl` for a
// desktop GL context rather than an embedded-GL one.
GlDriverFacts readGlDriverFacts(bool desktopGl);

// The year of the file's last change in local time; 0 when it cannot be read.
int32_t fileYear(const std::string& path);

} // namespace platform
