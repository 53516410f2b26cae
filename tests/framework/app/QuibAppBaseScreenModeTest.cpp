#include "framework/display/DDInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "tests/framework/app/AppLifeSupport.h"

#include <SDL.h>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace applife;

namespace
{

class QuibAppBaseScreenModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.mFullScreenBitDepth = 16;
        app.Init();
        ASSERT_TRUE(app.IsWindowedNow());
    }
    LifeApp app;
};

// Alt+Enter twice: a 16-bit full screen and back, with every image intact.
TEST_F(QuibAppBaseScreenModeTest, SwitchingThereAndBackKeepsEveryImage)
{
    std::vector<uint32_t> pixels(40 * 30);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    Quib::DDImage surfaced(app.mDDInterface.get());
    surfaced.SetBits(pixels.data(), 40, 30, true);
    surfaced.mWantsSurface = true;
    ASSERT_TRUE(surfaced.CreateSurfaceFromBits());

    app.SetWindowedMode(false);
    EXPECT_FALSE(app.IsWindowedNow());
    EXPECT_TRUE(app.mMainWindow->isFullScreen());
    EXPECT_EQ(app.mDDInterface->mBitDepth, 16);
    EXPECT_NE(surfaced.mSurface, nullptr);
    EXPECT_EQ(surfaced.mSurface->Format().bitCount, 16);
    EXPECT_EQ(app.mWidgetManager->mDrawImage,
              static_cast<Quib::Image*>(app.mDDInterface->GetDrawSurfaceImage()));

    app.SetWindowedMode(true);
    EXPECT_TRUE(app.IsWindowedNow());
    EXPECT_FALSE(app.mMainWindow->isFullScreen());
    EXPECT_EQ(app.mDDInterface->mBitDepth, 32);
    const uint32_t* bits = surfaced.GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), bits));
    EXPECT_TRUE(app.mDDInterface->mInitialized);
}

TEST_F(QuibAppBaseScreenModeTest, ForcedFullScreenIgnoresTheWishForAWindow)
{
    app.mForceFullscreen = true;
    app.SetWindowedMode(false);
    const uint32_t fullScreenWindow = app.MainWindowId();
    app.SetWindowedMode(true);
    EXPECT_FALSE(app.IsWindowedNow());
    EXPECT_FALSE(app.IsWindowedWanted());
    // The switch only re-created the full-screen window.
    app.ResetScreenMode();
    EXPECT_NE(app.MainWindowId(), fullScreenWindow);
    EXPECT_TRUE(app.mMainWindow->isFullScreen());
}

// An 800 x 600 client does not fit a 640 x 480 desktop's work area (nor one an
// 800 x 600 desktop leaves under a title bar): the screen goes full and stays so.
TEST(QuibAppBaseScreenTooSmallTest, ADesktopTooSmallForTheWindowForcesFullScreen)
{
    struct Case
    {
        platform::WindowRect mRoom;
        bool mForced;
    };
    const Case cases[] = {{{0, 48, 640, 432}, true},
                          {{0, 48, 800, 552}, true},
                          {{0, 48, 1024, 720}, false},
                          {{0, 48, 800, 600}, false},
                          {{}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mRoom.width << " x " << c.mRoom.height);
        LifeApp app;
        app.mFullScreenClientArea = [&] { return c.mRoom; };
        app.Init();
        EXPECT_EQ(app.IsFullScreenForced(), c.mForced);
        EXPECT_EQ(app.IsWindowedNow(), !c.mForced);
        EXPECT_EQ(app.mMainWindow->isFullScreen(), c.mForced);
        if (!c.mForced)
            continue;
        // What Alt+Enter asks for; the forced screen ignores it.
        app.SetWindowedMode(true);
        EXPECT_FALSE(app.IsWindowedNow());
        EXPECT_TRUE(app.mMainWindow->isFullScreen());
    }
}

