/*
 * Works out which pixels recorded drawing operations reach and which they paint opaquely, and how
 * to redraw an operation limited to an area. It also keeps a grid of 32-pixel tiles marking the
 * parts of a frame to draw again. DrawBounds and OpaqueArea give a rectangle per operation kind,
 * Uncovered subtracts rectangles into disjoint strips, and DrawClippedTo narrows an operation's
 * destination or clip. FrameDamage marks tiles through Add and turns them into non-overlapping
 * rectangles through Areas. AreasHoldingWhole then merges those rectangles so that given bounds
 * are not split across them.
 */
#include "framework/graphics/FrameDamage.h"

#include "framework/graphics/DoubleRect.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quib
{
namespace
{

using Kind = RecordedDraw::Kind;

// Filtered and sub-pixel drawing reaches a pixel past the picture's exact edges.
constexpr int32_t kMargin = 2;

// Rounds a fractional box outward to whole pixels and widens it by kMargin on every side; clamping
// to ±1e9 keeps the int32 conversion in range. For example, left 3.4 and right 10.2 give x0 = 3 -
// 2 = 1 and x1 = 11 + 2 = 13, a width of 12.
Rect Around(double left, double top, double right, double bottom)
{
    const double low = -1e9;
    const double high = 1e9;
    const auto x0 = int32_t(std::clamp(std::floor(left), low, high)) - kMargin;
    const auto y0 = int32_t(std::clamp(std::floor(top), low, high)) - kMargin;
    const auto x1 = int32_t(std::clamp(std::ceil(right), low, high)) + kMargin;
    const auto y1 = int32_t(std::clamp(std::ceil(bottom), low, high)) + kMargin;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Only an intersection with positive area counts, so rectangles that share just an edge do not
// overlap.
bool Overlap(const Rect& a, const Rect& b)
{
    const Rect both = a.Intersection(b);
    return both.mWidth > 0 && both.mHeight > 0;
}

// The bounding box of both rectangles, which can include pixels that lie in neither.
Rect Union(const Rect& a, const Rect& b)
{
    const int32_t left = std::min(a.mX, b.mX);
    const int32_t top = std::min(a.mY, b.mY);
    const int32_t right = std::max(a.mX + a.mWidth, b.mX + b.mWidth);
    const int32_t bottom = std::max(a.mY + a.mHeight, b.mY + b.mHeight);
    return Rect(left, top, right - left, bottom - top);
}

} // namespace

std::optional<Rect> DrawBounds(const RecordedDraw& d, const Rect& target)
{
    Rect area;
    switch (d.mKind)
    {
    case Kind::FillRect:
        area = d.mDestRect;
        break;
    case Kind::Blit:
    case Kind::BlitMirrored:
        area = Rect(d.mX, d.mY, d.mSrcRect.mWidth, d.mSrcRect.mHeight);
        break;
    case Kind::BlitSubpixel:
        area = Around(d.mFloatX, d.mFloatY, double(d.mFloatX) + d.mSrcRect.mWidth,
                      double(d.mFloatY) + d.mSrcRect.mHeight)
                   .Intersection(d.mClip);
        break;
    case Kind::BlitRotated:
    {
        DoubleRect box;
        if (!MemoryImage::GetRotatedBounds(d.mFloatX, d.mFloatY, d.mSrcRect, d.mClip, box, d.mCenterX,
                                           d.mCenterY, d.mAngle))
            return Rect();
        area = Around(box.mX, box.mY, box.mX + box.mWidth, box.mY + box.mHeight).Intersection(d.mClip);
        break;
    }
    case Kind::BlitStretched:
    case Kind::BlitStretchedMirrored:
        area = Around(d.mDestRect.mX, d.mDestRect.mY, double(d.mDestRect.mX) + d.mDestRect.mWidth,
                      double(d.mDestRect.mY) + d.mDestRect.mHeight)
                   .Intersection(d.mClip);
        break;
    case Kind::BlitTransformed:
    {
        // A source that is not a memory picture is taken to draw anywhere inside its clip.
        if ((d.mSourceFlags & RecordedDraw::kMemoryPicture) == 0)
        {
            area = d.mClip;
            break;
        }
        // The quad both the surface's and the memory's drawing fill.
        const auto quad =
            TransformedQuad(d.mSourceWidth, d.mSourceHeight, d.mSrcRect, d.Matrix(), d.mFloatX, d.mFloatY);
        area = VertexArea(quad.data(), int32_t(quad.size()), 0.0f, 0.0f, d.mClip);
        break;
    }
    case Kind::DrawLine:
    case Kind::DrawAntialiasedLine:
        // Lines take their endpoints' box widened by the margin, limited only by the target and
        // not by a clip.
        area = Around(std::min(d.mLine[0], d.mLine[2]), std::min(d.mLine[1], d.mLine[3]),
                      std::max(d.mLine[0], d.mLine[2]), std::max(d.mLine[1], d.mLine[3]));
        break;
    }
    return area.Intersection(target);
}

std::optional<Rect> OpaqueArea(const RecordedDraw& d, const Rect& target)
{
    // Only normal drawing replaces what lies below; every other mode gives nothing.
    if (d.mDrawMode != DRAW_MODE_NORMAL)
        return std::nullopt;
    if (d.mKind == Kind::FillRect)
    {
        if (d.mColor.mAlpha != 255)
            return std::nullopt;
        return d.mDestRect.Intersection(target);
    }
    if (d.mKind != Kind::Blit)
        return std::nullopt;
    const Color& c = d.mColor;
    // Flags not yet worked out for the current pixels say nothing; a volatile
    // picture blends even its opaque pixels.
    constexpr int32_t kMaybeSeeThrough = RecordedDraw::kFlagsStale | RecordedDraw::kHasTrans |
                                         RecordedDraw::kHasAlpha | RecordedDraw::kVolatile;
    // A plain Blit counts only for a memory picture with none of the see-through flags, drawn with
    // pure white at full alpha.
    if ((d.mSourceFlags & RecordedDraw::kMemoryPicture) == 0 || (d.mSourceFlags & kMaybeSeeThrough) != 0 ||
        c.mRed != 255 || c.mGreen != 255 || c.mBlue != 255 || c.mAlpha != 255)
        return std::nullopt;
    return Rect(d.mX, d.mY, d.mSrcRect.mWidth, d.mSrcRect.mHeight).Intersection(target);
}

std::vector<Rect> Uncovered(const Rect& area, const std::vector<Rect>& covers)
{
    // Holds the pieces still uncovered. Each cover splits every piece it overlaps into up to four
    // strips around the hidden part: full-width strips above and below it, and strips left and
    // right beside it. A piece (0,0,10,10) less a cover (3,3,4,4) leaves (0,0,10,3), (0,7,10,3),
    // (0,3,3,4) and (7,3,3,4), which is 84 of 100 pixels. The strips never overlap, so the pieces
    // stay disjoint.
    std::vector<Rect> left;
    if (area.mWidth > 0 && area.mHeight > 0)
        left.push_back(area);
    for (const Rect& cover : covers)
    {
        std::vector<Rect> next;
        for (const Rect& piece : left)
        {
            if (!Overlap(piece, cover))
            {
                next.push_back(piece);
                continue;
            }
            const Rect hidden = piece.Intersection(cover);
            const int32_t pieceBottom = piece.mY + piece.mHeight;
            const int32_t hiddenBottom = hidden.mY + hidden.mHeight;
            const int32_t pieceRight = piece.mX + piece.mWidth;
            const int32_t hiddenRight = hidden.mX + hidden.mWidth;
            const Rect around[] = {
                Rect(piece.mX, piece.mY, piece.mWidth, hidden.mY - piece.mY),
                Rect(piece.mX, hiddenBottom, piece.mWidth, pieceBottom - hiddenBottom),
                Rect(piece.mX, hidden.mY, hidden.mX - piece.mX, hidden.mHeight),
                Rect(hiddenRight, hidden.mY, pieceRight - hiddenRight, hidden.mHeight),
            };
            for (const Rect& strip : around)
                if (strip.mWidth > 0 && strip.mHeight > 0)
                    next.push_back(strip);
        }
        left = std::move(next);
    }
    return left;
}

bool DrawsAlikeInPieces(const RecordedDraw& draw)
{
    switch (draw.mKind)
    {
    case Kind::DrawLine:
    case Kind::DrawAntialiasedLine:
        return false;
    case Kind::BlitStretched:
    case Kind::BlitStretchedMirrored:
        // A stretch steps through the source from where its clip begins, so a
        // piece may take other source pixels than the whole would.
        return false;
    case Kind::BlitTransformed:
        // The clip cuts the quad into other triangles, whose edges and texel
        // steps round otherwise than the whole quad's.
        return false;
    case Kind::BlitSubpixel:
    case Kind::BlitRotated:
        // Between pixels or turned, the spans' first and last pixels depend on
        // where the clip begins: a piece would leave other edge pixels than the whole.
        return draw.mAngle == 0.0 && std::floor(draw.mFloatX) == draw.mFloatX &&
               std::floor(draw.mFloatY) == draw.mFloatY;
    default:
        // FillRect, Blit and BlitMirrored map pixels one to one, so cutting them changes no pixel.
        return true;
    }
}

std::optional<RecordedDraw> DrawClippedTo(const RecordedDraw& d, const Rect& area)
{
    RecordedDraw clipped = d;
    switch (d.mKind)
    {
    case Kind::FillRect:
        clipped.mDestRect = d.mDestRect.Intersection(area);
        if (clipped.mDestRect.mWidth < 1 || clipped.mDestRect.mHeight < 1)
            return std::nullopt;
        return clipped;
    case Kind::Blit:
    case Kind::BlitMirrored:
    {
        // The destination box is cut to the area, and the source rectangle is shifted and shrunk
        // by the same amounts.
        const Rect visible = Rect(d.mX, d.mY, d.mSrcRect.mWidth, d.mSrcRect.mHeight).Intersection(area);
        if (visible.mWidth < 1 || visible.mHeight < 1)
            return std::nullopt;
        // A mirrored picture's columns cut at the left come off the right of its source.
        const int32_t sourceX =
            d.mKind == Kind::Blit ? d.mSrcRect.mX + visible.mX - d.mX
                                  : d.mSrcRect.mX + d.mSrcRect.mWidth - (visible.mX - d.mX) - visible.mWidth;
        clipped.mSrcRect = Rect(sourceX, d.mSrcRect.mY + visible.mY - d.mY, visible.mWidth, visible.mHeight);
        clipped.mX = visible.mX;
        clipped.mY = visible.mY;
        return clipped;
    }
    case Kind::BlitSubpixel:
    case Kind::BlitRotated:
    case Kind::BlitStretched:
    case Kind::BlitStretchedMirrored:
    case Kind::BlitTransformed:
        // These kinds keep their destination and draw only inside the narrowed clip.
        clipped.mClip = d.mClip.Intersection(area);
        if (clipped.mClip.mWidth < 1 || clipped.mClip.mHeight < 1)
            return std::nullopt;
        return clipped;
    case Kind::DrawLine:
    case Kind::DrawAntialiasedLine:
    {
        // Drawn whole, as it lies inside the area when it reaches it.
        const std::optional<Rect> bounds = DrawBounds(d, area);
        if (!bounds || bounds->mWidth < 1 || bounds->mHeight < 1)
            return std::nullopt;
        return clipped;
    }
    }
    return std::nullopt;
}

// Negative sizes count as zero. The grid rounds up, so a width of 100 gives 4 columns, the last
// covering pixels 96 to 99. Every tile starts unmarked.
FrameDamage::FrameDamage(int32_t width, int32_t height)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)), mColumns((mWidth + kTile - 1) / kTile),
      mRows((mHeight + kTile - 1) / kTile), mTiles(size_t(mColumns) * size_t(mRows), 0)
{
}

