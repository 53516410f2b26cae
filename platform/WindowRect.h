#pragma once

#include <optional>
#include <span>

namespace platform
{

struct WindowRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowRect&) const = default;
};

// The areas of a frame outside which nothing differs from the frame shown
// before (they may overlap); none when any of it may differ.
using FrameAreas = std::optional<std::span<const WindowRect>>;

} // namespace platform
