/*
 * Fills rectangles and coverage-weighted spans of a DDImage's locked surface in software, with
 * 16-bit and 32-bit pixel layouts. Each entry point clips to the image, locks the surface, builds
 * a Target holding the rows and channel masks, writes pixels and unlocks. Opaque fills fill one
 * row and copy it into the rest. Translucent fills use the SurfaceBlitRows row blenders for
 * byte-per-channel and 565 layouts, and a per-pixel mask blend otherwise. On the 3D path, span
 * fills are drawn into a memory picture the size of the spans' bounds, which is then blitted at
 * their place.
 */
#include "framework/foundation/Color.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/BlitArea.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DisplayServices.h"
#include "framework/graphics/SurfaceBlitRows.h"
#include "framework/graphics/SurfacePixels.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>

namespace Quib
{

using namespace SurfacePixels;

namespace
{

// Reads, shades and writes back every pixel of the area, row by row. No bounds are checked here,
// so the area must already lie inside the target.
template <typename Pixel, typename Shade> void FillArea(const Target& t, const Rect& area, Shade shade)
{
    for (int32_t y = area.mY; y < area.mY + area.mHeight; ++y)
    {
        uint8_t* row = t.Row(y);
        for (int32_t x = area.mX; x < area.mX + area.mWidth; ++x)
            Store<Pixel>(row, x, shade(Load<Pixel>(row, x)));
    }
}

template <typename Shade> void FillArea(const Target& t, const Rect& area, Shade shade)
{
    // Pixels are 16-bit only when bitCount is exactly 16; any other depth is handled as 32-bit.
    if (t.bitCount == 16)
        FillArea<uint16_t>(t, area, shade);
    else
        FillArea<uint32_t>(t, area, shade);
}

// A solid colour does not depend on what it covers: the first row is filled
// and the others are copies of it.
template <typename Pixel> void FillSolid(const Target& t, const Rect& area, uint32_t solid)
{
    uint8_t* first = t.Row(area.mY);
    for (int32_t x = area.mX; x < area.mX + area.mWidth; ++x)
        Store<Pixel>(first, x, solid);
    // Offset and length in bytes of the area within a row; every later row copies exactly these
    // bytes from the first row.
    const size_t offset = size_t(area.mX) * sizeof(Pixel);
    const size_t bytes = size_t(area.mWidth) * sizeof(Pixel);
    for (int32_t y = area.mY + 1; y < area.mY + area.mHeight; ++y)
        std::memcpy(t.Row(y) + offset, first + offset, bytes);
}

} // namespace

void DDImage::FillRectNormal(const Rect& rect, const Color& color)
{
    if (mNoSoftwareDraw)
        return;
    Rect area;
    // Nothing is drawn when the rectangle misses the image or the surface cannot be locked, and in
    // both cases no unlock follows.
    if (!ClipToImage(rect, mWidth, mHeight, area) || !LockSurface())
        return;
    Target t;
    if (MakeTarget(*this, t))
    {
        const Paint paint(color);
        const uint32_t a = paint.a;
        const bool narrow = t.bitCount == 16;
        uint32_t solid = 0;
        uint32_t premultiplied = 0;
        // Puts each of the three colour channels in its place under its mask. For a 16-bit red
        // mask 0xF800 and a channel of 255, 0xF800 * 256 >> 8 keeps all of 0xF800, as the +1 lets
        // full intensity reach the top of a narrow channel. Translucent colours are first scaled
        // by alpha with rounding, so the blenders only add the destination scaled by 256 - a.
        for (int i = 0; i < 3; ++i)
        {
            const uint32_t m = t.channel[i].mask;
            const uint32_t c = paint.Channel(i);
            if (a == 255)
                solid |= (narrow ? m * (c + 1) >> 8 : m * c >> 8) & m;
            else
                premultiplied |= (m * (((a * c + (narrow ? 128 : 127)) >> 8) + 1) >> 8) & m;
        }
        if (a == 255)
        {
            if (narrow)
                FillSolid<uint16_t>(t, area, solid);
            else
                FillSolid<uint32_t>(t, area, solid);
        }
        else if (ByteChannels(t))
        {
            for (int32_t y = area.mY; y < area.mY + area.mHeight; ++y)
                SurfaceBlitRows::FillOver32(t.Row(y) + 4 * std::ptrdiff_t(area.mX), area.mWidth,
                                            premultiplied, 256 - a);
        }
        else if (Channels565(t))
        {
            for (int32_t y = area.mY; y < area.mY + area.mHeight; ++y)
                SurfaceBlitRows::FillOver565(t.Row(y) + 2 * std::ptrdiff_t(area.mX), area.mWidth,
                                             premultiplied, 256 - a);
        }
        else
        {
            // Other layouts blend each channel by its mask: the destination channel is scaled by
            // 256 - a and added to the premultiplied colour. On 16-bit targets the mask is added
            // before the shift to round up.
            FillArea(t, area,
                     [&t, a, narrow, premultiplied](uint32_t d)
                     {
                         uint32_t out = premultiplied;
                         for (const Channel& c : t.channel)
                             out += (((d & c.mask) * (256 - a) + (narrow ? c.mask : 0)) >> 8) & c.mask;
                         return out;
                     });
        }
    }
    // Reached whenever the lock succeeded, even if MakeTarget failed.
    UnlockSurface();
}

void DDImage::FillRectAdditive(const Rect& rect, const Color& color)
{
    if (mNoSoftwareDraw)
        return;
    Rect area;
    if (!ClipToImage(rect, mWidth, mHeight, area) || !LockSurface())
        return;
    Target t;
    // Additive fills need the target's tables; without them nothing is drawn, but the surface is
    // still unlocked.
    if (MakeTarget(*this, t) && HasTables(t))
    {
        const Paint paint(color);
        uint32_t add[3];
        for (int i = 0; i < 3; ++i)
            add[i] = (paint.f[i]) >> std::clamp(8 - t.channel[i].bits, 0, 8);
        FillArea(t, area, [&t, &add](uint32_t d) { return AddChannels(t, d, add); });
    }
    UnlockSurface();
}

void DDImage::FillSpansWithCoverage(const Span* spans, int32_t count, const Color& color, int32_t drawMode,
                                    const uint8_t* coverage, int32_t coverageX, int32_t coverageY,
                                    int32_t coveragePitch)
{
    // Runs before the empty-input check, so it happens even when nothing is drawn.
    BeforeDirectAccess();
    if (count <= 0 || spans == nullptr)
        return;
    if (DrawsThrough3D())
    {
        // Bounds are gathered in 64 bits so that x + width cannot overflow. Spans with no width,
        // or spanning more than the image's width or height, draw nothing.
        int64_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
        for (int32_t i = 0; i < count; ++i)
        {
            left = std::min<int64_t>(left, spans[i].x);
            right = std::max<int64_t>(right, int64_t(spans[i].x) + spans[i].width);
            top = std::min<int64_t>(top, spans[i].y);
            bottom = std::max<int64_t>(bottom, int64_t(spans[i].y) + 1);
        }
        if (right <= left || right - left > mWidth || bottom - top > mHeight)
            return;
        // The caller's spans stay as they were: the moved ones are a copy.
        std::vector<Span> moved(spans, spans + count);
        for (Span& span : moved)
        {
            span.x -= int32_t(left);
            span.y -= int32_t(top);
        }
        MemoryImage box(nullptr);
        box.SetBits(nullptr, int32_t(right - left), int32_t(bottom - top), false);
        // The coverage origin moves by the same offset as the spans, so each span still reads the
        // same coverage bytes.
        box.MemoryImage::FillSpansWithCoverage(moved.data(), count, color, drawMode, coverage,
                                               coverageX - int32_t(left), coverageY - int32_t(top),
                                               coveragePitch);
        Blit(&box, int32_t(left), int32_t(top), Rect(0, 0, box.mWidth, box.mHeight), Color::White, drawMode);
        return;
    }
    if (!LockSurface())
        return;
    Target t;
    if (MakeTarget(*this, t))
    {
        const Paint paint(color);
        uint32_t value = 0;
        // The colour at full strength; alpha enters only through each pixel's weight below.
        for (int i = 0; i < 3; ++i)
            value |= (t.channel[i].mask * paint.Channel(i) >> 8) & t.channel[i].mask;
        for (int32_t i = 0; i < count; ++i)
        {
            const Span& span = spans[i];
            if (span.y < 0 || span.y >= mHeight)
                continue;
            // Columns outside the image are left out; the coverage keeps its own column.
            const int32_t first = std::max(span.x, 0);
            const int32_t last = int32_t(std::min<int64_t>(int64_t(span.x) + span.width, mWidth));
            uint8_t* row = t.Row(span.y);
            // The coverage for pixel (x, y) sits at row y - coverageY and column x - coverageX of
            // the coverage buffer.
            const int64_t coverRow = (int64_t(span.y) - coverageY) * coveragePitch - coverageX;
            for (int32_t x = first; x < last; ++x)
            {
                // Coverage and alpha combined into 0..255: coverage 255 with alpha 255 gives 256 *
                // 255 >> 8 = 255, and coverage 0 gives 0.
                const uint32_t weight = ((uint32_t(coverage[coverRow + x]) + 1) * paint.a) >> 8;
                const uint32_t d = Load(t, row, x);
                uint32_t out = 0;
                for (const Channel& c : t.channel)
                    out |= (((value & c.mask) * weight + (d & c.mask) * (256 - weight)) >> 8) & c.mask;
                Store(t, row, x, out);
            }
        }
    }
    UnlockSurface();
    // Only reached after a successful lock.
    DiscardMemoryCopies();
}

} // namespace Quib
