/*
 * Tests InputQueue without SDL by calling its window procedure directly with window-style messages
 * for window id 7, then draining the queue with ProcessQueuedMessage. FakeWindowHost records each
 * call it receives as a string. Its switches (playing, recording, forced, windowed, systemDialogUp
 * and others) change how the queue routes a message. Some messages are answered at once inside
 * MainWindowProc, such as the close notice, previews and playback keys. The rest are queued and
 * reach the host only when processed, so the tests check both the queue's contents and the calls.
 * A fake clock makes the tick-based fields exact.
 */
#include "framework/app/InputQueue.h"

#include "platform/Clock.h"
#include "platform/VirtualKeys.h"
#include "tests/framework/app/FakeWindowHost.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace Quib;
using namespace platform;

namespace
{

// Id of the main window; a message carrying any other id counts as coming from a window that has
// been replaced.
constexpr uint32_t kMain = 7;

class InputQueueTest : public ::testing::Test
{
protected:
    // Hands one message to the window procedure; most tests build lParam with makeLParam from an x
    // and a y.
    void send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0)
    {
        queue.MainWindowProc({kMain, message, wParam, lParam});
    }
    // Clears earlier calls, so the result holds only what processing the queue produced.
    std::vector<std::string> processAll()
    {
        host.calls.clear();
        while (queue.ProcessQueuedMessage())
        {
        }
        return host.calls;
    }
    std::vector<uint32_t> queuedIds()
    {
        std::vector<uint32_t> ids;
        for (const Message& m : queue.Queue())
            ids.push_back(m.message);
        return ids;
    }

    FakeClock clock{10000000};
    ScopedClock scoped{clock};
    FakeWindowHost host;
    InputQueue queue{host};
};

using Calls = std::vector<std::string>;

TEST_F(InputQueueTest, MouseMovesAreQueuedAndHandledOneAtATimeInOrder)
{
    queue.mMouseInside = true;
    for (int i = 1; i <= 3; ++i)
        send(WM_MOUSEMOVE, 0, makeLParam(10 * i, 20 * i));
    // Each move is kept as its own entry; ProcessQueuedMessage handles one per call and returns
    // false once the queue is empty, and positions arrive halved, so 10,20 becomes 5,10.
    EXPECT_EQ(queue.Queue().size(), 3u);
    EXPECT_TRUE(queue.ProcessQueuedMessage());
    EXPECT_EQ(host.calls, Calls{"Move 5,10"});
    EXPECT_EQ(processAll(), (Calls{"Move 10,20", "Move 15,30"}));
    EXPECT_FALSE(queue.ProcessQueuedMessage());
}

TEST_F(InputQueueTest, RepeatedTimersAndDisplayChangesAreNotQueuedTwice)
{
    queue.mMouseInside = true;
    send(WM_TIMER, 100);
    send(WM_TIMER, 100);
    send(WM_DISPLAYCHANGE);
    send(WM_TIMER, 100);
    send(WM_SYSCOLORCHANGE);
    send(WM_DISPLAYCHANGE);
    // Six sends leave only three entries, yet processing them still gives one SysColors and one
    // Dirty.
    EXPECT_EQ(queuedIds(), (std::vector<uint32_t>{WM_TIMER, WM_DISPLAYCHANGE, WM_TIMER}));
    EXPECT_EQ(processAll(), (Calls{"SysColors", "Dirty"}));
    send(WM_SYSCOLORCHANGE);
    // Once the queue has been emptied, a colour change is queued again.
    EXPECT_EQ(queuedIds(), std::vector<uint32_t>{WM_SYSCOLORCHANGE});
}

TEST_F(InputQueueTest, NothingIsQueuedAfterACloseAndTheCloseShutsDown)
{
    send(WM_KEYDOWN, 'A');
    send(WM_CLOSE);
    // The close reaches the host at once, before any processing.
    EXPECT_EQ(host.calls, Calls{"OnCloseMessage"});
    send(WM_KEYDOWN, 'B');
    send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(queuedIds(), (std::vector<uint32_t>{WM_KEYDOWN, WM_CLOSE}));
    // A key and a click sent after the close are dropped, while the key queued before it is still
    // handled ahead of the Shutdown.
    EXPECT_EQ(processAll(), (Calls{"KeyDown 65", "Shutdown"}));
    EXPECT_TRUE(queue.mWindowClosed);
}

