/*
 * Finds whether a picture of 32-bit pixels has any fully clear or any partly clear pixel, taking
 * each pixel's top byte as alpha. ScanAlpha scans a buffer once. AlphaTiles splits the picture
 * into tiles, keeps each scanned tile's answer along with running counts, and after MarkStale
 * rescans only the tiles an edit touched. Scan stops once both kinds have turned up and leaves the
 * rest stale for later calls.
 */
#include "framework/graphics/AlphaTiles.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quib
{
namespace
{

// Per byte the smallest value (0 in an alpha byte: clear) and the largest value plus
// one, which wraps 255 to 0 (2 or more in an alpha byte: partly clear). Rows are
// added one after another and the bytes are looked at once at the end, as a tile's
// rows are not contiguous.
class AlphaRange
{
public:
    void Add(const uint32_t* pixels, size_t count)
    {
        size_t i = 0;
#if defined(__SSE2__)
        const __m128i one = _mm_set1_epi8(1);
        // Eight pixels per step as two unaligned 16-byte loads; every byte's minimum and maximum
        // are kept, and Seen looks only at the alpha bytes.
        for (; i + 8 <= count; i += 8)
        {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i + 4));
            mSmallest = _mm_min_epu8(mSmallest, _mm_min_epu8(a, b));
            mLargestPlusOne =
                _mm_max_epu8(mLargestPlusOne, _mm_max_epu8(_mm_add_epi8(a, one), _mm_add_epi8(b, one)));
        }
#endif
        for (; i < count; ++i)
        {
            const uint32_t alpha = pixels[i] >> 24;
            mTailTransparent |= alpha == 0;
            mTailPartial |= alpha != 0 && alpha != 255;
        }
    }

    AlphaSeen Seen() const
    {
        AlphaSeen seen{mTailTransparent, mTailPartial};
#if defined(__SSE2__)
        // Bits 3, 7, 11 and 15 of the byte mask: on little-endian x86 these are the top bytes of
        // the four pixels in a register.
        constexpr int kAlphaBytes = 0x8888;
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi8(1);
        seen.transparent |= (_mm_movemask_epi8(_mm_cmpeq_epi8(mSmallest, zero)) & kAlphaBytes) != 0;
        const __m128i atMostOne = _mm_cmpeq_epi8(_mm_subs_epu8(mLargestPlusOne, one), zero);
        // A byte whose largest-plus-one is at most 1 saw only 0 (giving 1) and 255 (wrapping to
        // 0); any alpha from 1 to 254 makes it 2 or more, which counts as partial.
        seen.partial |= (_mm_movemask_epi8(atMostOne) & kAlphaBytes) != kAlphaBytes;
#endif
        return seen;
    }

private:
#if defined(__SSE2__)
    __m128i mSmallest = _mm_set1_epi8(char(0xFF));
    __m128i mLargestPlusOne = _mm_setzero_si128();
#endif
    bool mTailTransparent = false;
    bool mTailPartial = false;
};

} // namespace

// Every loaded picture is scanned once, most of them wholly opaque, so the scan goes
// 64 pixels a step and stops as soon as both kinds of alpha have turned up.
AlphaSeen ScanAlpha(const uint32_t* pixels, size_t count)
{
    AlphaSeen seen;
    constexpr size_t kStep = 64;
    for (size_t i = 0; i < count && !(seen.transparent && seen.partial); i += kStep)
    {
        AlphaRange range;
        range.Add(pixels + i, std::min(kStep, count - i));
        const AlphaSeen step = range.Seen();
        seen.transparent |= step.transparent;
        seen.partial |= step.partial;
    }
    return seen;
}

void AlphaTiles::Forget()
{
    // Only sets a flag; the next Scan rebuilds the tiles.
    mAllStale = true;
}

