#pragma once

#include "platform/Surface.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace testsupport
{

// What playing a frame script found.
struct FrameScriptResult
{
    int frames = 0;
    // Frames the recording left as they were, and frames it drew only in part.
    int framesUnchanged = 0;
    int framesInPart = 0;
    int framesDifferent = 0;
    // The first frame whose screen differs from the same frame drawn whole, and how.
    std::string firstDifference;
    // The frames the frame check found different from their frame drawn whole.
    int checkReports = 0;
};

// Reads a byte string as a play of frames the way a game draws them: pictures
// made, changed, made volatile, stripped of their caches and surfaces and deleted
// between frames and in the middle of one, drawn by every kind of operation
// (whole and fractional places, turned, stretched, transformed, clipped, tinted,
// additive) over an opaque background and under opaque covers, most frames
// repeating the one before with a few operations moved. Each frame is
// drawn through a frame recording into one screen image and drawn whole into
// another; the two screens are compared after every frame. Any byte string is a
// valid play. With checkFrames, the recording's own frame check runs over the
// play as well; it draws a frame it finds different again whole.
FrameScriptResult PlayFrameScript(const uint8_t* data, size_t size, const platform::PixelFormat& format,
                                  bool checkFrames);

} // namespace testsupport