TEST_F(InputQueueTest, AltF4ClosesAndOtherAltKeysAreOnlyQueued)
{
    send(WM_SYSKEYDOWN, VK_MENU, KF_ALTDOWN);
    send(WM_SYSKEYDOWN, 'X', KF_ALTDOWN);
    EXPECT_EQ(queuedIds(), (std::vector<uint32_t>{WM_SYSKEYDOWN, WM_SYSKEYDOWN}));
    send(WM_SYSKEYDOWN, VK_F4, KF_ALTDOWN);
    // Alt+F4 queues its own key and then a WM_CLOSE, and its preview saw Alt held.
    EXPECT_EQ(queuedIds(), (std::vector<uint32_t>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_CLOSE}));
    EXPECT_TRUE(host.previews.back().alt);
}

TEST_F(InputQueueTest, AltEnterTogglesTheModeUnlessFullScreenIsForced)
{
    send(WM_SYSKEYDOWN, VK_RETURN, KF_ALTDOWN);
    // Each Alt+Enter flips the mode, starting from windowed, and is followed by ClearKeyFlags;
    // when the host forces full screen, the same keys become an ordinary Return, code 13.
    EXPECT_EQ(processAll(), (Calls{"FullScreen", "ClearKeyFlags"}));
    send(WM_SYSKEYDOWN, VK_RETURN, KF_ALTDOWN);
    EXPECT_EQ(processAll(), (Calls{"Windowed", "ClearKeyFlags"}));
    host.forced = true;
    send(WM_SYSKEYDOWN, VK_RETURN, KF_ALTDOWN);
    EXPECT_EQ(processAll(), (Calls{"KeyDown 13"}));
    host.forced = false;
    send(WM_KEYDOWN, VK_RETURN); // without Alt it is an ordinary key
    EXPECT_EQ(processAll(), (Calls{"KeyDown 13"}));
}

TEST_F(InputQueueTest, MaximisingSwitchesToFullScreenAndMinimisingMutes)
{
    send(WM_SIZE, SIZE_MINIMIZED);
    EXPECT_TRUE(queue.mMinimisedNow);
    EXPECT_FALSE(queue.mMinimised); // the queue's view changes when the message is handled
    // Minimising mutes twice: once for the minimise itself, and again inside the focus-loss
    // sequence, which also releases the pointer and the buttons.
    EXPECT_EQ(processAll(),
              (Calls{"Mute", "Mute", "LostFocus", "OnDeactivated", "Release", "ReleaseButtons"}));
    EXPECT_TRUE(queue.mMinimised);
    EXPECT_FALSE(queue.mFocused);
    send(WM_SIZE, SIZE_RESTORED);
    // Restoring unmutes and redraws before running the focus-regain sequence; maximising then
    // switches to full screen.
    EXPECT_EQ(processAll(), (Calls{"Unmute", "Dirty", "Unmute", "GotFocus", "OnActivated"}));
    send(WM_SIZE, SIZE_MAXIMIZED);
    EXPECT_EQ(processAll(), (Calls{"FullScreen"}));
}

// A restore request asks the application; a refused one puts the window back
// into its minimised state. Alt characters ask whether they are swallowed.
// Neither is queued.
TEST_F(InputQueueTest, RestoreRequestsAndAltCharactersAskTheApplication)
{
    host.calls.clear();
    // WM_QUERYOPEN answers 1 while the host allows a restore; when refused, it answers 0 and the
    // host is asked to minimise again.
    EXPECT_EQ(queue.MainWindowProc({kMain, WM_QUERYOPEN, 0, 0}), 1);
    host.allowsRestore = false;
    EXPECT_EQ(queue.MainWindowProc({kMain, WM_QUERYOPEN, 0, 0}), 0);
    // WM_SYSCHAR returns 0 or 1 according to the host's swallow check, here 0 for r and 1 for x.
    EXPECT_EQ(queue.MainWindowProc({kMain, WM_SYSCHAR, 'r', 0}), 0);
    EXPECT_EQ(queue.MainWindowProc({kMain, WM_SYSCHAR, 'x', 0}), 1);
    EXPECT_EQ(host.calls, (Calls{"Minimise", "SwallowedAltKey r", "SwallowedAltKey x"}));
    EXPECT_TRUE(queue.Queue().empty());
}

