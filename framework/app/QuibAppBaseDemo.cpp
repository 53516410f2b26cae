/*
 * Connects the application to demo recording and playback, which are held in mDemo. During
 * playback, an AppReplayTarget wraps the application so that recorded input, activation, minimise,
 * close, mouse-inside and display-mode events reach the same handlers that live input uses.
 * Outside results such as file reads and writes, strings and flags go through the RecordOrReplay
 * and file methods, and each of these calls NoteWindowClosed first. A playback key can ask for a
 * marker list or a jump-to-time dialog. The request waits until the input queue has taken every
 * message that was queued when it was made, and the dialog then runs its own step loop until it
 * closes.
 */
#include "framework/app/DemoPlaybackDialogs.h"
#include "framework/app/QuibAppBase.h"
#include "framework/foundation/HiResTimer.h"
#include "framework/services/DemoReplayTarget.h"
#include "platform/Clock.h"

#include <utility>

namespace Quib
{
namespace
{

// The application as recorded input drives it during playback.
class AppReplayTarget : public DemoReplayTarget
{
public:
    // Holds only a reference. Each target is built on the stack for one replay call, so it never
    // outlives that call.
    explicit AppReplayTarget(QuibAppBase& app) : mApp(app) {}

    bool IsShuttingDown() override { return mApp.IsShuttingDown(); }
    void MouseMove(int x, int y) override { mApp.MouseMove(x, y); }
    void MouseDown(int x, int y, int clickCode) override { mApp.MouseDown(x, y, clickCode); }
    void MouseUp(int x, int y, int clickCode) override { mApp.MouseUp(x, y, clickCode); }
    void MouseWheel(int steps) override { mApp.MouseWheel(steps); }
    void KeyDown(uint32_t key) override { mApp.KeyDown(key); }
    void KeyUp(uint32_t key) override { mApp.KeyUp(key); }
    void KeyChar(uint8_t character) override { mApp.KeyChar(character); }

    void ReplayActivation(bool active) override
    {
        // The flag is set before UpdateFocusState so that the focus state is worked out from the
        // replayed value. A full-screen app that regains activation is redrawn whole. A
        // deactivation while a URL is opening counts as the URL having opened.
        mApp.mInputQueue.mActive = active;
        mApp.mInputQueue.UpdateFocusState();
        if (active && !mApp.mIsWindowed)
            mApp.MarkAllDirty();
        if (mApp.IsUrlOpening() && !active)
            mApp.OnUrlOpened();
    }

    void ReplayMinimised(bool minimised) override
    {
        // Acts only on a real change and never during shutdown, so Mute and Unmute stay paired.
        // UpdateFocusState still runs in every case.
        if (!mApp.IsShuttingDown() && minimised != mApp.mInputQueue.mMinimised)
        {
            mApp.mInputQueue.mMinimised = minimised;
            if (minimised)
            {
                mApp.Mute(true);
            }
            else
            {
                mApp.Unmute(true);
                mApp.MarkAllDirty();
            }
        }
        mApp.mInputQueue.UpdateFocusState();
    }

    void ReplayClose() override { mApp.Shutdown(); }

    void ReplayMouseInside(bool inside) override
    {
        // The leave is sent to the widgets while the old inside flag still holds. The cursor is
        // then applied again for the new state.
        if (!inside)
            mApp.MouseLeave();
        mApp.mInputQueue.mMouseInside = inside;
        mApp.ApplyCursor();
    }

