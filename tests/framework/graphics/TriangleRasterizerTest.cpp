/*
 * Tests the triangle drawing code at three levels. ForEachTriangleSpan is checked on 16.16
 * fixed-point vertices for coverage with no gap and no overlap between triangles that share edges.
 * ClipPolygonToRect and SpanRoutineIndex are checked against exact values, and every routine in
 * the span table against DrawTriangleSpansReference. RasterizeTriangle and the MemoryImage blits
 * are then checked on whole buffers, with TriangleImages installing a FakeImageHost through
 * ScopedImageHost for each test. The last test folds a seeded sweep over all four pixel formats
 * into one pinned checksum.
 */
#include "framework/graphics/TriangleRasterizer.h"

#include "framework/foundation/Color.h"
#include "framework/foundation/Matrix3.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TriangleSpanReference.h"
#include "framework/graphics/TriangleSpans.h"
#include "tests/support/FakeImageHost.h"
#include "tests/support/RandomImage.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace Quib;
using testsupport::TestRandom;

namespace
{

FixedVertex Fixed(double x, double y)
{
    FixedVertex v;
    v.x = int32_t(x * 65536.0);
    v.y = int32_t(y * 65536.0);
    return v;
}

// Adds one to every pixel a triangle covers.
void Count(std::vector<int>& counts, int width, const FixedVertex& a, const FixedVertex& b,
           const FixedVertex& c)
{
    // The callback receives a row and a half-open column range [first, end), and each pixel in it
    // is counted once. Every span must fall inside the counts grid, which the tests arrange.
    const FixedVertex tri[3] = {a, b, c};
    raster::ForEachTriangleSpan(tri,
                                [&](int32_t row, int32_t first, int32_t end)
                                {
                                    for (int32_t x = first; x < end; ++x)
                                        ++counts[size_t(row) * size_t(width) + size_t(x)];
                                });
}

TEST(TriangleRasterizer, JitteredMeshCoversEveryPixelOfItsRectangleExactlyOnce)
{
    TestRandom random(7);
    constexpr int kW = 64, kH = 48, kCols = 9, kRows = 7;
    // Twenty seeded trials, each a 9 by 7 grid of quads laid over a rectangle whose corners sit at
    // fractional positions.
    for (int trial = 0; trial < 20; ++trial)
    {
        // Rectangle corners and interior points at fractional positions.
        const double left = 3.0 + random.Range(0, 65535) / 65536.0;
        const double top = 2.0 + random.Range(0, 65535) / 65536.0;
        const double right = kW - 4.0 + random.Range(0, 65535) / 65536.0;
        const double bottom = kH - 3.0 + random.Range(0, 65535) / 65536.0;
        std::vector<FixedVertex> grid;
        for (int j = 0; j <= kRows; ++j)
            for (int i = 0; i <= kCols; ++i)
            {
                // Interior grid points move up to 2 pixels each way, while points on the outline
                // keep their even spacing. The union of all triangles is therefore exactly the
                // rectangle.
                double x = left + (right - left) * i / kCols;
                double y = top + (bottom - top) * j / kRows;
                if (i > 0 && i < kCols)
                    x += (random.Range(-1000, 1000) / 1000.0) * 2.0;
                if (j > 0 && j < kRows)
                    y += (random.Range(-1000, 1000) / 1000.0) * 2.0;
                grid.push_back(Fixed(x, y));
            }
        // The outline must be exactly the rectangle, so its vertices keep their exact values.
        std::vector<int> counts(kW * kH, 0);
        auto at = [&](int i, int j) { return grid[size_t(j * (kCols + 1) + i)]; };
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kCols; ++i)
            {
                // Each quad is split along one of its two diagonals at random, with different
                // vertex orders, so shared edges are walked in both directions.
                if (random.Range(0, 1) == 0)
                {
                    Count(counts, kW, at(i, j), at(i + 1, j), at(i + 1, j + 1));
                    Count(counts, kW, at(i, j), at(i + 1, j + 1), at(i, j + 1));
                }
                else
                {
                    Count(counts, kW, at(i + 1, j), at(i, j + 1), at(i, j));
                    Count(counts, kW, at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                }
            }
        const FixedVertex tl = at(0, 0), br = at(kCols, kRows);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                // A pixel belongs to the rectangle when its integer sample point lies in [tl, br).
                // With the left edge at 3.4, pixel 3 samples at 3.0 < 3.4 and is out, while pixel
                // 4 is in. Expecting exactly 1 inside and 0 outside rules out both gaps and double
                // coverage.
                const bool inside = int64_t(x) * 65536 >= tl.x && int64_t(x) * 65536 < br.x &&
                                    int64_t(y) * 65536 >= tl.y && int64_t(y) * 65536 < br.y;
                ASSERT_EQ(counts[size_t(y * kW + x)], inside ? 1 : 0)
                    << "trial " << trial << " at " << x << "," << y;
            }
    }
}

