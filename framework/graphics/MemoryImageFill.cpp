/*
 * Fills, clears and coverage-blends pixels in place. Each routine fetches the pixels, clips to the
 * image and writes row by row. It then marks only the touched rectangle changed, or an empty one
 * when nothing was written. Clear alone first draws any held-back frame that reads the picture,
 * and then marks every pixel changed.
 */
#include "framework/graphics/BlitArea.h"
#include "framework/graphics/BlitKernels.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace Quib
{

// The fill composites in both draw modes: additive fills are the surface image's.
void MemoryImage::FillRect(const Rect& rect, const Color& color, int32_t)
{
    uint32_t* bits = FetchBits();
    Rect area;
    // ClipToImage gives the part of rect that lies inside the image. A null pixel array counts as
    // not drawn, so only an empty rectangle is marked.
    const bool drawn = bits != nullptr && ClipToImage(rect, mWidth, mHeight, area);
    if (drawn)
    {
        const BlitColor c = ToBlitColor(color);
        for (int32_t y = area.mY; y < area.mY + area.mHeight; ++y)
            BlitRows::Fill(bits + size_t(y) * size_t(mWidth) + size_t(area.mX), area.mWidth, c);
    }
    MarkBitsChanged(drawn ? area : Rect());
}

void MemoryImage::ClearRect(const Rect& rect)
{
    uint32_t* bits = FetchBits();
    Rect area;
    const bool drawn = bits != nullptr && ClipToImage(rect, mWidth, mHeight, area);
    if (drawn)
    {
        for (int32_t y = area.mY; y < area.mY + area.mHeight; ++y)
            std::fill_n(bits + size_t(y) * size_t(mWidth) + size_t(area.mX), area.mWidth, 0u);
    }
    MarkBitsChanged(drawn ? area : Rect());
}

void MemoryImage::Clear()
{
    // Clear overwrites the whole picture outside a drawing operation, so any held-back frame that
    // reads it is drawn first.
    BeforeDirectAccess();
    uint32_t* bits = FetchBits();
    if (bits == nullptr)
        return;
    std::fill_n(bits, PixelCount(), 0u);
    MarkBitsChanged();
}

void MemoryImage::FillSpansWithCoverage(const Span* spans, int32_t count, const Color& color, int32_t,
                                        const uint8_t* coverage, int32_t coverageX, int32_t coverageY,
                                        int32_t coveragePitch)
{
    uint32_t* bits = FetchBits();
    if (bits == nullptr)
        return;
    const BlitColor c = ToBlitColor(color);
    // The bounds start inverted (left at the width, right at 0), so the first drawn span sets them
    // and each later span widens them.
    int32_t left = mWidth, top = mHeight, right = 0, bottom = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const Span& span = spans[i];
        if (span.y < 0 || span.y >= mHeight)
            continue;
        // Columns outside the image are skipped while the coverage keeps its own column.
        const int32_t first = std::max(span.x, 0);
        const int32_t last = std::min<int64_t>(int64_t(span.x) + span.width, mWidth);
        uint32_t* row = bits + size_t(span.y) * size_t(mWidth);
        if (first >= last)
            continue;
        // Coverage is addressed from its own origin. Example: a span at y 10 with first 4,
        // coverage origin (2, 8) and pitch 16 reads from offset (10 - 8) * 16 + (4 - 2) = 34.
        const int64_t coverStart =
            (int64_t(span.y) - coverageY) * coveragePitch + (first - int64_t(coverageX));
        BlitRows::FillCoverage(row + first, coverage + coverStart, last - first, c);
        left = std::min(left, first);
        right = std::max(right, int32_t(last));
        top = std::min(top, span.y);
        bottom = std::max(bottom, span.y + 1);
    }
    MarkBitsChanged(Rect(left, top, right - left, bottom - top));
}

} // namespace Quib
