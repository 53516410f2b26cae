/*
 * Keeps an image's picture in up to two forms, the memory image's pixel arrays and a display
 * surface in the screen's pixel format, and moves it between them. CreateSurfaceFromBits converts
 * the 32-bit pixels into a new surface and picks a colour key for transparent pictures; GetBits
 * reads a surface back into pixels; MarkBitsChanged and DiscardMemoryCopies drop whichever form
 * has gone stale. Surface access is counted: LockSurface records the layout in mLockedDesc on the
 * first lock only, and UnlockSurface releases the surface when the count returns to zero, so every
 * successful lock needs one unlock. GetSurface, GetBits, SetSurface, Create and DeleteSurface call
 * BeforeDirectAccess before touching the picture.
 */
#include "framework/graphics/DDImage.h"

#include "framework/graphics/DisplayServices.h"
#include "framework/graphics/ImageHost.h"
#include "framework/graphics/NativePixels.h"
#include "framework/graphics/SurfaceConversion.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace Quib
{
namespace
{

// Builds the channel layout the conversions use from the three masks recorded by the first lock.
SurfaceConversion::Channels ChannelsOf(const LockedSurfaceDesc& lock)
{
    return SurfaceConversion::Channels(lock.redMask, lock.greenMask, lock.blueMask);
}

// A row of pixels into a locked row of 16- or 32-bit values; a 16-bit row goes through
// scratch, which holds a row of 32-bit values.
void WriteSurfaceRow(uint8_t* row, int32_t bitCount, const uint32_t* from, int32_t width,
                     const SurfaceConversion::Channels& channels, bool clearAsKey, uint32_t key,
                     std::vector<uint32_t>& scratch)
{
    // A 32-bit row is converted straight into the locked surface memory.
    if (bitCount == 32)
    {
        SurfaceConversion::ToSurfaceRow(from, row, width, channels, clearAsKey, key);
        return;
    }
    // For 16 bits the conversion still produces 32-bit values, so it writes into scratch, which
    // must hold at least width entries; each value is then cut to its low 16 bits.
    SurfaceConversion::ToSurfaceRow(from, reinterpret_cast<uint8_t*>(scratch.data()), width, channels,
                                    clearAsKey, key);
    for (int32_t x = 0; x < width; ++x)
    {
        const uint16_t narrow = uint16_t(scratch[size_t(x)]);
        // memcpy stores the two bytes without assuming the row is aligned for uint16_t.
        std::memcpy(row + std::ptrdiff_t(x) * 2, &narrow, 2);
    }
}

} // namespace

// The base is built with RegisterLater, and registration with the app happens here, after
// mDDInterface has been set.
DDImage::DDImage(DisplayServices* display)
    : MemoryImage(display->GetApp(), RegisterLater{}), mDDInterface(display)
{
    RegisterWithApp();
    mDDInterface->RegisterImage(this);
}

DDImage::~DDImage()
{
    if (mFrameRecording != nullptr)
        mFrameRecording->Detach(this);
    // A held-back frame that still reads this picture is drawn while the picture is whole.
    FrameRecording::BeforeChange(this);
    UnregisterFromApp();
    // A surface still locked is unlocked before release, however many locks were outstanding.
    if (mSurface && mLockCount > 0)
        mSurface->Unlock();
    mSurface.reset();
    mDDInterface->UnregisterImage(this);
}

bool DDImage::DrawsThrough3D() const
{
    // Only the display's current draw surface counts, so an image with a surface of its own does
    // not draw through 3D even while 3D is on.
    return mDDInterface->Is3DOn() && mSurface && mSurface.get() == mDDInterface->GetDrawSurface();
}

bool DDImage::IsDrawnThrough3D(Image* image)
{
    const auto* surfaceImage = dynamic_cast<DDImage*>(image);
    return surfaceImage != nullptr && surfaceImage->DrawsThrough3D();
}

bool DDImage::In3DMode() const
{
    return mDDInterface->Is3DOn();
}

bool DDImage::CanDrawInMemory()
{
    // A null from FetchBits means there are no pixels for the memory routines to draw into.
    return FetchBits() != nullptr;
}

bool DDImage::IsOpaque(bool keyed) const
{
    // For a transparent picture keyed on its first pixel, IsOpaque(true) is true and
    // IsOpaque(false) is false; alpha or forced memory drawing make both false.
    return !mForceMemoryDraw && !mHasAlpha && (!mHasTrans || (keyed && mFirstPixelColorKey));
}

platform::Surface* DDImage::GetSurface()
{
    BeforeDirectAccess();
    return EnsureSurface();
}

platform::Surface* DDImage::EnsureSurface()
{
    if (!mSurface)
        CreateSurfaceFromBits();
    return mSurface.get();
}

void DDImage::DeleteSurface()
{
    BeforeDirectAccess();
    if (!mSurface)
        return;
    // With no palette, no bits and no textures the surface holds the only picture, so it is read
    // into pixels before it is released.
    if (!mPalette && !mBits && mTextures == nullptr)
        FetchBits();
    if (mLockCount > 0)
        mSurface->Unlock();
    // Zeroing the count makes a later unmatched UnlockSurface do nothing instead of unlocking some
    // newer surface.
    mLockCount = 0;
    mSurface.reset();
}

bool DDImage::LockSurface()
{
    // The 3D draw surface is never locked for software; callers take another path or give up on
    // false.
    if (DrawsThrough3D())
        return false;
    if (mLockCount == 0)
    {
        // Cleared first, so a failed lock leaves no stale bits pointer or pitch behind.
        mLockedDesc = LockedSurfaceDesc();
        // Locking alone changes no pixel: a frame being held back goes on.
        platform::Surface* surface = EnsureSurface();
        platform::LockedSurface locked;
        if (surface == nullptr || surface->Lock(locked) != platform::SurfaceResult::Ok)
            return false;
        mLockedDesc.pitch = locked.pitch;
        mLockedDesc.bits = locked.bits;
        // The layout comes from the surface's format; later nested locks reuse everything recorded
        // here while the count stays above zero.
        mLockedDesc.bitCount = surface->Format().bitCount;
        mLockedDesc.redMask = surface->Format().redMask;
        mLockedDesc.greenMask = surface->Format().greenMask;
        mLockedDesc.blueMask = surface->Format().blueMask;
    }
    // Counted even when the surface was already locked; each true return needs its own
    // UnlockSurface.
    ++mLockCount;
    return true;
}

bool DDImage::UnlockSurface()
{
    if (DrawsThrough3D())
        return false;
    // An unmatched unlock must not unlock a surface someone else still holds locked.
    if (mLockCount > 0 && --mLockCount == 0 && mSurface)
        mSurface->Unlock();
    return true;
}

void DDImage::SetSurface(std::shared_ptr<platform::Surface> surface)
{
    BeforeDirectAccess();
    // The new stamp tells frame recording that the picture has changed.
    mContentStamp = FrameRecording::NextStamp();
    if (mSurface && mLockCount > 0)
        mSurface->Unlock();
    mLockCount = 0;
    // Marked external: DiscardBits, DeleteAllCaches and DeleteDisplayFormatCaches then leave it
    // alone, and MarkBitsChanged writes into it rather than releasing it.
    mExternalSurface = true;
    mSurface = std::move(surface);
    if (mSurface)
    {
        // The image takes the surface's size; a null surface leaves the old size.
        mWidth = mSurface->Width();
        mHeight = mSurface->Height();
    }
    mNoSoftwareDraw = false;
}

void DDImage::SetVideoMemory(bool videoMemory)
{
    if (videoMemory == mVideoMemory)
        return;
    mVideoMemory = videoMemory;
    // The picture is fetched into memory before the surface is released, so the next surface, of
    // the new memory kind, can be made from it.
    FetchBits();
    DeleteSurface();
}

bool DDImage::UseFirstPixelAsColorKey()
{
    // Returns whether a surface exists; the key is set only for a transparent picture keyed on its
    // first pixel that may be drawn in software.
    const bool created = CreateSurfaceFromBits();
    if (!created || mNoSoftwareDraw || !mHasTrans || !mFirstPixelColorKey)
        return created;
    const platform::Surface* primary = mDDInterface->GetPrimarySurface();
    if (primary == nullptr || !LockSurface())
        return created;
    uint32_t key = 0;
    // The first surface pixel is read at the primary surface's depth: two bytes at 16 bits, four
    // otherwise.
    if (primary->Format().bitCount == 16)
    {
        uint16_t narrow;
        std::memcpy(&narrow, mLockedDesc.bits, sizeof narrow);
        key = narrow;
    }
    else
    {
        std::memcpy(&key, mLockedDesc.bits, sizeof key);
    }
    mSurface->SetColorKey(key);
    UnlockSurface();
    return created;
}

void DDImage::RebuildStorage()
{
    MemoryImage::RebuildStorage();
    // A surface wanted before is rebuilt from the newly built storage.
    if (mWantsSurface)
        CreateSurfaceFromBits();
}

void DDImage::PrepareForDisplay()
{
    // Nothing to do in 3D mode or when a surface already exists.
    if (In3DMode() || mSurface)
        return;
    UpdateTransparencyFlags();
    // A transparent picture's plain blits read its screen-format data rather than
    // a keyed surface.
    if (mHasAlpha || mHasTrans || GetSurface() == nullptr)
        MemoryImage::PrepareForDisplay();
}

void DDImage::DiscardBits()
{
    // An external surface belongs to the display, so none of its forms are discarded.
    if (mExternalSurface)
        return;
    mPurgeBits = true;
    UpdateTransparencyFlags();
    // With 3D enabled the surface is read back into pixels and released, and the base discards
    // from there.
    if (mApp != nullptr && mApp->Is3DEnabled())
    {
        if (mSurface)
        {
            FetchBits();
            DeleteSurface();
        }
        MemoryImage::DiscardBits();
        return;
    }
    // Otherwise a surface made from the pixels becomes the only copy and the memory forms go; when
    // no surface can be made the base decides.
    if (mWantsSurface && CreateSurfaceFromBits())
    {
        mBits.reset();
        mIndices.reset();
        mPalette.reset();
        return;
    }
    MemoryImage::DiscardBits();
}

void DDImage::DiscardMemoryCopies()
{
    // Software drew into the surface.
    mContentStamp = FrameRecording::NextStamp();
    // Without a usable surface the memory copies are the only picture.
    if (!mSurface || mSurface->IsLost())
        return;
    mBits.reset();
    mNativeAlphaData.reset();
    mRLAlphaData.reset();
    mRLAdditiveData.reset();
    mPalette.reset();
    mIndices.reset();
}

void DDImage::DeleteDisplayFormatCaches()
{
    // An external surface and its memory forms are kept.
    if (mExternalSurface)
        return;
    MemoryImage::DeleteDisplayFormatCaches();
    DeleteSurface();
}

void DDImage::DeleteAllCaches()
{
    if (mExternalSurface)
        return;
    MemoryImage::DeleteAllCaches();
    DeleteSurface();
}

bool DDImage::ConvertToPalette()
{
    const bool converted = MemoryImage::ConvertToPalette();
    // The surface would still show the picture from before the conversion; since a palette now
    // exists, DeleteSurface does not read it back.
    if (converted)
        DeleteSurface();
    return converted;
}

void DDImage::UpdateTransparencyFlags()
{
    // While a surface exists the memory pixels may be gone, so the flags worked out before it was
    // made are kept.
    if (mSurface)
        return;
    MemoryImage::UpdateTransparencyFlags();
}

void DDImage::Create(int32_t width, int32_t height)
{
    BeforeDirectAccess();
    mBits.reset();
    mPalette.reset();
    mIndices.reset();
    // Negative sizes clamp to zero, for which CreateSurfaceFromBits later refuses to make a
    // surface.
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    // With the bits reset, this releases an own surface and leaves an external one unwritten.
    MarkBitsChanged();
}

void DDImage::MarkBitsChanged(const Rect& area)
{
    MemoryImage::MarkBitsChanged(area);
    if (!mSurface)
        return;
    if (mExternalSurface)
    {
        // The surface belongs to the display: it keeps it and shows the new pixels.
        if (mBits)
            WriteBitsToSurface();
        return;
    }
    if (mLockCount > 0)
        mSurface->Unlock();
    mLockCount = 0;
    // An own surface is simply released; it is made again from the pixels when next needed.
    mSurface.reset();
}

void DDImage::WriteBitsToSurface()
{
    if (!LockSurface())
        return;
    // Only the overlap of image and surface is written: a 100x50 image on an 80x60 surface writes
    // 80x50 pixels.
    const int32_t width = std::min(mWidth, mSurface->Width());
    const int32_t height = std::min(mHeight, mSurface->Height());
    std::vector<uint32_t> row(size_t(std::max(width, 0)));
    const SurfaceConversion::Channels channels = ChannelsOf(mLockedDesc);
    for (int32_t y = 0; y < height; ++y)
    {
        uint8_t* to = mLockedDesc.bits + std::ptrdiff_t(y) * mLockedDesc.pitch;
        // Rows of surfaces at other depths are left unwritten.
        if (mLockedDesc.bitCount == 16 || mLockedDesc.bitCount == 32)
            WriteSurfaceRow(to, mLockedDesc.bitCount, mBits.get() + size_t(y) * size_t(mWidth), width,
                            channels, false, 0, row);
    }
    UnlockSurface();
}

uint32_t* DDImage::GetBits()
{
    BeforeDirectAccess();
    // Recorded before any return, including the null ones.
    mBitsHandedOut = true;
    if (mBits)
        return mBits.get();
    const NativeDisplay& display = *mDDInterface;
    const size_t count = PixelCount();
    if (!mSurface)
    {
        // Without a surface, native alpha data is turned back into 32-bit pixels unless both
        // palette and indices exist, in which case the base builds them from those.
        if ((!mPalette || !mIndices) && mNativeAlphaData)
        {
            // One extra element holds IMAGE_BITS_GUARD after the last pixel.
            mBits = std::make_unique_for_overwrite<uint32_t[]>(count + 1);
            mBits[count] = IMAGE_BITS_GUARD;
            mAlphaTiles.Forget();
            for (size_t i = 0; i < count; ++i)
                mBits[i] = FromNative(mNativeAlphaData[i], display);
            return mBits.get();
        }
        return MemoryImage::GetBits();
    }
    // A surface that may not be drawn in software, or cannot be locked, gives no pixels.
    if (mNoSoftwareDraw || !LockSurface())
        return nullptr;
    const int32_t bitCount = mLockedDesc.bitCount;
    if (bitCount != 16 && bitCount != 32)
    {
        UnlockSurface();
        return nullptr;
    }
    mBits = std::make_unique_for_overwrite<uint32_t[]>(count + 1);
    mBits[count] = IMAGE_BITS_GUARD;
    mAlphaTiles.Forget();
    // Where the key was, the picture was transparent: reading back keeps it so.
    const std::optional<uint32_t> key = mSurface->ColorKey();
    const int32_t width = std::min(mWidth, mSurface->Width());
    const int32_t height = std::min(mHeight, mSurface->Height());
    // Pixels beyond the surface stay zero: a 100-wide image read from an 80-wide surface gets 20
    // zeroed pixels per row.
    if (width < mWidth || height < mHeight)
        std::fill_n(mBits.get(), count, 0u);
    const SurfaceConversion::Channels channels = ChannelsOf(mLockedDesc);
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* row = mLockedDesc.bits + std::ptrdiff_t(y) * mLockedDesc.pitch;
        uint32_t* out = mBits.get() + size_t(y) * size_t(mWidth);
        if (bitCount == 16)
            SurfaceConversion::FromSurfaceRow16(row, out, width, channels, key.has_value(), key.value_or(0));
        else
            SurfaceConversion::FromSurfaceRow32(row, out, width, channels, key.has_value(), key.value_or(0));
    }
    UnlockSurface();
    return mBits.get();
}