void FrameDamage::Add(const Rect& area)
{
    // Clipped to the frame first, so tile indices stay inside the grid.
    const Rect inside = area.Intersection(Rect(0, 0, mWidth, mHeight));
    if (inside.mWidth < 1 || inside.mHeight < 1)
        return;
    // Marks every tile the area touches, even partly: x 30 with width 5 reaches columns 0 and 1.
    for (int32_t row = inside.mY / kTile; row <= (inside.mY + inside.mHeight - 1) / kTile; ++row)
        for (int32_t column = inside.mX / kTile; column <= (inside.mX + inside.mWidth - 1) / kTile; ++column)
            mTiles[size_t(row) * size_t(mColumns) + size_t(column)] = 1;
}

std::vector<Rect> FrameDamage::AreasHoldingWhole(const std::vector<Rect>& whole, double& share) const
{
    // Starts from the tile rectangles and repeats passes over the bounds until a whole pass joins
    // nothing, since a later join can spread an area across bounds checked earlier.
    std::vector<Rect> areas = Areas();
    for (bool grown = true; grown;)
    {
        grown = false;
        for (const Rect& bounds : whole)
        {
            const auto reached = [&](const Rect& area) { return Overlap(area, bounds); };
            const auto first = std::find_if(areas.begin(), areas.end(), reached);
            // Bounds that reach no area, or that lie wholly inside the only area they reach, need
            // nothing.
            if (first == areas.end() || (bounds.Intersection(*first) == bounds &&
                                         std::count_if(areas.begin(), areas.end(), reached) == 1))
                continue;
            // One area takes the bounds and every area it then overlaps, until it overlaps none.
            Rect joined = bounds;
            // The scan restarts after each join because the grown box may now overlap areas
            // already passed. When it ends, the joined box overlaps none of the areas left, so the
            // areas stay disjoint.
            for (auto overlapping = areas.begin(); overlapping != areas.end();)
            {
                if (Overlap(*overlapping, joined))
                {
                    joined = Union(joined, *overlapping);
                    areas.erase(overlapping);
                    overlapping = areas.begin();
                }
                else
                {
                    ++overlapping;
                }
            }
            areas.push_back(joined);
            grown = true;
        }
    }
    // The share is the areas' summed pixels over the frame's pixel count; an empty frame gives 0.
    double covered = 0;
    for (const Rect& area : areas)
        covered += double(area.mWidth) * area.mHeight;
    share = mWidth > 0 && mHeight > 0 ? covered / (double(mWidth) * mHeight) : 0.0;
    return areas;
}

