/*
 * Routes the main window's messages. MainWindowProc answers some messages at once and tracks the
 * Ctrl, Alt and activation state. It queues the input and window messages, with some duplicates
 * dropped. ProcessQueuedMessage later takes them one at a time: it records each one while a demo
 * is being recorded, and dispatches it through Handle to the host's callbacks. Focus is whether
 * the application is active and not minimised; UpdateFocusState turns each change of it into mute,
 * focus and mouse-release calls. Every outside effect goes through mHost.
 */
#include "framework/app/InputQueue.h"

#include "framework/foundation/DebugPrintf.h"
#include "platform/Clock.h"
#include "platform/VirtualKeys.h"

namespace Quib
{

using namespace platform;

namespace
{

bool isKeyPress(uint32_t message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}
bool isKeyRelease(uint32_t message)
{
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

} // namespace

// A message not listed here and not answered by MainWindowProc's own switch is neither queued nor
// handled; it just gets 0.
bool InputQueue::IsQueuedMessage(uint32_t message)
{
    switch (message)
    {
    case WM_MOVE:
    case WM_SIZE:
    case WM_CLOSE:
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_ACTIVATEAPP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_TIMER:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

bool InputQueue::Enqueue(const Message& message)
{
    // Nothing is queued after a pending close, and back-to-back timers collapse into one.
    if (!mQueue.empty())
    {
        const uint32_t last = mQueue.back().message;
        if (last == WM_CLOSE)
            return false;
        if (message.message == WM_TIMER && last == WM_TIMER)
            return false;
    }
    // Handle does the same work for both of these messages, so one pending change of either kind
    // is enough.
    if (message.message == WM_SYSCOLORCHANGE || message.message == WM_DISPLAYCHANGE)
    {
        for (const Message& queued : mQueue)
            if (queued.message == WM_SYSCOLORCHANGE || queued.message == WM_DISPLAYCHANGE)
                return false;
    }
    mQueue.push_back(message);
    ++mQueuedCount;
    return true;
}

intptr_t InputQueue::MainWindowProc(const Message& message)
{
    // The host's filter sees every message first; a filtered one gets 0 and nothing else.
    if (mHost.FilterMessage(message))
        return 0;
    const uint32_t id = message.message;
    switch (id)
    {
    case WM_DESTROY:
        DebugPrintf("DESTROYED HWND: %d\r\n", static_cast<int>(message.window));
        return 0;
    case WM_ENABLE:
        // A zero wParam means the window has been disabled.
        mWindowDisabled = message.wParam == 0;
        return 0;
    case WM_PAINT:
        if (mHost.IsInitFinished() && !mHost.IsWindowHidden() && mHost.IsInRunLoop())
            mHost.Redraw();
        return 0;
    case WM_QUERYOPEN:
        // Returning 1 lets the window be restored; otherwise it is minimised again.
        if (mHost.AllowsRestore())
            return 1;
        mHost.MinimiseMainWindow();
        return 0;
    case WM_SYSCHAR:
        // A swallowed Alt combination is answered here; any other goes on to the desktop.
        return mHost.IsSwallowedAltKey(static_cast<uint8_t>(message.wParam)) ? 0 : 1;
    case WM_ENDSESSION:
        mHost.EndSession();
        return 0;
    case WM_INSTANCE_NOTIFY:
        OnOtherInstanceNotify(message.wParam, message.lParam);
        return 0;
    case WM_SETCURSOR:
        if (!mHost.IsWindowHidden())
            mHost.ApplyCursor();
        return 1;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCLBUTTONDOWN:
        mHost.ResetUpdateTimer();
        return 0;
    default:
        break;
    }
    if (!IsQueuedMessage(id))
        return 0;

    // Activation is taken only from the main window, and not while a demo plays.
    if (id == WM_ACTIVATEAPP && !mHost.IsPlayingDemo() && message.window == mHost.MainWindowId())
        mActive = message.wParam != 0;
    // While a system dialog is up, queued messages are dropped; activation has already been noted
    // above.
    if (mHost.IsSystemDialogUp())
        return 0;

    const uint32_t key = static_cast<uint32_t>(message.wParam);
    if (isKeyPress(id) || isKeyRelease(id))
    {
        const bool down = isKeyPress(id);
        // Ctrl and Alt are tracked from both presses and releases, so PreviewKeyDown sees the
        // current combination.
        if (key == VK_CONTROL)
            mCtrlDown = down;
        else if (key == VK_MENU)
            mAltDown = down;
    }
    // A key that the preview takes is never queued.
    if (isKeyPress(id) && mHost.PreviewKeyDown(key, mCtrlDown, mAltDown))
        return 0;
    const bool playing = mHost.IsPlayingDemo();
    // During playback a debug key acts at once, because ProcessQueuedMessage does not handle live
    // input while a demo plays unless a playback dialog is open.
    if (playing && id == WM_KEYDOWN)
        mHost.HandleDebugKey(key);
    Enqueue(message);
    // After queueing, so that a dialog the key asks for follows it in order.
    if (playing && id == WM_CHAR)
        mHost.HandlePlaybackKey(static_cast<uint8_t>(message.wParam));

    if (id == WM_SIZE)
        mMinimisedNow = message.wParam == SIZE_MINIMIZED;
    else if (id == WM_SYSKEYDOWN && key == VK_F4 && !(message.lParam & KF_REPEAT))
        return MainWindowProc({message.window, WM_CLOSE, 0, 0}); // Alt+F4 closes, as the desktop would
    else if (id == WM_CLOSE)
        mHost.OnCloseMessage();
    return 0;
}

bool InputQueue::ProcessQueuedMessage()
{
    if (mQueue.empty())
        return false;
    // Copied before the pop, since the front element is destroyed by it.
    const Message message = mQueue.front();
    mQueue.pop_front();
    ++mTakenCount;
    if (mHost.IsRecordingDemo() && !mHost.IsShuttingDown())
        mHost.RecordMessage(message);
    if (!mHost.IsPlayingDemo() || mHost.IsPlaybackDialogOpen())
        Handle(message);
    // A close of the main or invisible window shuts down even during playback, when Handle was
    // skipped.
    if (message.message == WM_CLOSE &&
        (message.window == mHost.MainWindowId() || message.window == mHost.InvisibleWindowId()))
    {
        mWindowClosed = true;
        mHost.Shutdown();
    }
    // True while more messages wait, so a caller can loop until it is drained.
    return !mQueue.empty();
}

void InputQueue::Handle(const Message& message)
{
    const bool main = message.window == mHost.MainWindowId();
    switch (message.message)
    {
    case WM_TIMER:
        if (!mHost.IsWindowHidden() && mHost.IsInRunLoop())
            HandleTimer();
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HandleKeyDown(message);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Input time is the last timer tick rather than the clock, so its resolution is the
        // timer's.
        mLastInputTime = mLastTimerTick;
        mHost.KeyUp(static_cast<uint32_t>(message.wParam));
        break;
    case WM_CHAR:
        mLastInputTime = mLastTimerTick;
        mHost.KeyChar(static_cast<uint8_t>(message.wParam & 0xFF));
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (!mHost.IsWindowHidden())
            HandleMouse(message);
        break;
    case WM_MOUSEWHEEL:
        // Gives whole wheel notches: with the usual WHEEL_DELTA of 120, a high word of -240 gives
        // -2.
        mHost.MouseWheel(hiWordSigned(static_cast<intptr_t>(message.wParam)) / WHEEL_DELTA);
        break;
    case WM_MOVE:
        if (main && mHost.IsWindowedWanted())
        {
            int x = 0, y = 0;
            // Only the normal windowed position is kept as the preferred one, and only while
            // windowed mode is wanted.
            if (mHost.MainWindowNormalPosition(x, y))
            {
                mPreferredWindowX = x;
                mPreferredWindowY = y;
            }
        }
        break;
    case WM_SIZE:
        if (main && !mHost.IsShuttingDown())
            HandleSize(message);
        break;
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
        mHost.SystemColorsChanged();
        mHost.MarkAllDirty();
        break;
    case WM_ACTIVATEAPP:
        if (main && !mHost.IsWindowHidden() && !mHost.IsShuttingDown())
        {
            UpdateFocusState();
            if (mActive && !mHost.IsWindowedNow())
                mHost.MarkAllDirty();
            if (mHost.IsUrlOpening() && !mActive)
                mHost.OnUrlOpened();
        }
        break;
    default:
        break;
    }
}

void InputQueue::HandleTimer()
{
    const uint32_t now = tickCount();
    // A gap of over 500 ms between timer ticks starts a new run, so mTimerRunStart marks the start
    // of the current unbroken run.
    if (now - mLastTimerTick > 500)
        mTimerRunStart = now;
    mLastTimerTick = now;
    if (mHost.IsUrlOpening() && mHost.UrlOpenerRefused())
        mHost.OnUrlOpenFailed();
    // The URL checks wait for 5 s of unbroken timer ticks. After that, the open counts as done
    // once more than 8 s have passed and the application has lost activation, and as failed after
    // more than 12 s while it is still active. For example, opened at 0 and inactive at 9000 gives
    // OnUrlOpened.
    if (mHost.IsUrlOpening() && now - mTimerRunStart > 5000)
    {
        const uint32_t sinceOpened = now - mHost.UrlOpenTime();
        if (sinceOpened > 8000 && !mActive)
            mHost.OnUrlOpened();
        else if (sinceOpened > 12000 && mActive)
            mHost.OnUrlOpenFailed();
    }
    // Entering and leaving the client area is found by polling on each timer tick, then recorded
    // and applied only when it changes.
    const bool inside = mHost.IsMouseOverClient();
    if (inside != mMouseInside)
    {
        if (mHost.IsRecordingDemo() && !mHost.IsShuttingDown())
            mHost.RecordMouseEnterLeave(inside);
        if (!inside)
            mHost.MouseLeave();
        mMouseInside = inside;
        mHost.ApplyCursor();
    }
}

void InputQueue::HandleKeyDown(const Message& message)
{
    mLastInputTime = mLastTimerTick;
    const uint32_t key = static_cast<uint32_t>(message.wParam);
    // Alt+Enter toggles windowed mode unless full screen is forced or has failed. The key flags
    // are cleared so that Alt does not stay marked as held.
    if (message.message == WM_SYSKEYDOWN && key == VK_RETURN && !mHost.IsFullScreenForced() &&
        !mHost.IsFullScreenFailed())
    {
        mHost.SetWindowedMode(!mHost.IsWindowedWanted());
        ClearKeyStates();
        return;
    }
    // Ctrl+Alt+D toggles the debug keys. If that turns them on, the same D is then offered to
    // HandleDebugKey.
    if (key == 'D' && mHost.IsKeyDown(VK_CONTROL) && mHost.IsKeyDown(VK_MENU))
    {
        mHost.PlayDebugToggleSound();
        mDebugKeysEnabled = !mDebugKeysEnabled;
    }
    // The debug handler gets the key first when enabled; KeyDown gets it only if that handler
    // declines.
    if (!(mDebugKeysEnabled && mHost.HandleDebugKey(key)))
        mHost.KeyDown(key);
}

void InputQueue::HandleMouse(const Message& message)
{
    mLastInputTime = mLastTimerTick;
    // A window that a screen mode switch has replaced gave its positions in a
    // client area that no longer exists: its input moves nothing, and its
    // buttons (the end of a press made in it) act where the pointer was last.
    if (message.window == mHost.MainWindowId())
    {
        mMouseX = loWordSigned(message.lParam);
        mMouseY = hiWordSigned(message.lParam);
        mHost.MapMouse(mMouseX, mMouseY);
        mHost.MouseMove(mMouseX, mMouseY);
        if (!mMouseInside)
        {
            if (mHost.IsRecordingDemo() && !mHost.IsShuttingDown())
                mHost.RecordMouseEnterLeave(true);
            mMouseInside = true;
            mHost.ApplyCursor();
        }
    }
    // For a replaced window, the position is the last one stored from the main window.
    const int x = mMouseX;
    const int y = mMouseY;
    const uintptr_t held = message.wParam;
    switch (message.message)
    {
    case WM_LBUTTONDOWN:
        // Any press captures the mouse. A release gives capture back only when wParam's button
        // flags show no other button still held. Left is 1, right -1, middle 3, and double clicks
        // are 2 and -2.
        mHost.CaptureMouse(true);
        mHost.MouseDown(x, y, 1);
        break;
    case WM_LBUTTONDBLCLK:
        mHost.CaptureMouse(true);
        mHost.MouseDown(x, y, 2);
        break;
    case WM_RBUTTONDOWN:
        mHost.CaptureMouse(true);
        mHost.MouseDown(x, y, -1);
        break;
    case WM_RBUTTONDBLCLK:
        mHost.CaptureMouse(true);
        mHost.MouseDown(x, y, -2);
        break;
    case WM_MBUTTONDOWN:
        mHost.CaptureMouse(true);
        mHost.MouseDown(x, y, 3);
        break;
    case WM_LBUTTONUP:
        if ((held & (MK_RBUTTON | MK_MBUTTON)) == 0)
            mHost.CaptureMouse(false);
        mHost.MouseUp(x, y, 1);
        break;
    case WM_RBUTTONUP:
        if ((held & (MK_LBUTTON | MK_MBUTTON)) == 0)
            mHost.CaptureMouse(false);
        mHost.MouseUp(x, y, -1);
        break;
    case WM_MBUTTONUP:
        if ((held & (MK_LBUTTON | MK_RBUTTON)) == 0)
            mHost.CaptureMouse(false);
        mHost.MouseUp(x, y, 3);
        break;
    default:
        break;
    }
}

void InputQueue::HandleSize(const Message& message)
{
    const bool minimised = message.wParam == SIZE_MINIMIZED;
    // Mute and unmute act only on a change of the minimised state; a restore also marks everything
    // dirty for redrawing.
    if (minimised != mMinimised)
    {
        if (minimised)
        {
            if (mMuteOnDeactivation)
                mHost.Mute(true);
        }
        else
        {
            if (mMuteOnDeactivation)
                mHost.Unmute(true);
            mHost.MarkAllDirty();
        }
        mMinimised = minimised;
    }
    UpdateFocusState();
    // Maximising leaves windowed mode.
    if (message.wParam == SIZE_MAXIMIZED)
        mHost.SetWindowedMode(false);
}

void InputQueue::UpdateFocusState()
{
    // The callbacks run only when focus changes, so repeated activation or size messages do
    // nothing more.
    const bool focused = mActive && !mMinimised;
    if (focused == mFocused)
        return;
    mFocused = focused;
    if (focused)
    {
        if (mMuteOnDeactivation)
            mHost.Unmute(true);
        mHost.GotFocus();
        mHost.OnActivated();
    }
    else
    {
        if (mMuteOnDeactivation)
            mHost.Mute(true);
        mHost.LostFocus();
        mHost.OnDeactivated();
        // On losing focus, capture and any held buttons are released, so no press stays held while
        // away.
        mHost.CaptureMouse(false);
        mHost.ReleaseHeldMouseButtons();
    }
}

void InputQueue::ClearKeyStates()
{
    mHost.ClearKeyFlags();
    mCtrlDown = false;
    mAltDown = false;
}

void InputQueue::OnOtherInstanceNotify(uintptr_t wParam, intptr_t lParam)
{
    (void)lParam;
    // A zero wParam brings the main window forward; any other value is ignored.
    if (wParam == 0)
        mHost.BringMainWindowToFront();
}

} // namespace Quib
