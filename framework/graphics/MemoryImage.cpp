/*
 * Keeps one picture's pixels as 32-bit ARGB bits with a guard word past the end, as palette plus
 * byte indices, or as a display-format copy, and converts between these on demand. Derived caches
 * are built lazily: display-format pixels, run lengths of alpha class, and run lengths of
 * non-black pixels. MarkBitsChanged drops them after every pixel change. GetBits hands out a
 * writable pointer and records that it did, so the next change forgets every alpha tile rather
 * than just the changed area. Each mutating path calls BeforeDirectAccess first so frame recording
 * sees the picture before it changes, and images register with an ImageHost for their lifetime.
 */
#include "framework/graphics/MemoryImage.h"

#include "framework/graphics/ImageHost.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/NativePixels.h"

#include <algorithm>
#include <cstring>

namespace Quib
{

// The host that default-constructed images register with; while it is null they register with
// none.
ImageHost* gImageHost = nullptr;

namespace
{

// Conversions need some format even before a display exists: plain 32-bit ARGB.
const NativeDisplay& DisplayOrDefault(const NativeDisplay* display)
{
    // Built once, on first use.
    static const NativeDisplay argb = []
    {
        NativeDisplay format;
        format.mBitDepth = 32;
        format.mRedMask = 0xFF0000;
        format.mGreenMask = 0xFF00;
        format.mBlueMask = 0xFF;
        format.mRedBits = format.mGreenBits = format.mBlueBits = 8;
        format.mRedShift = 16;
        format.mGreenShift = 8;
        return format;
    }();
    return display != nullptr ? *display : argb;
}

// One byte per pixel: how many pixels from it to the end of its run of one class
// within its row, itself included, capped at 255.
template <typename ClassOf>
std::unique_ptr<uint8_t[]> BuildRunLengths(int32_t width, int32_t height, ClassOf classOf)
{
    // Scanning each row right to left lets each pixel take its right neighbour's count plus one.
    // Classes A A A B give 3 2 1 1, and a run of 300 reads 255 on its first 46 pixels, then 254
    // down to 1.
    const size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    auto runs = std::make_unique<uint8_t[]>(count);
    for (int32_t y = 0; y < height; ++y)
    {
        const size_t row = size_t(y) * size_t(width);
        int32_t length = 0;
        uint8_t previous = 0;
        for (int32_t x = width - 1; x >= 0; --x)
        {
            const uint8_t cls = classOf(row + size_t(x));
            length = (x == width - 1 || cls != previous) ? 1 : length + 1;
            previous = cls;
            runs[row + size_t(x)] = uint8_t(std::min(length, 255));
        }
    }
    return runs;
}

uint8_t AlphaClass(uint32_t pixel)
{
    // Alpha is read from the top byte: 0 is transparent, 255 opaque, anything between partial.
    const uint32_t alpha = pixel >> 24;
    return alpha == 0 ? ALPHA_CLASS_TRANSPARENT : alpha == 255 ? ALPHA_CLASS_OPAQUE : ALPHA_CLASS_PARTIAL;
}

} // namespace

MemoryImage::MemoryImage() : MemoryImage(gImageHost) {}

MemoryImage::MemoryImage(ImageHost* app) : mApp(app)
{
    RegisterWithApp();
}

// Skips registration.
MemoryImage::MemoryImage(ImageHost* app, RegisterLater) : mApp(app) {}

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other), mBitsChangedCount(other.mBitsChangedCount), mTextureFlags(other.mTextureFlags),
      mForced(other.mForced), mHasTrans(other.mHasTrans), mHasAlpha(other.mHasAlpha),
      mVolatile(other.mVolatile), mPurgeBits(other.mPurgeBits), mPalettize(other.mPalettize),
      mFlagsStale(other.mFlagsStale), mApp(other.mApp)
{
    // Building the source's bits writes to it, hence the cast. A source held only in display
    // format or textures gets bits made for the copy, which it then drops again.
    MemoryImage& source = const_cast<MemoryImage&>(other);
    const size_t count = PixelCount();
    const bool madeBits = !source.mBits && !source.mPalette;
    if (madeBits)
        source.GetBits();
    if (source.mBits)
    {
        // Count + 1 copies the guard word as well.
        mBits = std::make_unique<uint32_t[]>(count + 1);
        std::copy_n(source.mBits.get(), count + 1, mBits.get());
    }
    if (madeBits)
        source.mBits.reset();
    mAlphaTiles = source.mAlphaTiles;
    mBitsHandedOut = source.mBitsHandedOut;
    if (source.mPalette)
    {
        mPalette = std::make_unique<uint32_t[]>(256);
        std::copy_n(source.mPalette.get(), 256, mPalette.get());
    }
    if (source.mIndices)
    {
        mIndices = std::make_unique<uint8_t[]>(count);
        std::copy_n(source.mIndices.get(), count, mIndices.get());
    }
    if (source.mNativeAlphaData)
    {
        // Display-format data has one entry per palette colour when paletted, otherwise one per
        // pixel.
        const size_t entries = source.mPalette ? 256 : count;
        mNativeAlphaData = std::make_unique<uint32_t[]>(entries);
        std::copy_n(source.mNativeAlphaData.get(), entries, mNativeAlphaData.get());
    }
    if (source.mRLAlphaData)
    {
        mRLAlphaData = std::make_unique<uint8_t[]>(count);
        std::copy_n(source.mRLAlphaData.get(), count, mRLAlphaData.get());
    }
    if (source.mRLAdditiveData)
    {
        mRLAdditiveData = std::make_unique<uint8_t[]>(count);
        std::copy_n(source.mRLAdditiveData.get(), count, mRLAdditiveData.get());
    }
    RegisterWithApp();
}

