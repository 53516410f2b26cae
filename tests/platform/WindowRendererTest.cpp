#include "platform/RenderDevice.h"
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

// Run where the desktop's preferred renderer is a GL one (the offscreen driver).
TEST(WindowRenderer, SoftwarePresentLetsGoOfTheDesktopsRenderer)
{
    Window window;
    ASSERT_TRUE(window.create("Renderer", 64, 48, false)) << SDL_GetError();
    RenderDevice* device = window.renderDevice();
    ASSERT_NE(device, nullptr);
    if (window.usesSoftwareRenderer())
        GTEST_SKIP() << "the desktop offers no other renderer here: " << device->info().name;
    const std::vector<uint32_t> pixels(64 * 48, 0xFF336699);

    window.setSoftwarePresent(true);
    EXPECT_TRUE(window.present(pixels.data(), 64, 48, 64 * 4));
    // The frame went to the window's own pixels, or through the processor's own
    // renderer where the desktop gives the window none: never through the GL one.
    EXPECT_TRUE(!window.presentsThroughRenderer() || window.usesSoftwareRenderer());

    // The drawing device asked for again gets the desktop's renderer back.
    device = window.renderDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(window.usesSoftwareRenderer());
    EXPECT_FALSE(window.softwarePresent());
    EXPECT_TRUE(window.present(pixels.data(), 64, 48, 64 * 4));
    EXPECT_FALSE(window.usesSoftwareRenderer());
}

// Each window's device keeps naming its own driver while another window's
// renderer has taken the drawing context since.
TEST(WindowRenderer, DeviceNameSurvivesAnotherWindowsRenderer)
{
    Window first;
    ASSERT_TRUE(first.create("First", 64, 48, false)) << SDL_GetError();
    RenderDevice* device = first.renderDevice();
    ASSERT_NE(device, nullptr);
    const std::string name = device->info().device;
    if (name.empty())
        GTEST_SKIP() << "the renderer here names no device: " << device->info().name;
    Window second;
    ASSERT_TRUE(second.create("Second", 64, 48, false)) << SDL_GetError();
    ASSERT_NE(second.renderDevice(), nullptr);
    second.setSoftwarePresent(true);
    EXPECT_EQ(device->info().device, name);
}

// On a display no one looks at there is no vertical blank to wait for: asking
// for one keeps the setting but leaves SDL's imitation of it (a pause per
// frame) out of the renderer.
TEST(WindowRenderer, HeadlessRendererDoesNotWaitForAVerticalBlank)
{
    Window window;
    ASSERT_TRUE(window.create("Blank", 64, 48, false)) << SDL_GetError();
    ASSERT_FALSE(window.isSeenByUser()) << "run with the dummy or offscreen video driver";
    for (const bool askedBeforeRenderer : {true, false})
    {
        window.releaseRenderer();
        window.setWaitForVerticalBlank(askedBeforeRenderer);
        RenderDevice* device = window.renderDevice();
        ASSERT_NE(device, nullptr);
        window.setWaitForVerticalBlank(true);
        EXPECT_FALSE(device->info().verticalSync) << askedBeforeRenderer;
        EXPECT_TRUE(window.waitsForVerticalBlank());
    }
}

// Frames drawn in software wait for the vertical blank in full screen: they go
// through the card's renderer, the only thing that can wait for it, where there
// is a card; elsewhere, and in a window, they go to the window's own pixels.
TEST(WindowRenderer, SoftwareFramesWaitForTheVerticalBlankWhereTheCardCan)
{
    Window window;
    ASSERT_TRUE(window.create("Blank", 64, 48, false)) << SDL_GetError();
    RenderDevice* device = window.renderDevice();
    ASSERT_NE(device, nullptr);
    if (window.usesSoftwareRenderer())
        GTEST_SKIP() << "the desktop offers no card's renderer here: " << device->info().name;
    Window::assumeSeenByUser(true);
    const std::vector<uint32_t> pixels(64 * 48, 0xFF336699);
    struct Case
    {
        bool mWaitForBlank;
        bool mSoftwarePresent;
        bool mThroughCardsRenderer;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}})
    {
        SCOPED_TRACE(testing::Message() << "wait " << c.mWaitForBlank << ", no card " << c.mSoftwarePresent);
        window.setSoftwarePresent(c.mSoftwarePresent);
        window.setWaitForVerticalBlank(c.mWaitForBlank);
        // As the display leaves it for software frames.
        window.releaseRenderer();
        EXPECT_TRUE(window.present(pixels.data(), 64, 48, 64 * 4));
        EXPECT_EQ(window.presentsThroughRenderer() && !window.usesSoftwareRenderer(),
                  c.mThroughCardsRenderer);
    }
    Window::assumeSeenByUser(false);
}

// The GL driver's library file tells its age; where the driver reports its
// memory, that comes too.
TEST(WindowRenderer, TheGlDeviceTellsWhatItsDriverKnows)
{
    Window window;
    ASSERT_TRUE(window.create("Driver", 64, 48, false)) << SDL_GetError();
    RenderDevice* device = window.renderDevice();
    ASSERT_NE(device, nullptr);
    const RendererInfo info = device->info();
    if (info.name.rfind("opengl", 0) != 0)
        GTEST_SKIP() << "no GL renderer here: " << info.name;
    EXPECT_GE(info.driverYear, 2000) << info.device;
    EXPECT_TRUE(info.videoMemoryBytes == -1 || info.videoMemoryBytes > 0);
}
