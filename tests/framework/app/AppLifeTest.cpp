/*
 * Runs LifeApp headless from Init through Start to destruction, driving it with SDL events pushed
 * by scripted actions at set update counts. It checks the lifecycle calls, the input delivered to
 * the widget, muting on focus loss and minimise, full-screen toggling and shutdown. Values read
 * inside the actions are copied to locals so they can be checked after the application is gone.
 */
#include "framework/display/DDInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Window.h"
#include "tests/framework/app/AppLifeSupport.h"

#include <gtest/gtest.h>
#include <thread>

using namespace applife;

namespace
{

// The whole life of an application: Init, Start with scripted input, a close
// request from the window, the destructor.
TEST(AppLifeTest, RunsItsWholeLifeHeadlessWithScriptedInput)
{
    int mutedWhileUnfocused = -1;
    int mutedWhileMinimised = -1;
    int mutedAfterRegain = -1;
    bool fullScreenAfterAltEnter = false;
    bool windowedAfterSecondAltEnter = false;
    double progressBeforeStart = -1;
    {
        LifeApp app;
        // The constructor registers the application globally; the check after the block shows the
        // destructor clears it.
        ASSERT_EQ(Quib::gApp, &app);
        app.Init();
        ASSERT_TRUE(app.IsInitFinished());
        ASSERT_NE(app.mDDInterface, nullptr);
        EXPECT_TRUE(app.mDDInterface->mInitialized);
        EXPECT_EQ(app.mWidgetManager->mDrawImage,
                  static_cast<Quib::Image*>(app.mDDInterface->GetDrawSurfaceImage()));
        // Progress is read before Start, when loading has not yet run.
        progressBeforeStart = app.GetLoadingProgress();

        // Clicks are given in client coordinates, so the point is taken from where the image lies
        // in the window.
        const platform::WindowRect shown = app.mMainWindow->presentationRect();
        // The middle of the shown image maps to the middle of the application's screen.
        app.At(3,
               [&]
               {
                   PushClick(app, shown.x + shown.width / 2, shown.y + shown.height / 2);
                   PushKey(app, SDLK_a, SDL_SCANCODE_A, true);
                   PushText(app, "a");
                   PushKey(app, SDLK_a, SDL_SCANCODE_A, false);
               });
        // Each event is pushed at one update and its effect is read six updates later, giving the
        // loop time to handle it.
        app.At(8, [&] { PushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_LOST); });
        app.At(14,
               [&]
               {
                   mutedWhileUnfocused = app.mMuteCount;
                   PushWindowEvent(app, SDL_WINDOWEVENT_MINIMIZED);
               });
        app.At(20,
               [&]
               {
                   mutedWhileMinimised = app.mMuteCount;
                   PushWindowEvent(app, SDL_WINDOWEVENT_RESTORED);
                   PushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_GAINED);
               });
        app.At(26,
               [&]
               {
                   mutedAfterRegain = app.mMuteCount;
                   PushAltEnter(app);
               });
        app.At(32,
               [&]
               {
                   // After the first Alt+Enter, the application and the window both report full
                   // screen; the second one returns both to windowed.
                   fullScreenAfterAltEnter = !app.IsWindowedNow() && app.mMainWindow->isFullScreen();
                   PushAltEnter(app);
               });
        app.At(38,
               [&]
               {
                   windowedAfterSecondAltEnter = app.IsWindowedNow() && !app.mMainWindow->isFullScreen();
                   PushWindowEvent(app, SDL_WINDOWEVENT_CLOSE);
               });
        app.Start();