std::vector<Rect> FrameDamage::Areas() const
{
    // Runs of marked tiles along each row of tiles; a run exactly below one of the
    // row before continues it downwards.
    std::vector<Rect> areas;
    // Indices into areas of the rectangles that ended on the row above; only these can be
    // continued on the current row.
    std::vector<size_t> open;
    for (int32_t row = 0; row < mRows; ++row)
    {
        std::vector<size_t> next;
        const int32_t top = row * kTile;
        // The last row and column of tiles are cut to the frame. With a width of 70 (three
        // columns), a run over columns 1 and 2 starts at 32 and is min(96, 70) - 32 = 38 wide.
        const int32_t height = std::min(kTile, mHeight - top);
        for (int32_t column = 0; column < mColumns;)
        {
            if (mTiles[size_t(row) * size_t(mColumns) + size_t(column)] == 0)
            {
                ++column;
                continue;
            }
            const int32_t first = column;
            while (column < mColumns && mTiles[size_t(row) * size_t(mColumns) + size_t(column)] != 0)
                ++column;
            const int32_t left = first * kTile;
            const int32_t width = std::min(column * kTile, mWidth) - left;
            // A run continues an area only when its left edge and width match exactly and the area
            // ends where this row starts; otherwise it begins a new area.
            const auto above = std::find_if(open.begin(), open.end(),
                                            [&](size_t i) {
                                                return areas[i].mX == left && areas[i].mWidth == width &&
                                                       areas[i].mY + areas[i].mHeight == top;
                                            });
            if (above != open.end())
            {
                areas[*above].mHeight += height;
                next.push_back(*above);
            }
            else
            {
                next.push_back(areas.size());
                areas.emplace_back(left, top, width, height);
            }
        }
        open = std::move(next);
    }
    return areas;
}

} // namespace Quib
