/*
 * Maps an image onto a window rectangle by nearest pixel, using one table per axis that gives the
 * image column or row under each target pixel's centre. setSize rebuilds the tables when a size
 * changes. covered turns an image area into the target pixels that show it, by binary search in
 * those tables. scale writes only those pixels: it reuses a repeated row, copies straight when the
 * widths match, and otherwise gathers columns through the row gather picked once for each scaler.
 */
#include "platform/FrameScaler.h"

#include <algorithm>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform
{
namespace
{

// The image pixel whose span holds the centre of target pixel `at`.
int32_t centreSource(int at, int targetSize, int imageSize)
{
    // The centre of target pixel at lies at (2at+1)/2, scaled to the image and floored: for target
    // 10 over image 4, at 2 gives 20/20 = 1. The 64-bit product keeps large sizes from
    // overflowing.
    return int32_t((int64_t(2 * at + 1) * imageSize) / (int64_t(2) * targetSize));
}

std::vector<int32_t> centreTable(int targetSize, int imageSize)
{
    // A negative size gives an empty table, and the entries never decrease.
    std::vector<int32_t> table(size_t(std::max(targetSize, 0)));
    for (int at = 0; at < targetSize; ++at)
        table[size_t(at)] = centreSource(at, targetSize, imageSize);
    return table;
}

// The first index of the (non-decreasing) table whose entry is at least `value`.
int firstAtLeast(const std::vector<int32_t>& table, int32_t value)
{
    // For target 10 over image 4 the table is [0,0,1,1,1,2,2,3,3,3], so image columns 1 up to 3
    // start at index 2 and end before index 7.
    return int(std::lower_bound(table.begin(), table.end(), value) - table.begin());
}

const uint32_t* imageRow(const uint32_t* image, int pitchBytes, int32_t row)
{
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(image) +
                                             ptrdiff_t(row) * pitchBytes);
}

uint32_t* windowRow(uint32_t* window, int pitchBytes, int row)
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(window) + ptrdiff_t(row) * pitchBytes);
}

#if defined(__x86_64__)
// Eight window pixels a step: while the window is at least as wide as the
// image, they show at most eight neighbouring image pixels, which one load
// brings and one permutation puts in place. Besides being faster, it spares the
// sanitizer build a check of every pixel read and written.
__attribute__((target("avx2"))) void gatherRowAvx2(const uint32_t* from, int fromWidth,
                                                   const int32_t* columns, int count, uint32_t* to)
{
    int x = 0;
    for (; x + 8 <= count; x += 8)
    {
        const int32_t first = columns[x];
        // The columns never decrease, so the last of the eight minus the first is their spread. A
        // spread over 7, or a load that would reach past the row's end, goes the plain way.
        if (columns[x + 7] - first > 7 || first > fromWidth - 8)
        {
            gatherRowPlain(from, fromWidth, columns + x, 8, to + x);
            continue;
        }
        // The lane offsets, taken relative to first, pick from the eight pixels loaded starting at
        // first.
        const __m256i at = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + x)),
                                            _mm256_set1_epi32(first));
        const __m256i near = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + first));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_permutevar8x32_epi32(near, at));
    }
    // The remaining count mod 8 pixels, or all of a count under 8, go the plain way.
    gatherRowPlain(from, fromWidth, columns + x, count - x, to + x);
}
#endif

} // namespace

void gatherRowPlain(const uint32_t* from, int, const int32_t* columns, int count, uint32_t* to)
{
    for (int x = 0; x < count; ++x)
        to[x] = from[columns[x]];
}

RowGather fastestRowGather()
{
#if defined(__x86_64__)
    // This is needed before the feature check when the check runs during static initialisation, as
    // it does for a FrameScaler built then, since the gather is chosen in a member initialiser.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return gatherRowAvx2;
#endif
    return gatherRowPlain;
}

void FrameScaler::setSize(int imageWidth, int imageHeight, const WindowRect& target)
{
    // The tables are rebuilt only when something changed.
    if (imageWidth == mImageWidth && imageHeight == mImageHeight && target == mTarget)
        return;
    mImageWidth = imageWidth;
    mImageHeight = imageHeight;
    mTarget = target;
    mColumns = centreTable(target.width, imageWidth);
    mRows = centreTable(target.height, imageHeight);
}

WindowRect FrameScaler::covered(const WindowRect& area) const
{
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, mImageWidth);
    const int bottom = std::min(area.y + area.height, mImageHeight);
    // The result has zero size at the target's corner, and scale returns early on it.
    if (left >= right || top >= bottom)
        return {mTarget.x, mTarget.y, 0, 0};
    const int x0 = firstAtLeast(mColumns, left);
    const int x1 = firstAtLeast(mColumns, right);
    const int y0 = firstAtLeast(mRows, top);
    const int y1 = firstAtLeast(mRows, bottom);
    // The first target index that reaches each bound gives a half-open range of target pixels
    // whose centres fall in the clipped area.
    return {mTarget.x + x0, mTarget.y + y0, x1 - x0, y1 - y0};
}

void FrameScaler::scale(const uint32_t* image, int imagePitchBytes, const WindowRect& area, uint32_t* window,
                        int windowPitchBytes) const
{
    const WindowRect out = covered(area);
    if (out.width <= 0 || out.height <= 0)
        return;
    const int x0 = out.x - mTarget.x;
    const int y0 = out.y - mTarget.y;
    const int32_t* columns = mColumns.data() + x0;
    // With equal widths each target column is its own image column, so a row is one contiguous
    // copy starting at the first covered column.
    const bool oneToOne = mTarget.width == mImageWidth;
    const size_t rowBytes = size_t(out.width) * sizeof(uint32_t);
    for (int y = y0; y < y0 + out.height; ++y)
    {
        // Rows are counted from the target's corner, so that corner is added to reach window
        // coordinates.
        uint32_t* to = windowRow(window, windowPitchBytes, mTarget.y + y) + out.x;
        // Enlarged pictures show most image rows twice or more: the row just
        // made is copied rather than gathered again.
        if (y > y0 && mRows[size_t(y)] == mRows[size_t(y - 1)])
        {
            std::memcpy(to, windowRow(window, windowPitchBytes, mTarget.y + y - 1) + out.x, rowBytes);
            continue;
        }
        const uint32_t* from = imageRow(image, imagePitchBytes, mRows[size_t(y)]);
        if (oneToOne)
        {
            std::memcpy(to, from + columns[0], rowBytes);
            continue;
        }
        // Any other width goes through the gather picked for this machine, reading the table from
        // the first covered column.
        mGatherRow(from, mImageWidth, columns, out.width, to);
    }
}

void scaleNearestReference(const uint32_t* image, int imageWidth, int imageHeight, int imagePitchBytes,
                           const WindowRect& target, uint32_t* window, int windowPitchBytes)
{
    // This recomputes the centre rule for every pixel, with no tables and no copying shortcuts.
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
            windowRow(window, windowPitchBytes, target.y + y)[target.x + x] = imageRow(
                image, imagePitchBytes,
                centreSource(y, target.height, imageHeight))[centreSource(x, target.width, imageWidth)];
}

} // namespace platform
