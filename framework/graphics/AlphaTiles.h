#pragma once

#include "framework/foundation/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quib
{

struct AlphaSeen
{
    bool transparent = false; // some pixel has alpha 0
    bool partial = false;     // some pixel has an alpha other than 0 and 255
};

// The kinds of alpha among count pixels; stops once both have turned up.
AlphaSeen ScanAlpha(const uint32_t* pixels, size_t count);

// What kinds of alpha each tile of a picture holds, so that after a draw only the
// tiles it touched are scanned again. A tile is known or stale; the picture's kinds
// are those of its known tiles as long as no tile is stale.
class AlphaTiles
{
public:
    static constexpr int32_t kTileWidth = 64;
    static constexpr int32_t kTileHeight = 16;

    // Every tile stale, as for pixels nobody has looked at.
    void Forget();
    // The tiles the area of a width x height picture touches are stale; a picture
    // of another size than the known one has every tile stale.
    void MarkStale(const Rect& area, int32_t width, int32_t height);
    // The kinds of alpha of the whole width x height picture at pixels, scanning
    // stale tiles only until both kinds are known to be there.
    AlphaSeen Scan(const uint32_t* pixels, int32_t width, int32_t height);
    // False when the tile holding pixel (x, y) must be scanned again.
    bool IsKnown(int32_t x, int32_t y) const;

private:
    static constexpr uint8_t kKnown = 1;
    static constexpr uint8_t kTransparent = 2;
    static constexpr uint8_t kPartial = 4;

    void Resize(int32_t width, int32_t height);
    void MarkTileStale(size_t tile);
    void ScanTile(const uint32_t* pixels, size_t tile);

    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mColumns = 0;
    bool mAllStale = true;
    std::vector<uint8_t> mTiles;
    std::vector<uint32_t> mStale; // indices of the stale tiles, when not all are
    // Among the known tiles.
    size_t mTransparentTiles = 0;
    size_t mPartialTiles = 0;
};

} // namespace Quib