bool DDImage::CreateSurfaceFromBits()
{
    if (mSurface)
        return true;
    UpdateTransparencyFlags();
    // A picture with alpha gets no surface; its drawing keeps to the memory copies.
    if (mHasAlpha)
        return false;
    // Set before anything can fail, so RebuildStorage and DiscardBits go on trying to make the
    // surface.
    mWantsSurface = true;
    const uint32_t* bits = FetchBits();
    if (bits == nullptr || mWidth <= 0 || mHeight <= 0)
        return false;

    // Creation, locking and the conversion run under the display's critical section until return.
    CriticalSectionGuard guard(mDDInterface->mCritSect);
    const platform::SurfaceMemory memory =
        mVideoMemory ? platform::SurfaceMemory::Video : platform::SurfaceMemory::System;
    std::shared_ptr<platform::Surface> surface;
    if (mDDInterface->CreateSurface(mWidth, mHeight, memory, surface) != platform::SurfaceResult::Ok ||
        !surface)
        return false;
    mSurface = std::move(surface);
    mExternalSurface = false;
    // The lock also records the surface's layout in mLockedDesc, which everything below reads.
    if (!LockSurface())
    {
        // A surface that never received the picture must not stand in for it.
        mSurface.reset();
        return false;
    }
    const int32_t bitCount = mLockedDesc.bitCount;
    if (bitCount != 16 && bitCount != 32)
    {
        UnlockSurface();
        mSurface.reset();
        return false;
    }

    const SurfaceConversion::Channels channels = ChannelsOf(mLockedDesc);
    const size_t count = PixelCount();
    // The key: the colour of the first transparent pixel, unless a visible pixel has
    // it too; then a value no visible pixel uses. Keys are compared in surface form, so
    // that layouts whose conversion reorders the channels cannot collide unseen.
    uint32_t key = 0;
    bool clearAsKey = false;
    if (mHasTrans)
    {
        if (mFirstPixelColorKey)
        {
            // Keyed on the first pixel, pixels keep their own colours and the first pixel's colour
            // becomes the key.
            key = channels.ToSurface(bits[0]);
        }
        else
        {
            // Otherwise every pixel that is not fully opaque is written as the key value.
            clearAsKey = true;
            const auto firstClear =
                std::find_if(bits, bits + count, [](uint32_t p) { return (p >> 24) < 255; });
            if (firstClear != bits + count)
                key = channels.ToSurface(*firstClear);
            if (SurfaceConversion::OpaqueHasValue(bits, count, channels, key))
            {
                // With every value in use the key stays the candidate, and opaque
                // pixels of its colour turn transparent.
                const size_t values = bitCount == 16 ? size_t(1) << 16 : size_t(1) << 24;
                SurfaceConversion::LowestUnusedValue(bits, count, channels, values, key);
            }
        }
    }
    // One row of 32-bit scratch, used only when the surface is 16-bit.
    std::vector<uint32_t> converted(static_cast<size_t>(mWidth));
    for (int32_t y = 0; y < mHeight; ++y)
    {
        WriteSurfaceRow(mLockedDesc.bits + std::ptrdiff_t(y) * mLockedDesc.pitch, bitCount,
                        bits + size_t(y) * size_t(mWidth), mWidth, channels, clearAsKey, key, converted);
    }
    if (mHasTrans)
        mSurface->SetColorKey(key);
    UnlockSurface();
    return true;
}

} // namespace Quib