TEST_F(InputQueueTest, FocusLossAndRegainFollowActivation)
{
    send(WM_ACTIVATEAPP, 0);
    EXPECT_FALSE(queue.mActive); // set at once by the window procedure
    EXPECT_EQ(processAll(), (Calls{"Mute", "LostFocus", "OnDeactivated", "Release", "ReleaseButtons"}));
    send(WM_ACTIVATEAPP, 1);
    EXPECT_EQ(processAll(), (Calls{"Unmute", "GotFocus", "OnActivated"}));
    host.windowed = false;
    send(WM_ACTIVATEAPP, 0);
    send(WM_ACTIVATEAPP, 1);
    processAll();
    EXPECT_EQ(host.calls.back(), "Dirty"); // full screen redraws everything on return
    queue.mMuteOnDeactivation = false;
    send(WM_ACTIVATEAPP, 0);
    // With mMuteOnDeactivation off, the loss sequence is the same but has no Mute.
    EXPECT_EQ(processAll(), (Calls{"LostFocus", "OnDeactivated", "Release", "ReleaseButtons"}));
}

TEST_F(InputQueueTest, PreviewSeesEveryKeyPressWithModifiersAndMaySwallowIt)
{
    host.swallowedKey = 'Q';
    send(WM_KEYDOWN, VK_CONTROL);
    send(WM_KEYDOWN, 'Q');
    send(WM_KEYUP, VK_CONTROL);
    send(WM_KEYDOWN, 'W');
    // Only key presses are previewed, so four sends give three previews, and each preview carries
    // the modifiers held at that moment.
    ASSERT_EQ(host.previews.size(), 3u);
    EXPECT_TRUE(host.previews[1].ctrl);
    EXPECT_FALSE(host.previews[2].ctrl);
    // The swallowed Q is never queued, while the Ctrl press and release around it are.
    EXPECT_EQ(queuedIds(), (std::vector<uint32_t>{WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN}));
}

TEST_F(InputQueueTest, CtrlAltDSwitchesTheDeveloperKeys)
{
    send(WM_KEYDOWN, VK_F10);
    send(WM_KEYDOWN, VK_CONTROL);
    send(WM_KEYDOWN, VK_MENU);
    send(WM_KEYDOWN, 'D');
    send(WM_KEYDOWN, VK_F10);
    send(WM_KEYDOWN, VK_F3);
    // Ctrl+Alt+D goes to the debug hook and is still a key down, and it turns the developer keys
    // on: F10 was only a key down before it and only a debug key after it, while F3 is both.
    EXPECT_EQ(processAll(), (Calls{"KeyDown 121", "KeyDown 17", "KeyDown 18", "DebugKey 68", "KeyDown 68",
                                   "DebugKey 121", "DebugKey 114", "KeyDown 114"}));
    EXPECT_TRUE(queue.mDebugKeysEnabled);
}

TEST_F(InputQueueTest, ClicksBecomeClickCodesAndTheCaptureFollowsTheButtons)
{
    send(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(100, 60));
    send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, makeLParam(100, 60));
    send(WM_LBUTTONUP, MK_RBUTTON, makeLParam(100, 60));
    send(WM_RBUTTONUP, 0, makeLParam(100, 60));
    send(WM_LBUTTONDBLCLK, MK_LBUTTON, makeLParam(-4, 2));
    send(WM_RBUTTONDBLCLK, MK_RBUTTON, makeLParam(0, 0));
    send(WM_MBUTTONDOWN, MK_MBUTTON, makeLParam(0, 0));
    send(WM_MBUTTONUP, 0, makeLParam(0, 0));
    // The wheel delta rides in the high half of wParam; -240 arrives as Wheel -2, one step per
    // 120.
    send(WM_MOUSEWHEEL, static_cast<uintptr_t>(makeLParam(0, -240)), 0);
    // Click codes are 1 for left, -1 for right, 2 and -2 for their double clicks, and 3 for
    // middle. Capture comes before every Down, and Release comes only when no button is still
    // held. ApplyCursor follows only the first Move, since mMouseInside starts unset here. Halving
    // keeps the sign, so -4,2 becomes -2,1.
    EXPECT_EQ(processAll(),
              (Calls{"Move 50,30", "ApplyCursor",   "Capture",     "Down 50,30 1", "Move 50,30",
                     "Capture",    "Down 50,30 -1", "Move 50,30",  "Up 1",         "Move 50,30",
                     "Release",    "Up -1",         "Move -2,1",   "Capture",      "Down -2,1 2",
                     "Move 0,0",   "Capture",       "Down 0,0 -2", "Move 0,0",     "Capture",
                     "Down 0,0 3", "Move 0,0",      "Release",     "Up 3",         "Wheel -2"}));
}