TEST(TriangleRasterizer, FanAroundAPointLeavesNoGapAtItsCentre)
{
    constexpr int kW = 40;
    std::vector<int> counts(kW * kW, 0);
    // Eight triangles share the centre vertex, which lies exactly on the sample point of pixel
    // (20, 20), so exactly one of them must take that point.
    const FixedVertex centre = Fixed(20.0, 20.0);
    const FixedVertex ring[8] = {Fixed(5, 5),   Fixed(20, 3.5), Fixed(35, 5), Fixed(36.25, 20),
                                 Fixed(35, 35), Fixed(20, 37),  Fixed(5, 35), Fixed(3.75, 20)};
    for (int i = 0; i < 8; ++i)
        Count(counts, kW, centre, ring[i], ring[(i + 1) % 8]);
    // No pixel may be covered twice, and the centre pixel and its left and upper neighbours must
    // each be covered once.
    for (int v : counts)
        ASSERT_LE(v, 1);
    EXPECT_EQ(counts[20 * kW + 20], 1);
    EXPECT_EQ(counts[20 * kW + 19], 1);
    EXPECT_EQ(counts[19 * kW + 20], 1);
}

TEST(TriangleRasterizer, ClippingKeepsWhatIsInsideAndCutsCornersIntoPolygons)
{
    // The triangle a(1,1), b(8,1), c(1,8), with u running from 0 at a to 1 at b, and black, white
    // and blue at the corners.
    const TriVertex a{1, 1, 0, 0, 0xFF000000u}, b{8, 1, 1, 0, 0xFFFFFFFFu}, c{1, 8, 0, 1, 0xFF0000FFu};
    const TriVertex* tri[3] = {&a, &b, &c};
    // Each of the four clip edges can add at most one vertex to a triangle, so seven pointers are
    // enough.
    const TriVertex* out[7];
    // A triangle lying fully inside gives back its own three vertex pointers.
    EXPECT_EQ(ClipPolygonToRect(tri, out, 0, 9, 0, 9), 3);
    EXPECT_EQ(out[0], &a);

    EXPECT_EQ(ClipPolygonToRect(tri, out, 10, 20, 0, 9), 0);
    EXPECT_EQ(ClipPolygonToRect(tri, out, 0, 9, 8.5f, 20), 0); // a sliver of one vertex is no polygon

    // Corner b beyond the right edge x = 4.5: a quadrilateral, crossings halfway along a-b.
    ASSERT_EQ(ClipPolygonToRect(tri, out, 0, 4.5f, 0, 9), 4);
    // Clipping at x = 4.5, edge a-b crosses at t = (4.5 - 1) / (8 - 1) = 0.5, giving u = 0.5 and a
    // colour halfway from black to white, 0x7F per channel. Edge b-c also crosses at t = 0.5, at
    // (4.5, 4.5). The result is a, the two crossings, then c.
    EXPECT_EQ(out[0], &a);
    EXPECT_FLOAT_EQ(out[1]->x, 4.5f);
    EXPECT_FLOAT_EQ(out[1]->y, 1.0f);
    EXPECT_FLOAT_EQ(out[1]->u, 0.5f);
    EXPECT_EQ(out[1]->color, 0xFF7F7F7Fu);
    EXPECT_FLOAT_EQ(out[2]->x, 4.5f);
    EXPECT_FLOAT_EQ(out[2]->y, 4.5f);
    EXPECT_EQ(out[3], &c);
}

