/*
 * Stretches part of a source image into this memory image by mapping the clipped destination back
 * to a fractional source rectangle. BlitStretched checks the rectangles, clips to this image, maps
 * through MapStretchRect and then takes one of two paths. The unfiltered path samples the nearest
 * source pixel and blends it with the tint. The filtered path hands the work to StretchFilter and
 * takes no tint. StretchFilteredBlit first draws the filtered stretch into a temporary image of
 * the clipped size, then blits that with colour and draw mode, so a filtered stretch can still be
 * tinted.
 */
#include "framework/foundation/Color.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/BlitArea.h"
#include "framework/graphics/BlitKernels.h"
#include "framework/graphics/DoubleRect.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/StretchFilter.h"

#include <algorithm>
#include <cmath>

namespace Quib
{
namespace
{

// True only for a rectangle with positive width and height whose every edge lies within the image.
bool InsideImage(const Rect& rect, const Image& image)
{
    return rect.mX >= 0 && rect.mY >= 0 && rect.mWidth > 0 && rect.mHeight > 0 &&
           rect.Right() <= image.GetWidth() && rect.Bottom() <= image.GetHeight();
}

// sx and sy are source pixels per destination pixel, and the source rectangle is trimmed by the
// destination pixels the clip cut away, scaled by them. For example, dest (0,0,200,100), src
// (0,0,100,50) and a clipped dest (50,0,100,100) give sx 0.5, mapped.mX 25 and mapped.mWidth 50.
bool MapRect(const Rect& destRect, Rect& clipped, const Rect& srcRect, const Rect& clip, DoubleRect& mapped,
             bool mirrored)
{
    clipped = destRect.Intersection(clip);
    const double sx = double(srcRect.mWidth) / destRect.mWidth;
    const double sy = double(srcRect.mHeight) / destRect.mHeight;
    // Mirrored, the source runs right to left across the destination, so the source offset is the
    // cut on the right. With dest width 200, src width 100 and clipped (0,0,50,100), the offset is
    // 150 and mapped.mX is 75: the left of the destination shows the right of the source.
    const double offsetX = mirrored ? double(destRect.mX) + destRect.mWidth - clipped.mX - clipped.mWidth
                                    : clipped.mX - destRect.mX;
    mapped.mX = srcRect.mX + sx * offsetX;
    mapped.mY = srcRect.mY + sy * (clipped.mY - destRect.mY);
    // Subtracting the scaled cut from the full source width leaves sx times the clipped width.
    mapped.mWidth = srcRect.mWidth + sx * (clipped.mWidth - destRect.mWidth);
    mapped.mHeight = srcRect.mHeight + sy * (clipped.mHeight - destRect.mHeight);
    // False when the clip leaves nothing of the source to draw.
    return mapped.mWidth > 0.0 && mapped.mHeight > 0.0;
}

} // namespace

bool MemoryImage::MapStretchRect(const Rect& destRect, Rect& clipped, const Rect& srcRect, const Rect& clip,
                                 DoubleRect& mapped)
{
    return MapRect(destRect, clipped, srcRect, clip, mapped, false);
}

bool MemoryImage::MapStretchRectMirrored(const Rect& destRect, Rect& clipped, const Rect& srcRect,
                                         const Rect& clip, DoubleRect& mapped)
{
    return MapRect(destRect, clipped, srcRect, clip, mapped, true);
}

void MemoryImage::BlitStretched(Image* source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                const Color& color, int32_t drawMode, bool unfiltered)
{
    // The source is marked drawn even when the checks below reject the draw.
    source->mDrawn = true;
    // A source rectangle beyond its image, or a destination rectangle without area,
    // has no sound mapping; a clip beyond this image would write outside it.
    if (!InsideImage(srcRect, *source) || destRect.mWidth <= 0 || destRect.mHeight <= 0)
        return;
    Rect clipped;
    DoubleRect mapped;
    // Intersecting with this image's bounds keeps every pixel written by either path inside this
    // image.
    if (!MapStretchRect(destRect, clipped, srcRect, clip.Intersection(Rect(0, 0, mWidth, mHeight)), mapped))
        return;
    // StretchUnfiltered divides by the clipped size, so it must be positive.
    if (clipped.mWidth <= 0 || clipped.mHeight <= 0)
        return;
    // The draw mode plays no part, and the filtered sampler takes no colour: a
    // filtered stretch of a memory image is never tinted.
    (void)drawMode;
    if (unfiltered)
        StretchUnfiltered(source, clipped, mapped, color);
    else
        StretchFiltered(source, clipped, mapped);
}

// Nearest-pixel stretch: the source position advances by sx per destination pixel and by sy per
// row, and each position is truncated to a pixel index. A source that is not a memory image, or
// either image without bits, draws nothing. The clipped area is still marked changed in that case.
void MemoryImage::StretchUnfiltered(Image* source, const Rect& clipped, const DoubleRect& mapped,
                                    const Color& color)
{
    auto* src = dynamic_cast<MemoryImage*>(source);
    const uint32_t* bits = src != nullptr ? src->GetBits() : nullptr;
    uint32_t* dest = FetchBits();
    if (bits != nullptr && dest != nullptr)
    {
        // A tinted stretch composites like a tinted blit, so that scaled and unscaled
        // draws of one image look alike.
        const BlitColor paint = ToBlitColor(color);
        // White uses the plain blend. Equal red, green and blue need only one factor. Any other
        // colour takes the full per-channel blend.
        const bool white = color == Color::White;
        const bool grey = paint.r == paint.g && paint.g == paint.b;
        // A mapped width of 50 over a clipped width of 100 gives 0.5, so each source column is
        // used for two destination columns.
        const double sx = mapped.mWidth / clipped.mWidth;
        const double sy = mapped.mHeight / clipped.mHeight;
        // Positions are cut to the mapped rectangle's pixels so that rounding in the
        // repeated additions can never read past it.
        const int32_t lowX = std::max(int32_t(mapped.mX), 0);
        const int32_t lowY = std::max(int32_t(mapped.mY), 0);
        // The last source column the mapped rectangle touches. mX 25 with width 50 gives ceil(75)
        // - 1 = 74, held between lowX and the source's last column.
        const int32_t highX =
            std::clamp(int32_t(std::ceil(mapped.mX + mapped.mWidth)) - 1, lowX, src->mWidth - 1);
        const int32_t highY =
            std::clamp(int32_t(std::ceil(mapped.mY + mapped.mHeight)) - 1, lowY, src->mHeight - 1);
        double y = mapped.mY;
        for (int32_t i = 0; i < clipped.mHeight; ++i, y += sy)
        {
            const uint32_t* srcRow = bits + size_t(std::clamp(int32_t(y), lowY, highY)) * size_t(src->mWidth);
            // Destination rows are this image's width apart. The clipped rectangle was already cut
            // to this image.
            uint32_t* d = dest + size_t(clipped.mY + i) * size_t(mWidth) + size_t(clipped.mX);
            double x = mapped.mX;
            for (int32_t j = 0; j < clipped.mWidth; ++j, x += sx)
            {
                const uint32_t s = srcRow[std::clamp(int32_t(x), lowX, highX)];
                if (white)
                    d[j] = BlitReference::BlendWhite(d[j], s);
                else if (grey)
                    d[j] = BlitReference::BlendGrey(d[j], s, paint.r, paint.a);
                else
                    d[j] = BlitReference::BlendColor(d[j], s, paint);
            }
        }
    }
    MarkBitsChanged(clipped);
}

// Palette and index data go to StretchFilter when the source has both; otherwise its 32-bit bits
// are used. The area is marked changed only when Draw reports that it drew.
void MemoryImage::StretchFiltered(Image* source, const Rect& clipped, const DoubleRect& mapped)
{
    uint32_t* dest = FetchBits();
    auto* src = dynamic_cast<MemoryImage*>(source);
    if (src == nullptr || dest == nullptr)
        return;
    StretchFilter::Source input;
    input.width = src->mWidth;
    input.height = src->mHeight;
    if (src->mPalette && src->mIndices)
    {
        input.palette = src->mPalette.get();
        input.indices = src->mIndices.get();
    }
    else
    {
        input.bits = src->GetBits();
        if (input.bits == nullptr)
            return;
    }
    if (StretchFilter::Draw(input, dest, mWidth, clipped, mapped))
        MarkBitsChanged(clipped);
}

// mapped still names source coordinates. Only the destination moves to the temporary image's
// origin. The tint and draw mode then apply in Blit, at the clipped position.
void MemoryImage::StretchFilteredBlit(Image* source, const Rect& clipped, const DoubleRect& mapped,
                                      const Color& color, int32_t drawMode)
{
    MemoryImage stretched(nullptr);
    stretched.SetBits(nullptr, clipped.mWidth, clipped.mHeight, false);
    const Rect whole(0, 0, clipped.mWidth, clipped.mHeight);
    stretched.StretchFiltered(source, whole, mapped);
    Blit(&stretched, clipped.mX, clipped.mY, whole, color, drawMode);
}

} // namespace Quib
