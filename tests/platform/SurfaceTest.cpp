/*
 * Exercises platform::Surface through helpers that lock a surface, read or write one pixel's bytes
 * at y times pitch plus x times bytes-per-pixel, and unlock again. The tests cover what Create
 * refuses, the mask helpers, nested locks blocking Blt, and rectangle and format checks. They also
 * compare plain, keyed and stretched copies with a nearest-pixel formula, check overlapping copies
 * within one surface, and check the lost state that Restore clears along with the pixels.
 */
#include "platform/Surface.h"

#include <cstring>
#include <gtest/gtest.h>

using platform::PixelFormat;
using platform::Surface;
using platform::SurfaceMemory;
using platform::SurfaceRect;
using platform::SurfaceResult;

namespace
{

std::shared_ptr<Surface> Make(int32_t width, int32_t height, PixelFormat format = PixelFormat::Rgb32())
{
    return Surface::Create({width, height, format, SurfaceMemory::System});
}

uint32_t Get(Surface& surface, int32_t x, int32_t y)
{
    platform::LockedSurface locked;
    EXPECT_EQ(surface.Lock(locked), SurfaceResult::Ok);
    uint32_t value = 0;
    // Only BytesPerPixel bytes are copied into the zeroed value, so a 16-bit pixel leaves the
    // upper bytes of the result at 0.
    const uint8_t* at = locked.bits + y * locked.pitch + x * surface.Format().BytesPerPixel();
    std::memcpy(&value, at, size_t(surface.Format().BytesPerPixel()));
    surface.Unlock();
    return value;
}

void Put(Surface& surface, int32_t x, int32_t y, uint32_t value)
{
    platform::LockedSurface locked;
    ASSERT_EQ(surface.Lock(locked), SurfaceResult::Ok);
    std::memcpy(locked.bits + y * locked.pitch + x * surface.Format().BytesPerPixel(), &value,
                size_t(surface.Format().BytesPerPixel()));
    surface.Unlock();
}

// Numbers every pixel by its position, so a copy shows where each pixel came from.
void Number(Surface& surface)
{
    // Pixel (3,2) holds 2*100+3+1 = 204 and no pixel holds 0, so a 0 read back means untouched; on
    // these surfaces of at most 10x10 every value stays below 1000 and fits a 16-bit pixel.
    for (int32_t y = 0; y < surface.Height(); ++y)
        for (int32_t x = 0; x < surface.Width(); ++x)
            Put(surface, x, y, uint32_t(y * 100 + x + 1));
}

TEST(SurfaceTest, CreationRefusesBadFormatsAndSizes)
{
    EXPECT_EQ(Make(0, 4), nullptr);
    EXPECT_EQ(Make(4, -1), nullptr);
    EXPECT_EQ(Make(100000, 4), nullptr);
    EXPECT_EQ(Make(4, 4, {24, 0xFF0000, 0xFF00, 0xFF}), nullptr);
    // Zero or negative sides, an over-large width, and 24-bit and 8-bit formats are each refused.
    EXPECT_EQ(Make(4, 4, {8, 0xE0, 0x1C, 0x3}), nullptr);

    const auto narrow = Make(13, 3, PixelFormat::Rgb565());
    ASSERT_NE(narrow, nullptr);
    // A 13-pixel row of 16-bit pixels needs 26 bytes; the pitch must be at least that and a
    // multiple of four, so 28 or more.
    EXPECT_GE(narrow->Pitch(), 26);
    EXPECT_EQ(narrow->Pitch() % 4, 0);
    EXPECT_EQ(narrow->Format(), PixelFormat::Rgb565());
}

TEST(SurfaceTest, MaskShiftsAndWidths)
{
    // MaskShift gives the position of the lowest set bit and MaskBits the count of set bits:
    // 0xF800 is bits 11 to 15, five bits.
    EXPECT_EQ(platform::MaskShift(0xF800), 11);
    EXPECT_EQ(platform::MaskBits(0xF800), 5);
    EXPECT_EQ(platform::MaskShift(0x07E0), 5);
    EXPECT_EQ(platform::MaskBits(0x07E0), 6);
    EXPECT_EQ(platform::MaskShift(0xFF0000), 16);
    EXPECT_EQ(platform::MaskBits(0xFF0000), 8);
    EXPECT_EQ(platform::MaskBits(0), 0);
}

TEST(SurfaceTest, LocksNestAndBlockCopies)
{
    auto a = Make(4, 4);
    auto b = Make(4, 4);
    platform::LockedSurface first;
    platform::LockedSurface second;
    ASSERT_EQ(a->Lock(first), SurfaceResult::Ok);
    ASSERT_EQ(a->Lock(second), SurfaceResult::Ok);
    // A second lock hands out the same memory and raises the count instead of failing.
    EXPECT_EQ(first.bits, second.bits);
    EXPECT_EQ(a->LockCount(), 2);
    // A locked surface is Busy as source or destination, and one Unlock of two still leaves it
    // busy.
    EXPECT_EQ(b->Blt({0, 0, 4, 4}, *a, {0, 0, 4, 4}, false), SurfaceResult::Busy);
    EXPECT_EQ(a->Blt({0, 0, 4, 4}, *b, {0, 0, 4, 4}, false), SurfaceResult::Busy);
    a->Unlock();
    EXPECT_EQ(b->Blt({0, 0, 4, 4}, *a, {0, 0, 4, 4}, false), SurfaceResult::Busy);
    a->Unlock();
    // An Unlock past zero leaves the count at zero.
    a->Unlock();
    EXPECT_EQ(a->LockCount(), 0);
    EXPECT_EQ(b->Blt({0, 0, 4, 4}, *a, {0, 0, 4, 4}, false), SurfaceResult::Ok);
}

TEST(SurfaceTest, CopiesRefuseRectanglesOutsideAndMixedFormats)
{
    auto a = Make(4, 4);
    auto b = Make(4, 4);
    auto narrow = Make(4, 4, PixelFormat::Rgb565());
    // Rectangles are left, top, right, bottom on a 4x4 surface: the first three reach outside,
    // {2,2,2,3} has zero width and {3,0,1,1} has right before left.
    const SurfaceRect bad[] = {{-1, 0, 2, 2}, {0, 0, 5, 2}, {0, 0, 2, 5}, {2, 2, 2, 3}, {3, 0, 1, 1}};
    for (const SurfaceRect& rect : bad)
    {
        EXPECT_EQ(a->Blt(rect, *b, {0, 0, 2, 2}, false), SurfaceResult::InvalidRect);
        EXPECT_EQ(a->Blt({0, 0, 2, 2}, *b, rect, false), SurfaceResult::InvalidRect);
    }
    EXPECT_EQ(a->Blt({0, 0, 2, 2}, *narrow, {0, 0, 2, 2}, false), SurfaceResult::InvalidPixelFormat);
}

TEST(SurfaceTest, CopyKeyedCopyAndStretch)
{
    auto source = Make(4, 4, PixelFormat::Rgb565());
    Number(*source);
    auto dest = Make(8, 8, PixelFormat::Rgb565());
    // Source (2,1) to (3,2) lands at (1,2) to (2,3), so dest (1,2) gets 1*100+2+1 = 103 and (2,3)
    // gets 204, while (0,2) stays 0.
    ASSERT_EQ(dest->Blt({1, 2, 3, 4}, *source, {2, 1, 4, 3}, false), SurfaceResult::Ok);
    EXPECT_EQ(Get(*dest, 1, 2), 103u);
    EXPECT_EQ(Get(*dest, 2, 3), 204u);
    EXPECT_EQ(Get(*dest, 0, 2), 0u);

    // The key leaves its pixels out; an unkeyed copy of the same source does not.
    source->SetColorKey(103);
    auto keyed = Make(4, 4, PixelFormat::Rgb565());
    Put(*keyed, 2, 1, 0xBEEF);
    // The keyed copy skips source pixels equal to the source's key 103, so (2,1) keeps 0xBEEF; the
    // destination gains no key of its own.
    ASSERT_EQ(keyed->Blt({0, 0, 4, 4}, *source, {0, 0, 4, 4}, true), SurfaceResult::Ok);
    EXPECT_EQ(keyed->ColorKey(), std::nullopt);
    EXPECT_EQ(Get(*keyed, 2, 1), 0xBEEFu);
    EXPECT_EQ(Get(*keyed, 3, 1), 104u);
    ASSERT_EQ(keyed->Blt({0, 0, 4, 4}, *source, {0, 0, 4, 4}, false), SurfaceResult::Ok);
    EXPECT_EQ(Get(*keyed, 2, 1), 103u);

    // Doubling repeats each source pixel; halving takes every second one.
    auto big = Make(8, 8, PixelFormat::Rgb565());
    // Doubling reads source (x*4/8, y*4/8): dest (7,6) comes from source (3,3), which holds 304.
    ASSERT_EQ(big->Blt({0, 0, 8, 8}, *source, {0, 0, 4, 4}, false), SurfaceResult::Ok);
    EXPECT_EQ(Get(*big, 0, 0), 1u);
    EXPECT_EQ(Get(*big, 1, 1), 1u);
    EXPECT_EQ(Get(*big, 7, 6), 304u);
    auto small = Make(2, 2, PixelFormat::Rgb565());
    // Halving: dest (1,1) reads source (2,2), which holds 203.
    ASSERT_EQ(small->Blt({0, 0, 2, 2}, *source, {0, 0, 4, 4}, false), SurfaceResult::Ok);
    EXPECT_EQ(Get(*small, 1, 1), 203u);
}

TEST(SurfaceTest, StretchedAndKeyedCopiesShowTheNearestSourcePixelInBothFormats)
{
    struct Case
    {
        SurfaceRect to;
        SurfaceRect from;
    };
    // Cases mix stretching and shrinking per axis; the fourth turns a source row 5 wide and 1 high
    // into a column 1 wide and 8 high.
    const Case cases[] = {{{3, 1, 10, 6}, {1, 2, 4, 5}},
                          {{0, 0, 3, 2}, {2, 1, 9, 7}},
                          {{5, 4, 12, 11}, {0, 0, 7, 7}},
                          {{1, 1, 2, 9}, {3, 0, 8, 1}},
                          {{0, 3, 12, 4}, {4, 4, 5, 9}}};
    for (const PixelFormat format : {PixelFormat::Rgb565(), PixelFormat::Rgb32()})
        for (const Case& c : cases)
            for (const bool keyed : {false, true})
            {
                auto source = Make(10, 10, format);
                Number(*source);
                // Key 305 is source pixel (4,3), which lies in the second and third source
                // rectangles.
                source->SetColorKey(305);
                auto dest = Make(12, 12, format);
                ASSERT_EQ(dest->Blt(c.to, *source, c.from, keyed), SurfaceResult::Ok);
                for (int32_t y = 0; y < 12; ++y)
                    for (int32_t x = 0; x < 12; ++x)
                    {
                        uint32_t expected = 0;
                        if (x >= c.to.left && x < c.to.right && y >= c.to.top && y < c.to.bottom)
                        {
                            // Integer division picks the source pixel; in case two at x=2 it gives
                            // 2 + 2*7/3 = 6.
                            const int32_t sx = c.from.left + (x - c.to.left) * c.from.Width() / c.to.Width();
                            const int32_t sy = c.from.top + (y - c.to.top) * c.from.Height() / c.to.Height();
                            expected = Get(*source, sx, sy);
                            if (keyed && expected == 305u)
                                expected = 0;
                        }
                        ASSERT_EQ(Get(*dest, x, y), expected)
                            << format.bitCount << " bits, pixel " << x << "," << y << ", keyed " << keyed;
                    }
            }
}

TEST(SurfaceTest, OverlappingCopiesWithinOneSurface)
{
    struct Case
    {
        SurfaceRect to;
        SurfaceRect from;
    };
    // The cases shift down-right, up-left and straight down by two, so overlap in each direction
    // is tried.
    const Case cases[] = {
        {{1, 1, 5, 5}, {0, 0, 4, 4}}, {{0, 0, 4, 4}, {1, 1, 5, 5}}, {{0, 2, 4, 6}, {0, 0, 4, 4}}};
    for (const Case& c : cases)
    {
        auto surface = Make(6, 6);
        Number(*surface);
        auto copy = Make(6, 6);
        // The snapshot keeps the values from before the copy, because the source and destination
        // rectangles share pixels that the copy overwrites.
        ASSERT_EQ(copy->Blt({0, 0, 6, 6}, *surface, {0, 0, 6, 6}, false), SurfaceResult::Ok);
        ASSERT_EQ(surface->Blt(c.to, *surface, c.from, false), SurfaceResult::Ok);
        for (int32_t y = 0; y < c.to.Height(); ++y)
            for (int32_t x = 0; x < c.to.Width(); ++x)
                EXPECT_EQ(Get(*surface, c.to.left + x, c.to.top + y),
                          Get(*copy, c.from.left + x, c.from.top + y));
    }
}

TEST(SurfaceTest, LostSurfacesRefuseUntilRestored)
{
    auto a = Make(4, 4);
    auto b = Make(4, 4);
    Put(*a, 1, 1, 0x123456);
    // After MarkLost, Lock and Blt report Lost, and the failed Lock leaves the count at zero.
    a->MarkLost();
    EXPECT_TRUE(a->IsLost());
    platform::LockedSurface locked;
    EXPECT_EQ(a->Lock(locked), SurfaceResult::Lost);
    EXPECT_EQ(a->LockCount(), 0);
    EXPECT_EQ(b->Blt({0, 0, 4, 4}, *a, {0, 0, 4, 4}, false), SurfaceResult::Lost);
    EXPECT_EQ(a->Restore(), SurfaceResult::Ok);
    EXPECT_FALSE(a->IsLost());
    // Restore clears the lost state, but the 0x123456 written earlier is gone and the pixel reads
    // 0.
    EXPECT_EQ(Get(*a, 1, 1), 0u);
}

} // namespace