// The desktop itself is asked, before any window exists: SDL's dummy desktop is
// 1024 x 768, whose client area under a title bar holds an 800 x 600 window
// but not a 1024 x 768 one.
TEST(QuibAppBaseScreenTooSmallTest, TheDesktopIsAskedBeforeTheWindowExists)
{
    struct Case
    {
        int mWidth;
        int mHeight;
        bool mForced;
    };
    for (const Case& c : {Case{1024, 768, true}, Case{800, 600, false}})
    {
        SCOPED_TRACE(testing::Message() << c.mWidth << " x " << c.mHeight);
        ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the question must be asked before any window";
        LifeApp app;
        app.mWidth = c.mWidth;
        app.mHeight = c.mHeight;
        app.Init();
        EXPECT_EQ(app.IsFullScreenForced(), c.mForced);
        EXPECT_EQ(app.mMainWindow->isFullScreen(), c.mForced);
    }
}

// The options switch full screen on with the hardware path allowed: without a
// card the display stays in 2D, no renderer is made for it, and the exit
// asks nothing about hardware acceleration.
TEST_F(QuibAppBaseScreenModeTest, AModeSwitchAllowingHardwareStaysIn2DWithoutACard)
{
    // The window's renderer here is SDL's own, which draws on the processor.
    app.mDDInterface->mGraphicsCardProbe = [] { return false; };
    app.SetScreenMode(false, true, true);
    EXPECT_FALSE(app.IsWindowedNow());
    EXPECT_FALSE(app.Is3DEnabled());
    EXPECT_TRUE(app.mDDInterface->mInitialized);
    EXPECT_FALSE(app.mMainWindow->presentsThroughRenderer());
    std::vector<std::string> asked;
    {
        platform::ScopedMessageBoxHook hook(
            [&](const platform::MessageBoxRequest& request)
            {
                asked.push_back(request.text);
                return platform::IDYES;
            });
        app.AskHardwareAccelerationQuestions();
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(app.Is3DEnabled());
}

TEST_F(QuibAppBaseScreenModeTest, TheSameModeOnlySwitchesTheHardwarePathWhichFallsBackTo2D)
{
    const uint32_t window = app.MainWindowId();
    app.mDDInterface->mRenderDeviceSource = [] { return nullptr; };
    app.SetScreenMode(true, true, false);
    EXPECT_EQ(app.MainWindowId(), window);
    EXPECT_FALSE(app.Is3DEnabled());
    EXPECT_TRUE(app.mIs3DSwitched);
    EXPECT_TRUE(app.mDDInterface->mInitialized);
    EXPECT_FALSE(app.ToggleDirect3D());
}

TEST_F(QuibAppBaseScreenModeTest, UnusableModesFallBackToTheOther)
{
    // A desktop whose pixels a window cannot use: full screen is forced.
    app.mDDInterface->mDesktopBitDepth = [] { return 24; };
    app.ResetScreenMode();
    EXPECT_FALSE(app.IsWindowedNow());
    EXPECT_TRUE(app.IsFullScreenForced());
    EXPECT_TRUE(app.mDDInterface->mInitialized);

    // A full-screen depth the display refuses: back to a window.
    LifeApp other;
    other.mFullScreenBitDepth = 24;
    other.mIsWindowed = false;
    other.Init();
    EXPECT_TRUE(other.IsWindowedNow());
    EXPECT_TRUE(other.IsFullScreenFailed());
    EXPECT_TRUE(other.mDDInterface->mInitialized);
}

// Images come and go on the loading thread while the main thread switches
// modes and walks every registered image.
TEST_F(QuibAppBaseScreenModeTest, SwitchingWhileAnotherThreadMakesImagesIsSafe)
{
    std::atomic<bool> stop{false};
    std::atomic<int> made{0};
    std::thread loader(
        [&]
        {
            while (!stop)
            {
                delete new Quib::DDImage(app.mDDInterface.get());
                ++made;
            }
        });
    auto waitForImages = [&](int count)
    {
        while (made < count)
            std::this_thread::yield();
    };
    waitForImages(1);
    for (int i = 0; i < 6; ++i)
    {
        const int before = made;
        app.SetWindowedMode(i % 2 == 1);
        waitForImages(before + 1);
    }
    stop = true;
    loader.join();
    EXPECT_TRUE(app.IsWindowedNow());
    EXPECT_TRUE(app.mDDInterface->mInitialized);
}

} // namespace
