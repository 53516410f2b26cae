#include "tests/support/FrameScript.h"
#include "tests/support/RandomImage.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// Random plays of frames: pictures made, changed, made volatile, stripped of
// their caches and surfaces and deleted between frames and within them (a new
// picture often lands where a deleted one lay), drawn still and moving by every
// kind of operation, some under opaque covers drawn later. Every frame drawn
// through the recording must be the frame drawn whole, pixel for pixel; with the
// frame check on, the check must find every frame so too.
void PlayRandomFrames(bool checkFrames)
{
    for (const platform::PixelFormat& format :
         {platform::PixelFormat::Rgb32(), platform::PixelFormat::Rgb565()})
    {
        int frames = 0;
        int unchanged = 0;
        int inPart = 0;
        for (uint64_t seed = 1; seed <= 60; ++seed)
        {
            testsupport::TestRandom random(seed);
            std::vector<uint8_t> bytes(2000);
            for (uint8_t& byte : bytes)
                byte = uint8_t(random.Next());
            const testsupport::FrameScriptResult result =
                testsupport::PlayFrameScript(bytes.data(), bytes.size(), format, checkFrames);
            ASSERT_EQ(result.framesDifferent, 0)
                << format.bitCount << "-bit, seed " << seed << ": " << result.firstDifference;
            ASSERT_EQ(result.checkReports, 0) << format.bitCount << "-bit, seed " << seed;
            frames += result.frames;
            unchanged += result.framesUnchanged;
            inPart += result.framesInPart;
        }
        // The plays reach the recording's own paths, not only frames drawn whole.
        EXPECT_GT(unchanged, frames / 10) << format.bitCount << "-bit";
        EXPECT_GT(inPart, frames / 10) << format.bitCount << "-bit";
    }
}

TEST(FrameRecordingScript, RandomFramesLookAsDrawnWhole)
{
    PlayRandomFrames(false);
}

// The check draws every held or partly drawn frame again whole; what it draws
// must be what the frame drew, however the frame's pictures were drawn before.
TEST(FrameRecordingScript, TheFrameCheckFindsRandomFramesAsDrawnWhole)
{
    PlayRandomFrames(true);
}

} // namespace