void AlphaTiles::MarkStale(const Rect& area, int32_t width, int32_t height)
{
    // A size change drops everything, and the next Scan rebuilds the tiles.
    if (width != mWidth || height != mHeight)
        mAllStale = true;
    if (mAllStale)
        return;
    const Rect whole(0, 0, mWidth, mHeight);
    const Rect clipped = area.Intersection(whole);
    if (clipped.mWidth <= 0 || clipped.mHeight <= 0)
        return;
    if (clipped == whole)
    {
        mAllStale = true;
        return;
    }
    // Tile columns run from the one holding the area's first pixel to the one holding Right() - 1,
    // and rows likewise.
    const int32_t firstColumn = clipped.mX / kTileWidth;
    const int32_t lastColumn = int32_t((clipped.Right() - 1) / kTileWidth);
    const int32_t firstRow = clipped.mY / kTileHeight;
    const int32_t lastRow = int32_t((clipped.Bottom() - 1) / kTileHeight);
    for (int32_t row = firstRow; row <= lastRow; ++row)
        for (int32_t column = firstColumn; column <= lastColumn; ++column)
            MarkTileStale(size_t(row) * size_t(mColumns) + size_t(column));
}

void AlphaTiles::MarkTileStale(size_t tile)
{
    const uint8_t state = mTiles[tile];
    // Tiles not yet known are already in mStale, so only known ones are pushed, and each tile is
    // listed at most once.
    if ((state & kKnown) == 0)
        return;
    // Its share of the running counts is taken back, so the counts keep matching the known tiles.
    mTransparentTiles -= (state & kTransparent) != 0;
    mPartialTiles -= (state & kPartial) != 0;
    mTiles[tile] = 0;
    mStale.push_back(uint32_t(tile));
}

void AlphaTiles::Resize(int32_t width, int32_t height)
{
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    mColumns = (mWidth + kTileWidth - 1) / kTileWidth;
    const size_t count = size_t(mColumns) * size_t((mHeight + kTileHeight - 1) / kTileHeight);
    mTiles.assign(count, 0);
    // Popped from the back: the top of the picture is scanned first, as a whole scan would.
    mStale.resize(count);
    for (size_t i = 0; i < count; ++i)
        mStale[i] = uint32_t(count - 1 - i);
    mTransparentTiles = 0;
    mPartialTiles = 0;
    mAllStale = false;
}

void AlphaTiles::ScanTile(const uint32_t* pixels, size_t tile)
{
    const int32_t x = int32_t(tile % size_t(mColumns)) * kTileWidth;
    const int32_t y = int32_t(tile / size_t(mColumns)) * kTileHeight;
    // Tiles on the right and bottom edges are cut to the picture, and rows lie mWidth pixels
    // apart.
    const size_t width = size_t(std::min(kTileWidth, mWidth - x));
    const int32_t bottom = std::min(y + kTileHeight, mHeight);
    AlphaRange range;
    for (int32_t row = y; row < bottom; ++row)
        range.Add(pixels + size_t(row) * size_t(mWidth) + size_t(x), width);
    const AlphaSeen seen = range.Seen();
    mTiles[tile] = uint8_t(kKnown | (seen.transparent ? kTransparent : 0) | (seen.partial ? kPartial : 0));
    mTransparentTiles += seen.transparent;
    mPartialTiles += seen.partial;
}

AlphaSeen AlphaTiles::Scan(const uint32_t* pixels, int32_t width, int32_t height)
{
    if (mAllStale || width != mWidth || height != mHeight)
        Resize(width, height);
    // Stops once both counts are positive; tiles still in mStale wait for a later Scan.
    while (!mStale.empty() && !(mTransparentTiles > 0 && mPartialTiles > 0))
    {
        const size_t tile = mStale.back();
        mStale.pop_back();
        ScanTile(pixels, tile);
    }
    return {mTransparentTiles > 0, mPartialTiles > 0};
}

bool AlphaTiles::IsKnown(int32_t x, int32_t y) const
{
    // True when the pixel's tile has been scanned since it was last marked stale.
    if (mAllStale || x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return false;
    return (mTiles[size_t(y / kTileHeight) * size_t(mColumns) + size_t(x / kTileWidth)] & kKnown) != 0;
}

} // namespace Quib