    void ReplayDisplayMode(bool windowed, int refreshRate) override
    {
        // Only the flags change here. No window is rebuilt, and the recorded refresh rate replaces
        // the main loop's own.
        mApp.mIsWindowed = windowed;
        mApp.mMainLoop.mRefreshRate = refreshRate;
    }

private:
    QuibAppBase& mApp;
};

} // namespace

void QuibAppBase::StartDemoRecording()
{
    // The current seed goes into the recording so that ReadDemoFile can restore it for playback.
    mDemo.StartRecording(mRandSeed);
}

bool QuibAppBase::ReadDemoFile(std::string& error)
{
    if (!mDemo.ReadDemoFile(mCommandLine.mDemoFileName, mProductVersion, error))
        return false;
    // The seed is taken only after a successful read. On failure mRandSeed is left as it was, and
    // error carries the reason.
    mRandSeed = mDemo.RandomSeed();
    return true;
}

void QuibAppBase::RunTimersOnUpdates()
{
    // Timers now follow simulated updates, not the clock. For example, 120 updates at a frame time
    // of 10 read as 1200.
    SetTimerSource([this] { return int64_t(mMainLoop.mUpdateCount.load()) * mMainLoop.mFrameTime; });
}

void QuibAppBase::WriteDemoFile()
{
    // Only a recording run writes, so a playback never overwrites the demo file it reads.
    if (mDemo.IsRecording())
        mDemo.WriteDemoFile(mCommandLine.mDemoFileName, mProductVersion);
}

void QuibAppBase::ReplayDemoEvents()
{
    AppReplayTarget target(*this);
    mDemo.ReplayDemoEvents(target);
}

void QuibAppBase::ReplayStartDisplayMode()
{
    AppReplayTarget target(*this);
    mDemo.ReplayStartDisplayMode(target);
}

void QuibAppBase::RecordMessage(const platform::Message& message)
{
    // Passes MapMouse so that recorded coordinates go through the same mapping as live ones.
    mDemo.RecordMessage(message, MainWindowId(), InvisibleWindowId(),
                        [this](int& x, int& y) { MapMouse(x, y); });
}

void QuibAppBase::RecordMouseEnterLeave(bool entered)
{
    mDemo.RecordMouseEnterLeave(entered);
}

void QuibAppBase::RecordLoadingDone()
{
    mDemo.RecordLoadingDone();
}

bool QuibAppBase::DemoReachedLoadingDone()
{
    return mDemo.LoadingFinishedInDemo();
}

bool QuibAppBase::DemoAllowsUpdate(int updateCount, bool loadingHandled)
{
    // No update runs while a playback dialog is open, so playback stands still behind it.
    return !mPlaybackDialogOpen && mDemo.AllowsUpdate(updateCount, loadingHandled);
}

void QuibAppBase::HandlePlaybackKey(uint8_t key)
{
    // Typing into an open playback dialog is not a playback command.
    if (!mPlaybackDialogOpen)
        Quib::HandlePlaybackKey(key, mMainLoop, mDemo.DemoLength(), *this);
}

bool QuibAppBase::ProcessQueuedMessage()
{
    mInputQueue.ProcessQueuedMessage();
    // The key that asked for the dialog, and what came before it, are the
    // playback's; only what follows is typed into the dialog.
    if (mPendingPlaybackDialog != 0 && !mPlaybackDialogOpen &&
        mInputQueue.mTakenCount >= mPlaybackDialogAfter)
        RunPlaybackDialog();
    // Tells the caller whether messages are still waiting in the queue.
    return !mInputQueue.Queue().empty();
}

void QuibAppBase::OpenPlaybackDialogLater(int id)
{
    mPendingPlaybackDialog = id;
    // Remembers how many messages were queued at the request. For example, if 5 were queued, the
    // dialog opens once mTakenCount reaches 5.
    mPlaybackDialogAfter = mInputQueue.mQueuedCount;
}

void QuibAppBase::RunPlaybackDialog()
{
    // The request is cleared as it is taken, so each request opens one dialog.
    const int id = std::exchange(mPendingPlaybackDialog, 0);
    const int updateCount = mMainLoop.mUpdateCount;
    Dialog* dialog = nullptr;
    // Any id other than the marker list opens the jump-to-time dialog.
    if (id == kMarkerListDialogId)
    {
        dialog = new MarkerListDialog(
            id, nullptr,
            MarkerListEntries(mDemo.Markers(), updateCount, mDemo.DemoLength(), mMainLoop.mFrameTime),
            updateCount, mMainLoop.mDemoTargetUpdate);
    }
    else
    {
        dialog = new JumpToTimeDialog(id, nullptr, mRegKey, mDemo.DemoLength(), mMainLoop.mFrameTime,
                                      mMainLoop.mDemoTargetUpdate);
    }
    mPlaybackDialogOpen = true;
    AddDialog(dialog);
    // Steps the dialog until it is no longer the one under its id, until its result leaves
    // INT_MAX, or until RunDialogStep returns false.
    while (GetDialog(id) == dialog && dialog->mResult == INT_MAX && mMainLoop.RunDialogStep())
    {
    }
    CloseDialog(id);
    // A paused playback draws nothing, and what lay under the dialog must
    // show again now, as under a system dialog that closes.
    mMainLoop.DrawFrame();
    mPlaybackDialogOpen = false;
    // Input timing restarts from the moment the dialog closed.
    mInputQueue.mLastInputTime = platform::tickCount();
}

// Outside results: once a real close has reached the input step, playback
// stops standing in for them.

void QuibAppBase::NoteWindowClosed()
{
    // Only a close that the input queue has already seen is passed on to the demo.
    if (mInputQueue.mWindowClosed)
        mDemo.SetWindowClosed();
}

void QuibAppBase::RecordOrReplayBuffer(Buffer& buffer)
{
    NoteWindowClosed();
    mDemo.RecordOrReplayBuffer(buffer);
}

void QuibAppBase::RecordOrReplayString(std::string& text)
{
    NoteWindowClosed();
    mDemo.RecordOrReplayString(text);
}

void QuibAppBase::RecordOrReplayBool(bool& flag)
{
    NoteWindowClosed();
    mDemo.RecordOrReplayBool(flag);
}

bool QuibAppBase::ReadBufferFromFile(const std::string& path, Buffer& buffer, bool doNotRecord,
                                     size_t maxBytes)
{
    NoteWindowClosed();
    return mDemo.ReadBufferFromFile(path, buffer, doNotRecord, maxBytes);
}

bool QuibAppBase::FileExists(const std::string& path)
{
    NoteWindowClosed();
    return mDemo.FileExists(path);
}

bool QuibAppBase::WriteBytesToFile(const std::string& path, const void* bytes, size_t count)
{
    NoteWindowClosed();
    return mDemo.WriteBytesToFile(path, bytes, count);
}

bool QuibAppBase::WriteBufferToFile(const std::string& path, const Buffer& buffer)
{
    // Goes through WriteBytesToFile so that the close check and the demo's handling run once.
    return WriteBytesToFile(path, buffer.Bytes(), buffer.ByteCount());
}

// Each channel toggles on its own. If it is audible, its volume is saved and it is muted; if it is
// silent, the saved volume comes back. For example, music at 70 with sfx at 0 mutes the music and
// restores the sfx, so the two can end up out of step.
void QuibAppBase::ToggleDemoSound()
{
    if (GetMusicVolume() != 0)
    {
        mDemoMusicVolume = mMusicVolume;
        SetMusicVolume(0);
    }
    else
    {
        SetMusicVolume(mDemoMusicVolume);
    }
    if (GetSfxVolume() != 0)
    {
        mDemoSfxVolume = mSfxVolume;
        SetSfxVolume(0);
    }
    else
    {
        SetSfxVolume(mDemoSfxVolume);
    }
}

} // namespace Quib
