/*
 * Drives the main thread through a small state machine in which each step either takes one window
 * message or does one timing pass, so input always comes before the timing pass that follows it.
 * The timing pass keeps a backlog of wall-clock milliseconds, runs a logic update whenever a
 * frame's worth is owed, draws after updates, and sleeps off the rest of a frame. Demo playback
 * can race ahead in fast-forward, and loading can be given processor time by extra sleeps. Widgets
 * queued for deletion are kept until the loop depth falls back to the level that queued them.
 */
#include "framework/app/MainLoop.h"

#include "framework/app/StartupMoments.h"
#include "framework/foundation/FormatString.h"
#include "platform/Clock.h"
#include "platform/HeapRelease.h"

#include <algorithm>
#include <cmath>

namespace Quib
{

namespace
{

// Signed distance between two wrapping millisecond times.
int32_t since(uint32_t now, uint32_t then)
{
    // The unsigned difference wraps, and the cast makes it signed. For example, now 5 and then
    // 0xFFFFFFFE give 7, and swapping them gives -7.
    return static_cast<int32_t>(now - then);
}

} // namespace

MainLoop::MainLoop(RunLoopHost& host, LoadingState& loading) : mHost(host), mLoading(loading)
{
    // Both clocks start at construction, so the one-second present check and the present throttle
    // in DrawFrame count from here and not from zero.
    const uint32_t now = platform::tickCount();
    mLastPresent = now;
    mEarliestNextPresent = now;
}

void MainLoop::RunLoop()
{
    while (!mHost.IsShuttingDown())
    {
        // Only the current RunUntilUpdated ends when the loop is left; this outer loop goes on
        // until shutdown.
        mLeaveLoop = false;
        RunUntilUpdated();
    }
}

bool MainLoop::RunUntilUpdated()
{
    bool updated = false;
    while (!updated)
    {
        if (!RunLoopStep(&updated))
            return false;
    }
    return true;
}

bool MainLoop::RunLoopStep(bool* updated)
{
    if (updated)
        *updated = false;
    if (mLeaveLoop)
        return false;
    // A finished cycle starts again by taking messages, so input is always handled before the next
    // timing pass.
    if (mLoopState == STATE_DONE)
        mLoopState = STATE_PUMP_MESSAGES;
    ++mLoopDepth;

    if (mLoopState == STATE_PUMP_MESSAGES)
    {
        if (!mHost.IsShuttingDown())
            mHost.PumpWindowMessages();
        if (mHost.IsPlayingDemo())
            mHost.ReplayDemoEvents();
        // The host takes one message per step. Timing only starts once the queue reports that it
        // is empty.
        if (!mHost.ProcessQueuedMessage())
            mLoopState = STATE_TIME_UPDATE;
    }
    else if (mSingleStepState == 0)
    {
        const int before = mUpdateCount;
        TimedUpdate(true);
        if (updated)
            *updated = mUpdateCount != before;
    }
    else if (mSingleStepState == 2)
    {
        // When single stepping has already stepped, each pass only sleeps a frame and runs no
        // updates until the state is set back.
        platform::sleep(static_cast<uint32_t>(std::max(mFrameTime, 0)));
        mLoopState = STATE_DONE;
    }
    else
    {
        // State 1 runs exactly one update and draws it at the full fraction, then moves to the
        // stepped state.
        mSingleStepState = 2;
        TryUpdateStep();
        UpdateFraction(1.0);
        DrawFrame();
    }

    --mLoopDepth;
    return true;
}

bool MainLoop::RunDialogStep()
{
    if (mLeaveLoop || mHost.IsShuttingDown())
        return false;
    ++mLoopDepth;
    mHost.PumpWindowMessages();
    if (!mHost.ProcessQueuedMessage())
    {
        DrawFrame();
        FlushDeferredDeletes();
        // Nothing is updated here. The wait is at least 1 ms, so an empty queue with a zero frame
        // time does not spin.
        mHost.WaitForMessages(static_cast<uint32_t>(std::max(mFrameTime, 1)));
    }
    --mLoopDepth;
    return true;
}

void MainLoop::AccumulateUpdateTime()
{
    const uint32_t now = platform::tickCount();
    if (mBacklogClock != 0)
        mUpdateTimeBacklog = std::min(mUpdateTimeBacklog + static_cast<double>(now - mBacklogClock), 200.0);
    mBacklogClock = now;
}

void MainLoop::ResetUpdateTimer()
{
    mUpdateTimeBacklog = 0;
    mBacklogClock = platform::tickCount();
}

bool MainLoop::FastForwarding() const
{
    return mHost.IsPlayingDemo() && (mUpdateCount < mDemoTargetUpdate || mRunOn);
}

bool MainLoop::RunFastForward(float updatesPerFrame, bool allowSleep)
{
    if (!mFastForwardMuted && !mStep)
    {
        mHost.Mute(true);
        mFastForwardMuted = true;
    }
    const uint32_t start = platform::tickCount();
    while (FastForwarding())
    {
        // Update time is not owed during fast-forward, so the backlog does not build up a catch-up
        // burst afterwards.
        ResetUpdateTimer();
        if (!TryUpdateStep())
        {
            // Nothing can run yet (the recording waits for the loading, say):
            // take messages and give the processor away for a moment.
            mLoopState = STATE_DONE;
            if (allowSleep)
                mHost.WaitForMessages(1);
            return true;
        }
        RunExtraUpdates(updatesPerFrame);
        const uint32_t now = platform::tickCount();
        // During fast-forward a frame is drawn at most once a second, or at once when stepping.
        if (since(now, mFastForwardDrawTime) >= 1000 || mStep)
        {
            mStep = false;
            mFastForwardDrawTime = now;
            DrawFrame();
            mLoopState = STATE_DONE;
            return true;
        }
        if (since(now, start) >= static_cast<int32_t>(kFastForwardMessageInterval))
        {
            mLoopState = STATE_DONE;
            return true;
        }
    }
    // False means the target was reached, so TimedUpdate goes on with normal timing in the same
    // pass.
    return false;
}

void MainLoop::RunExtraUpdates(float updatesPerFrame)
{
    // Only the part above one update per frame is owed here. For example, 1.5 updates per frame
    // adds 0.5 each call, so every second call runs one extra update. A refused update leaves the
    // owed fraction for later calls.
    mFractionalUpdate += updatesPerFrame - 1;
    FlushDeferredDeletes();
    while (mFractionalUpdate >= 1)
    {
        mHost.ReplayDemoEvents();
        ++mUpdatesSinceLastDraw;
        if (!TryUpdateStep())
            break;
        FlushDeferredDeletes();
        mFractionalUpdate -= 1;
    }
    UpdateFraction(updatesPerFrame);
    FlushDeferredDeletes();
}

void MainLoop::BrokenVSyncCheck(uint32_t now)
{
    if (mHost.IsPlayingDemo() || mSpeedMultiplier != 1.0 || mFrameTime <= 0)
        return;
    ++mVSyncCheckCount;
    // A window is a nominal second of updates: for example, a 10 ms frame gives (10+999)/10 = 100
    // calls. A window that passes in at most 800 ms means updates ran too fast; three such windows
    // in a row mark vsync as broken, and a slow window restarts the count.
    if (mVSyncCheckCount < (mFrameTime + 999) / mFrameTime)
        return;
    if (since(now, mVSyncCheckTime) <= 800)
    {
        if (++mVSyncCheckPasses >= 3)
            mVSyncBroken = true;
    }
    else
    {
        mVSyncCheckPasses = 0;
    }
    mVSyncCheckTime = now;
    mVSyncCheckCount = 0;
}

bool MainLoop::TimedUpdate(bool allowSleep)
{
    if (mHost.IsShutdownRequested())
        mHost.Shutdown();

    const bool playing = mHost.IsPlayingDemo();
    const bool vsynced = !playing && mVSyncUpdates && !mLastDrawSkipped && !mVSyncBroken &&
                         (!mHost.IsWindowedNow() || (mWaitForVSync && !mSoftVSync));
    const int refreshRate = std::max(mRefreshRate, 1);
    // Updates per display refresh: a 10 ms frame at 100 Hz gives 1.0, and at 60 Hz gives about
    // 1.67. The refresh rate is clamped above so that zero cannot divide.
    const float updatesPerFrame =
        mVSyncUpdates ? static_cast<float>(1000.0 / (static_cast<double>(mFrameTime) * refreshRate)) : 1.0f;

    if (FastForwarding())
    {
        if (RunFastForward(updatesPerFrame, allowSleep))
            return true;
    }
    if (mFastForwardMuted)
    {
        mFastForwardMuted = false;
        // Sounds are stopped before unmuting, so nothing started during the fast-forward becomes
        // audible.
        mHost.StopAllSounds();
        mHost.Unmute(true);
    }

    if (mDemoPaused || mSpeedMultiplier <= 0)
    {
        // Nothing is timed, but the loop goes back to taking messages and
        // waits for them instead of spinning.
        FlushDeferredDeletes();
        mLoopState = STATE_DONE;
        if (allowSleep)
            mHost.WaitForMessages(static_cast<uint32_t>(std::max(mFrameTime, 1)));
        return true;
    }

    // Milliseconds per update at the current speed. For example, a 10 ms frame at speed 2 gives 5.
    const double frameMs =
        mVSyncUpdates ? 1000.0 / refreshRate / mSpeedMultiplier : mFrameTime / mSpeedMultiplier;
    const uint32_t now = platform::tickCount();
    int32_t slept = 0;
    // When vsynced, time accrues only in DrawFrame after a present, which paces updates to the
    // display.
    if (!vsynced)
        AccumulateUpdateTime();

    bool drawStep = false;
    if (mLoopState == STATE_TIME_UPDATE)
    {
        ++mUpdatesSinceLastDraw;
        // At speed 1 this forces a draw after 10 updates in a row, so a catch-up burst still shows
        // frames once loading has been handled.
        if (mUpdatesSinceLastDraw >= static_cast<int>(std::ceil(mSpeedMultiplier * 10)) && mLoading.mHandled)
        {
            drawStep = true;
        }
        else
        {
            double threshold = frameMs;
            if (vsynced)
                threshold = mUpdatePendingDraw ? static_cast<int>(frameMs * 0.75) : 0;
            if (mUpdateTimeBacklog >= threshold)
            {
                BrokenVSyncCheck(now);
                if (TryUpdateStep())
                {
                    mLoopState = STATE_EXTRA_UPDATES;
                }
                else
                {
                    // Nothing may update now (a playback dialog holds the demo,
                    // say): no time is owed, so the next passes draw and sleep
                    // instead of retrying at once.
                    mUpdateTimeBacklog = 0;
                }
                mUpdatePendingDraw = true;
            }
            else
            {
                drawStep = true;
            }
        }
    }
    else if (mLoopState == STATE_EXTRA_UPDATES)
    {
        mLoopState = STATE_DONE;
        RunExtraUpdates(updatesPerFrame);
        if (vsynced)
            mUpdateTimeBacklog = std::max(mUpdateTimeBacklog - frameMs - static_cast<double>(0.2f), 0.0);
        else
            mUpdateTimeBacklog -= frameMs;
    }
    else
    {
        drawStep = true;
    }

    if (drawStep)
    {
        mLoopState = STATE_DONE;
        mUpdatesSinceLastDraw = 0;
        if (mUpdatePendingDraw)
        {
            DrawFrame();
        }
        else
        {
            // Rounded up: a wait of less than a millisecond would otherwise be
            // no wait at all, and the loop would spin until the clock moved.
            const int wait = static_cast<int>(std::ceil(frameMs - mUpdateTimeBacklog));
            if (wait >= 1)
            {
                if (!allowSleep)
                    return false;
                ++mSleepCount;
                platform::sleep(static_cast<uint32_t>(wait));
                slept = wait;
            }
        }
    }

    if (mLoading.mYieldToLoading)
    {
        // Busy time is the pass's elapsed time minus its sleep. The extra sleep is twice the busy
        // time less what was already slept, capped at 250 ms. For example, an 8 ms pass with 3 ms
        // slept gives 2*5-3 = 7.
        const int32_t extra = std::min((since(platform::tickCount(), now) - slept) * 2 - slept, 250);
        if (extra >= 0)
        {
            if (!allowSleep)
                return false;
            platform::sleep(static_cast<uint32_t>(extra));
        }
    }

    FlushDeferredDeletes();
    return true;
}

void MainLoop::HandleLoadingFinished()
{
    mHost.RestoreMainThreadPriority();
    mLoading.mHandled = true;
    mLoading.mYieldToLoading = false;
    mHost.OnLoadingFinished();
    // The loading thread's decoding buffers are gone; their pages go back too.
    platform::releaseFreeHeap();
    MarkStartupMoment("loading-done");
    // A recording marks where loading ended, so that playback handles the end of loading at the
    // same update (see TryUpdateStep).
    if (mHost.IsRecordingDemo())
        mHost.RecordLoadingDone();
}

bool MainLoop::TryUpdateStep()
{
    if (mHost.IsIdlePaused())
        return false;
    const bool loadingJustEnded = mLoading.mFinished && !mLoading.mHandled;
    if (!mHost.IsPlayingDemo())
    {
        if (loadingJustEnded)
            HandleLoadingFinished();
    }
    else
    {
        // During playback, a finished loading is handled only when the demo reaches its recorded
        // loading-done point, even if the loading thread finished earlier.
        if (loadingJustEnded && mHost.DemoReachedLoadingDone())
            HandleLoadingFinished();
        if (!mHost.DemoAllowsUpdate(mUpdateCount, mLoading.mHandled))
            return false;
    }
    // This counts every step run, even when the host's update step does not count itself in
    // mUpdateCount.
    ++mUpdateStepsRun;
    mHost.UpdateStep();
    return true;
}

void MainLoop::UpdateFraction(double fraction)
{
    if (mVSyncUpdates && !mHost.IsMinimised())
        mHost.UpdateWidgetsFraction(fraction);
}

bool MainLoop::DrawFrame()
{
    const uint32_t start = platform::tickCount();
    if (mDisplayResetPending)
    {
        Redraw();
        mUpdatePendingDraw = false;
        mLastDrawSkipped = true;
        return false;
    }

    mHost.UpdateDeveloperOverlays();
    if (since(start, mLastIdleCheck) >= 1000)
    {
        mLastIdleCheck = start;
        mHost.CheckIdle();
    }
    if (mHost.IsIdlePaused())
    {
        mUpdatePendingDraw = false;
        mLastDrawSkipped = true;
        return false;
    }

    // The flag makes Redraw return at once if anything inside DrawScreen calls it.
    mDrawingNow = true;
    const bool drew = mHost.DrawScreen();
    mDrawingNow = false;

    uint32_t now = platform::tickCount();
    const bool wanted = drew || since(now, mLastPresent) >= 1000 || mRedrawForced;
    // A frame is presented only if something was drawn, a second has passed since the last
    // present, or a redraw was forced, and never before the earliest allowed time.
    if (!wanted || since(now, mEarliestNextPresent) < 0)
    {
        mUpdatePendingDraw = false;
        mLastDrawSkipped = true;
        return false;
    }

    ++mDrawCount;
    mLastDrawSkipped = false;
    const int drawTime = since(now, start);
    mDrawTime += drawTime;
    mHost.DrawDeveloperOverlays();
    if (mHost.IsWindowedNow() && mWaitForVSync && mSoftVSync)
    {
        const int32_t frame = mHost.MillisecondsPerFrame();
        const int32_t elapsed = since(now, mLastPresent);
        // In soft vsync, sleeps out the rest of the host's frame since the last present. For
        // example, a 16 ms frame after 10 ms sleeps 6.
        if (elapsed >= 0 && elapsed < frame)
            platform::sleep(static_cast<uint32_t>(frame - elapsed));
    }
    now = platform::tickCount();
    mLastPresent = now;
    Redraw();
    if (mDrawCount == 1)
        MarkStartupMoment("first-frame");
    // Time spent blocked in the present counts toward the update backlog.
    AccumulateUpdateTime();
    const uint32_t presented = platform::tickCount();
    mScreenBltTime += since(presented, now);

    if (mLoading.IsRunning())
    {
        // While loading runs, presents are spaced max(drawTime, 15) + 35 ms apart (at least 50
        // ms), which leaves the processor to the loading thread. If that point has already passed,
        // the next present may come at once.
        const uint32_t next = mEarliestNextPresent + static_cast<uint32_t>(std::max(drawTime, 15) + 35);
        mEarliestNextPresent = since(next, presented) < 0 ? presented : next;
    }
    else
    {
        mEarliestNextPresent = presented;
    }
    mUpdatePendingDraw = false;
    mRedrawForced = false;
    return true;
}

void MainLoop::Redraw()
{
    if (mDrawingNow || mHost.IsShuttingDown() || mHost.IsIdlePaused())
        return;
    if (mHost.PresentScreen())
    {
        mDisplayResetPending = false;
        mLastResetAttempt = 0;
        return;
    }
    // After a failed present, recovery is tried at once while the window is active, or at most
    // once a second when windowed. It is never tried while minimised.
    mHost.ClearDisplayFailure();
    mDisplayResetPending = true;
    const uint32_t now = platform::tickCount();
    const bool mayRetry =
        mHost.IsActive() || (mHost.IsWindowedNow() && since(now, mLastResetAttempt) >= 1000);
    if (mayRetry && !mHost.IsMinimised())
    {
        mLastResetAttempt = now;
        mHost.RecoverDisplay();
    }
}

void MainLoop::DeferWidgetDelete(Widget* widget)
{
    if (!widget)
        return;
    // A widget queued twice is deleted once, at the outermost level that queued it.
    for (auto& entry : mDeferredDeletes)
    {
        if (entry.second == widget)
        {
            entry.first = std::min(entry.first, mLoopDepth);
            return;
        }
    }
    // The entry records the nesting depth at which the widget was queued.
    mDeferredDeletes.emplace_back(mLoopDepth, widget);
}

void MainLoop::FlushDeferredDeletes()
{
    // A deleted widget may queue others from its destructor, so each deletion
    // starts the walk again rather than holding an iterator across it.
    for (;;)
    {
        auto due = std::find_if(mDeferredDeletes.begin(), mDeferredDeletes.end(),
                                [&](const auto& entry) { return entry.first >= mLoopDepth; });
        if (due == mDeferredDeletes.end())
            return;
        Widget* widget = due->second;
        // The entry is erased before deletion, so a destructor that queues widgets finds the list
        // consistent.
        mDeferredDeletes.erase(due);
        mHost.DeleteWidget(widget);
    }
}

std::string MainLoop::RunStatisticsText(double seconds) const
{
    std::string text = FormatString("Seconds       = %g\r\n", seconds);
    text += FormatString("Sleep Count   = %d\r\n", mSleepCount);
    text += FormatString("Update Count  = %d\r\n", mUpdateCount.load());
    text += FormatString("Draw Count    = %d\r\n", mDrawCount.load());
    text += FormatString("Draw Time     = %d\r\n", mDrawTime);
    text += FormatString("Screen Blt    = %d\r\n", mScreenBltTime);
    if (mDrawTime + mScreenBltTime > 0)
        text += FormatString("Avg FPS       = %d\r\n", mDrawCount * 1000 / (mDrawTime + mScreenBltTime));
    return text;
}

} // namespace Quib