MemoryImage::~MemoryImage()
{
    // Frame recording is told before the image leaves its host.
    BeforeDirectAccess();
    UnregisterFromApp();
}

void MemoryImage::RegisterWithApp()
{
    if (mApp == nullptr)
        return;
    mApp->RegisterImage(this);
    mRegistered = true;
}

void MemoryImage::UnregisterFromApp()
{
    if (!mRegistered)
        return;
    // The flag is cleared before calling the host, so a second call does nothing.
    mRegistered = false;
    mApp->UnregisterImage(this);
}

size_t MemoryImage::PixelCount() const
{
    // Negative dimensions count as 0.
    return size_t(std::max(mWidth, 0)) * size_t(std::max(mHeight, 0));
}

void MemoryImage::AllocateBits()
{
    const size_t count = PixelCount();
    // The extra element holds the guard word. Pixels are left unset for the caller to fill, and
    // old alpha tiles no longer describe the array.
    mBits = std::make_unique_for_overwrite<uint32_t[]>(count + 1);
    mBits[count] = IMAGE_BITS_GUARD;
    mAlphaTiles.Forget();
}

void MemoryImage::BeforeDirectAccess()
{
    // The recording that targets this image is told first, then the shared change hook.
    if (mFrameRecording != nullptr)
        mFrameRecording->TargetTouched();
    FrameRecording::BeforeChange(this);
}

void MemoryImage::MarkBitsChanged()
{
    MarkBitsChanged(Rect(0, 0, mWidth, mHeight));
}

void MemoryImage::MarkBitsChanged(const Rect& area)
{
    BeforeDirectAccess();
    mContentStamp = FrameRecording::NextStamp();
    ++mBitsChangedCount;
    mFlagsStale = true;
    mNativeAlphaData.reset();
    mRLAlphaData.reset();
    mRLAdditiveData.reset();
    // Once the bits were handed out, any pixel may have changed, so every tile is forgotten.
    // Otherwise only the area is marked stale.
    if (mBitsHandedOut)
        mAlphaTiles.Forget();
    else
        mAlphaTiles.MarkStale(area, mWidth, mHeight);
    mBitsHandedOut = false;
}

void MemoryImage::UpdateTransparencyFlags()
{
    // Forced flags stay as set while mForced holds.
    if (!mFlagsStale || mForced)
        return;
    const auto take = [this](const AlphaSeen& seen)
    {
        mHasTrans = seen.transparent;
        mHasAlpha = seen.partial;
    };
    if (mBits)
        take(mAlphaTiles.Scan(mBits.get(), mWidth, mHeight));
    else if (mPalette)
        take(ScanAlpha(mPalette.get(), 256));
    else
    {
        // With no pixels in any form, the flags say transparent but not partly transparent.
        mHasTrans = true;
        mHasAlpha = false;
    }
    mFlagsStale = false;
}

