#include "platform/Surface.h"

#include <bit>
#include <cstring>
#include <vector>

namespace platform
{
namespace
{

// Larger than any screen or picture the program makes; keeps pitch arithmetic in range.
constexpr int32_t kMaxSide = 16384;

bool Inside(const SurfaceRect& rect, const Surface& surface)
{
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           rect.right <= surface.Width() && rect.bottom <= surface.Height();
}

// One row of a stretched or keyed copy: columns holds the source pixel that each
// destination pixel shows, worked out once for the copy instead of once a pixel.
template <typename Pixel>
void CopyPickedPixels(uint8_t* to, const uint8_t* from, const std::vector<int32_t>& columns, bool useKey,
                      uint32_t key)
{
    for (size_t x = 0; x < columns.size(); ++x)
    {
        Pixel value;
        std::memcpy(&value, from + size_t(columns[x]) * sizeof(Pixel), sizeof(Pixel));
        if (useKey && value == key)
            continue;
        std::memcpy(to + x * sizeof(Pixel), &value, sizeof(Pixel));
    }
}

} // namespace

int32_t MaskShift(uint32_t mask)
{
    return mask == 0 ? 0 : std::countr_zero(mask);
}

int32_t MaskBits(uint32_t mask)
{
    return mask == 0 ? 0 : 32 - std::countl_zero(mask) - std::countr_zero(mask);
}

std::shared_ptr<Surface> Surface::Create(const SurfaceDescription& description)
{
    const int32_t bits = description.format.bitCount;
    if (bits != 16 && bits != 32)
        return nullptr;
    if (description.width <= 0 || description.height <= 0 || description.width > kMaxSide ||
        description.height > kMaxSide)
        return nullptr;
    // Rows padded to 32 bytes, so that code which steps rows by the width instead of
    // the pitch goes wrong in tests as it would on a video card.
    const int32_t pitch = (description.width * (bits / 8) + 31) & ~31;
    return std::shared_ptr<Surface>(new Surface(description, pitch));
}

Surface::Surface(const SurfaceDescription& description, int32_t pitch)
    : mWidth(description.width), mHeight(description.height), mPitch(pitch), mFormat(description.format),
      mMemory(description.memory), mPixels(size_t(pitch) * size_t(description.height))
{
}

SurfaceResult Surface::Lock(LockedSurface& locked)
{
    if (mLost)
        return SurfaceResult::Lost;
    ++mLockCount;
    locked.bits = mPixels.data();
    locked.pitch = mPitch;
    return SurfaceResult::Ok;
}

void Surface::Unlock()
{
    if (mLockCount > 0)
        --mLockCount;
}

SurfaceResult Surface::Blt(const SurfaceRect& destRect, Surface& source, const SurfaceRect& sourceRect,
                           bool keyed)
{
    if (mLost || source.mLost)
        return SurfaceResult::Lost;
    if (mLockCount > 0 || source.mLockCount > 0)
        return SurfaceResult::Busy;
    if (!(mFormat == source.mFormat))
        return SurfaceResult::InvalidPixelFormat;
    if (!Inside(destRect, *this) || !Inside(sourceRect, source))
        return SurfaceResult::InvalidRect;

    const int32_t width = destRect.Width();
    const int32_t height = destRect.Height();
    const int32_t bytes = mFormat.BytesPerPixel();
    const bool useKey = keyed && source.mColorKey.has_value();
    const uint32_t key = useKey ? *source.mColorKey : 0;
    const bool stretched = width != sourceRect.Width() || height != sourceRect.Height();

    // A copy within one surface reads from a snapshot when the areas may overlap in a
    // way that row order alone cannot handle.
    std::vector<uint8_t> snapshot;
    const uint8_t* sourcePixels = source.mPixels.data();
    if (&source == this && (stretched || useKey))
    {
        snapshot = mPixels;
        sourcePixels = snapshot.data();
    }

    if (!stretched && !useKey)
    {
        const bool same = &source == this;
        const bool upwards = same && destRect.top > sourceRect.top;
        for (int32_t i = 0; i < height; ++i)
        {
            const int32_t row = upwards ? height - 1 - i : i;
            uint8_t* to = mPixels.data() + size_t(destRect.top + row) * size_t(mPitch) +
                          size_t(destRect.left) * size_t(bytes);
            const uint8_t* from = sourcePixels + size_t(sourceRect.top + row) * size_t(source.mPitch) +
                                  size_t(sourceRect.left) * size_t(bytes);
            // Rows of two surfaces never overlap, and a plain copy is the faster
            // one (far faster under the address sanitizer, whose move is bytewise).
            if (same)
                std::memmove(to, from, size_t(width) * size_t(bytes));
            else
                std::memcpy(to, from, size_t(width) * size_t(bytes));
        }
        return SurfaceResult::Ok;
    }

    std::vector<int32_t> columns(static_cast<size_t>(width));
    for (int32_t x = 0; x < width; ++x)
        columns[size_t(x)] = sourceRect.left + int32_t(int64_t(x) * sourceRect.Width() / width);
    for (int32_t y = 0; y < height; ++y)
    {
        const int32_t sy = sourceRect.top + int32_t(int64_t(y) * sourceRect.Height() / height);
        const uint8_t* from = sourcePixels + size_t(sy) * size_t(source.mPitch);
        uint8_t* to = mPixels.data() + size_t(destRect.top + y) * size_t(mPitch) +
                      size_t(destRect.left) * size_t(bytes);
        if (bytes == 2)
            CopyPickedPixels<uint16_t>(to, from, columns, useKey, key);
        else
            CopyPickedPixels<uint32_t>(to, from, columns, useKey, key);
    }
    return SurfaceResult::Ok;
}

void Surface::MarkLost()
{
    mLost = true;
}

SurfaceResult Surface::Restore()
{
    if (!mLost)
        return SurfaceResult::Ok;
    std::fill(mPixels.begin(), mPixels.end(), uint8_t(0));
    mLost = false;
    return SurfaceResult::Ok;
}

} // namespace platform
