/*
 * Draws MemoryImage pixels onto a DDImage surface in software, or copies between platform surfaces
 * when both images have one. Each public Blit method picks a Family; RunLoops clips the area,
 * locks the destination, builds a Target and a Paint, and dispatches on pixel width through Draw
 * to one family's loop. The alpha and additive loops walk the source's run-length byte tables,
 * where each byte gives how many pixels from there share a class, and switch to whole-row routines
 * when the draw is not mirrored and the layout allows. Source values come through NativeSource,
 * which resolves palette indices either per pixel or, in EachRow, a row at a time into a
 * per-thread buffer.
 */
#include "framework/foundation/Color.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/BlitArea.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DisplayServices.h"
#include "framework/graphics/SurfaceBlitRows.h"
#include "framework/graphics/SurfacePixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Quib
{

using namespace SurfacePixels;

namespace
{

// The part of an unscaled blit inside both images. A mirrored blit draws source
// column srcX + i at destination column x + width - 1 - i, so its cut is taken from
// the other end of the destination.
bool ClipArea(int32_t dstWidth, int32_t dstHeight, int32_t srcWidth, int32_t srcHeight, int32_t x, int32_t y,
              const Rect& srcRect, bool mirrored, BlitArea& area)
{
    // Bounds are taken in 64 bits so that sums such as x + w or dstHeight - y cannot overflow
    // before the clamp; the row and column ranges are half-open offsets into srcRect.
    const int64_t w = srcRect.mWidth;
    const int64_t h = srcRect.mHeight;
    const int64_t sx = srcRect.mX;
    const int64_t sy = srcRect.mY;
    const int64_t rowLow = std::max<int64_t>({0, -sy, -int64_t(y)});
    const int64_t rowHigh = std::min<int64_t>({h, srcHeight - sy, int64_t(dstHeight) - y});
    int64_t colLow;
    int64_t colHigh;
    if (mirrored)
    {
        // Source column i lands at x + w - 1 - i, which is inside the destination when x + w -
        // dstWidth <= i < x + w. Example: w = 10, x = -3, dstWidth = 100 gives colLow 0 and
        // colHigh 7, so source columns 0..6 go to destination columns 6..0.
        colLow = std::max<int64_t>({0, -sx, int64_t(x) + w - dstWidth});
        colHigh = std::min<int64_t>({w, srcWidth - sx, int64_t(x) + w});
    }
    else
    {
        colLow = std::max<int64_t>({0, -sx, -int64_t(x)});
        colHigh = std::min<int64_t>({w, srcWidth - sx, int64_t(dstWidth) - x});
    }
    // An empty range on either axis means nothing is visible; area is left untouched and the
    // caller draws nothing.
    if (rowLow >= rowHigh || colLow >= colHigh)
        return false;
    area.srcX = int32_t(sx + colLow);
    area.srcY = int32_t(sy + rowLow);
    area.dstY = int32_t(y + rowLow);
    // Mirrored, the leftmost destination column holds the last kept source column colHigh - 1, at
    // x + w - colHigh; in the example above that is -3 + 10 - 7 = 0.
    area.dstX = int32_t(mirrored ? x + w - colHigh : x + colLow);
    area.width = int32_t(colHigh - colLow);
    area.height = int32_t(rowHigh - rowLow);
    return true;
}

// The source's display-format data: one value per pixel, or per palette entry with
// one index per pixel.
struct NativeSource
{
    const uint32_t* native = nullptr;
    const uint8_t* indices = nullptr;
    int32_t width = 0;

    // With a palette, i indexes the per-pixel indices and the byte found selects the native entry;
    // otherwise i indexes native directly.
    uint32_t At(size_t i) const { return indices != nullptr ? native[indices[i]] : native[i]; }
};

NativeSource ReadNative(MemoryImage& source, NativeDisplay* display)
{
    NativeSource data;
    data.native = source.GetNativeAlphaData(display);
    // Indices are used only when the image has both a palette and indices; otherwise the native
    // data is read as one value per pixel.
    data.indices = source.mPalette && source.mIndices ? source.mIndices.get() : nullptr;
    data.width = source.mWidth;
    return data;
}

// Walks every row of the area in runs of one class; opaque(n) gives the pixel of an
// opaque run, blend(d, n, a) a blended pixel. The destination is walked leftwards
// when mirrored.
template <typename Pixel, typename Opaque, typename Blend>
void WalkAlphaRuns(const Target& t, const NativeSource& src, const uint8_t* runs, const BlitArea& area,
                   bool mirrored, bool opaqueRuns, Opaque opaque, Blend blend)
{
    for (int32_t row = 0; row < area.height; ++row)
    {
        const size_t start = size_t(area.srcY + row) * size_t(src.width) + size_t(area.srcX);
        uint8_t* dest = t.Row(area.dstY + row);
        int32_t i = 0;
        while (i < area.width)
        {
            // A zero run byte is raised to 1 so the walk always advances, and the run is cut at
            // the area's right edge: a run of 40 starting 5 pixels before the edge covers 5.
            const int32_t n =
                std::min<int32_t>(std::max<int32_t>(runs[start + size_t(i)], 1), area.width - i);
            // Only the run's first pixel decides whether the run is skipped; pixels inside a drawn
            // run each use their own alpha in the blend.
            const uint32_t alpha = src.At(start + size_t(i)) >> 24;
            if (alpha != 0)
            {
                for (int32_t k = i; k < i + n; ++k)
                {
                    const int32_t x = mirrored ? area.dstX + area.width - 1 - k : area.dstX + k;
                    const uint32_t value = src.At(start + size_t(k));
                    // The opaque form is used only when the run's first pixel is fully opaque and
                    // the caller allows it; the destination is then not read.
                    if (alpha == 255 && opaqueRuns)
                        Store<Pixel>(dest, x, opaque(value));
                    else
                        Store<Pixel>(dest, x, blend(Load<Pixel>(dest, x), value, value >> 24));
                }
            }
            i += n;
        }
    }
}

// Hands each row of the area to a row routine: destination bytes, source values, count.
// A palette source's values are looked up a row at a time, so that its rows take the
// same routine.
template <typename RowRoutine>
void EachRow(const Target& t, const NativeSource& src, const BlitArea& area, RowRoutine routine)
{
    const std::ptrdiff_t bytes = t.bitCount / 8;
    // Per-thread buffer reused across calls, so palette rows need no new allocation once it has
    // reached the widest row; it is resized only when the source has indices.
    thread_local std::vector<uint32_t> looked;
    if (src.indices != nullptr)
        looked.resize(size_t(area.width));
    for (int32_t row = 0; row < area.height; ++row)
    {
        const size_t start = size_t(area.srcY + row) * size_t(src.width) + size_t(area.srcX);
        const uint32_t* values = src.native + start;
        if (src.indices != nullptr)
        {
            for (int32_t i = 0; i < area.width; ++i)
                looked[size_t(i)] = src.native[src.indices[start + size_t(i)]];
            values = looked.data();
        }
        // The routine gets a pointer already offset to dstX: 5 pixels on a 16-bit surface is 10
        // bytes in.
        routine(t.Row(area.dstY + row) + std::ptrdiff_t(area.dstX) * bytes, values, area.width);
    }
}

// The common case of a plain source drawn left to right: each run is handed over
// whole, as a stretch of destination bytes and of source values.
template <typename OpaqueRun, typename BlendRun>
void WalkSpans(const Target& t, const NativeSource& src, const uint8_t* runs, const BlitArea& area,
               OpaqueRun opaqueRun, BlendRun blendRun)
{
    const int32_t bytes = t.bitCount / 8;
    for (int32_t row = 0; row < area.height; ++row)
    {
        const size_t start = size_t(area.srcY + row) * size_t(src.width) + size_t(area.srcX);
        const uint32_t* native = src.native + start;
        const uint8_t* lengths = runs + start;
        uint8_t* dest = t.Row(area.dstY + row) + std::ptrdiff_t(area.dstX) * bytes;
        int32_t i = 0;
        while (i < area.width)
        {
            // Same run clamping as WalkAlphaRuns; native is read directly, so callers pass only
            // sources without indices.
            const int32_t n = std::min<int32_t>(std::max<int32_t>(lengths[i], 1), area.width - i);
            const uint32_t alpha = native[i] >> 24;
            // Alpha 255 runs go to opaqueRun, alpha 0 runs are skipped, and all others go to
            // blendRun whole.
            if (alpha == 255)
                opaqueRun(dest + std::ptrdiff_t(i) * bytes, native + i, n);
            else if (alpha != 0)
                blendRun(dest + std::ptrdiff_t(i) * bytes, native + i, n);
            i += n;
        }
    }
}

template <typename Pixel>
void AlphaRunsWhite(const Target& t, const NativeSource& src, const uint8_t* runs, const BlitArea& area,
                    bool mirrored)
{
    const bool packed = t.packing == Packing::P565 || t.packing == Packing::P555;
    if (!mirrored && t.packing == Packing::Wide)
    {
        // Every pixel of a run shares its class, so whole rows give what the run walk
        // gives; the row routine skips and copies by groups of its own.
        EachRow(t, src, area, SurfaceBlitRows::OverWhite32);
        return;
    }
    if (!mirrored && src.indices == nullptr && packed)
    {
        const uint32_t mask = t.SpreadMask();
        WalkSpans(
            t, src, runs, area,
            [](uint8_t* d, const uint32_t* n, int32_t count)
            {
                // An opaque run stores each source value unchanged into the 16-bit slot.
                for (int32_t k = 0; k < count; ++k)
                    Store<uint16_t>(d, k, n[k]);
            },
            [mask](uint8_t* d, const uint32_t* n, int32_t count)
            {
                for (int32_t k = 0; k < count; ++k)
                {
                    // The destination keeps (256 - a) >> 3 thirty-seconds: a = 128 keeps 16/32, a
                    // = 1 keeps 31/32, and a = 255 keeps 0, leaving only the low 16 bits of the
                    // premultiplied source.
                    const uint32_t a = n[k] >> 24;
                    Store<uint16_t>(
                        d, k,
                        Fold((Spread(Load<uint16_t>(d, k), mask) * ((256 - a) >> 3)) >> 5 & mask) +
                            (n[k] & 0xFFFF));
                }
            });
        return;
    }
    // The run walk below handles what the row paths above do not: mirrored draws, palette sources
    // and the other layouts; each passes opaqueRuns as true, so alpha 255 runs are stored
    // unchanged.
    const auto opaque = [](uint32_t n) { return n; };
    if (t.packing == Packing::P565 || t.packing == Packing::P555)
    {
        const uint32_t mask = t.SpreadMask();
        WalkAlphaRuns<Pixel>(t, src, runs, area, mirrored, true, opaque,
                             [mask](uint32_t d, uint32_t n, uint32_t a) {
                                 return Fold((Spread(d, mask) * ((256 - a) >> 3)) >> 5 & mask) + (n & 0xFFFF);
                             });
    }
    else if (t.packing == Packing::Generic16)
    {
        WalkAlphaRuns<Pixel>(t, src, runs, area, mirrored, true, opaque,
                             [&t](uint32_t d, uint32_t n, uint32_t a)
                             {
                                 uint32_t out = 0;
                                 for (const Channel& c : t.channel)
                                     out |= ((d & c.mask) * (256 - a) >> 8) & c.mask;
                                 return out + n;
                             });
    }
    else
    {
        WalkAlphaRuns<Pixel>(t, src, runs, area, mirrored, true, opaque,
                             [](uint32_t d, uint32_t n, uint32_t a)
                             {
                                 // Red and blue are scaled together under 0x00FF00FF, since a byte
                                 // times at most 256 stays below the next channel, and green
                                 // separately; a = 128 halves each channel before n is added.
                                 return ((d & 0x00FF00FF) * (256 - a) >> 8 & 0x00FF00FF) + n +
                                        ((d & 0x0000FF00) * (256 - a) >> 8 & 0x0000FF00);
                             });
    }
}

template <typename Pixel>
void AlphaRunsColor(const Target& t, const NativeSource& src, const uint8_t* runs, const BlitArea& area,
                    bool mirrored, const Paint& paint)
{
    // ac is the paint's alpha; it scales every source alpha, both in keep() and in the row
    // routines.
    const uint32_t ac = paint.a;
    if (!mirrored && ByteChannels(t))
    {
        // Grey and coloured paints agree per channel on whole bytes.
        uint32_t factor[3];
        // The factors are reordered by byte position, a channel at shift 0, 8 or 16 going to slot
        // 0, 1 or 2, so factor[j] belongs to byte j of each pixel.
        for (int i = 0; i < 3; ++i)
            factor[t.channel[i].shift / 8] = paint.f[i];
        EachRow(t, src, area,
                [&](uint8_t* d, const uint32_t* n, int32_t c)
                { SurfaceBlitRows::OverColor32(d, n, c, factor, ac); });
        return;
    }
    if (!paint.grey && !mirrored && src.indices == nullptr && Channels565(t))
    {
        uint32_t factor[3];
        for (int i = 0; i < 3; ++i)
            factor[t.channel[i].shift == 0 ? 0 : t.channel[i].shift == 5 ? 1 : 2] = paint.f[i];
        EachRow(t, src, area,
                [&](uint8_t* d, const uint32_t* n, int32_t c)
                { SurfaceBlitRows::OverColor565(d, n, c, factor, ac); });
        return;
    }
    // keep(a) is the destination's weight out of 256: a = 255 gives 1 when ac = 255, and 256 - 128
    // = 128 when ac = 128.
    const auto keep = [ac](uint32_t a) { return 256 - a * ac / 255; };
    // Runs use the opaque form only when the paint itself is fully opaque; otherwise even alpha
    // 255 runs blend with what is below.
    const bool opaqueRuns = ac == 255;
    const uint32_t fr = paint.f[0];
    if (paint.grey && (t.packing == Packing::P565 || t.packing == Packing::P555))
    {
        const uint32_t mask = t.SpreadMask();
        // fr >> 3 and keep(a) >> 3 are both thirty-seconds, which the >> 5 below divides out.
        const uint32_t factor = fr >> 3;
        WalkAlphaRuns<Pixel>(
            t, src, runs, area, mirrored, opaqueRuns,
            [mask, factor](uint32_t n) { return Fold((Spread(n, mask) * factor) >> 5 & mask); },
            [mask, factor, keep](uint32_t d, uint32_t n, uint32_t a)
            { return Fold(((Spread(n, mask) * factor) + Spread(d, mask) * (keep(a) >> 3)) >> 5 & mask); });
    }
    else if (paint.grey && t.packing == Packing::Wide)
    {
        WalkAlphaRuns<Pixel>(
            t, src, runs, area, mirrored, opaqueRuns,
            [fr](uint32_t n)
            { return (fr * (n & 0x00FF00FF) >> 8 & 0x00FF00FF) | ((n & 0x0000FF00) * fr >> 8 & 0x0000FF00); },
            [fr, keep](uint32_t d, uint32_t n, uint32_t a)
            {
                const uint32_t k = keep(a);
                // Destination and source are weighted together before the single shift, red and
                // blue in one product and green in another, as in the white path.
                return (((d & 0x00FF00FF) * k + (n & 0x00FF00FF) * fr) >> 8 & 0x00FF00FF) |
                       (((d & 0x0000FF00) * k + (n & 0x0000FF00) * fr) >> 8 & 0x0000FF00);
            });
    }
    else
    {
        WalkAlphaRuns<Pixel>(
            t, src, runs, area, mirrored, opaqueRuns,
            [&t, &paint](uint32_t n) { return BlendChannels(t, 0, n, 0, paint.f); },
            [&t, &paint, keep](uint32_t d, uint32_t n, uint32_t a)
            { return BlendChannels(t, d, n, keep(a), paint.f); });
    }
}

template <typename Pixel>
void AlphaRuns(const Target& t, MemoryImage& source, NativeDisplay* display, const BlitArea& area,
               bool mirrored, const Paint& paint)
{
    const NativeSource src = ReadNative(source, display);
    // The alpha run table is fetched even for paths that then ignore it, such as the whole-row
    // routines.
    const uint8_t* runs = source.GetRLAlphaData();
    if (paint.white)
        AlphaRunsWhite<Pixel>(t, src, runs, area, mirrored);
    else
        AlphaRunsColor<Pixel>(t, src, runs, area, mirrored, paint);
}

template <typename Pixel>
void AdditiveRuns(const Target& t, MemoryImage& source, NativeDisplay* display, const BlitArea& area,
                  bool mirrored, const Paint& paint)
{
    const NativeSource src = ReadNative(source, display);
    // Row routines are taken only for white paint, unmirrored draws and sources without indices,
    // on byte-channel or 565 layouts; everything else walks runs.
    if (paint.white && !mirrored && src.indices == nullptr && ByteChannels(t))
    {
        EachRow(t, src, area, SurfaceBlitRows::AddWhite32);
        return;
    }
    // The clamp tables are saturating adds, and adding a colour of 0 changes nothing.
    if (paint.white && !mirrored && src.indices == nullptr && Channels565(t))
    {
        EachRow(t, src, area, SurfaceBlitRows::AddWhite565);
        return;
    }
    const uint8_t* runs = source.GetRLAdditiveData(display);
    for (int32_t row = 0; row < area.height; ++row)
    {
        const size_t start = size_t(area.srcY + row) * size_t(src.width) + size_t(area.srcX);
        uint8_t* dest = t.Row(area.dstY + row);
        int32_t i = 0;
        while (i < area.width)
        {
            const int32_t n =
                std::min<int32_t>(std::max<int32_t>(runs[start + size_t(i)], 1), area.width - i);
            // A run is skipped when its first pixel's colour bits are all zero; its alpha byte
            // plays no part here.
            if ((src.At(start + size_t(i)) & 0xFFFFFF) != 0)
            {
                for (int32_t k = i; k < i + n; ++k)
                {
                    const int32_t x = mirrored ? area.dstX + area.width - 1 - k : area.dstX + k;
                    Store<Pixel>(dest, x,
                                 AddNative(t, Load<Pixel>(dest, x), src.At(start + size_t(k)), paint));
                }
            }
            i += n;
        }
    }
}

// Raw straight-alpha pixels blended one by one; alpha 255 still keeps a trace of the
// destination, as the cheap weights give it.
template <typename Pixel> void VolatileRows(const Target& t, MemoryImage& source, const BlitArea& area)
{
    // Volatile sources are read from their raw bits, not the display-format data; with no bits
    // nothing is drawn.
    const uint32_t* bits = source.GetBits();
    if (bits == nullptr)
        return;
    // Read once per call, so every pixel of one blit uses the same channel order.
    const bool rgbOrder = gDisplayRGBOrder.load(std::memory_order_relaxed);
    for (int32_t row = 0; row < area.height; ++row)
    {
        const uint32_t* src = bits + size_t(area.srcY + row) * size_t(source.mWidth) + size_t(area.srcX);
        uint8_t* dest = t.Row(area.dstY + row);
        for (int32_t i = 0; i < area.width; ++i)
        {
            const uint32_t p = src[i];
            const uint32_t a = p >> 24;
            if (a == 0)
                continue;
            const int32_t x = area.dstX + i;
            const uint32_t d = Load<Pixel>(dest, x);
            uint32_t out = 0;
            if (rgbOrder && t.packing == Packing::P565)
            {
                const uint32_t s = ((p & 0xFC00) << 11) + ((p >> 3) & 0x1F) + ((p >> 8) & 0xF800);
                const uint32_t spread = Spread(d, SPREAD_565);
                // p >> 27 is the top five bits of alpha, a weight out of 32, so alpha 255 moves
                // the destination 31/32 of the way to the source, the trace the note above names.
                out = Fold((spread + (((p >> 27) * (s - spread)) >> 5)) & SPREAD_565);
            }
            else if (rgbOrder && t.packing == Packing::P555)
            {
                const uint32_t s = ((p >> 3) & 0x1F) + ((p >> 9) & 0x7C00) + ((p & 0xF800) << 10);
                const uint32_t spread = Spread(d, SPREAD_555);
                out = Fold((spread + (((p >> 27) * (s - spread)) >> 5)) & SPREAD_555);
            }
            else if (rgbOrder && t.packing == Packing::Wide)
            {
                for (const uint32_t q : {0x00FF00FFu, 0x0000FF00u})
                    out |= ((d & q) + ((((p & q) - (d & q)) * a) >> 8)) & q;
            }
            else
            {
                const uint32_t bytes[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
                for (int c = 0; c < 3; ++c)
                {
                    const uint32_t m = t.channel[c].mask;
                    // On 16-bit surfaces the channel mask is scaled by byte times alpha over 256;
                    // on 32-bit ones by the byte scaled by alpha first. m >> 1 rounds the final
                    // shift.
                    const uint32_t add =
                        t.bitCount == 16 ? (m * bytes[c] * a) >> 8 : m * ((bytes[c] * a) >> 8);
                    out |= (((d & m) * (256 - a) + add + (m >> 1)) >> 8) & m;
                }
            }
            Store<Pixel>(dest, x, out);
        }
    }
}

// A row of display-format values stored whole: on 32-bit surfaces as they are, on
// 16-bit ones cut to their low half.
template <typename Pixel> void StoreRow(uint8_t* dest, const uint32_t* native, int32_t count)
{
    // Chosen at compile time from the pixel width, so each instantiation holds only its own form.
    if constexpr (sizeof(Pixel) == sizeof(uint32_t))
    {
        std::memcpy(dest, native, size_t(count) * sizeof(uint32_t));
    }
    else
    {
        SurfaceBlitRows::Narrow16(dest, native, count);
    }
}

template <typename Pixel>
void OpaqueCopy(const Target& t, MemoryImage& source, NativeDisplay* display, const BlitArea& area)
{
    const NativeSource src = ReadNative(source, display);
    // mHasTrans marks a colour-keyed source: values whose alpha byte is zero, below 0x1000000, are
    // skipped and leave the destination as it is.
    const bool keyed = source.mHasTrans;
    if (!keyed && src.indices == nullptr)
    {
        // Without key or palette each row is one straight store of display values.
        EachRow(t, src, area, StoreRow<Pixel>);
        return;
    }
    for (int32_t row = 0; row < area.height; ++row)
    {
        const size_t start = size_t(area.srcY + row) * size_t(src.width) + size_t(area.srcX);
        uint8_t* dest = t.Row(area.dstY + row);
        for (int32_t i = 0; i < area.width; ++i)
        {
            const uint32_t n = src.At(start + size_t(i));
            if (keyed && n < 0x1000000)
                continue;
            Store<Pixel>(dest, area.dstX + i, n);
        }
    }
}

// BlitNormal chooses among all four; the other Blit methods use only AlphaRuns or Additive.
enum class Family
{
    AlphaRuns,
    Additive,
    Volatile,
    OpaqueCopy,
};

template <typename Pixel>
void Draw(Family family, const Target& t, MemoryImage& source, NativeDisplay* display, const BlitArea& area,
          bool mirrored, const Paint& paint)
{
    switch (family)
    {
    case Family::AlphaRuns:
        AlphaRuns<Pixel>(t, source, display, area, mirrored, paint);
        break;
    case Family::Additive:
        AdditiveRuns<Pixel>(t, source, display, area, mirrored, paint);
        break;
    case Family::Volatile:
        VolatileRows<Pixel>(t, source, area);
        break;
    case Family::OpaqueCopy:
        OpaqueCopy<Pixel>(t, source, display, area);
        break;
    }
}

// Locks the destination, draws one family of loops over the clipped area, unlocks.
void RunLoops(DDImage& dest, MemoryImage& source, int32_t x, int32_t y, const Rect& srcRect,
              const Color& color, Family family, bool mirrored)
{
    BlitArea area;
    // Clipping comes first, so an invisible blit never locks the surface.
    if (!ClipArea(dest.mWidth, dest.mHeight, source.mWidth, source.mHeight, x, y, srcRect, mirrored, area))
        return;
    // A failed lock returns at once, with no unlock to pair.
    if (!dest.LockSurface())
        return;
    Target target;
    // An additive draw also needs the target's tables; without them, or without a target, nothing
    // is drawn but the surface is still unlocked.
    if (MakeTarget(dest, target) && (family != Family::Additive || HasTables(target)))
    {
        const Paint paint(color);
        // 16-bit targets use uint16_t pixels; every other bit count goes through the 32-bit form.
        if (target.bitCount == 16)
            Draw<uint16_t>(family, target, source, dest.mDDInterface, area, mirrored, paint);
        else
            Draw<uint32_t>(family, target, source, dest.mDDInterface, area, mirrored, paint);
    }
    dest.UnlockSurface();
}

bool HasSurface(Image* image)
{
    // Only a DDImage with a live surface counts; a plain MemoryImage gives false.
    const auto* surfaceImage = dynamic_cast<DDImage*>(image);
    return surfaceImage != nullptr && surfaceImage->mSurface != nullptr;
}

} // namespace

bool DDImage::SurfaceCopy(DDImage& source, const Rect& srcRect, const Rect& destRect)
{
    platform::Surface* from = source.GetSurface();
    platform::Surface* to = GetSurface();
    if (from == nullptr || to == nullptr)
        return false;
    // A held lock is released around the Blt and taken again after, so an image locked by its
    // caller stays locked.
    if (mLockCount > 0)
        mSurface->Unlock();
    const platform::SurfaceRect fromRect{srcRect.mX, srcRect.mY, int32_t(srcRect.Right()),
                                         int32_t(srcRect.Bottom())};
    const platform::SurfaceRect toRect{destRect.mX, destRect.mY, int32_t(destRect.Right()),
                                       int32_t(destRect.Bottom())};
    const bool copied = to->Blt(toRect, *from, fromRect, source.mHasTrans) == platform::SurfaceResult::Ok;
    if (mLockCount > 0)
    {
        platform::LockedSurface locked;
        if (mSurface->Lock(locked) != platform::SurfaceResult::Ok)
        {
            // If the relock fails, the lock count is cleared and false is returned, even when the
            // copy itself succeeded.
            mLockCount = 0;
            return false;
        }
        // Pointer and pitch are read again, since the relock can hand back new ones.
        mLockedDesc.bits = locked.bits;
        mLockedDesc.pitch = locked.pitch;
    }
    return copied;
}

void DDImage::BlitNormal(Image* image, int32_t x, int32_t y, const Rect& srcRect, const Color& color)
{
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (source == nullptr)
        return;
    // Flags are refreshed before mHasAlpha and mHasTrans are read, here and in the loops.
    source->UpdateTransparencyFlags();
    const bool white = color.IsWhite();
    Family family;
    // Order matters: a volatile surfaceless source under white paint goes first, then any source
    // with alpha or any tint goes to the run loops, then surface copies, and last plain opaque
    // copies.
    if (source->mVolatile && !HasSurface(source) && white && !mNoSoftwareDraw)
    {
        family = Family::Volatile;
    }
    else if (source->mHasAlpha || !white)
    {
        family = Family::AlphaRuns;
    }
    else if (HasSurface(source) &&
             !(mSurface && mSurface->Memory() == platform::SurfaceMemory::System &&
               static_cast<DDImage*>(source)->mSurface->Memory() == platform::SurfaceMemory::Video))
    {
        // A copy between surfaces clips like the software loops, so it never reaches
        // outside either surface.
        BlitArea area;
        if (ClipArea(mWidth, mHeight, source->mWidth, source->mHeight, x, y, srcRect, false, area))
            SurfaceCopy(*static_cast<DDImage*>(source), Rect(area.srcX, area.srcY, area.width, area.height),
                        Rect(area.dstX, area.dstY, area.width, area.height));
        // The surface path returns here whether or not a copy was made, ahead of the
        // mNoSoftwareDraw test, so it runs even when software drawing is off.
        return;
    }
    else
    {
        family = Family::OpaqueCopy;
    }
    if (mNoSoftwareDraw)
        return;
    RunLoops(*this, *source, x, y, srcRect, color, family, false);
}

void DDImage::BlitAdditive(Image* image, int32_t x, int32_t y, const Rect& srcRect, const Color& color)
{
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (source == nullptr || mNoSoftwareDraw)
        return;
    // Additive draws do not refresh transparency flags; they go straight to the loops.
    RunLoops(*this, *source, x, y, srcRect, color, Family::Additive, false);
}

void DDImage::BlitMirroredNormal(Image* image, int32_t x, int32_t y, const Rect& srcRect, const Color& color)
{
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (source == nullptr || mNoSoftwareDraw)
        return;
    source->UpdateTransparencyFlags();
    // Mirrored draws always take the alpha run loops, even for opaque white sources, since those
    // loops are what can walk the destination leftwards.
    RunLoops(*this, *source, x, y, srcRect, color, Family::AlphaRuns, true);
}

void DDImage::BlitMirroredAdditive(Image* image, int32_t x, int32_t y, const Rect& srcRect,
                                   const Color& color)
{
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (source == nullptr || mNoSoftwareDraw)
        return;
    RunLoops(*this, *source, x, y, srcRect, color, Family::Additive, true);
}

} // namespace Quib
