/*
 * Runs the acceleration tester on a fake render device broken in one way at a time, then checks
 * the failure and warning text the tester gives and how it keeps verdicts in the settings store
 * between runs. RunOn builds a fresh tester and fake display host for each run and returns the two
 * strings. It can also report mResultsChanged, which tells whether the card was tested in that run
 * or a cached verdict was taken. The caching tests delete the store's file first so the first run
 * finds nothing cached.
 */
#include "framework/display/D3DTester.h"

#include "platform/Presenter.h"
#include "platform/RegistryStore.h"
#include "platform/Window.h"
#include "tests/framework/display/DisplayHostSupport.h"
#include "tests/framework/display/FakeRenderDevice.h"

#include <SDL.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace Quib;

namespace
{

// An empty string in either field means no failure or no warning.
struct Verdict
{
    std::string mFailure;
    std::string mWarning;
};

// The failure expected both for a device that says it is not accelerated and for a renderer named
// as a software rasterizer.
constexpr const char* kNoCard = "DXError - CreateDevice: DDERR_NO3D";

// Settings key that the caching tests store verdicts under; its file is removed before they run.
constexpr const char* kProductKey = "OrvellanTesterTest";

// A fresh tester per call means a verdict passes from one run to the next only through the
// settings store. useRegistry turns the store on, and fresh, when given, receives mResultsChanged.
Verdict RunOn(testsupport::FakeRenderDevice* device, bool useRegistry = false, bool* fresh = nullptr,
              const std::string& registryKey = kProductKey)
{
    D3DTester tester;
    tester.mUseRegistry = useRegistry;
    // The 5 MB and 12 MB cases below fall under each of these limits in turn.
    tester.SetVideoMemoryLimits(6, 14);
    testsupport::FakeDisplayHost host;
    tester.RunTest(device, &host, registryKey);
    if (fresh != nullptr)
        *fresh = tester.mResultsChanged;
    return {tester.mFailureReason, tester.mWarning};
}

// The desktop's own share of the memory sum, so that a case can aim at a total.
int64_t BytesForTotalMegabytes(int64_t megabytes)
{
    // The video subsystem must be up before the desktop can be queried. On a 640 x 480 desktop at
    // 32 bits the screen takes 1228800 bytes, so 5 MB gives 5242880 - 1228800 + 1024 = 4015104.
    // Device memory plus the screen then comes to the target plus 1024 bytes.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    const platform::WindowRect desktop = platform::desktopBounds();
    const int64_t screen = int64_t(platform::desktopBitsPerPixel() / 8) * desktop.width * desktop.height;
    return (megabytes << 20) - screen + 1024;
}

TEST(D3DTesterTest, VerdictsOfCardsThatFailInEachWay)
{
    struct Case
    {
        const char* mName;
        std::function<void(testsupport::FakeRenderDevice&)> mBreak;
        Verdict mExpected;
    };
    // Each case starts from a fake device that passes and breaks one thing. Losing both texture
    // formats gives a failure and the 8-8-8-8 warning. An old driver, or one of age 0, only warns
    // when the device name is not a vendor the tester knows. A videoMemoryBytes of -1 gives a
    // warning, not a failure.
    const std::vector<Case> cases = {
        {"a sound card", [](auto&) {}, {"", ""}},
        {"blending ignored", [](auto& d) { d.mIgnoreBlend = true; }, {"Alpha blend Not Supported", ""}},
        {"uneven blends", [](auto& d) { d.mSpeckle = true; }, {"", "AlphaModulated blend test not uniform."}},
        {"clear refused", [](auto& d) { d.mClearFails = true; }, {"DXError - Clear: E_FAKE", ""}},
        {"clipping shifted", [](auto& d) { d.mShiftClipped = true; }, {"", "Clip problem detected."}},
        {"drawn without the card", [](auto& d) { d.mInfo.accelerated = false; }, {kNoCard, ""}},
        {"only 4-4-4-4 textures",
         [](auto& d) { d.mInfo.formats = {platform::TexelFormat::Argb4444}; },
         {"", "A8R8G8B8 texture format not supported."}},
        {"no usable textures",
         [](auto& d) { d.mInfo.formats = {platform::TexelFormat::Rgb565}; },
         {"A4R4G4B4 and A8R8G8B8 texture formats not supported.", "A8R8G8B8 texture format not supported."}},
        {"5 MB of video memory",
         [](auto& d) { d.mInfo.videoMemoryBytes = BytesForTotalMegabytes(5); },
         {"Not enough video memory.", ""}},
        {"12 MB of video memory",
         [](auto& d) { d.mInfo.videoMemoryBytes = BytesForTotalMegabytes(12); },
         {"", "Low video memory."}},
        {"an old driver of an unknown card",
         [](auto& d) { d.mInfo.driverYear = 2001; },
         {"", "Unsupported video card: fakegl: Fake Card 3000"}},
        {"an old driver of a known vendor",
         [](auto& d)
         {
             d.mInfo.driverYear = 2001;
             d.mInfo.device = "NVidia Something";
         },
         {"", ""}},
        {"video memory the driver does not tell",
         [](auto& d) { d.mInfo.videoMemoryBytes = -1; },
         {"", "GetAvailableVidMem failed: DDERR_UNSUPPORTED"}},
        {"a driver of unknown age",
         [](auto& d) { d.mInfo.driverYear = 0; },
         {"", "Unsupported video card: fakegl: Fake Card 3000"}},
        {"a driver of unknown age from a known vendor",
         [](auto& d)
         {
             d.mInfo.driverYear = 0;
             d.mInfo.device = "AMD Radeon RX 580";
         },
         {"", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        testsupport::FakeRenderDevice device;
        // mBreak changes the device before the run; the sound-card case leaves it as made.
        c.mBreak(device);
        const Verdict verdict = RunOn(&device);
        EXPECT_EQ(verdict.mFailure, c.mExpected.mFailure);
        EXPECT_EQ(verdict.mWarning, c.mExpected.mWarning);
    }
    // A null device gives its own failure without any device to test.
    EXPECT_EQ(RunOn(nullptr).mFailure, "No DirectDrawCreateEx");
}

TEST(D3DTesterTest, CleanVerdictsAreCachedAndFailuresTestedAgain)
{
    // With the store's file removed, the first run finds no cached verdict and must test the card.
    std::filesystem::remove(platform::RegistryStore::fileForKey(kProductKey));
    testsupport::FakeRenderDevice device;
    bool fresh = false;
    EXPECT_EQ(RunOn(&device, true, &fresh).mFailure, "");
    EXPECT_TRUE(fresh);
    // mTexturesMade stays the same on the second run, which shows that the cached verdict was
    // taken without drawing.
    const int made = device.mTexturesMade;
    EXPECT_EQ(RunOn(&device, true, &fresh).mFailure, "");
    EXPECT_FALSE(fresh) << "the cached verdict is taken";
    EXPECT_EQ(device.mTexturesMade, made) << "and nothing is rendered for it";

    // Another card is tested anew; a cached failure is tested again, and a card
    // that was mended passes.
    testsupport::FakeRenderDevice broken;
    // A different device name misses the cached entry. Its failure is not kept as final, so after
    // mIgnoreBlend is cleared the same card passes.
    broken.mInfo.device = "Other Card";
    broken.mIgnoreBlend = true;
    EXPECT_EQ(RunOn(&broken, true, &fresh).mFailure, "Alpha blend Not Supported");
    EXPECT_TRUE(fresh);
    broken.mIgnoreBlend = false;
    EXPECT_EQ(RunOn(&broken, true, &fresh).mFailure, "");
}

// A software GL reports itself accelerated; its name alone must keep the game in
// software, without a frame drawn for the test, even over a clean cached verdict.
TEST(D3DTesterTest, SoftwareRasterizersFailWithoutDrawing)
{
    struct Case
    {
        const char* mDevice;
        bool mSoftware;
    };
    // The first five names are software renderers and the last three are cards. Each software name
    // must fail with kNoCard and make no texture, even though an earlier tester with
    // mAcceptSoftwareRenderer left a clean verdict cached for it.
    const Case cases[] = {
        {"Mesa llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Mesa softpipe", true},
        {"Mesa Software Rasterizer", true},
        {"Mesa swrast", true},
        {"Mesa zink (LLVMPIPE (LLVM 17.0.6, 256 bits))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA Corporation NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6)", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mDevice);
        std::filesystem::remove(platform::RegistryStore::fileForKey(kProductKey));
        testsupport::FakeRenderDevice device;
        device.mInfo.device = c.mDevice;
        if (c.mSoftware)
        {
            // A verdict cached for this renderer before its name was recognised.
            D3DTester earlier;
            earlier.mAcceptSoftwareRenderer = true;
            testsupport::FakeDisplayHost host;
            earlier.RunTest(&device, &host, kProductKey);
            ASSERT_EQ(earlier.mFailureReason, "");
            // Reset so that the check below counts only the textures of the run under test.
            device.mTexturesMade = 0;
        }
        EXPECT_EQ(RunOn(&device, true).mFailure, c.mSoftware ? kNoCard : "");
        EXPECT_EQ(device.mTexturesMade == 0, c.mSoftware);
    }
}

// The game leaves the settings key unset: the tester neither reads a verdict
// nor writes one, and every verdict it gives is fresh.
TEST(D3DTesterTest, WithoutASettingsKeyNothingIsReadOrWritten)
{
    // With the empty key, the store file is removed first and must still be absent after every
    // run, failing ones included, and each verdict must be fresh.
    const std::string store = platform::RegistryStore::fileForKey("");
    std::filesystem::remove(store);
    testsupport::FakeRenderDevice device;
    bool fresh = false;
    for (int run = 0; run < 2; ++run)
    {
        EXPECT_EQ(RunOn(&device, true, &fresh, "").mFailure, "");
        EXPECT_TRUE(fresh) << "run " << run;
    }
    testsupport::FakeRenderDevice broken;
    broken.mIgnoreBlend = true;
    EXPECT_EQ(RunOn(&broken, true, &fresh, "").mFailure, "Alpha blend Not Supported");
    EXPECT_TRUE(fresh);
    EXPECT_EQ(RunOn(nullptr, true, &fresh, "").mFailure, "No DirectDrawCreateEx");
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(std::filesystem::exists(store));
}

} // namespace