        EXPECT_TRUE(app.IsShuttingDown());
        // Start ends on the close request pushed at update 38, so at least 38 updates have run.
        EXPECT_GE(app.mUpdates, 38);
        EXPECT_EQ(app.GetLoadingProgress(), 1.0);
        EXPECT_GT(app.mMainLoop.mDrawCount, 0);
        // The click at the image's middle arrives as 400,300, the middle of the 800x600 screen.
        // Each of the two Alt+Enter presses leaves one key entry.
        EXPECT_EQ(app.mWidget.mEvents, (std::vector<std::string>{"down 400,300 1", "up 400,300 1", "key 65",
                                                                 "char a", "key 18", "key 18"}));
        // Focus and the window are back, so every mute has been undone and the music plays at its
        // volume.
        EXPECT_EQ(app.mMuteCount, 0);
        EXPECT_EQ(app.mAutoMuteCount, 0);
        EXPECT_FALSE(app.IsMuted());
        EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.85);

        // OnDeactivated and OnActivated each appear once, although focus was lost and the window
        // was also minimised.
        const std::vector<std::string> expected = {
            "BeforeInit", "LoadSettings", "BeforeDisplayInit", "OnDisplayModeChange",
            "AfterDisplayModeChange", "OnInitFinished", "OnLoadingFinished", "OnDeactivated", "OnActivated",
            // Alt+Enter twice: full screen and back.
            "OnDisplayModeChange", "AfterDisplayModeChange", "OnDisplayModeChange", "AfterDisplayModeChange",
            "OnShutdown", "BeforeTerminate"};
        EXPECT_EQ(app.mCalls, expected);
    }
    EXPECT_EQ(Quib::gApp, nullptr);
    // Loading ran only during Start: there was no progress before it and full progress after it.
    EXPECT_EQ(progressBeforeStart, 0.0);
    // Focus loss mutes once; minimising on top mutes once more; both come back.
    EXPECT_EQ(mutedWhileUnfocused, 1);
    EXPECT_EQ(mutedWhileMinimised, 2);
    EXPECT_EQ(mutedAfterRegain, 0);
    EXPECT_TRUE(fullScreenAfterAltEnter);
    EXPECT_TRUE(windowedAfterSecondAltEnter);
}

// Shutdown from another thread only raises the request; the main thread's
// Shutdown runs once however often it is called.
TEST(AppLifeTest, ShutdownRunsOnceAndOnlyOnTheMainThread)
{
    LifeApp app;
    app.Init();
    // On another thread, Shutdown only raises the request; the application is not yet shutting
    // down.
    std::thread([&] { app.Shutdown(); }).join();
    EXPECT_TRUE(app.IsShutdownRequested());
    EXPECT_FALSE(app.IsShuttingDown());

    app.mCalls.clear();
    app.Shutdown();
    // A second call on the main thread adds nothing: OnShutdown is logged once and the window is
    // hidden.
    app.Shutdown();
    EXPECT_TRUE(app.IsShuttingDown());
    EXPECT_FALSE(app.mMainWindow->isShown());
    EXPECT_EQ(app.mCalls, std::vector<std::string>{"OnShutdown"});
    // A shut-down application's Start returns at once.
    app.Start();
    // After shutdown, Start runs no update steps.
    EXPECT_EQ(app.mUpdates, 0);
}

// Ctrl+Alt+D, then F3: the frame-rate overlay made its image, registered with
// the application; closing the program frees it while the image set and its
// lock still exist.
TEST(AppLifeTest, ClosesCleanlyWithTheFrameRateOverlayShown)
{
    bool overlayDrawn = false;
    {
        LifeApp app;
        app.Init();
        ASSERT_TRUE(app.IsInitFinished());
        app.At(3,
               [&]
               {
                   // The keys are Ctrl+Alt+D and then F3, with the modifiers held across them.
                   PushKey(app, SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, KMOD_LCTRL);
                   PushKey(app, SDLK_LALT, SDL_SCANCODE_LALT, true, KMOD_LCTRL | KMOD_LALT);
                   PushKey(app, SDLK_d, SDL_SCANCODE_D, true, KMOD_LCTRL | KMOD_LALT);
                   PushKey(app, SDLK_d, SDL_SCANCODE_D, false, KMOD_LCTRL | KMOD_LALT);
                   PushKey(app, SDLK_LALT, SDL_SCANCODE_LALT, false, KMOD_LCTRL);
                   PushKey(app, SDLK_LCTRL, SDL_SCANCODE_LCTRL, false, 0);
                   PushKey(app, SDLK_F3, SDL_SCANCODE_F3, true);
                   PushKey(app, SDLK_F3, SDL_SCANCODE_F3, false);
               });
        app.At(20,
               [&]
               {
                   // This is read while the application runs: the overlay is on and its image
                   // exists, so the close pushed at this step frees the image during shutdown.
                   overlayDrawn = app.mShowFps && app.mOverlays.FpsImage() != nullptr;
                   PushWindowEvent(app, SDL_WINDOWEVENT_CLOSE);
               });
        app.Start();
    }
    EXPECT_TRUE(overlayDrawn);
}

} // namespace
