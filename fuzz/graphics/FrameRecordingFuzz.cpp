#include "fuzz/FuzzTarget.h"
#include "tests/support/FrameScript.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Frames drawn through the recording must give the screen the same pixels as
// the same frames drawn whole, whatever happens to their pictures in between.
ORVELLAN_FUZZ_TARGET(framerecording)
{
    for (const platform::PixelFormat& format :
         {platform::PixelFormat::Rgb32(), platform::PixelFormat::Rgb565()})
    {
        const testsupport::FrameScriptResult result = testsupport::PlayFrameScript(data, size, format, false);
        if (result.framesDifferent > 0)
        {
            std::fprintf(stderr, "%d-bit: %s\n", format.bitCount, result.firstDifference.c_str());
            std::abort();
        }
    }
    return 0;
}