void MemoryImage::ForceTransparencyFlags(bool hasTrans, bool hasAlpha)
{
    BeforeDirectAccess();
    mContentStamp = FrameRecording::NextStamp();
    mForced = true;
    mHasTrans = hasTrans;
    mHasAlpha = hasAlpha;
}

void MemoryImage::SetVolatile(bool isVolatile)
{
    if (isVolatile == mVolatile)
        return;
    // A volatile picture blends otherwise: what was drawn of it may look different now.
    FrameRecording::BeforeChange(this);
    mContentStamp = FrameRecording::NextStamp();
    mVolatile = isVolatile;
}

void MemoryImage::PrepareForDisplay()
{
    // Without an application there is no display to build for; the 3D path draws
    // from textures, which it makes itself.
    if (mApp == nullptr || mApp->Is3DEnabled())
        return;
    // Builds now the display-format copy and the alpha runs a software draw would build.
    GetNativeAlphaData(mApp->GetNativeDisplay());
    GetRLAlphaData();
}

uint32_t* MemoryImage::GetNativeAlphaData(NativeDisplay* display)
{
    if (mNativeAlphaData)
        return mNativeAlphaData.get();
    UpdateTransparencyFlags();
    const NativeDisplay& format = DisplayOrDefault(display);
    // Paletted pictures convert just the 256 palette entries, which are then read through
    // mIndices.
    if (mPalette && mIndices)
    {
        mNativeAlphaData = std::make_unique_for_overwrite<uint32_t[]>(256);
        for (size_t i = 0; i < 256; ++i)
            mNativeAlphaData[i] = ToNative(mPalette[i], format);
    }
    else
    {
        // FetchBits reads without counting as a hand-out.
        const uint32_t* bits = FetchBits();
        const size_t count = PixelCount();
        mNativeAlphaData = std::make_unique_for_overwrite<uint32_t[]>(count);
        for (size_t i = 0; i < count; ++i)
            mNativeAlphaData[i] = ToNative(bits[i], format);
    }
    return mNativeAlphaData.get();
}

uint8_t* MemoryImage::GetRLAlphaData()
{
    UpdateTransparencyFlags();
    if (mRLAlphaData)
        return mRLAlphaData.get();
    if (mPalette && mIndices)
    {
        const uint32_t* palette = mPalette.get();
        const uint8_t* indices = mIndices.get();
        mRLAlphaData =
            BuildRunLengths(mWidth, mHeight, [&](size_t i) { return AlphaClass(palette[indices[i]]); });
    }
    else
    {
        // The display-format copy is used when present, saving a rebuild of 32-bit bits.
        const uint32_t* pixels = mNativeAlphaData ? mNativeAlphaData.get() : FetchBits();
        mRLAlphaData = BuildRunLengths(mWidth, mHeight, [&](size_t i) { return AlphaClass(pixels[i]); });
    }
    return mRLAlphaData.get();
}

uint8_t* MemoryImage::GetRLAdditiveData(NativeDisplay* display)
{
    if (mRLAdditiveData)
        return mRLAdditiveData.get();
    const uint32_t* native = GetNativeAlphaData(display);
    if (mPalette && mIndices)
    {
        const uint8_t* indices = mIndices.get();
        mRLAdditiveData = BuildRunLengths(
            mWidth, mHeight, [&](size_t i) { return uint8_t((native[indices[i]] & 0xFFFFFF) != 0); });
    }
    else
    {
        mRLAdditiveData =
            BuildRunLengths(mWidth, mHeight, [&](size_t i) { return uint8_t((native[i] & 0xFFFFFF) != 0); });
    }
    return mRLAdditiveData.get();
}

uint32_t* MemoryImage::FetchBits()
{
    // Reading restores the hand-out flag, so the next MarkBitsChanged can still mark just its area
    // stale.
    const bool handedOut = mBitsHandedOut;
    uint32_t* bits = GetBits();
    mBitsHandedOut = handedOut;
    return bits;
}