// A destination of one format with the triangle drawn by the table and by the reference.
template <class Word> struct SpanCanvas
{
    // A 23 by 19 canvas of seeded values, some given an opaque alpha byte, each cut to Word.
    // Copying the canvas gives the table routine and the reference the same background.
    static constexpr int kW = 23, kH = 19;
    std::vector<Word> pixels;
    explicit SpanCanvas(TestRandom& random) : pixels(kW * kH)
    {
        for (Word& p : pixels)
        {
            uint32_t value = random.Next();
            if (random.Range(0, 2) == 0)
                value |= 0xFF000000u;
            p = Word(value);
        }
    }
};

// Draws one random triangle with the table routine at index and with the reference on identical
// canvases, and requires the pixels to be identical.
template <class Word>
void CompareRoutine(int32_t index, TestRandom& random, const std::vector<uint32_t>& texels, int tw, int th)
{
    TextureDescription tex;
    tex.bits = texels.data();
    tex.width = tw;
    tex.height = th;
    // Texture limits in 16.16: the largest texel coordinate is (tw - 1) * 65536, and size is the
    // number of texels.
    tex.maxU = (tw - 1) * 65536;
    tex.maxV = (th - 1) * 65536;
    tex.size = tw * th;
    const ColorRecord color{random.Range(0, 255), random.Range(0, 255), random.Range(0, 255),
                            random.Range(0, 255)};
    FixedVertex v[3];
    for (FixedVertex& p : v)
    {
        // Positions fall anywhere on the canvas and colour channels are in 16.16. The u and v
        // values reach a quarter of the texture beyond each side, so out-of-range texture
        // coordinates are exercised.
        p.x = random.Range(0, SpanCanvas<Word>::kW * 65536);
        p.y = random.Range(0, SpanCanvas<Word>::kH * 65536);
        p.a = random.Range(0, 255) << 16;
        p.r = random.Range(0, 255) << 16;
        p.g = random.Range(0, 255) << 16;
        p.b = random.Range(0, 255) << 16;
        p.u = random.Range(-tw * 65536 / 4, tw * 65536 * 5 / 4);
        p.v = random.Range(-th * 65536 / 4, th * 65536 * 5 / 4);
    }
    SpanCanvas<Word> fast(random);
    SpanCanvas<Word> slow = fast;
    // The pitch is in bytes: 23 pixels times 2 or 4 bytes.
    TriangleSpanRoutineAt(size_t(index))(v, fast.pixels.data(), SpanCanvas<Word>::kW * int32_t(sizeof(Word)),
                                         &tex, &color);
    DrawTriangleSpansReference(index, v, slow.pixels.data(), SpanCanvas<Word>::kW * int32_t(sizeof(Word)),
                               &tex, &color);
    ASSERT_EQ(fast.pixels, slow.pixels) << "routine " << index;
}

TEST(TriangleRasterizer, EveryTableRoutineMatchesTheReference)
{
    TestRandom random(2024);
    // All 128 table entries must exist and match the reference, each over twelve random textures
    // of 1 to 9 texels per side.
    for (int32_t index = 0; index < 128; ++index)
    {
        ASSERT_NE(TriangleSpanRoutineAt(size_t(index)), nullptr);
        for (int trial = 0; trial < 12; ++trial)
        {
            const int tw = random.Range(1, 9), th = random.Range(1, 9);
            const std::vector<uint32_t> texels =
                testsupport::RandomPixels(random.Next(), tw, th, testsupport::AlphaMix::Extremes);
            // Index bit 0x40 is set for both 16-bit formats, 565 and 555, as the next test shows,
            // so those indices draw into uint16_t canvases.
            if ((index & 0x40) != 0)
                CompareRoutine<uint16_t>(index, random, texels, tw, th);
            else
                CompareRoutine<uint32_t>(index, random, texels, tw, th);
        }
    }
}

