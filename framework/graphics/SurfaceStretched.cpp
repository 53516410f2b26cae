#include "framework/foundation/Color.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DisplayServices.h"
#include "framework/graphics/DoubleRect.h"
#include "framework/graphics/SurfacePixels.h"

#include <algorithm>
#include <optional>

namespace Quib
{

using namespace SurfacePixels;

namespace
{

bool InsideImage(const Rect& rect, const Image& image)
{
    return rect.mX >= 0 && rect.mY >= 0 && rect.mWidth > 0 && rect.mHeight > 0 &&
           rect.Right() <= image.GetWidth() && rect.Bottom() <= image.GetHeight();
}

// Nearest-pixel stretch of the mapped source rectangle onto the clipped rectangle of
// the locked surface, by one source pixel's display-format value at a time.
void StretchNearest(const Target& t, MemoryImage& source, NativeDisplay* display, const Rect& clipped,
                    const DoubleRect& mapped, const Paint& paint, bool additive, bool mirrored)
{
    const uint32_t* native = source.GetNativeAlphaData(display);
    const uint8_t* indices = source.mPalette && source.mIndices ? source.mIndices.get() : nullptr;
    const int64_t du = int64_t(mapped.mWidth * 65536.0 / clipped.mWidth);
    const int64_t dv = int64_t(mapped.mHeight * 65536.0 / clipped.mHeight);
    const int64_t uStart = int64_t(mapped.mX * 65536.0);
    // Rounding in the steps may never carry a position past the source.
    const int32_t maxColumn = source.mWidth - 1;
    const int32_t maxRow = source.mHeight - 1;
    int64_t v = int64_t(mapped.mY * 65536.0);
    for (int32_t j = 0; j < clipped.mHeight; ++j, v += dv)
    {
        const size_t rowStart = size_t(std::clamp<int64_t>(v >> 16, 0, maxRow)) * size_t(source.mWidth);
        uint8_t* row = t.Row(clipped.mY + j);
        int64_t u = uStart;
        for (int32_t i = 0; i < clipped.mWidth; ++i, u += du)
        {
            const size_t at = rowStart + size_t(std::clamp<int64_t>(u >> 16, 0, maxColumn));
            const uint32_t n = indices != nullptr ? native[indices[at]] : native[at];
            const int32_t x = mirrored ? clipped.mX + clipped.mWidth - 1 - i : clipped.mX + i;
            const uint32_t d = Load(t, row, x);
            uint32_t out;
            if (additive)
            {
                if (n == 0)
                    continue;
                out = AddNative(t, d, n, paint);
            }
            else if (paint.white)
            {
                const uint32_t a = n >> 24;
                if (a == 0)
                    continue;
                out = 0;
                for (const Channel& c : t.channel)
                    out |= ((d & c.mask) * (256 - a) >> 8) & c.mask;
                out += n;
            }
            else
            {
                const uint32_t a = (n >> 24) * paint.a / 255;
                if (a == 0)
                    continue;
                out = BlendChannels(t, d, n, 256 - a, paint.f);
            }
            Store(t, row, x, out);
        }
    }
}

// Where a stretch lands on the surface, and the part of its source that lands there.
struct StretchPlace
{
    Rect clipped;
    DoubleRect mapped;
};

// Nothing when the stretch draws nothing on the surface: the hardware path draws
// it, or it has no sound mapping (a source rectangle beyond its image, a
// destination without area) or nothing of it lies inside the clip and the image.
std::optional<StretchPlace> PlaceStretch(const DDImage& dest, const Image* source, const Rect& destRect,
                                         const Rect& srcRect, const Rect& clip, bool mirrored)
{
    if (source == nullptr || dest.DrawsThrough3D() || !InsideImage(srcRect, *source) ||
        destRect.mWidth <= 0 || destRect.mHeight <= 0)
        return std::nullopt;
    const Rect area = clip.Intersection(Rect(0, 0, dest.GetWidth(), dest.GetHeight()));
    StretchPlace place;
    const bool mappedOk =
        mirrored ? MemoryImage::MapStretchRectMirrored(destRect, place.clipped, srcRect, area, place.mapped)
                 : MemoryImage::MapStretchRect(destRect, place.clipped, srcRect, area, place.mapped);
    if (!mappedOk || place.clipped.mWidth <= 0 || place.clipped.mHeight <= 0)
        return std::nullopt;
    return place;
}

// The picture whose surface an unfiltered, untinted stretch copies, its surface
// made when it has none; null when the stretch is drawn by software. Copying
// from a surface that exists changes nothing a held-back frame reads.
DDImage* SurfaceToCopy(Image* source, const Color& color, int32_t drawMode, bool unfiltered, bool mirrored)
{
    auto* surfaced = dynamic_cast<DDImage*>(source);
    if (mirrored || !unfiltered || surfaced == nullptr || !color.IsWhite() || drawMode != DRAW_MODE_NORMAL)
        return nullptr;
    surfaced->UpdateTransparencyFlags();
    if (surfaced->mHasAlpha || (!surfaced->mSurface && surfaced->GetSurface() == nullptr))
        return nullptr;
    return surfaced;
}

} // namespace

void DDImage::BlitStretched(Image* source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                            const Color& color, int32_t drawMode, bool unfiltered)
{
    StretchOnSurface(source, destRect, srcRect, clip, color, drawMode, unfiltered, false);
}

void DDImage::BlitStretchedMirrored(Image* source, const Rect& destRect, const Rect& srcRect,
                                    const Rect& clip, const Color& color, int32_t drawMode, bool unfiltered)
{
    StretchOnSurface(source, destRect, srcRect, clip, color, drawMode, unfiltered, true);
}

void DDImage::StretchOnSurface(Image* source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                               const Color& color, int32_t drawMode, bool unfiltered, bool mirrored)
{
    const std::optional<StretchPlace> place = PlaceStretch(*this, source, destRect, srcRect, clip, mirrored);
    // The surface a stretch copies from is made before a held-back frame takes the
    // stretch: it changes how the picture draws from then on (a volatile one is
    // blended from its pixels only while it has none), so it must be there whether
    // the frame draws the stretch, draws it again to check it, or leaves it out
    // under an opaque cover.
    DDImage* from = place ? SurfaceToCopy(source, color, drawMode, unfiltered, mirrored) : nullptr;
    if (HoldBack({.mKind = mirrored ? RecordedDraw::Kind::BlitStretchedMirrored
                                    : RecordedDraw::Kind::BlitStretched,
                  .mDrawMode = drawMode,
                  .mSource = source,
                  .mSrcRect = srcRect,
                  .mDestRect = destRect,
                  .mClip = clip,
                  .mColor = color,
                  .mFilterFlag = unfiltered}))
        return;
    if (source == nullptr)
        return;
    source->mDrawn = true;
    UpdateTransparencyFlags();
    if (DrawsThrough3D())
    {
        mDDInterface->Get3D()->BlitStretched(destRect, srcRect, source, clip, color, drawMode, unfiltered,
                                             mirrored);
        return;
    }
    if (!place)
        return;
    const auto& [clipped, mapped] = *place;
    if (from != nullptr)
    {
        const Rect fromRect(int32_t(mapped.mX), int32_t(mapped.mY),
                            int32_t(mapped.mX + mapped.mWidth) - int32_t(mapped.mX),
                            int32_t(mapped.mY + mapped.mHeight) - int32_t(mapped.mY));
        if (SurfaceCopy(*from, fromRect, clipped))
            DiscardMemoryCopies();
        return;
    }

    if (!mirrored && !unfiltered)
    {
        if (!IsOpaque(false) || In3DMode())
        {
            MemoryImage::BlitStretched(source, destRect, srcRect, clip, color, drawMode, false);
            return;
        }
        StretchFilteredBlit(source, clipped, mapped, color, drawMode);
        DiscardMemoryCopies();
        return;
    }

    auto* src = dynamic_cast<MemoryImage*>(source);
    if (src == nullptr || !LockSurface())
        return;
    Target t;
    const bool additive = drawMode != DRAW_MODE_NORMAL;
    if (MakeTarget(*this, t) && (!additive || HasTables(t)))
        StretchNearest(t, *src, mDDInterface, clipped, mapped, Paint(color), additive, mirrored);
    UnlockSurface();
    DiscardMemoryCopies();
}

} // namespace Quib