uint32_t* MemoryImage::GetBits()
{
    BeforeDirectAccess();
    mBitsHandedOut = true;
    if (mBits)
        return mBits.get();
    const size_t count = PixelCount();
    AllocateBits();
    uint32_t* bits = mBits.get();
    // Rebuilding from the palette drops the palette form, and the 32-bit bits become the only
    // copy.
    if (mPalette && mIndices)
    {
        for (size_t i = 0; i < count; ++i)
            bits[i] = mPalette[mIndices[i]];
        mIndices.reset();
        mPalette.reset();
        mNativeAlphaData.reset();
    }
    else if (mNativeAlphaData)
    {
        // Pixels read back in the format they were converted with.
        const NativeDisplay& format = DisplayOrDefault(mApp != nullptr ? mApp->GetNativeDisplay() : nullptr);
        for (size_t i = 0; i < count; ++i)
            bits[i] = FromNative(mNativeAlphaData[i], format);
    }
    else if (mTextures == nullptr || mApp == nullptr || !mApp->CopyTexturesToImage(this))
    {
        // With nothing to rebuild from, the picture reads as all zero.
        std::fill_n(bits, count, 0u);
    }
    return bits;
}

void MemoryImage::SetBits(const uint32_t* bits, int32_t width, int32_t height, bool updateFlags)
{
    BeforeDirectAccess();
    // Passing the image's own array changes nothing and marks nothing changed.
    if (bits != nullptr && bits == mBits.get())
        return;
    mPalette.reset();
    mIndices.reset();
    const int32_t newWidth = std::max(width, 0);
    const int32_t newHeight = std::max(height, 0);
    // The old array lives until the copy is done, in case the pixels come from it.
    std::unique_ptr<uint32_t[]> old;
    // The array is reallocated only when the pixel count changes: 4x8 to 8x4 reuses it.
    if (!mBits || size_t(newWidth) * size_t(newHeight) != PixelCount())
    {
        old = std::move(mBits);
        // The size is set first because AllocateBits sizes from PixelCount.
        mWidth = newWidth;
        mHeight = newHeight;
        AllocateBits();
    }
    mWidth = newWidth;
    mHeight = newHeight;
    const size_t count = PixelCount();
    if (bits != nullptr)
        std::copy_n(bits, count, mBits.get());
    else
        std::fill_n(mBits.get(), count, 0u);
    mBits[count] = IMAGE_BITS_GUARD;
    MarkBitsChanged();
    if (updateFlags)
        UpdateTransparencyFlags();
}

// Takes ownership of an array that must hold width * height + 1 elements, since the guard goes at
// index PixelCount. A null array falls back to a zero-filled SetBits.
void MemoryImage::TakeBits(std::unique_ptr<uint32_t[]> bits, int32_t width, int32_t height, bool updateFlags)
{
    BeforeDirectAccess();
    if (!bits)
    {
        SetBits(nullptr, width, height, updateFlags);
        return;
    }
    mPalette.reset();
    mIndices.reset();
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    mBits = std::move(bits);
    mBits[PixelCount()] = IMAGE_BITS_GUARD;
    mAlphaTiles.Forget();
    MarkBitsChanged();
    if (updateFlags)
        UpdateTransparencyFlags();
}

void MemoryImage::Create(int32_t width, int32_t height)
{
    BeforeDirectAccess();
    // Every pixel form is dropped, so a later GetBits allocates afresh, zero-filled unless the
    // host copies textures in.
    mBits.reset();
    // Indices sized for the old picture would index past the new one.
    mPalette.reset();
    mIndices.reset();
    mHasTrans = true;
    mHasAlpha = true;
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    MarkBitsChanged();
}

void MemoryImage::DiscardBits()
{
    // Records the choice so RebuildStorage can repeat it.
    mPurgeBits = true;
    if (mApp != nullptr && mApp->Is3DEnabled())
    {
        // On the 3D path the CPU pixels stay until textures exist, and then all of them go.
        if (mTextures == nullptr)
            return;
        mBits.reset();
        mIndices.reset();
        mPalette.reset();
        return;
    }
    if (!mBits && !mIndices)
        return;
    // The format GetBits reads back with, or the pixels would come back in another one.
    GetNativeAlphaData(mApp != nullptr ? mApp->GetNativeDisplay() : nullptr);
    mBits.reset();
    // Without textures the palette form stays alongside the display-format copy.
    if (mTextures != nullptr)
    {
        mIndices.reset();
        mPalette.reset();
    }
}

