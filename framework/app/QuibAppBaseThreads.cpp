/*
 * Controls the loading thread, answers cursor queries for the cursor thread, and decides how the
 * desktop cursor is shown. During demo playback the cursor position comes from the recording, and
 * waits for a cursor change become fixed sleeps. ShowDesktopCursor maps a cursor number to a
 * system shape or to a loaded hand or dragging cursor. HideDesktopCursor falls back to the
 * display's cursor image, which ShowCursorImage turns into a desktop colour cursor.
 * mShowingImageCursor tracks that image cursor so ChangeCursorImage can hide it once the image is
 * cleared.
 */
#include "framework/app/QuibAppBase.h"
#include "framework/display/DDInterface.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "platform/Window.h"

namespace Quib
{

// Loading thread.

void QuibAppBase::StartLoadingThread()
{
    // A second call after the start makes no new thread.
    if (mLoading.mStarted)
        return;
    mLoadingThread = std::make_unique<LoadingThread>(
        mLoading, [this] { RunLoadingThread(); }, mTimeLoaded);
    mLoadingThread->StartLoadingThread();
}

void QuibAppBase::WaitForBackgroundLoad()
{
    // Does nothing when no loading thread was ever made.
    if (mLoadingThread)
        mLoadingThread->WaitForBackgroundLoad();
}

double QuibAppBase::GetLoadingProgress()
{
    return mLoading.GetLoadingProgress();
}

// Cursor thread.

void QuibAppBase::StartCursorThread()
{
    mCursorThread.StartCursorThread();
}

void QuibAppBase::CursorPosition(int& x, int& y)
{
    // During playback the cursor follows the recorded pointer, not the real mouse.
    if (IsPlayingDemo())
        mDemo.RecordedMousePosition(x, y);
    else
        platform::lastMousePosition(x, y);
}

void QuibAppBase::DisplayCursorPosition(int& x, int& y)
{
    // Reads 0,0 when there is no display.
    x = mDDInterface ? mDDInterface->mCursorX.load() : 0;
    y = mDDInterface ? mDDInterface->mCursorY.load() : 0;
}

void QuibAppBase::MoveCursorNow(int x, int y)
{
    if (mDDInterface)
        mDDInterface->MoveCursor(x, y);
}

void QuibAppBase::SetWantedCursorPosition(int x, int y)
{
    if (mDDInterface)
        mDDInterface->SetWantedCursorPosition(x, y);
}

uint64_t QuibAppBase::CursorChangeCount()
{
    return platform::mouseChangeCount();
}

void QuibAppBase::WaitForCursorChange(uint64_t seen)
{
    // A demo's recorded pointer moves with the updates, not with the desktop's events.
    if (IsPlayingDemo())
    {
        // The thread is woken after one fixed step and polls again.
        platform::sleep(CursorThread::kStepMilliseconds);
        return;
    }
    platform::waitForMouseChange(seen);
}

// Cursors.

void QuibAppBase::SelectCursor(int number)
{
    mCursorSelection.SelectCursor(number);
}

void QuibAppBase::SetCustomCursorImage(int number, Image* image)
{
    mCursorSelection.SetCustomCursorImage(number, image);
}

void QuibAppBase::WarpPointer(int clientX, int clientY)
{
    if (mMainWindow)
        mMainWindow->warpPointer(clientX, clientY);
}

void QuibAppBase::SetCustomCursorsEnabled(bool enabled)
{
    mCursorSelection.SetCustomCursorsEnabled(enabled);
}

void QuibAppBase::ApplyCursor()
{
    mCursorSelection.ApplyCursor();
}

bool QuibAppBase::ChangeCursorImage(Image* image)
{
    // False when there is no display, and then nothing is hidden.
    const bool changed = mDDInterface != nullptr && mDDInterface->ChangeCursorImage(image);
    // The image may have been put on the desktop just before it was let go.
    if (changed && image == nullptr && mShowingImageCursor)
    {
        platform::showCursor(false);
        mShowingImageCursor = false;
    }
    return changed;
}

void QuibAppBase::ShowDesktopCursor(int number)
{
    static constexpr platform::SystemCursor kShapes[] = {
        platform::SystemCursor::Arrow,    platform::SystemCursor::Hand,   platform::SystemCursor::Hand,
        platform::SystemCursor::IBeam,    platform::SystemCursor::No,     platform::SystemCursor::SizeAll,
        platform::SystemCursor::SizeNESW, platform::SystemCursor::SizeNS, platform::SystemCursor::SizeNWSE,
        platform::SystemCursor::SizeWE,   platform::SystemCursor::Wait};
    // The range check keeps number inside kShapes, which is indexed by cursor number. Any other
    // value hides the cursor.
    if (number < 0 || number > CURSOR_WAIT)
    {
        platform::showCursor(false);
        return;
    }
    const platform::Cursor* cursor = &mSystemCursor;
    // Hand and dragging use their loaded cursors when valid. Every other case loads the system
    // shape into mSystemCursor, which cursor already points to. Entries 1 and 2 of kShapes both
    // give the hand.
    if (number == CURSOR_HAND && mHandCursor.isValid())
        cursor = &mHandCursor;
    else if (number == CURSOR_DRAGGING && mDraggingCursor.isValid())
        cursor = &mDraggingCursor;
    else
        mSystemCursor = platform::Cursor::system(kShapes[number]);
    platform::setCursor(*cursor);
    platform::showCursor(true);
    // A system cursor is now showing, so the image-cursor flag is cleared.
    mShowingImageCursor = false;
}

void QuibAppBase::HideDesktopCursor()
{
    Image* image = mDDInterface ? mDDInterface->GetCursorImage() : nullptr;
    // With no cursor image on the display, the desktop cursor is simply hidden.
    if (image == nullptr)
    {
        platform::showCursor(false);
        return;
    }
    ShowCursorImage(image);
}

// The software cursor is drawn by the desktop: its image becomes a colour
// cursor whose hot spot is the image's centre, where the cursor area centres it.
void QuibAppBase::ShowCursorImage(Image* image)
{
    auto* memoryImage = dynamic_cast<MemoryImage*>(image);
    // Only memory images have readable bits. Any other image hides the cursor.
    if (memoryImage == nullptr)
    {
        platform::showCursor(false);
        return;
    }
    // The cursor is rebuilt only for a new source image or after an invalid build. For example, a
    // 32×32 image gets its hot spot at (16,16).
    if (image != mImageCursorSource || !mImageCursor.isValid())
    {
        const uint32_t* bits = memoryImage->GetBits();
        // With no bits, the method returns and leaves the current cursor as it was.
        if (bits == nullptr)
            return;
        mImageCursor = platform::Cursor::fromImage(bits, image->GetWidth(), image->GetHeight(),
                                                   image->GetWidth() / 2, image->GetHeight() / 2);
        mImageCursorSource = image;
    }
    platform::setCursor(mImageCursor);
    // An invalid build hides the cursor instead of showing it.
    platform::showCursor(mImageCursor.isValid());
    mShowingImageCursor = mImageCursor.isValid();
}

} // namespace Quib
