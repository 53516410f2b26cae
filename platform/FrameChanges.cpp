/*
 * Finds which parts of a frame differ from the last one shown and copies the changes into a kept
 * copy as it goes. compare keeps a tightly packed copy of the last frame. After a size change or
 * forget, it copies the whole frame and reports all of it. Otherwise it clips each area to the
 * frame and lets copyChangedRows compare, copy and merge the changed rows into bands.
 */
#include "platform/FrameChanges.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace platform
{
namespace
{

template <typename Pixel> Pixel* pixelRow(Pixel* pixels, int pitchBytes, int y)
{
    using Byte = std::conditional_t<std::is_const_v<Pixel>, const uint8_t, uint8_t>;
    // The pointer steps by bytes because the pitch need not be a multiple of the pixel size; the
    // byte type keeps the pointer's constness.
    return reinterpret_cast<Pixel*>(reinterpret_cast<Byte*>(pixels) + ptrdiff_t(y) * pitchBytes);
}

} // namespace

WindowRect clipToFrame(const WindowRect& area, int width, int height)
{
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    // Negative sizes count as zero: {-5, 10, 20, 4} in a 10 x 12 frame becomes {0, 10, 10, 2}.
    const int right = std::min(area.x + std::max(area.width, 0), width);
    const int bottom = std::min(area.y + std::max(area.height, 0), height);
    if (left >= right || top >= bottom)
        return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

void copyChangedRows(const uint32_t* now, int nowPitchBytes, uint32_t* shown, int shownPitchBytes,
                     const WindowRect& area, std::vector<WindowRect>& changed)
{
    if (area.width <= 0 || area.height <= 0)
        return;
    const int firstColumn = area.x;
    const int endColumn = area.x + area.width;
    const size_t spanBytes = size_t(area.width) * sizeof(uint32_t);
    WindowRect band{0, 0, 0, 0};
    int bandRight = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
    {
        const uint32_t* fresh = pixelRow(now, nowPitchBytes, y);
        uint32_t* old = pixelRow(shown, shownPitchBytes, y);
        // An unchanged row closes the open band, so each band is a run of consecutive changed
        // rows.
        if (std::memcmp(fresh + firstColumn, old + firstColumn, spanBytes) == 0)
        {
            if (band.height > 0)
            {
                band.width = bandRight - band.x;
                changed.push_back(band);
                band.height = 0;
            }
            continue;
        }
        int left = firstColumn;
        // Both scans stop inside the span, because memcmp found a difference there.
        while (fresh[left] == old[left])
            ++left;
        int right = endColumn;
        while (fresh[right - 1] == old[right - 1])
            --right;
        // Only the changed stretch is copied, after which shown matches now on this row.
        std::memcpy(old + left, fresh + left, size_t(right - left) * sizeof(uint32_t));
        if (band.height == 0)
        {
            band = {left, y, 0, 1};
            bandRight = right;
        }
        else
        {
            // Rows that change in columns 5..8 and then 2..6 make one band from column 2 to 9,
            // width 7.
            band.x = std::min(band.x, left);
            bandRight = std::max(bandRight, right);
            ++band.height;
        }
    }
    if (band.height > 0)
    {
        band.width = bandRight - band.x;
        changed.push_back(band);
    }
}

const std::vector<WindowRect>& FrameChanges::compare(const uint32_t* pixels, int width, int height,
                                                     int pitchBytes, FrameAreas within)
{
    // The returned list belongs to this object and is replaced by the next call.
    mChanged.clear();
    if (width <= 0 || height <= 0)
        return mChanged;
    if (width != mWidth || height != mHeight || mLast.empty())
    {
        mWidth = width;
        mHeight = height;
        // The kept copy is packed at width pixels per row, whatever the frame's pitch is.
        mLast.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(mLast.data() + size_t(y) * size_t(width), pixelRow(pixels, pitchBytes, y),
                        size_t(width) * sizeof(uint32_t));
        mChanged.push_back({0, 0, width, height});
        return mChanged;
    }
    const WindowRect whole{0, 0, width, height};
    // Overlapping areas are not reported twice: the first pass copies the shared pixels, so the
    // second pass finds them equal.
    for (const WindowRect& area : within.value_or(std::span(&whole, 1)))
        copyChangedRows(pixels, pitchBytes, mLast.data(), width * int(sizeof(uint32_t)),
                        clipToFrame(area, width, height), mChanged);
    return mChanged;
}

void FrameChanges::forget()
{
    // An empty copy sends the next compare down the whole-frame path.
    mLast.clear();
}

} // namespace platform