TEST(TriangleRasterizer, DispatchIndexCombinesFormatAndFlags)
{
    // The first four flags add 16, 4, 2 and 8, and the last flag adds 1. The format adds 0 for
    // 8888, 0x20 for 888, 0x40 for 565 and 0x60 for 555, and any other format adds nothing. All
    // five flags with 8888 therefore give 31.
    EXPECT_EQ(SpanRoutineIndex(false, false, false, false, PIXEL_FORMAT_8888, false), 0);
    EXPECT_EQ(SpanRoutineIndex(true, true, true, true, PIXEL_FORMAT_8888, true), 31);
    EXPECT_EQ(SpanRoutineIndex(true, false, false, false, PIXEL_FORMAT_888, false), 0x20 | 16);
    EXPECT_EQ(SpanRoutineIndex(false, false, true, false, PIXEL_FORMAT_565, false), 0x40 | 2);
    EXPECT_EQ(SpanRoutineIndex(false, true, false, false, PIXEL_FORMAT_555, true), 0x60 | 4 | 1);
    EXPECT_EQ(SpanRoutineIndex(false, false, false, true, 0x1234, false), 8);
}

TEST(TriangleRasterizer, SixteenBitFormatsPackTheirChannels)
{
    // A right triangle covering the top-left corner of a 4 by 4 buffer of 16-bit pixels with an
    // 8-byte pitch; pixel 15, at (3, 3), lies outside it.
    const TriVertex tri[3] = {{0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {0, 4, 0, 0, 0}};
    uint16_t pixels[16] = {};
    RasterizeTriangle(Rect(0, 0, 4, 4), Color(255, 128, 8), tri, 3, nullptr, pixels, 8, PIXEL_FORMAT_565,
                      false, false);
    // 565 keeps the top 5, 6 and 5 bits of each channel: 255 >> 3 = 31, 128 >> 2 = 32 and 8 >> 3 =
    // 1.
    EXPECT_EQ(pixels[0], uint16_t((31 << 11) | (32 << 5) | 1));
    RasterizeTriangle(Rect(0, 0, 4, 4), Color(255, 128, 8), tri, 3, nullptr, pixels, 8, PIXEL_FORMAT_555,
                      false, false);
    // 555 keeps the top 5 bits of every channel, so green becomes 128 >> 3 = 16.
    EXPECT_EQ(pixels[0], uint16_t((31 << 10) | (16 << 5) | 1));
    EXPECT_EQ(pixels[15], 0); // outside the triangle
}

class TriangleImages : public ::testing::Test
{
protected:
    testsupport::FakeImageHost mHost;
    // mScope is declared after mHost, so the host already exists when the scope takes it and is
    // destroyed after the scope.
    testsupport::ScopedImageHost mScope{&mHost};
};

TEST_F(TriangleImages, FewerThanThreeVerticesOrNothingInsideTheClipDrawsNothing)
{
    std::vector<uint32_t> pixels(16 * 16, 0x12345678u);
    const std::vector<uint32_t> before = pixels;
    const TriVertex tri[3] = {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {0, 10, 0, 0, 0}};
    // Two vertices are too few for a triangle. The second call's clip starts at (11, 11), where x
    // + y is already past the triangle's edge at 10.
    RasterizeTriangle(Rect(0, 0, 16, 16), Color::White, tri, 2, nullptr, pixels.data(), 64, PIXEL_FORMAT_8888,
                      false, false);
    RasterizeTriangle(Rect(11, 11, 5, 5), Color::White, tri, 3, nullptr, pixels.data(), 64, PIXEL_FORMAT_8888,
                      false, false);
    EXPECT_EQ(pixels, before);
}

TEST_F(TriangleImages, ClippedQuadFillsTheClipRectangleToItsLastPixelAndNoFurther)
{
    std::vector<uint32_t> pixels(20 * 20, 0);
    // Four vertices far outside the buffer form a strip of two triangles covering all of it, so
    // only the clip bounds what is drawn. The colour (1, 2, 3) is written as 0xFF010203, and the
    // pitch is 80 bytes for 20 pixels.
    const TriVertex strip[4] = {{-5, -5, 0, 0, 0}, {30, -5, 0, 0, 0}, {-5, 30, 0, 0, 0}, {30, 30, 0, 0, 0}};
    const Rect clip(3, 4, 10, 7);
    RasterizeTriangle(clip, Color(1, 2, 3), strip, 4, nullptr, pixels.data(), 80, PIXEL_FORMAT_8888, false,
                      false);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const bool inside = x >= 3 && x < 13 && y >= 4 && y < 11;
            ASSERT_EQ(pixels[size_t(y * 20 + x)], inside ? 0xFF010203u : 0u) << x << "," << y;
        }
}

