/*
 * Draws a source rectangle turned by an angle about a centre, tinted, in normal or additive mode,
 * stepping in 16.16 fixed point. GetRotatedBounds turns the four corners and clips their bounding
 * box. BlitRotated walks each destination row of that box and maps its first pixel back into
 * source space. LimitAxis then trims the row to the stretch that stays inside the source
 * rectangle, and RotatedBlitRows::Draw paints the rest. A palette source is expanded into a
 * thread-local copy of just the rectangle, so it keeps its palette form. The whole box is marked
 * changed afterwards.
 */
#include "framework/foundation/Color.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/DoubleRect.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/RotatedBlitRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quib
{
namespace
{

uint32_t ClampChannel(int value)
{
    return uint32_t(std::clamp(value, 0, 255));
}

int64_t ToFixed(double value)
{
    // Far-away positions only ever skip their rows; keep the cast defined for them
    // (NaN included).
    constexpr double limit = 1e12;
    // Example: 3e12 becomes 1e12. NaN fails both comparisons and becomes -1e12.
    return int64_t(value >= -limit ? (value <= limit ? value : limit) : -limit);
}

// The stretch of destination pixels [first, last] of a row whose 2 x 2 neighbourhood
// lies inside the source rectangle along one axis; false when none does.
bool LimitAxis(int64_t start, int64_t step, int64_t size, int64_t& first, int64_t& last, int64_t reverseEnd)
{
    // A negative step moves the position toward 0. The row starts where the position has come
    // below the far edge and ends at a bound set by reverseEnd, which differs per axis.
    if (step < 0)
    {
        if ((start >> 16) < 0)
            return false;
        first = std::max(first, (size * 65536 - start - 0x27FFF) / step);
        last = std::min(last, (reverseEnd - start) / step);
    }
    else if (step > 0)
    {
        // A forward step that starts at or beyond the last column (start >> 16 >= size - 1) never
        // enters the source.
        if ((start >> 16) >= size - 1)
            return false;
        first = std::max(first, (65536 - start) / step);
        last = std::min(last, (size * 65536 - start - 0x17FFF) / step);
    }
    else if (!(start >= 0 && start < (size - 1) * 65536))
    {
        // With a zero step the coordinate never changes, so the whole row is skipped when it lies
        // outside [0, (size - 1) * 65536).
        return false;
    }
    return true;
}

} // namespace

bool MemoryImage::GetRotatedBounds(float x, float y, const Rect& srcRect, const Rect& clip,
                                   DoubleRect& bounds, float centerX, float centerY, double angle)
{
    const float a = float(angle);
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float w = float(srcRect.mWidth);
    const float h = float(srcRect.mHeight);
    const float corners[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    float minX = 1e7f, minY = 1e7f, maxX = -1e7f, maxY = -1e7f;
    for (const auto& corner : corners)
    {
        const float dx = corner[0] - centerX;
        const float dy = corner[1] - centerY;
        // The corner is rotated about the centre and then moved by (x, y). With angle 0, each
        // corner is simply offset by (x, y).
        const float turnedX = centerX + dx * c + dy * s + x;
        const float turnedY = centerY + dy * c - dx * s + y;
        minX = std::min(minX, turnedX);
        maxX = std::max(maxX, turnedX);
        minY = std::min(minY, turnedY);
        maxY = std::max(maxY, turnedY);
    }
    const DoubleRect box(minX, minY, double(maxX) - minX, double(maxY) - minY);
    bounds = box.Intersection(DoubleRect(clip.mX, clip.mY, clip.mWidth, clip.mHeight));
    // False when the turned box misses the clip entirely.
    return bounds.mWidth > 0.0 && bounds.mHeight > 0.0;
}

void MemoryImage::BlitRotated(Image* source, float x, float y, const Rect& srcRect, const Rect& clip,
                              const Color& color, int32_t drawMode, double angle, float centerX,
                              float centerY)
{
    source->mDrawn = true;
    // The clip may not reach beyond this image, nor the source rectangle beyond its own.
    const Rect area = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    DoubleRect box;
    if (!GetRotatedBounds(x, y, srcRect, area, box, centerX, centerY, angle))
        return;
    auto* src = dynamic_cast<MemoryImage*>(source);
    if (src == nullptr)
        return;
    if (srcRect.mX < 0 || srcRect.mY < 0 || srcRect.Right() > src->mWidth || srcRect.Bottom() > src->mHeight)
        return;

    const int32_t w = srcRect.mWidth;
    const int32_t h = srcRect.mHeight;
    const uint32_t* pixels;
    int32_t stride;
    thread_local std::vector<uint32_t> paletteRows;
    if (src->mPalette && src->mIndices)
    {
        // The palette form stays; the rectangle is expanded once for the sampler.
        paletteRows.resize(size_t(w) * size_t(h));
        for (int32_t j = 0; j < h; ++j)
            for (int32_t i = 0; i < w; ++i)
                paletteRows[size_t(j) * size_t(w) + size_t(i)] =
                    src->mPalette[src->mIndices[size_t(srcRect.mY + j) * size_t(src->mWidth) +
                                                size_t(srcRect.mX + i)]];
        // Only the w x h rectangle is expanded, so the stride is w and the pixels start at its
        // top-left corner.
        pixels = paletteRows.data();
        stride = w;
    }
    else
    {
        const uint32_t* bits = src->GetBits();
        if (bits == nullptr)
            return;
        pixels = bits + size_t(srcRect.mY) * size_t(src->mWidth) + size_t(srcRect.mX);
        stride = src->mWidth;
    }
    uint32_t* dest = FetchBits();
    if (dest == nullptr)
        return;

    RotatedBlitRows::Paint paint;
    paint.r = ClampChannel(color.mRed);
    paint.g = ClampChannel(color.mGreen);
    paint.b = ClampChannel(color.mBlue);
    paint.a = ClampChannel(color.mAlpha);
    paint.white = color == Color::White;
    // Every mode other than normal is drawn additively here.
    paint.additive = drawMode != DRAW_MODE_NORMAL;

    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    // For each destination pixel the source position moves by (cos, sin) in 16.16. Angle 0 gives
    // du 65536 and dv 0, one source pixel per destination pixel.
    const int32_t du = int32_t(cosA * 65536.0);
    const int32_t dv = int32_t(sinA * 65536.0);
    const int32_t bx = int32_t(box.mX);
    const int32_t by = int32_t(box.mY);
    // Index of the last column in the box. Example: width 10.6 gives 9.
    const int64_t last0 = int64_t(box.mWidth - 1.0);

    RotatedBlitRows::Row row;
    row.src = pixels;
    row.stride = stride;
    row.du = du;
    row.dv = dv;
    // A fractional height still gets its last row. Example: height 4.5 runs r from 0 to 4.
    for (int32_t r = 0; double(r) < box.mHeight; ++r)
    {
        const float dxr = float(bx) - centerX - x;
        const float dyr = float(by + r) - centerY - y;
        // The inverse rotation takes the destination pixel back into source-rectangle space,
        // scaled to 16.16.
        const int64_t ustart = ToFixed((dxr * cosA - dyr * sinA + centerX) * 65536.0);
        const int64_t vstart = ToFixed((dyr * cosA + dxr * sinA + centerY) * 65536.0);
        int64_t first = 0;
        int64_t last = last0;
        // Both axes narrow the same [first, last] range. A row that falls outside either axis is
        // skipped.
        if (!LimitAxis(ustart, du, w, first, last, 0x7FFF) || !LimitAxis(vstart, dv, h, first, last, 0))
            continue;
        if (first > last)
            continue;
        // The start advances to the first drawn pixel. Example: first 3 with du 65536 moves three
        // source pixels.
        row.u = int32_t(ustart + first * du);
        row.v = int32_t(vstart + first * dv);
        row.count = int32_t(last - first + 1);
        row.dest = dest + size_t(by + r) * size_t(mWidth) + size_t(bx + first);
        RotatedBlitRows::Draw(row, paint);
    }
    // The whole box is marked, not only the drawn stretches. Its height is rounded up to match the
    // rows walked above: 4.5 gives 5.
    MarkBitsChanged(Rect(bx, by, int32_t(last0 + 1), int32_t(std::ceil(box.mHeight))));
}

} // namespace Quib
