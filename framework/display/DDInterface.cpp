/*
 * Sets up and presents the application's display. InitDisplay throws away the old surfaces, runs
 * the acceleration test once, picks the pixel format (the desktop's depth in a window, the
 * requested depth full screen), builds a video-memory primary surface and a system-memory draw
 * surface, and hands over to D3DInterface when 3D is on. Redraw then lets D3DInterface present, or
 * copies changed areas of the draw surface onto the primary, lays the software cursor over them
 * and passes them to the presenter. Surface state is guarded by mCritSect; cursor positions are
 * atomics written by MoveCursor and SetWantedCursorPosition and taken up at each present.
 */
#include "framework/display/DDInterface.h"

#include "framework/display/DirectXErrorName.h"
#include "framework/display/DisplayHost.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstring>

namespace Quib
{
namespace
{

platform::SurfaceRect ToSurfaceRect(const Rect& rect)
{
    // Turns x, y, width, height into edges: Rect(10, 20, 30, 40) gives {10, 20, 40, 60}.
    return {rect.mX, rect.mY, rect.mX + rect.mWidth, rect.mY + rect.mHeight};
}

} // namespace

DDInterface::DDInterface(DisplayHost* app) : mApp(app) {}

DDInterface::~DDInterface()
{
    // Shuts D3DInterface down and drops the surfaces while every member they use still exists.
    ReleaseSurfaces();
}

platform::RenderDevice* DDInterface::RenderDeviceFor3D()
{
    // A source set by a test takes precedence over the window's device.
    if (mRenderDeviceSource)
        return mRenderDeviceSource();
    return mWindow != nullptr ? mWindow->renderDevice() : nullptr;
}

bool DDInterface::HardwareDrawsOnACard()
{
    // The flag skips the card probe and the renderer check alike.
    if (mAcceptSoftwareRenderer)
        return true;
    if (!mGraphicsCardProbe())
        return false;
    // A device that is missing or does not answer is the hardware path's own failure to tell.
    platform::RenderDevice* device = RenderDeviceFor3D();
    return device == nullptr || device->info().name.empty() || !D3DTester::DrawsWithoutCard(device->info());
}

bool DDInterface::RunAccelerationTest()
{
    // Only the first call can run it: once a tester exists, with no host, or with neither a test
    // nor automatic 3D requested, the answer is false and mIs3D is left as it was.
    if (mD3DTester || mApp == nullptr || !(mApp->IsTest3DRequested() || mApp->IsAutoEnable3D()))
        return false;
    mD3DTester = std::make_unique<D3DTester>();
    mD3DTester->SetVideoMemoryLimits(mApp->GetMinVideoMemory(), mApp->GetRecommendedVideoMemory());
    // The tester keeps the probe's answer, so it can fail without a card before it looks at a
    // device.
    mD3DTester->mCardPresent = mGraphicsCardProbe();
    // Without a card a GL can reach, every renderer the desktop could give draws
    // on the processor: making one (a GL library, its shader compiler) only to
    // turn it down by its name would cost more than the rest of the start, and
    // the library stays mapped after it is let go.
    platform::RenderDevice* device =
        mD3DTester->mCardPresent || mD3DTester->mAcceptSoftwareRenderer ? RenderDeviceFor3D() : nullptr;
    mD3DTester->RunTest(device, mApp, mApp->GetRegistryKey());
    // With no card this is true even though no device was made.
    mRendererDrawsWithoutCard =
        !mD3DTester->mCardPresent || (device != nullptr && D3DTester::DrawsWithoutCard(device->info()));
    const bool clean = mD3DTester->mFailureReason.empty() && mD3DTester->mWarning.empty();
    // Automatic 3D turns on only with neither a failure nor a warning.
    if (mApp->IsAutoEnable3D() && clean)
        mIs3D = true;
    if (!mD3DTester->mFailureReason.empty())
        mIs3D = false;
    // A fresh warning turns 3D off, while a cached one leaves the application's choice: with mIs3D
    // already true and a cached warning, 3D stays on.
    if (mD3DTester->mResultsChanged && !clean)
        mIs3D = false;
    return true;
}

void DDInterface::DropImageTextures(MemoryImage* image)
{
    mD3DInterface->DropImageTextures(image);
}

std::string DDInterface::ResultName(int code)
{
    switch (code)
    {
    case RESULT_OK:
        return "RESULT_OK";
    case RESULT_FAIL:
        return "RESULT_FAIL";
    case RESULT_DD_CREATE_FAIL:
        return "RESULT_DD_CREATE_FAIL";
    case RESULT_SURFACE_FAIL:
        return "RESULT_SURFACE_FAIL";
    case RESULT_EXCLUSIVE_FAIL:
        return "RESULT_EXCLUSIVE_FAIL";
    case RESULT_DISPCHANGE_FAIL:
        return "RESULT_DISPCHANGE_FAIL";
    case RESULT_INVALID_COLORDEPTH:
        return "RESULT_INVALID_COLORDEPTH";
    default:
        // Any code without a case here, RESULT_3D_FAIL included, comes back as RESULT_UNKNOWN.
        return "RESULT_UNKNOWN";
    }
}

uint32_t DDInterface::ClampRefreshRate(int32_t hz, bool& clamped)
{
    // Worked: 0 gives 60 and clamped; 144 gives 100 and clamped; 75 stays 75, not clamped.
    clamped = hz < 60 || hz > 100;
    return uint32_t(std::clamp(hz < 60 ? 60 : hz, 60, 100));
}

ImageHost* DDInterface::GetApp()
{
    return mApp;
}

int DDInterface::Fail(int code, const std::string& step, uint32_t error)
{
    // Overwrites any earlier error text and returns the code, so callers can return it straight
    // away.
    mErrorString = step + ": " + DirectXErrorName(error);
    return code;
}

bool DDInterface::CheckResult(const std::string& step, platform::SurfaceResult result)
{
    // The answer is inverted: true means the step failed.
    if (result == platform::SurfaceResult::Ok)
        return false;
    mErrorString = step + ": " + DirectXErrorName(result);
    return true;
}

void DDInterface::ClearSurface(platform::Surface& surface)
{
    platform::LockedSurface locked;
    // A surface that will not lock is left as it is.
    if (surface.Lock(locked) != platform::SurfaceResult::Ok)
        return;
    // Only width times bytes per pixel is zeroed in each row, stepped by the pitch; a 640-wide
    // 16-bit surface clears 1280 bytes per row and leaves any padding untouched.
    const size_t rowBytes = size_t(surface.Width()) * (surface.Format().bitCount / 8);
    for (int32_t y = 0; y < surface.Height(); ++y)
        std::memset(locked.bits + size_t(y) * size_t(locked.pitch), 0, rowBytes);
    surface.Unlock();
}

void DDInterface::ReleaseSurfaces()
{
    CriticalSectionGuard guard(mCritSect);
    // Cleared first, so a Redraw waiting on the lock finds the display not set up.
    mInitialized = false;
    mD3DInterface->Shutdown();
    mScreenImage.reset();
    // The raw draw pointer goes before the surfaces that own it.
    mDrawSurface = nullptr;
    mSecondarySurface.reset();
    mSystemDrawSurface.reset();
    mPrimarySurface.reset();
}

int DDInterface::InitDisplay(platform::Window* window, bool windowed)
{
    CriticalSectionGuard guard(mCritSect);
    // Each call starts from nothing; every early return leaves mInitialized false.
    ReleaseSurfaces();
    mWindow = window;
    mWindowed = windowed;
    if (window == nullptr || !window->isOpen())
    {
        Fail(RESULT_DD_CREATE_FAIL, "DirectDrawCreate", DXResult::kNoDirectDrawHardware);
        // The platform knows why: no display, or one that shows nothing.
        if (window != nullptr && !window->openError().empty())
            mErrorString += "; " + window->openError();
        return RESULT_DD_CREATE_FAIL;
    }
    // The host hears of the test only when it ran now and its verdict is fresh rather than cached.
    if (RunAccelerationTest() && mD3DTester->mResultsChanged)
        mApp->OnHardwareTestCompleted();
    // The software frames bypass the renderer only when 3D is off and the renderer draws on the
    // processor.
    window->setSoftwarePresent(!mIs3D && mRendererDrawsWithoutCard);
    // Full screen shows each frame at the vertical blank; a window shows it at once.
    window->setWaitForVerticalBlank(!windowed);
    // Software frames are scaled into the window's own pixels, which the
    // desktop refuses while a renderer (the tester's, or an earlier 3D set-up's) holds the window.
    if (!mIs3D)
        window->releaseRenderer();

    mWidth = mApp->GetScreenWidth();
    mHeight = mApp->GetScreenHeight();
    mAspect.Set(mWidth, mHeight);
    const platform::WindowRect desktop = platform::desktopBounds();
    mDesktopWidth = desktop.width;
    mDesktopHeight = desktop.height;
    mDesktopAspect.Set(mDesktopWidth, mDesktopHeight);
    mDisplayWidth = mWidth;
    mDisplayHeight = mHeight;
    mDisplayAspect = mAspect;
    mFullscreenBits = mApp->GetFullScreenBitDepth();

    // The screen's format: a window shows the desktop's, full screen shows the
    // depth the application asks for, letterboxed in the desktop's own mode.
    int32_t depth;
    if (windowed)
    {
        // Without a desktop source the window assumes 32 bits; only 16 and 32 are accepted.
        depth = mDesktopBitDepth ? mDesktopBitDepth() : 32;
        if (depth != 16 && depth != 32)
            return Fail(RESULT_INVALID_COLORDEPTH, "CreateSurface Windowed Primary",
                        DXResult::kInvalidPixelFormat);
    }
    else
    {
        depth = mFullscreenBits;
        if (depth != 16 && depth != 32)
            return Fail(RESULT_DISPCHANGE_FAIL, "SetDisplayMode", DXResult::kInvalidMode);
    }
    // The mode is switched only when the window's state disagrees: windowed with a full-screen
    // window calls setFullScreen(false).
    if (window->isFullScreen() == windowed && !window->setFullScreen(!windowed))
        return Fail(windowed ? RESULT_FAIL : RESULT_EXCLUSIVE_FAIL, "SetCooperativeLevel",
                    DXResult::kExclusiveModeAlreadySet);
    mPresentationRect = [&]
    {
        const platform::WindowRect shown = window->presentationRect();
        return Rect(shown.x, shown.y, shown.width, shown.height);
    }();

    // 16 bits gives RGB565; 32 gives the 32-bit format.
    const platform::PixelFormat format =
        depth == 16 ? platform::PixelFormat::Rgb565() : platform::PixelFormat::Rgb32();
    mPrimarySurface = platform::Surface::Create({mWidth, mHeight, format, platform::SurfaceMemory::Video});
    if (!mPrimarySurface)
    {
        CheckResult(windowed ? "CreateSurface Windowed Primary" : "CreateSurface Primary",
                    platform::SurfaceResult::OutOfMemory);
        return RESULT_SURFACE_FAIL;
    }
    // A new screen starts black, whatever memory it was given.
    ClearSurface(*mPrimarySurface);
    // CreateSurface builds every later surface from these masks and bit depth, so they must be set
    // before the draw surface is made.
    mBitDepth = format.bitCount;
    mRedMask = int32_t(format.redMask);
    mGreenMask = int32_t(format.greenMask);
    mBlueMask = int32_t(format.blueMask);
    mRedShift = platform::MaskShift(format.redMask);
    mGreenShift = platform::MaskShift(format.greenMask);
    mBlueShift = platform::MaskShift(format.blueMask);
    mRedBits = platform::MaskBits(format.redMask);
    mGreenBits = platform::MaskBits(format.greenMask);
    mBlueBits = platform::MaskBits(format.blueMask);
    BuildAddTables();

    // The draw surface has the screen's size and format but lives in system memory.
    const platform::SurfaceResult drawResult =
        CreateSurface(mWidth, mHeight, platform::SurfaceMemory::System, mSystemDrawSurface);
    if (CheckResult(windowed ? "CreateSurface Windowed DrawSurface" : "CreateSurface DrawSurface",
                    drawResult))
        return RESULT_SURFACE_FAIL;
    ClearSurface(*mSystemDrawSurface);

    bool clamped = false;
    mRefreshRate = ClampRefreshRate(window->refreshRate(), clamped);
    // The host is told whenever the reported rate fell outside 60 to 100 Hz.
    if (clamped)
        mApp->SetVSyncBroken();
    // Integer division: 60 Hz gives 16 ms, 100 Hz gives 10 ms.
    mMillisecondsPerFrame = 1000 / mRefreshRate;

    // Reapplies the earlier video-memory choice to the new surfaces, falling back to the system
    // draw surface if it cannot be met.
    UseVideoMemoryDrawSurface(mVideoOnlyDraw);
    // A 3D failure returns with the software surfaces built but mInitialized still false.
    if (mIs3D && !HardwareDrawsOnACard())
    {
        mErrorString =
            "3D init error: CreateDevice IID_IDirect3DHALDevice: " + DirectXErrorName(DXResult::kNo3D);
        return RESULT_3D_FAIL;
    }
    if (mIs3D && !mD3DInterface->InitFromDisplay(this))
    {
        mErrorString = "3D init error: " + gLast3DError;
        return RESULT_3D_FAIL;
    }
    mInitialized = true;
    return RESULT_OK;
}

platform::SurfaceResult DDInterface::CreateSurface(int32_t width, int32_t height,
                                                   platform::SurfaceMemory memory,
                                                   std::shared_ptr<platform::Surface>& out)
{
    CriticalSectionGuard guard(mCritSect);
    out.reset();
    // Before InitDisplay has set a format mBitDepth is 0, so nothing can be created.
    if (mBitDepth != 16 && mBitDepth != 32)
        return platform::SurfaceResult::InvalidPixelFormat;
    const platform::PixelFormat format{mBitDepth, uint32_t(mRedMask), uint32_t(mGreenMask),
                                       uint32_t(mBlueMask)};
    // True when red sits in the highest bits and blue in the lowest, as in RGB565 (0xF800, 0x07E0,
    // 0x001F).
    gDisplayRGBOrder = format.blueMask < format.greenMask && format.greenMask < format.redMask;
    out = platform::Surface::Create({width, height, format, memory});
    return out ? platform::SurfaceResult::Ok : platform::SurfaceResult::OutOfMemory;
}

void DDInterface::UseVideoMemoryDrawSurface(bool on)
{
    CriticalSectionGuard guard(mCritSect);
    // The video surface is made once and kept; if it cannot be made the call proceeds with on
    // false.
    if (on && !mSecondarySurface &&
        CreateSurface(mWidth, mHeight, platform::SurfaceMemory::Video, mSecondarySurface) !=
            platform::SurfaceResult::Ok)
        on = false;
    mVideoOnlyDraw = on;
    mDrawSurface = on ? mSecondarySurface.get() : mSystemDrawSurface.get();
    // Before InitDisplay both surfaces are null and nothing more is set.
    if (mDrawSurface == nullptr)
        return;
    // One screen image is kept and only re-pointed at whichever surface is in use.
    if (!mScreenImage)
        mScreenImage = std::make_unique<DDImage>(this);
    mScreenImage->SetSurface(on ? mSecondarySurface : mSystemDrawSurface);
    mScreenImage->mNoSoftwareDraw = mVideoOnlyDraw;
    mScreenImage->mVideoMemory = mVideoOnlyDraw;
    mScreenImage->mHasTrans = false;
    mScreenImage->mHasAlpha = false;
}

bool DDInterface::Redraw(const Rect* rect)
{
    CriticalSectionGuard guard(mCritSect);
    // False before a successful InitDisplay and after ReleaseSurfaces.
    if (!mInitialized || mWindow == nullptr || mDrawSurface == nullptr)
        return false;
    // Tells MoveCursor not to wait on the lock while this present runs.
    mInRedraw = true;
    if (mIs3D)
    {
        // A failed hardware step spoiled this frame: it is not shown, and the
        // application sets the display up again in software.
        if (!gLast3DError.empty())
        {
            mInRedraw = false;
            mIs3D = false;
            return false;
        }
        mCursorX = mNextCursorX.load();
        mCursorY = mNextCursorY.load();
        // Demo playback's recorded pointer is laid over the shown frame by the
        // renderer; the frame itself is never read back for it.
        Image* pointer = mDrawSoftwareCursor ? mCursorImage : nullptr;
        // The pointer is centred on the cursor: a 32 x 32 image at (100, 100) is drawn at (84,
        // 84).
        const bool shown = pointer != nullptr
                               ? mD3DInterface->PresentFrame(pointer, mCursorX - pointer->GetWidth() / 2,
                                                             mCursorY - pointer->GetHeight() / 2)
                               : mD3DInterface->PresentFrame();
        mInRedraw = false;
        if (!shown)
            CheckResult(mWindowed ? "Redraw Windowed" : "Redraw FullScreen Blt",
                        platform::SurfaceResult::Lost);
        return shown;
    }
    // When the window shows the last frame as it was drawn, only what was drawn
    // since is copied and compared, with the cursor's last and new places when
    // the cursor is drawn over it; with nothing drawn and no cursor, the window
    // already shows what this present would show.
    FrameRecording* frames = mScreenImage ? mScreenImage->mFrameRecording : nullptr;
    mCursorX = mNextCursorX.load();
    mCursorY = mNextCursorY.load();
    const Rect whole(0, 0, mWidth, mHeight);
    std::optional<Rect> cursorArea;
    if (mDrawSoftwareCursor && mCursorImage != nullptr)
    {
        const Rect onScreen = CursorArea().Intersection(whole);
        if (onScreen.mWidth > 0 && onScreen.mHeight > 0)
            cursorArea = onScreen;
    }
    // A caller's rectangle always copies that rectangle; only a whole-screen present with a frame
    // recording, a shown state known and a window not asking for the whole picture copies just the
    // changes.
    const bool known = rect == nullptr && frames != nullptr && mShownKnown && !mWindow->wantsWholePicture();
    std::vector<Rect> areas{rect != nullptr ? whole.Intersection(*rect) : whole};
    if (known)
    {
        // The old and new cursor areas are added, so the last cursor is painted over from the draw
        // surface and the new one redrawn.
        areas = frames->UnshownAreas();
        for (const std::optional<Rect>& cursor : {mShownCursorArea, cursorArea})
            if (cursor)
                areas.push_back(*cursor);
        if (areas.empty())
        {
            mInRedraw = false;
            return true;
        }
    }
    // Cleared before copying, so a failure part way through makes the next present copy
    // everything.
    mShownKnown = false;
    platform::SurfaceResult result = platform::SurfaceResult::Ok;
    std::vector<platform::WindowRect> copied;
    for (const Rect& unclipped : areas)
    {
        const Rect area = unclipped.Intersection(whole);
        // Empty areas are skipped, and so is every area after the first failed copy.
        if (area.mWidth <= 0 || area.mHeight <= 0 || result != platform::SurfaceResult::Ok)
            continue;
        result = mPrimarySurface->Blt(ToSurfaceRect(area), *mDrawSurface, ToSurfaceRect(area), false);
        copied.push_back({area.mX, area.mY, area.mWidth, area.mHeight});
    }
    // The cursor goes onto the primary only; the draw surface never holds it.
    if (result == platform::SurfaceResult::Ok && cursorArea)
        DrawCursorOnPrimary();
    const char* step = mWindowed ? "Redraw Windowed" : "Redraw FullScreen Blt";
    bool failed = CheckResult(step, result);
    if (!failed &&
        !mPresenter.present(*mWindow, *mPrimarySurface, known ? platform::FrameAreas(copied) : std::nullopt))
        failed = CheckResult(step, platform::SurfaceResult::Lost);
    // Only a whole-screen present that succeeded records what the window now shows.
    if (!failed && rect == nullptr && frames != nullptr)
    {
        frames->Shown();
        mShownKnown = true;
        mShownCursorArea = cursorArea;
    }
    mInRedraw = false;
    return !failed;
}

Rect DDInterface::CursorArea() const
{
    return Rect(mCursorX - mCursorImage->GetWidth() / 2, mCursorY - mCursorImage->GetHeight() / 2,
                mCursorImage->GetWidth(), mCursorImage->GetHeight());
}

void DDInterface::DrawCursorOnPrimary()
{
    // A temporary image borrows the primary, and mCursorTarget lets IsCursorAreaImage recognise it
    // for the length of the draw.
    DDImage screen(this);
    screen.SetSurface(mPrimarySurface);
    mCursorTarget = &screen;
    Graphics g(&screen);
    const Rect area = CursorArea();
    g.DrawImage(mCursorImage, area.mX, area.mY);
    mCursorTarget = nullptr;
    // The primary surface is only lent: reading it back into memory before
    // letting go would convert the whole screen at every present.
    screen.SetSurface(nullptr);
}

bool DDInterface::ChangeCursorImage(Image* image)
{
    CriticalSectionGuard guard(mCritSect);
    // Compared before the assignment, so the same image again answers false.
    const bool changed = image != mCursorImage;
    mCursorImage = image;
    return changed;
}

Image* DDInterface::GetCursorImage()
{
    CriticalSectionGuard guard(mCritSect);
    return mCursorImage;
}

void DDInterface::SetWantedCursorPosition(int32_t x, int32_t y)
{
    // Atomics, written without the lock; the next present or MoveCursor takes them up.
    mNextCursorX = x;
    mNextCursorY = y;
}

void DDInterface::MoveCursor(int32_t x, int32_t y)
{
    SetWantedCursorPosition(x, y);
    // A present in progress takes the wanted position itself; never wait for it.
    if (mInRedraw)
        return;
    CriticalSectionGuard guard(mCritSect);
    // Outside a present the current position is set at once as well.
    mCursorX = x;
    mCursorY = y;
}

void DDInterface::RegisterImage(DDImage* image)
{
    CriticalSectionGuard guard(mCritSect);
    // The set ignores an image registered twice.
    mDDImageSet.insert(image);
}

void DDInterface::UnregisterImage(DDImage* image)
{
    CriticalSectionGuard guard(mCritSect);
    mDDImageSet.erase(image);
}

bool DDInterface::IsCursorAreaImage(const DDImage* image) const
{
    // A null image never matches, even when no cursor target is set.
    return image != nullptr && image == mCursorTarget;
}

} // namespace Quib