TEST_F(TriangleImages, StripOfFourBlendsEachPixelOnce)
{
    MemoryImage texture;
    // A 2 by 2 white texture at alpha 0x80. The strip's two triangles share a diagonal, so a pixel
    // blended by both would show up as too bright.
    const std::vector<uint32_t> half(4, 0x80FFFFFFu);
    texture.SetBits(half.data(), 2, 2, true);
    std::vector<uint32_t> pixels(12 * 12, 0xFF000000u);
    const TriVertex strip[4] = {
        {1, 1, 0, 0, 0}, {9.5f, 1, 1, 0, 0}, {1, 10.25f, 0, 1, 0}, {9.5f, 10.25f, 1, 1, 0}};
    RasterizeTriangle(Rect(0, 0, 12, 12), Color::White, strip, 4, &texture, pixels.data(), 48,
                      PIXEL_FORMAT_8888, false, false);
    const uint32_t once = 0xFF7F7F7Fu; // (0 x 128 + 255 x 128) >> 8; twice would give 191
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            const bool inside = x >= 1 && x <= 9 && y >= 1 && y <= 10;
            ASSERT_EQ(pixels[size_t(y * 12 + x)], inside ? once : 0xFF000000u) << x << "," << y;
        }
}

TEST_F(TriangleImages, IdentityMatrixCopiesTheSourceTexelForTexel)
{
    MemoryImage source;
    testsupport::FillRandom(source, 99, 13, 9, testsupport::AlphaMix::Opaque);
    const std::vector<uint32_t> expected(source.GetBits(), source.GetBits() + 13 * 9);
    for (bool linear : {false, true})
    {
        MemoryImage dest;
        dest.Create(20, 15);
        dest.Clear();
        // mBitsChangedCount must change, so the blit has to record that it changed pixels.
        const int before = dest.mBitsChangedCount;
        // The image's centre lands on (x, y) - 0.5: whole pixels for x = 3 + 6.5.
        dest.BlitTransformed(&source, 9.5f, 6.5f, Matrix3(), Rect(0, 0, 20, 15), Color::White,
                             DRAW_MODE_NORMAL, Rect(0, 0, 13, 9), linear);
        EXPECT_NE(dest.mBitsChangedCount, before);
        const uint32_t* out = dest.GetBits();
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x)
            {
                // The 13 by 9 source must appear unchanged at (3, 2) under both nearest and linear
                // sampling, and every other pixel stays cleared.
                const bool inside = x >= 3 && x < 16 && y >= 2 && y < 11;
                const uint32_t want = inside ? expected[size_t((y - 2) * 13 + (x - 3))] : 0u;
                ASSERT_EQ(out[y * 20 + x], want) << (linear ? "linear " : "nearest ") << x << "," << y;
            }
    }
}

