/*
 * Blits one memory image onto another in normal or additive mode. Blit checks that the source is a
 * MemoryImage and dispatches on the draw mode to BlitNormal or BlitAdditive. Each of those clips
 * with ClipBlitArea, picks a BlitOp from the tint and the transparency flags, and passes the area
 * to DrawRows. DrawRows reads the source through SourceRows and runs the selected row kernel on
 * each row. Every path fetches the destination pixels first and marks the drawn rectangle changed
 * last, or an empty rectangle when clipping leaves nothing. BlitSubpixel goes through BlitRotated
 * with a zero angle.
 */
#include "framework/graphics/BlitArea.h"
#include "framework/graphics/BlitKernels.h"
#include "framework/graphics/MemoryImage.h"

#include <vector>

namespace Quib
{

namespace
{

// Source rows come from the 32-bit pixels, or are looked up through the palette into
// a scratch row that lives as long as the thread, so a palette source keeps its form.
class SourceRows
{
public:
    // A source in palette form is read through its palette and indices, and GetBits is never
    // called for it, so it is not rebuilt into 32-bit pixels. Otherwise mBits is whatever GetBits
    // returns, which may be null.
    explicit SourceRows(MemoryImage& source)
        : mWidth(source.mWidth),
          mPalette(source.mPalette && source.mIndices ? source.mPalette.get() : nullptr),
          mIndices(mPalette != nullptr ? source.mIndices.get() : nullptr),
          mBits(mPalette != nullptr ? nullptr : source.GetBits())
    {
    }

    // False for a source whose pixels cannot be had, such as a surface that may not be read.
    bool Readable() const { return mBits != nullptr || mPalette != nullptr; }

    // From 32-bit pixels the result points straight into the source. From the palette it is the
    // shared thread-local scratch, which the next Row call on the same thread overwrites.
    const uint32_t* Row(int32_t x, int32_t y, int32_t count)
    {
        // Example: width 100, x 5 and y 2 give start 205.
        const size_t start = size_t(y) * size_t(mWidth) + size_t(x);
        if (mBits != nullptr)
            return mBits + start;
        static thread_local std::vector<uint32_t> scratch;
        if (scratch.size() < size_t(count))
            scratch.resize(size_t(count));
        for (int32_t i = 0; i < count; ++i)
            scratch[size_t(i)] = mPalette[mIndices[start + size_t(i)]];
        return scratch.data();
    }

private:
    int32_t mWidth;
    const uint32_t* mPalette;
    const uint8_t* mIndices;
    const uint32_t* mBits;
};

void DrawRows(MemoryImage& dst, MemoryImage& src, const BlitArea& area, BlitOp op, const BlitColor& color)
{
    uint32_t* bits = dst.FetchBits();
    SourceRows rows(src);
    if (bits == nullptr || !rows.Readable())
        return;
    // Only the opaque-destination blend reads run lengths, indexed per source pixel like the
    // pixels themselves, as the offset below shows.
    const uint8_t* runs = op == BlitOp::BlendOpaqueDest ? src.GetRLAlphaData() : nullptr;
    // A blit of an image onto itself reads every source row before it is drawn over:
    // rows go bottom-up when the destination lies lower, and each source row is copied.
    const bool self = &src == &dst;
    // Example: copying rows 0..9 onto rows 3..12 draws source row 9 first, so rows 3..9 are read
    // before they are overwritten.
    const bool upwards = self && area.dstY > area.srcY;
    static thread_local std::vector<uint32_t> copy;
    const BlitRows::RowFunction draw = BlitRows::Select(op);
    for (int32_t i = 0; i < area.height; ++i)
    {
        const int32_t row = upwards ? area.height - 1 - i : i;
        const int32_t sy = area.srcY + row;
        uint32_t* d = bits + size_t(area.dstY + row) * size_t(dst.mWidth) + size_t(area.dstX);
        const uint32_t* s = rows.Row(area.srcX, sy, area.width);
        if (self)
        {
            // The row copy covers horizontal overlap within one row, where the kernel would
            // otherwise read pixels it has just written.
            copy.assign(s, s + area.width);
            s = copy.data();
        }
        const uint8_t* r =
            runs != nullptr ? runs + size_t(sy) * size_t(src.mWidth) + size_t(area.srcX) : nullptr;
        draw(d, s, r, area.width, color);
    }
}

} // namespace

void MemoryImage::Blit(Image* source, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
                       int32_t drawMode)
{
    if (source == nullptr)
        return;
    source->mDrawn = true;
    auto* src = dynamic_cast<MemoryImage*>(source);
    if (src == nullptr)
        return;
    // Draw modes other than normal and additive draw nothing and mark nothing.
    if (drawMode == DRAW_MODE_NORMAL)
        BlitNormal(src, x, y, srcRect, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        BlitAdditive(src, x, y, srcRect, color);
}

void MemoryImage::BlitNormal(MemoryImage* source, int32_t x, int32_t y, const Rect& srcRect,
                             const Color& color)
{
    FetchBits();
    BlitArea area;
    if (ClipBlitArea(mWidth, mHeight, source->mWidth, source->mHeight, x, y, srcRect, area))
    {
        const BlitColor c = ToBlitColor(color);
        BlitOp op = BlitOp::BlendColor;
        // A white tint over a picture with neither the transparency flag nor the alpha flag takes
        // the opaque-destination op. A grey tint (equal r, g, b) has its own op, and any other
        // colour blends with the full colour.
        if (color.IsWhite())
            op = !mHasAlpha && !mHasTrans ? BlitOp::BlendOpaqueDest : BlitOp::BlendWhite;
        else if (c.r == c.g && c.g == c.b)
            op = BlitOp::BlendGrey;
        DrawRows(*this, *source, area, op, c);
        MarkBitsChanged(Rect(area.dstX, area.dstY, area.width, area.height));
        return;
    }
    // When nothing is left after clipping, the empty rectangle still closes the FetchBits above
    // with a change mark.
    MarkBitsChanged(Rect());
}

void MemoryImage::BlitAdditive(MemoryImage* source, int32_t x, int32_t y, const Rect& srcRect,
                               const Color& color)
{
    FetchBits();
    BlitArea area;
    if (ClipBlitArea(mWidth, mHeight, source->mWidth, source->mHeight, x, y, srcRect, area))
    {
        BlitColor m = ToBlitColor(color);
        BlitOp op;
        if (color.IsWhite())
        {
            // The source's alpha flag picks between the kernel variants for sources with and
            // without per-pixel alpha.
            op = source->mHasAlpha ? BlitOp::AddWhiteAlpha : BlitOp::AddWhite;
        }
        else
        {
            op = source->mHasAlpha ? BlitOp::AddColorAlpha : BlitOp::AddColor;
            // A coloured tint has its alpha folded into the colour channels. Example: alpha 128
            // and red 255 give 128 * 255 / 255 = 128.
            m = {m.a * m.r / 255, m.a * m.g / 255, m.a * m.b / 255, 0};
        }
        DrawRows(*this, *source, area, op, m);
        MarkBitsChanged(Rect(area.dstX, area.dstY, area.width, area.height));
        return;
    }
    MarkBitsChanged(Rect());
}

void MemoryImage::BlitSubpixel(Image* source, float x, float y, const Rect& srcRect, const Rect& clip,
                               const Color& color, int32_t drawMode)
{
    if (source != nullptr)
        source->mDrawn = true;
    // A zero angle about centre (0, 0) makes the rotated path a plain blit at a fractional
    // position.
    BlitRotated(source, x, y, srcRect, clip, color, drawMode, 0.0, 0.0f, 0.0f);
}

} // namespace Quib
