/*
 * Draws a source rectangle, turned by an angle, onto a locked 16- or 32-bit surface in software,
 * sampling the source bilinearly in 16.16 fixed point. BlitRotated passes the draw to the 3D path
 * or to MemoryImage when those apply. Otherwise it finds the turned bounds, points a Sampler at
 * the source rectangle (expanding a palette image first) and walks each destination row. LimitAxis
 * narrows each row to the pixels whose 2 x 2 sample lies inside the rectangle, and TapsInside
 * checks the row's ends. Each pixel then goes through Shade, which blends or adds through clamp
 * tables as RotatedPaint says, or whole rows go to SurfaceWholePixelRows when positions are exact
 * pixels.
 */
#include "framework/foundation/Color.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DisplayServices.h"
#include "framework/graphics/DoubleRect.h"
#include "framework/graphics/Simd.h"
#include "framework/graphics/SurfacePixels.h"
#include "framework/graphics/SurfaceWholePixelRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quib
{

using namespace SurfacePixels;

namespace
{

int64_t ToFixed(double value)
{
    // Far-away positions only ever skip their rows; keep the cast defined for them.
    constexpr double limit = 1e12;
    return int64_t(std::clamp(value, -limit, limit));
}

// Narrows [first, last] to the pixels whose 2 x 2 sample lies inside a source side of
// size pixels along one axis; false when no pixel of the row does. Walking backwards
// stops half a pixel inside the rectangle's first column.
bool LimitAxis(int64_t start, int64_t step, int64_t size, int64_t& first, int64_t& last)
{
    // Forward steps bound first from the left edge and last from the right: with size 10, start 0
    // and step 0x10000, first becomes 1 and last (655360 - 0x17FFF) / 65536 = 8, whose taps read
    // columns 8 and 9.
    if (step > 0)
    {
        // Moving forward only raises the column, so a start on or past the last column leaves no
        // pixel.
        if ((start >> 16) >= size - 1)
            return false;
        first = std::max(first, (0x10000 - start) / step);
        last = std::min(last, (size * 0x10000 - start - 0x17FFF) / step);
    }
    else if (step < 0)
    {
        // Moving backwards only lowers the column, so a start left of the rectangle never enters
        // it.
        if ((start >> 16) < 0)
            return false;
        // With size 10, start 9 x 0x10000 and step -0x10000, from is 1 and last 8, whose taps read
        // columns 1 and 2; a negative from means the row starts inside, so first is kept.
        const int64_t from = (size * 0x10000 - start - 0x27FFF) / step;
        if (from >= 0)
            first = std::max(first, from);
        last = std::min(last, (0x7FFF - start) / step);
    }
    else if (!(start >= 0 && start < (size - 1) * 0x10000))
    {
        // A zero step keeps every pixel at start, so the whole row is in or out together.
        return false;
    }
    return true;
}

// Both taps, the position's column and the next, must lie in 0..size-1: for size 10 the integer
// part may be 0 to 8.
bool TapsInside(int64_t position, int64_t size)
{
    return position >= 0 && (position >> 16) + 1 < size;
}

// stride counts pixels between source rows, so row[stride] is the pixel below.
struct Sampler
{
    const uint32_t* pixels = nullptr; // the source rectangle's corner
    int32_t stride = 0;
};

// additive is set for any draw mode other than normal; rgbOrder only gates Shade's packed
// shortcuts.
struct RotatedPaint
{
    Paint paint;
    bool additive = false;
    bool rgbOrder = true;
};

// One destination value from source position u, v and destination d; the caller has checked that
// all four taps lie in the rectangle.
uint32_t Shade(const Target& t, const Sampler& s, int64_t u, int64_t v, uint32_t d, const RotatedPaint& rp)
{
    const uint32_t* row = s.pixels + size_t(v >> 16) * size_t(s.stride) + size_t(u >> 16);
    const uint32_t p00 = row[0];
    const uint32_t p10 = row[1];
    const uint32_t p01 = row[s.stride];
    const uint32_t p11 = row[s.stride + 1];
    // Clearing the low bit and adding one keeps each fraction odd within 1..0xFFFF.
    const uint32_t fx = (uint32_t(u) & 0xFFFE) + 1;
    const uint32_t fy = (uint32_t(v) & 0xFFFE) + 1;
    // Each weight is a corner's area fraction times its alpha, brought to 0..255, and the four
    // floors sum to at most 255: at a whole position of opaque pixels, fx = fy = 1 gives w00 =
    // 0xFFFE x 255 >> 16 = 254 and the rest 0.
    uint32_t w11 = (((fx * fy) >> 16) * (p11 >> 24)) >> 16;
    uint32_t w01 = (((fy * (0x10000 - fx)) >> 16) * (p01 >> 24)) >> 16;
    uint32_t w10 = (((fx * (0x10000 - fy)) >> 16) * (p10 >> 24)) >> 16;
    uint32_t w00 = ((((0x10000 - fx) * (0x10000 - fy)) >> 16) * (p00 >> 24)) >> 16;
    const Paint& paint = rp.paint;
    // A tinted normal draw scales the weights by alpha / 256, letting more of the destination
    // through.
    if (!rp.additive && !paint.white)
    {
        w11 = (w11 * paint.a) >> 8;
        w01 = (w01 * paint.a) >> 8;
        w10 = (w10 * paint.a) >> 8;
        w00 = (w00 * paint.a) >> 8;
    }
    // Channels are weighted in place; with weights totalling at most 255, red tops out at
    // 0xFE010000 and fits, its top bit at 32, green's at 24, blue's at 16.
    const uint32_t red =
        (p00 & 0xFF0000) * w00 + (p10 & 0xFF0000) * w10 + (p01 & 0xFF0000) * w01 + (p11 & 0xFF0000) * w11;
    const uint32_t green =
        (p00 & 0xFF00) * w00 + (p10 & 0xFF00) * w10 + (p01 & 0xFF00) * w01 + (p11 & 0xFF00) * w11;
    const uint32_t blue = (p00 & 0xFF) * w00 + (p10 & 0xFF) * w10 + (p01 & 0xFF) * w01 + (p11 & 0xFF) * w11;
    const Channel& cr = t.channel[0];
    const Channel& cg = t.channel[1];
    const Channel& cb = t.channel[2];
    const auto down = [](int32_t from, int32_t bits) { return uint32_t(std::clamp(from - bits, 0, 31)); };

    if (rp.additive)
    {
        // Red drops to the channel width before its factor so the product fits; green and blue
        // multiply first, then drop.
        const uint32_t r = ((red >> down(32, cr.bits)) * paint.f[0]) >> 8;
        const uint32_t g = (green * paint.f[1]) >> down(32, cg.bits);
        const uint32_t b = (blue * paint.f[2]) >> down(24, cb.bits);
        const uint32_t add[3] = {r, g, b};
        return AddChannels(t, d, add);
    }

    uint32_t sr = red;
    uint32_t sg = green;
    uint32_t sb = blue;
    if (!paint.white)
    {
        // Multiplying by channel + 1 over 256 makes 255 a factor of exactly one.
        sr = (sr >> 8) * (paint.r + 1);
        sg = (sg >> 8) * (paint.g + 1);
        sb = (sb >> 8) * (paint.b + 1);
    }
    // Each sum drops from its top bit to the channel's bit count and moves to the channel's shift.
    const uint32_t sums = (sr >> down(32, cr.bits)) << cr.shift | (sg >> down(24, cg.bits)) << cg.shift |
                          (sb >> down(16, cb.bits)) << cb.shift;
    // The destination keeps what the weights leave, 1..256 out of 256; the 254 example keeps
    // 2/256.
    const uint32_t inv = 256 - w00 - w10 - w01 - w11;
    if (paint.white && rp.rgbOrder)
    {
        // Spreading the 16-bit pixel leaves a gap above each channel, so one multiply by inv / 8
        // scales all three before folding back.
        if (t.packing == Packing::P565 || t.packing == Packing::P555)
        {
            const uint32_t mask = t.SpreadMask();
            return sums + Fold((Spread(d, mask) * (inv >> 3)) >> 5 & mask);
        }
        // Red and blue share one multiply through the 0x00FF00FF mask; green takes another.
        if (t.packing == Packing::Wide)
            return sums + ((d & 0x00FF00FF) * inv >> 8 & 0x00FF00FF) +
                   ((d & 0x0000FF00) * inv >> 8 & 0x0000FF00);
    }
    uint32_t out = 0;
    const uint32_t parts[3] = {(sr >> down(32, cr.bits)) << cr.shift, (sg >> down(24, cg.bits)) << cg.shift,
                               (sb >> down(16, cb.bits)) << cb.shift};
    for (int i = 0; i < 3; ++i)
        out |= parts[i] + (((d & t.channel[i].mask) * inv >> 8) & t.channel[i].mask);
    return out;
}

// Whole-pixel rows onto 32-bit surfaces of 8-bit channels at 16, 8 and 0 take the
// row routine; without vector code the per-pixel formula stays, which also keeps it
// within the tests' reach as the reference.
bool TakesWholePixelRows(const Target& t, const RotatedPaint& rp, int64_t du, int64_t dv)
{
    // A step of exactly one source pixel across and none down copies pixels at their own spacing.
    return !rp.additive && du == 0x10000 && dv == 0 && t.bitCount == 32 && t.channel[0].shift == 16 &&
           t.channel[1].shift == 8 && t.channel[2].shift == 0 && t.channel[0].bits == 8 &&
           t.channel[1].bits == 8 && t.channel[2].bits == 8 && ActiveSimdLevel() != SimdLevel::Scalar;
}

} // namespace

void DDImage::BlitRotated(Image* source, float x, float y, const Rect& srcRect, const Rect& clip,
                          const Color& color, int32_t drawMode, double angle, float centerX, float centerY)
{
    RecordedDraw rotated =
        RecordedDraw::Clipped(RecordedDraw::Kind::BlitRotated, source, x, y, srcRect, clip, color, drawMode);
    rotated.mCenterX = centerX;
    rotated.mCenterY = centerY;
    rotated.mAngle = angle;
    // A draw that HoldBack takes is not drawn here.
    if (HoldBack(rotated))
        return;
    if (source == nullptr)
        return;
    source->mDrawn = true;
    if (mNoSoftwareDraw)
        return;
    UpdateTransparencyFlags();
    if (DrawsThrough3D())
    {
        mDDInterface->Get3D()->BlitRotated(source, x, y, clip, color, drawMode, centerX, centerY, srcRect,
                                           angle);
        return;
    }
    // Software filling below is done only on an opaque image outside 3D mode.
    if (!IsOpaque(true) || In3DMode())
    {
        MemoryImage::BlitRotated(source, x, y, srcRect, clip, color, drawMode, angle, centerX, centerY);
        return;
    }
    DoubleRect box;
    if (!GetRotatedBounds(x, y, srcRect, clip.Intersection(Rect(0, 0, mWidth, mHeight)), box, centerX,
                          centerY, angle))
        return;
    // The sampler indexes raw memory, so only a memory image whose rectangle is non-empty and
    // inside its pixels is drawn.
    auto* src = dynamic_cast<MemoryImage*>(source);
    if (src == nullptr || srcRect.mX < 0 || srcRect.mY < 0 || srcRect.Right() > src->mWidth ||
        srcRect.Bottom() > src->mHeight || srcRect.mWidth <= 0 || srcRect.mHeight <= 0)
        return;
    src->UpdateTransparencyFlags();

    Sampler sampler;
    // thread_local keeps the buffer's capacity across calls on one thread.
    thread_local std::vector<uint32_t> paletteRows;
    if (src->mPalette && src->mIndices)
    {
        // The palette form stays; the rectangle is expanded once for the sampler.
        paletteRows.resize(size_t(srcRect.mWidth) * size_t(srcRect.mHeight));
        for (int32_t j = 0; j < srcRect.mHeight; ++j)
            for (int32_t i = 0; i < srcRect.mWidth; ++i)
                paletteRows[size_t(j) * size_t(srcRect.mWidth) + size_t(i)] =
                    src->mPalette[src->mIndices[size_t(srcRect.mY + j) * size_t(src->mWidth) +
                                                size_t(srcRect.mX + i)]];
        sampler.pixels = paletteRows.data();
        sampler.stride = srcRect.mWidth;
    }
    else
    {
        const uint32_t* bits = src->GetBits();
        if (bits == nullptr)
            return;
        sampler.pixels = bits + size_t(srcRect.mY) * size_t(src->mWidth) + size_t(srcRect.mX);
        sampler.stride = src->mWidth;
    }

    if (!LockSurface())
        return;
    Target t;
    // Additive modes draw nothing without clamp tables; the surface is still unlocked below.
    if (MakeTarget(*this, t) && (drawMode == DRAW_MODE_NORMAL || HasTables(t)))
    {
        const RotatedPaint rp{Paint(color), drawMode != DRAW_MODE_NORMAL,
                              gDisplayRGBOrder.load(std::memory_order_relaxed)};
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // cos and sin in 16.16 are the source steps per destination pixel: angle 0 gives du
        // 0x10000 and dv 0.
        const int64_t du = int32_t(c * 65536.0);
        const int64_t dv = int32_t(s * 65536.0);
        const int32_t bx = int32_t(box.mX);
        const int32_t by = int32_t(box.mY);
        const int64_t lastCandidate = int64_t(box.mWidth - 1.0);
        const bool wholePixelRows = TakesWholePixelRows(t, rp, du, dv);
        const SurfaceWholePixelRows::Tint tint{rp.paint.r, rp.paint.g, rp.paint.b, rp.paint.a,
                                               rp.paint.white};
        const float dx = float(bx) - centerX - x;
        // Maps a row's leftmost box pixel back into source coordinates in 16.16, measured from the
        // centre.
        const auto rowStart = [&](int32_t r, double cosine, double sine, float centre)
        {
            const float dy = float(by + r) - centerY - y;
            return ToFixed((dx * cosine + dy * sine + centre) * 65536.0);
        };
        // Unturned, every row starts at the same source column, so the limits along
        // the row, two divisions each time, are found once for all rows.
        const bool unturned = s == 0.0;
        const int64_t unturnedStart = rowStart(0, c, -s, centerX);
        int64_t unturnedFirst = 0;
        int64_t unturnedLast = lastCandidate;
        const bool unturnedInside =
            unturned && LimitAxis(unturnedStart, du, srcRect.mWidth, unturnedFirst, unturnedLast);
        // An unturned row that misses the rectangle misses it in every row, so none is walked.
        const double height = unturned && !unturnedInside ? 0.0 : box.mHeight;
        for (int32_t r = 0; double(r) < height; ++r)
        {
            const int64_t uStart = unturned ? unturnedStart : rowStart(r, c, -s, centerX);
            const int64_t vStart = rowStart(r, s, c, centerY);
            int64_t first = unturned ? unturnedFirst : 0;
            int64_t last = unturned ? unturnedLast : lastCandidate;
            // Both axes narrow the same first..last, so a pixel stays only if its u and v taps are
            // both inside.
            if ((!unturned && !LimitAxis(uStart, du, srcRect.mWidth, first, last)) ||
                !LimitAxis(vStart, dv, srcRect.mHeight, first, last) || first > last)
                continue;
            int64_t u = uStart + first * du;
            int64_t v = vStart + first * dv;
            // Every tap of the row must lie in the rectangle; the limits promise it, and a
            // row that breaks the promise is left out rather than read out of bounds.
            if (!TapsInside(u, srcRect.mWidth) || !TapsInside(v, srcRect.mHeight) ||
                !TapsInside(u + (last - first) * du, srcRect.mWidth) ||
                !TapsInside(v + (last - first) * dv, srcRect.mHeight))
                continue;
            uint8_t* row = t.Row(by + r);
            // Only exact pixel starts take the row routine; the byte offset 4 x (bx + first)
            // assumes 32-bit pixels, which TakesWholePixelRows requires.
            if (wholePixelRows && (u & 0xFFFF) == 0 && (v & 0xFFFF) == 0)
            {
                SurfaceWholePixelRows::Draw(sampler.pixels + (v >> 16) * sampler.stride + (u >> 16),
                                            row + 4 * (bx + first), int32_t(last - first + 1), tint);
                continue;
            }
            for (int64_t i = first; i <= last; ++i, u += du, v += dv)
            {
                const int32_t px = bx + int32_t(i);
                // Shade blends with the loaded destination, so each pixel is read before it is
                // written.
                Store(t, row, px, Shade(t, sampler, u, v, Load(t, row, px), rp));
            }
        }
    }
    // Reached whenever LockSurface succeeded, even if MakeTarget failed, so the lock is released.
    UnlockSurface();
    DiscardMemoryCopies();
}

} // namespace Quib