TEST_F(TriangleImages, TexturedTrianglesUseVertexColoursOnlyWhenGiven)
{
    MemoryImage source;
    const std::vector<uint32_t> white(4, 0xFFFFFFFFu);
    source.SetBits(white.data(), 2, 2, true);
    MemoryImage dest;
    dest.Create(8, 8);
    dest.Clear();
    // The plain vertices have colour 0; the tinted ones carry opaque green at every corner.
    const TriVertex plain[3] = {{0, 0, 0, 0, 0}, {8, 0, 1, 0, 0}, {0, 8, 0, 1, 0}};
    const TriVertex tinted[3] = {
        {0, 0, 0, 0, 0xFF00FF00u}, {8, 0, 1, 0, 0xFF00FF00u}, {0, 8, 0, 1, 0xFF00FF00u}};
    dest.BlitTexturedTriangles(&source, plain, 1, Rect(0, 0, 8, 8), Color::White, 0, 0, 0, false);
    // Without vertex colours the white texture draws white; with green vertex colours the same
    // texel becomes pure green.
    EXPECT_EQ(dest.GetBits()[0], 0xFFFFFFFFu);
    dest.BlitTexturedTriangles(&source, tinted, 1, Rect(0, 0, 8, 8), Color::White, 0, 0, 0, false);
    EXPECT_EQ(dest.GetBits()[0], 0xFF00FF00u);
    // The offset moves the triangles.
    dest.Clear();
    // The offsets (4, 4) move the triangle, so pixel (0, 0) stays clear and (4, 4) turns white.
    dest.BlitTexturedTriangles(&source, plain, 1, Rect(0, 0, 8, 8), Color::White, 0, 4, 4, false);
    EXPECT_EQ(dest.GetBits()[0], 0u);
    EXPECT_EQ(dest.GetBits()[4 * 8 + 4], 0xFFFFFFFFu);
}

TEST_F(TriangleImages, NonFiniteAndFarAwayVerticesStayInsideTheClip)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    MemoryImage texture;
    testsupport::FillRandom(texture, 8, 4, 4);
    // NaN and infinite positions, coordinates of 1e30, and non-finite u and v values, drawn with
    // linear sampling into a clip covering 4 to 11 on each axis.
    const TriVertex cases[][3] = {{{nan, 0, 0, 0, 0}, {10, 0, 1, 0, 0}, {0, 10, 0, 1, 0}},
                                  {{-inf, -inf, 0, 0, 0}, {inf, 0, 1, 0, 0}, {0, inf, 0, 1, 0}},
                                  {{-1e30f, 2, 0, 0, 0}, {1e30f, 3, 1, 0, 0}, {5, 1e30f, 0, 1, 0}},
                                  {{1, 1, nan, inf, 0}, {9, 2, -1e30f, 1e30f, 0}, {3, 9, inf, -inf, 0}}};
    for (const auto& tri : cases)
    {
        std::vector<uint32_t> pixels(16 * 16, 0x11111111u);
        RasterizeTriangle(Rect(4, 4, 8, 8), Color::White, tri, 3, &texture, pixels.data(), 64,
                          PIXEL_FORMAT_8888, true, false);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                // Only pixels outside the clip are checked: whatever is drawn inside, nothing may
                // escape it.
                if (x < 4 || x >= 12 || y < 4 || y >= 12)
                {
                    ASSERT_EQ(pixels[size_t(y * 16 + x)], 0x11111111u) << x << "," << y;
                }
            }
    }
}

