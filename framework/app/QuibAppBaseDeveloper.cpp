/*
 * Developer tools on the application: saving screenshots, an image report, on-screen overlays, a
 * video statistics box, the profiler, a debug cue sound and reloading of live values.
 * UpdateDeveloperOverlays refreshes what DrawDeveloperOverlays later draws, and both do nothing
 * unless mShowFps is set. Each read of the memory image set is done under ImageLock, and other
 * threads change that set.
 */
#include "framework/app/DebugToggleSound.h"
#include "framework/app/QuibAppBase.h"
#include "framework/display/DDInterface.h"
#include "framework/display/TextureFigures.h"
#include "framework/foundation/Paths.h"
#include "framework/foundation/Profiler.h"
#include "framework/graphics/DDImage.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/SoundManager.h"
#include "framework/services/DeveloperOverlay.h"
#include "framework/services/ImageReport.h"
#include "framework/services/LiveValues.h"
#include "framework/services/Screenshots.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/Presenter.h"
#include "platform/Surface.h"

#include <algorithm>
#include <iterator>

namespace Quib
{

void QuibAppBase::TakeScreenshot()
{
    SaveScreenshot();
}

void QuibAppBase::SaveScreenshot()
{
    // Nothing is saved without a display, a draw surface image or its surface.
    if (!mDDInterface || !mDDInterface->GetDrawSurfaceImage() ||
        !mDDInterface->GetDrawSurfaceImage()->mSurface)
        return;
    // The frame is read straight from the surface, so that the screen image keeps
    // no pixel copy; a frame drawn by the device is read back into it first.
    if (D3DServices* hardware = mDDInterface->Get3D())
        hardware->FinishScene();
    platform::Surface& surface = *mDDInterface->GetDrawSurfaceImage()->mSurface;
    const std::vector<uint32_t> pixels = platform::readArgb(surface);
    // An empty read saves nothing.
    if (pixels.empty())
        return;
    ImageLib::Image picture(surface.Width(), surface.Height());
    // The pixels are copied in surface order into a picture the same size as the surface.
    std::copy(pixels.begin(), pixels.end(), picture.GetPixels());
    Quib::SaveScreenshot(GetSharedDataFolder(), picture);
    ResetUpdateTimer();
}

void QuibAppBase::WriteImageReport()
{
    std::vector<MemoryImage*> images;
    {
        CriticalSectionGuard lock(ImageLock());
        // The set is copied under the lock, and the report is written after the lock is released,
        // so the file writing does not hold it.
        images.assign(mMemoryImageSet.begin(), mMemoryImageSet.end());
    }
    Quib::WriteImageReport(GetSharedDataFolder() + "_dump", images, MeasureImageTextures,
                           platform::localDateTimeText());
}

void QuibAppBase::UpdateDeveloperOverlays()
{
    // Kind 0 shows the frame rate. Kind 1 shows the last mouse position and needs a widget
    // manager. A demo clock is added on top while a demo plays.
    if (mShowFps && mFpsOverlayKind == 0)
        mOverlays.UpdateFps();
    else if (mShowFps && mFpsOverlayKind == 1 && mWidgetManager)
        mOverlays.UpdateMousePosition(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY);
    if (mShowFps && IsPlayingDemo())
        mOverlays.UpdateDemoClock(platform::tickCount(), mMainLoop.mSpeedMultiplier, mDemo.DemoLength(),
                                  mMainLoop.mUpdateCount, mMainLoop.mFrameTime);
}

void QuibAppBase::DrawDeveloperOverlays()
{
    // The overlay kind and the playback state are passed along, so drawing matches what the update
    // step chose.
    if (mShowFps && mDDInterface)
        mOverlays.Draw(mDDInterface->GetDrawSurfaceImage(), mWidth, mHeight, mFpsOverlayKind,
                       IsPlayingDemo());
}

void QuibAppBase::ShowVideoStatistics()
{
    VideoStats stats;
    stats.m3DOn = Is3DEnabled();
    stats.m3DRecommended = Is3DRecommended();
    stats.m3DSupported = Is3DSupported();
    {
        CriticalSectionGuard lock(ImageLock());
        stats.mImages = int(mMemoryImageSet.size());
        // Texture sizes are summed while the lock is still held, so the set cannot change between
        // the count and the sums.
        const TextureTotals textures =
            SumImageTextures(std::vector<MemoryImage*>(mMemoryImageSet.begin(), mMemoryImageSet.end()));
        stats.mTextureMemory = textures.mBytes;
        std::copy(std::begin(textures.mFormatImages), std::end(textures.mFormatImages), stats.mFormatImages);
        std::copy(std::begin(textures.mFormatBytes), std::end(textures.mFormatBytes), stats.mFormatBytes);
        // What the driver tells of the card's memory; what the textures hold is what this program uses of it.
        stats.mVideoMemoryUsed = textures.mBytes;
    }
    // The card's total is filled in only when 3D is on. A negative reported size is clamped to 0.
    if (platform::RenderDevice* device = Is3DEnabled() ? mDDInterface->RenderDeviceFor3D() : nullptr)
        stats.mVideoMemoryTotal = std::max<int64_t>(device->info().videoMemoryBytes, 0);
    // Counts 0 sounds when there is no sound manager.
    stats.mSounds = mSoundManager ? mSoundManager->CountLoadedSounds() : 0;
    ShowMessageBox(VideoStatsText(stats), "Video Stats", 0);
}

bool QuibAppBase::IsProfiling()
{
    return Profiler::IsRunning();
}

void QuibAppBase::StartProfiling()
{
    Profiler::Begin();
}

std::string QuibAppBase::StopProfiling()
{
    Profiler::End();
    // The report is taken after End, so it covers the whole run.
    return Profiler::GetReport();
}

void QuibAppBase::PlayDebugToggleSound()
{
    // A new cue cuts the one still playing.
    mDebugToggleVoice.reset();
    mDebugToggleVoice = std::make_unique<platform::Voice>(mMixer, DebugToggleSound());
    mDebugToggleVoice->play(false);
}

bool QuibAppBase::ReloadLiveValues()
{
    // Any box that reparsing raises goes through the app's own ShowMessageBox. The return value is
    // ReparseModVals' result.
    return ReparseModVals([this](const std::string& text, const std::string& caption, uint32_t flags)
                          { ShowMessageBox(text, caption, flags); });
}

} // namespace Quib