void MemoryImage::DeleteSoftwareCaches()
{
    // Pixels are rebuilt first, so dropping the display-format copy cannot lose the only copy.
    if (!mBits && !mIndices)
        FetchBits();
    mNativeAlphaData.reset();
    mRLAdditiveData.reset();
    mRLAlphaData.reset();
}

// Same as above, but the alpha runs are kept.
void MemoryImage::DeleteDisplayFormatCaches()
{
    if (!mBits && !mIndices)
        FetchBits();
    mNativeAlphaData.reset();
    mRLAdditiveData.reset();
}

void MemoryImage::ReleaseTextures()
{
    if (mApp != nullptr)
        mApp->DropImageTextures(this);
}

void MemoryImage::DeleteAllCaches()
{
    DeleteSoftwareCaches();
    ReleaseTextures();
}

void MemoryImage::RebuildStorage()
{
    // Reapplies the storage choices recorded by ConvertToPalette and DiscardBits.
    if (mPalettize)
        ConvertToPalette();
    if (mPurgeBits)
        DiscardBits();
}

// Returns true when already paletted or when the picture fits 256 colours, then dropping the bits
// and display copy. Otherwise it returns false and keeps the 32-bit bits.
bool MemoryImage::ConvertToPalette()
{
    BeforeDirectAccess();
    UpdateTransparencyFlags();
    if (mPalette && mIndices)
        return true;
    const uint32_t* bits = FetchBits();
    if (bits == nullptr)
        return false;
    const size_t count = PixelCount();
    mIndices = std::make_unique<uint8_t[]>(count);
    // Entries no index uses repeat a used colour, so the transparency test over the
    // whole palette sees only colours the picture has.
    mPalette = std::make_unique<uint32_t[]>(256);
    std::fill_n(mPalette.get(), 256, count > 0 ? bits[0] : 0u);
    if (BuildPalette(bits, mIndices.get(), mWidth, mHeight, mPalette.get()))
    {
        mBits.reset();
        mNativeAlphaData.reset();
        mPalettize = true;
        return true;
    }
    mIndices.reset();
    mPalette.reset();
    mPalettize = false;
    return false;
}

bool MemoryImage::BuildPalette(const uint32_t* bits, uint8_t* indices, int32_t width, int32_t height,
                               uint32_t* palette)
{
    // An empty picture always fits.
    if (width <= 0 || height <= 0)
        return true;
    const size_t count = size_t(width) * size_t(height);
    // Every picture of the pack is offered a palette at load, most of them with far
    // more than 256 colours: an open-addressed table twice the palette's size keeps
    // each look-up to a probe or two, and runs of one colour skip it altogether.
    constexpr size_t kSlots = 512;
    uint32_t slotColor[kSlots];
    int16_t slotIndex[kSlots];
    std::fill_n(slotIndex, kSlots, int16_t(-1));
    // Multiplying and keeping the top 9 bits of 32 gives a slot from 0 to 511.
    const auto slotOf = [](uint32_t color) { return size_t((color * 0x9E3779B1u) >> 23); };
    // The first pixel's colour seeds palette entry 0.
    size_t knownCount = 1;
    slotColor[slotOf(bits[0])] = bits[0];
    slotIndex[slotOf(bits[0])] = 0;
    palette[0] = bits[0];
    indices[0] = 0;
    uint32_t lastColor = bits[0];
    uint8_t lastIndex = 0;
    for (size_t i = 1; i < count; ++i)
    {
        const uint32_t color = bits[i];
        // A pixel equal to the previous one reuses its index with no lookup.
        if (color != lastColor)
        {
            size_t slot = slotOf(color);
            // Linear probing always ends, since at most 256 of the 512 slots are ever filled.
            while (slotIndex[slot] >= 0 && slotColor[slot] != color)
                slot = (slot + 1) & (kSlots - 1);
            if (slotIndex[slot] < 0)
            {
                // A 257th distinct colour fails, leaving partly written arrays that the caller
                // discards.
                if (knownCount == 256)
                    return false;
                slotColor[slot] = color;
                slotIndex[slot] = int16_t(knownCount);
                palette[knownCount] = color;
                ++knownCount;
            }
            lastColor = color;
            lastIndex = uint8_t(slotIndex[slot]);
        }
        indices[i] = lastIndex;
    }
    return true;
}

} // namespace Quib
