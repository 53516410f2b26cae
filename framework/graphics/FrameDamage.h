#pragma once

#include "framework/foundation/Rect.h"
#include "framework/graphics/RecordedDraw.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quib
{

// The pixels a held-back operation may touch, within the target's area; nothing
// when that cannot be told.
std::optional<Rect> DrawBounds(const RecordedDraw& draw, const Rect& target);

// The pixels the operation paints with its own colours whatever lies below
// them, within the target's area; nothing when it blends with what is below.
std::optional<Rect> OpaqueArea(const RecordedDraw& draw, const Rect& target);

// What is left of the area where none of the covers lies, in rectangles that do
// not overlap.
std::vector<Rect> Uncovered(const Rect& area, const std::vector<Rect>& covers);

// Whether drawing the operation piece by piece, each piece with a clip of its own,
// gives exactly the pixels of drawing it whole.
bool DrawsAlikeInPieces(const RecordedDraw& draw);

// The operation limited to the area; nothing when it draws nothing there. One
// that does not draw alike in pieces must lie wholly inside the area when it
// reaches it at all.
std::optional<RecordedDraw> DrawClippedTo(const RecordedDraw& draw, const Rect& area);

// The parts of a frame that must be drawn again, in tiles, given back as
// rectangles that do not overlap, so that no pixel is drawn twice.
class FrameDamage
{
public:
    FrameDamage(int32_t width, int32_t height);

    void Add(const Rect& area);
    std::vector<Rect> Areas() const;
    // The areas, grown and joined where needed so that each of the given bounds
    // that reaches one lies wholly inside one; their share of the frame, 0 to 1.
    std::vector<Rect> AreasHoldingWhole(const std::vector<Rect>& whole, double& share) const;

    static constexpr int32_t kTile = 32;

private:
    int32_t mWidth;
    int32_t mHeight;
    int32_t mColumns;
    int32_t mRows;
    std::vector<uint8_t> mTiles;
};

} // namespace Quib
