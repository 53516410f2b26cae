/*
 * Drives real SDL events through a created window, the message pump and DispatchWindowMessages
 * into an InputQueue. Processing the queue then calls a FakeWindowHost, which records each call as
 * a string. Each test pushes events, dispatches them, drains the queue with ProcessQueuedMessage
 * and compares the recorded calls. A fake clock is installed for the whole life of the fixture.
 * gFakeMainWindow names the window whose events count as the main window's, so a test that
 * replaces the window must update it. Stop signals and single-instance notices are handled during
 * dispatch, before anything is queued.
 */
#include "framework/app/InputQueue.h"
#include "framework/app/WindowMessages.h"
#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"
#include "tests/framework/app/FakeWindowHost.h"

#include <SDL.h>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Quib;

namespace
{

// Desktop events go all the way through the window, the message pump, the
// window procedure and the queue to the widget manager's handlers.
class InputPipelineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.create("Pipeline", 800, 600, false));
        // Clears the pump's state, so each test starts without anything left over from an earlier
        // one.
        platform::resetMessagePump();
        gFakeMainWindow = window.id();
    }
    void key(SDL_Keycode sym, SDL_Scancode scan, uint16_t mod, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window.id();
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scan;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void button(uint32_t windowId, bool down, int x, int y)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Calls the host receives during dispatch are cleared, so the result holds only what
    // processing the queue produced; tests that need the dispatch-time calls call
    // DispatchWindowMessages themselves.
    std::vector<std::string> pumpAndProcess(platform::SingleInstance* instance = nullptr)
    {
        DispatchWindowMessages(queue, instance, [this] { return host.shuttingDown; });
        host.calls.clear();
        while (queue.ProcessQueuedMessage())
        {
        }
        return host.calls;
    }

    // Members are built in the order declared: the clock before the ScopedClock built from it, and
    // the host before the queue built from it.
    platform::FakeClock clock{3000000};
    platform::ScopedClock scoped{clock};
    platform::Window window;
    FakeWindowHost host;
    InputQueue queue{host};
};

TEST_F(InputPipelineTest, CtrlCReachesTheWidgetsAsCharacterThree)
{
    key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, true);
    key(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, true);
    key(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, false);
    key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0, false);
    // Ctrl+C keeps all of its key downs and ups (17 for Ctrl, 67 for C) and adds the control
    // character 3 between C's down and its up.
    EXPECT_EQ(pumpAndProcess(),
              (std::vector<std::string>{"KeyDown 17", "KeyDown 67", "Char 3", "KeyUp 67", "KeyUp 17"}));
}

TEST_F(InputPipelineTest, AltF4AndTheWindowCloseEndInOneShutdown)
{
    key(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, true);
    key(SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, true);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = window.id();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    const auto calls = pumpAndProcess();
    // Alt+F4 and the window's close both ask for a close, yet only one Shutdown is made.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Shutdown"), 1);
    EXPECT_TRUE(queue.mWindowClosed);
}

// A stop request (SIGTERM, as a log-out sends) ends the session through the
// application instead of killing the process; the window's own close still
// goes the normal way.
TEST_F(InputPipelineTest, StopSignalEndsTheSessionOnce)
{
    host.calls.clear();
    DispatchWindowMessages(queue, nullptr, [this] { return host.shuttingDown; });
    ASSERT_TRUE(host.calls.empty());
    ASSERT_EQ(std::raise(SIGTERM), 0);
    // Two signals raised before a single dispatch still end the session only once.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    DispatchWindowMessages(queue, nullptr, [this] { return host.shuttingDown; });
    EXPECT_EQ(host.calls, std::vector<std::string>{"EndSession"});
    // The stop request is handled during dispatch and leaves nothing in the queue.
    EXPECT_TRUE(queue.Queue().empty());
}

TEST_F(InputPipelineTest, FocusLossAndRegainReachTheHooks)
{
    const auto focus = [&](uint8_t event)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window.id();
        e.window.event = event;
        EXPECT_EQ(SDL_PushEvent(&e), 1);
        return pumpAndProcess();
    };
    EXPECT_EQ(focus(SDL_WINDOWEVENT_FOCUS_LOST),
              (std::vector<std::string>{"Mute", "LostFocus", "OnDeactivated", "Release", "ReleaseButtons"}));
    EXPECT_EQ(focus(SDL_WINDOWEVENT_FOCUS_GAINED),
              (std::vector<std::string>{"Unmute", "GotFocus", "OnActivated"}));
}

// A screen mode switch makes a new window while a thumb may be dragged. The
// press made in the old window ends with it, where the pointer was last, and
// no position of the old window's client area moves anything in the new one.
TEST_F(InputPipelineTest, APressEndsWithTheWindowItWasMadeIn)
{
    using Calls = std::vector<std::string>;
    queue.mMouseInside = true;
    button(window.id(), true, 80, 60);
    // Positions reach the handlers halved, so 80,60 arrives as 40,30, and the press captures the
    // pointer before its Down.
    EXPECT_EQ(pumpAndProcess(), (Calls{"Move 40,30", "Capture", "Down 40,30 1"}));

    platform::Window replacement;
    ASSERT_TRUE(replacement.create("Pipeline", 800, 600, true));
    // The replacement is made the main window before the old one is destroyed; the press from the
    // old window then ends with a Release and an Up, with no Move.
    gFakeMainWindow = replacement.id();
    window.destroy();
    EXPECT_EQ(pumpAndProcess(), (Calls{"Release", "Up 1"}));

    // The next click is a whole one.
    button(replacement.id(), true, 10, 20);
    button(replacement.id(), false, 10, 20);
    EXPECT_EQ(pumpAndProcess(),
              (Calls{"Move 5,10", "Capture", "Down 5,10 1", "Move 5,10", "Release", "Up 1"}));
}

TEST_F(InputPipelineTest, SecondCopyBringsTheWindowToTheFront)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvellan-pipeline-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    platform::SingleInstance first("Product", folder.string());
    ASSERT_TRUE(first.acquire());
    platform::SingleInstance second("Product", folder.string());
    // The second copy cannot take the lock, yet it can still notify the first one.
    ASSERT_FALSE(second.acquire());
    ASSERT_TRUE(second.notifyPrimary());
    host.calls.clear();
    DispatchWindowMessages(queue, &first, [] { return false; });
    EXPECT_EQ(host.calls, std::vector<std::string>{"ToFront"});
    host.calls.clear();
    // A notice is answered once, so a second dispatch finds nothing to do.
    DispatchWindowMessages(queue, &first, [] { return false; });
    EXPECT_TRUE(host.calls.empty());
    std::filesystem::remove_all(folder);
}

} // namespace
