#pragma once

#include "platform/WindowRect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform
{

// Compares `area` of `now` with the same place in `shown` (both rows of their
// own pitch, the same coordinates), copies what differs into `shown`, and adds to
// `changed` the bands of consecutive changed rows, each as wide as the columns
// that changed in any of its rows. The area must lie within both.
void copyChangedRows(const uint32_t* now, int nowPitchBytes, uint32_t* shown, int shownPitchBytes,
                     const WindowRect& area, std::vector<WindowRect>& changed);

// `area` cut to a frame of width x height; empty when nothing of it is left.
WindowRect clipToFrame(const WindowRect& area, int width, int height);

// Keeps the last frame shown and tells which parts of the next one differ from
// it: bands of consecutive changed rows, each as wide as the columns that
// changed in any of its rows.
class FrameChanges
{
public:
    // The changed areas of this frame (image coordinates), after which this
    // frame is the one remembered. The first frame, and any frame of another
    // size, is changed everywhere. With within, only those areas are compared:
    // the caller knows the rest is as it was.
    const std::vector<WindowRect>& compare(const uint32_t* pixels, int width, int height, int pitchBytes,
                                           FrameAreas within = std::nullopt);
    // The next frame counts as changed everywhere.
    void forget();

private:
    std::vector<uint32_t> mLast;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<WindowRect> mChanged;
};

} // namespace platform