// Input still queued from a window that a screen mode switch has replaced
// carries positions in a client area that no longer exists.
TEST_F(InputQueueTest, AReplacedWindowsInputMovesNothingAndItsButtonsActWhereThePointerWas)
{
    queue.mMouseInside = true;
    send(WM_MOUSEMOVE, 0, makeLParam(100, 60));
    // Messages for window 8 stand for a replaced window, each carrying a position well away from
    // where the pointer last was.
    const auto fromReplaced = [&](uint32_t message, uintptr_t held) {
        queue.MainWindowProc({kMain + 1, message, held, makeLParam(300, 500)});
    };
    fromReplaced(WM_MOUSEMOVE, MK_LBUTTON);
    fromReplaced(WM_LBUTTONUP, 0);
    fromReplaced(WM_RBUTTONDOWN, MK_RBUTTON);
    // The replaced window's move is dropped, its button up becomes an Up with no Move, and its
    // right press acts at 50,30, where the main window last left the pointer.
    EXPECT_EQ(processAll(), (Calls{"Move 50,30", "Release", "Up 1", "Capture", "Down 50,30 -1"}));
}

TEST_F(InputQueueTest, TimerTracksTheMouseEnteringAndLeaving)
{
    host.mouseOver = false;
    queue.mMouseInside = true;
    send(WM_TIMER, 100);
    // When the host reports the mouse as not over the window while mMouseInside is set, a timer
    // gives Leave and reapplies the cursor; the next timer finds nothing changed.
    EXPECT_EQ(processAll(), (Calls{"Leave", "ApplyCursor"}));
    clock.advance(10);
    send(WM_TIMER, 100);
    EXPECT_EQ(processAll(), Calls{});
    // Each handled timer stores the clock's tick, and each handled input stores its time in
    // mLastInputTime.
    EXPECT_EQ(queue.mLastTimerTick, clock.tickCount());
    send(WM_KEYDOWN, 'A');
    processAll();
    EXPECT_EQ(queue.mLastInputTime, clock.tickCount());
}

TEST_F(InputQueueTest, PlaybackKeysGoToTheDemoAndLiveInputIsOnlyRecorded)
{
    host.playing = true;
    send(WM_CHAR, '+');
    send(WM_KEYDOWN, VK_F3);
    send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // While playing, a typed character goes straight to the playback hook and F3 to the debug
    // hook, and the live click is dropped, so nothing is left to process.
    EXPECT_EQ(host.calls, (Calls{"Playback +", "DebugKey 114"}));
    EXPECT_EQ(processAll(), Calls{});
    host.playing = false;
    host.recording = true;
    send(WM_CHAR, 'a');
    send(WM_CLOSE);
    processAll();
    // While recording, the character and the close are both recorded, the first of them field for
    // field as it was sent.
    ASSERT_EQ(host.recorded.size(), 2u);
    EXPECT_EQ(host.recorded[0], (Message{kMain, WM_CHAR, 'a', 0}));
}

TEST_F(InputQueueTest, SystemDialogLeavesMessagesUnqueuedAndWindowMovesAreRemembered)
{
    host.systemDialogUp = true;
    send(WM_KEYDOWN, 'A');
    // A message sent while the host shows a system dialog is not queued.
    EXPECT_TRUE(queue.Queue().empty());
    host.systemDialogUp = false;
    send(WM_MOVE, 0, makeLParam(120, 80));
    processAll();
    EXPECT_EQ(queue.mPreferredWindowX, 120);
    // A handled WM_MOVE stores its position as the preferred window position.
    EXPECT_EQ(queue.mPreferredWindowY, 80);
    send(WM_INSTANCE_NOTIFY, 0, 0);
    send(WM_INSTANCE_NOTIFY, 1, 0);
    // The two instance notices, with wParam 0 and 1, bring the window to the front only once
    // between them.
    EXPECT_EQ(host.calls, Calls{"ToFront"});
}

} // namespace