// A strip draws (V0, V1, V2), (V1, V3, V2), (V2, V3, V4), (V3, V5, V4): the same
// pixels as those triangles drawn one by one in that corner order.
TEST_F(TriangleImages, StripTrianglesTakeTheirCornersInStripOrder)
{
    TestRandom random(4242);
    for (int trial = 0; trial < 100; ++trial)
    {
        MemoryImage texture;
        testsupport::FillRandom(texture, random.Next(), random.Range(1, 9), random.Range(1, 9),
                                testsupport::AlphaMix::Extremes);
        constexpr int kW = 23, kH = 19;
        const std::vector<uint32_t> background = testsupport::RandomPixels(random.Next(), kW, kH);
        TriVertex strip[6];
        for (TriVertex& v : strip)
            v = TriVertex{float(random.Range(-50, kW * 10 + 50)) / 10.0f,
                          float(random.Range(-50, kH * 10 + 50)) / 10.0f,
                          float(random.Range(0, 100)) / 100.0f, float(random.Range(0, 100)) / 100.0f,
                          random.Next()};
        // A clip offset from 0 to 5 on each axis and sized 5 to 18 wide by 5 to 14 high.
        const Rect clip(random.Range(0, 5), random.Range(0, 5), random.Range(5, kW - 5),
                        random.Range(5, kH - 5));
        const bool linear = random.Range(0, 1) == 1;
        const bool vertexColors = random.Range(0, 1) == 1;

        std::vector<uint32_t> whole = background;
        RasterizeTriangle(clip, Color::White, strip, 6, &texture, whole.data(), kW * 4, PIXEL_FORMAT_8888,
                          linear, vertexColors);
        std::vector<uint32_t> single = background;
        // Even i gives corners (i-2, i-1, i) and odd i swaps the last two, so i = 3 gives (V1, V3,
        // V2).
        for (int i = 2; i < 6; ++i)
        {
            const bool odd = (i & 1) != 0;
            const TriVertex triangle[3] = {strip[i - 2], odd ? strip[i] : strip[i - 1],
                                           odd ? strip[i - 1] : strip[i]};
            RasterizeTriangle(clip, Color::White, triangle, 3, &texture, single.data(), kW * 4,
                              PIXEL_FORMAT_8888, linear, vertexColors);
        }
        ASSERT_EQ(whole, single) << trial;
    }
}

TEST_F(TriangleImages, SeededSweepOfStripsThroughEveryFormatIsPinned)
{
    TestRandom random(31337);
    // The checksum's starting value; each trial's pixels are folded into the running hash in turn.
    uint64_t hash = 0xCBF29CE484222325ull;
    for (int trial = 0; trial < 200; ++trial)
    {
        MemoryImage texture;
        const int tw = random.Range(1, 16), th = random.Range(1, 16);
        testsupport::FillRandom(texture, random.Next(), tw, th,
                                trial % 3 == 0 ? testsupport::AlphaMix::Opaque
                                               : testsupport::AlphaMix::Extremes);
        const int32_t formats[4] = {PIXEL_FORMAT_8888, PIXEL_FORMAT_888, PIXEL_FORMAT_565, PIXEL_FORMAT_555};
        // Formats take turns by trial number: trial 0 uses 8888 and trial 2 uses 565.
        const int32_t format = formats[trial % 4];
        constexpr int kW = 37, kH = 29;
        std::vector<uint32_t> pixels = testsupport::RandomPixels(random.Next(), kW, kH);
        TriVertex strip[6];
        for (TriVertex& v : strip)
            v = TriVertex{float(random.Range(-200, kW * 10 + 200)) / 10.0f,
                          float(random.Range(-200, kH * 10 + 200)) / 10.0f,
                          float(random.Range(-10, 110)) / 100.0f, float(random.Range(-10, 110)) / 100.0f,
                          random.Next()};
        const Rect clip(random.Range(0, 10), random.Range(0, 10), random.Range(0, kW - 10),
                        random.Range(0, kH - 10));
        const Color color = random.Range(0, 1) == 0 ? Color::White
                                                    : Color(random.Range(0, 255), random.Range(0, 255),
                                                            random.Range(0, 255), random.Range(0, 255));
        const bool textured = random.Range(0, 3) != 0;
        // 16-bit formats use two bytes per pixel, so those trials fill only the first half of the
        // uint32_t buffer.
        const int32_t pitch = format == PIXEL_FORMAT_565 || format == PIXEL_FORMAT_555 ? kW * 2 : kW * 4;
        // The vertex count, the texture, linear sampling and vertex colours are each chosen at
        // random per trial.
        RasterizeTriangle(clip, color, strip, random.Range(3, 6), textured ? &texture : nullptr,
                          pixels.data(), pitch, format, random.Range(0, 1) == 1, random.Range(0, 1) == 1);
        hash = testsupport::Checksum(pixels.data(), pixels.size(), hash);
    }
    // The value pins all 200 outputs together, so any change in what any trial draws changes it.
    EXPECT_EQ(hash, 13384838366371405871ull);
}

} // namespace
