/*
 * Checks at each SIMD level that every SurfaceBlitRows row function writes the very same bytes as
 * its Reference version. The fixture sets the level before each test and restores the detected one
 * afterwards. Check runs a reference row and a fast row over lengths 0 to 37 at offsets 0 to 2,
 * with the row one byte off word alignment and the bytes around it compared too. NativeRow
 * supplies premultiplied source rows, and the coloured and fill tests wrap their extra arguments
 * in lambdas to fit the common row signature.
 */
#include "framework/graphics/SurfaceBlitRows.h"

#include "framework/graphics/Simd.h"
#include "tests/support/RandomImage.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Quib;

namespace
{

// Display-format values as the blitters get them: premultiplied, so no channel
// exceeds its alpha, in runs of every class.
std::vector<uint32_t> NativeRow(uint64_t seed, int32_t count)
{
    auto pixels = testsupport::RandomPixels(seed, count, 1, testsupport::AlphaMix::Runs);
    for (uint32_t& p : pixels)
    {
        const uint32_t a = p >> 24;
        // (c × (a + 1)) >> 8 keeps each channel at or below alpha: a = 128, c = 255 gives 32895 >>
        // 8 = 128; a = 0 gives 0; a = 255 leaves c unchanged.
        const auto channel = [a](uint32_t c) { return (c * (a + 1)) >> 8; };
        p = a << 24 | channel((p >> 16) & 0xFF) << 16 | channel((p >> 8) & 0xFF) << 8 | channel(p & 0xFF);
    }
    return pixels;
}

using RowFunction = std::function<void(uint8_t*, const uint32_t*, int32_t)>;

// Every row length around the vector widths, at every offset into the row, gives the
// bytes of the plain formula, the destination's unused top byte included.
void Check(const RowFunction& reference, const RowFunction& row)
{
    for (int32_t count = 0; count <= 37; ++count)
    {
        for (int32_t offset = 0; offset < 3; ++offset)
        {
            // Seeds differ for each count and offset pair, so every case sees its own data.
            const auto native = NativeRow(uint64_t(count * 7 + offset), count + offset);
            const auto below = testsupport::RandomPixels(uint64_t(count + 100), count + offset, 1,
                                                         testsupport::AlphaMix::Uniform);
            // The spare word, with the copy starting at byte 1, puts the row off word alignment
            // with untouched bytes on both sides; comparing whole buffers catches any write
            // outside the count pixels.
            std::vector<uint8_t> expected(below.size() * 4 + 4);
            const auto* bytes = reinterpret_cast<const uint8_t*>(below.data());
            std::copy(bytes, bytes + below.size() * 4, expected.begin() + 1);
            std::vector<uint8_t> actual = expected;
            // The first offset pixels of each buffer are skipped, so the row starts at a shifted
            // position in both destination and source.
            reference(expected.data() + 1 + 4 * offset, native.data() + offset, count);
            row(actual.data() + 1 + 4 * offset, native.data() + offset, count);
            EXPECT_EQ(actual, expected) << "count " << count << " offset " << offset;
        }
    }
}

class SurfaceBlitRowsTest : public ::testing::TestWithParam<SimdLevel>
{
protected:
    void SetUp() override { SetSimdLevel(GetParam()); }
    // Restoring the detected level keeps later tests from running at the forced one.
    void TearDown() override { SetSimdLevel(DetectedSimdLevel()); }
};

TEST_P(SurfaceBlitRowsTest, RowsMatchTheirReferences)
{
    struct Row
    {
        const char* name;
        RowFunction reference;
        RowFunction row;
    };
    const Row rows[] = {
        {"over", SurfaceBlitRows::OverWhite32Reference, SurfaceBlitRows::OverWhite32},
        {"add", SurfaceBlitRows::AddWhite32Reference, SurfaceBlitRows::AddWhite32},
        {"narrow to 16 bits", SurfaceBlitRows::Narrow16Reference, SurfaceBlitRows::Narrow16},
        {"add on 5-6-5", SurfaceBlitRows::AddWhite565Reference, SurfaceBlitRows::AddWhite565},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        Check(r.reference, r.row);
    }
}

TEST_P(SurfaceBlitRowsTest, ColouredRowsMatchTheirReference)
{
    // Per-channel colour factors, from no tint to uneven ones, each tried at alphas from opaque
    // down to 1.
    const uint32_t factors[][3] = {{255, 255, 255}, {200, 200, 200}, {0, 128, 255}, {17, 250, 3}};
    for (const uint32_t colorAlpha : {255u, 254u, 200u, 128u, 1u})
    {
        for (const auto& factor : factors)
        {
            SCOPED_TRACE(colorAlpha);
            // The lambdas bind factor and colorAlpha so the coloured rows fit the three-argument
            // form that Check calls.
            Check([&](uint8_t* d, const uint32_t* n, int32_t c)
                  { SurfaceBlitRows::OverColor32Reference(d, n, c, factor, colorAlpha); },
                  [&](uint8_t* d, const uint32_t* n, int32_t c)
                  { SurfaceBlitRows::OverColor32(d, n, c, factor, colorAlpha); });
            Check([&](uint8_t* d, const uint32_t* n, int32_t c)
                  { SurfaceBlitRows::OverColor565Reference(d, n, c, factor, colorAlpha); },
                  [&](uint8_t* d, const uint32_t* n, int32_t c)
                  { SurfaceBlitRows::OverColor565(d, n, c, factor, colorAlpha); });
        }
    }
}

// Values with every byte set test that the sum carries as a whole word (16 bits on
// 5-6-5), as the per-channel formula adds it; keep runs from an opaque colour's 1 to 256 for alpha 0.
TEST_P(SurfaceBlitRowsTest, FillRowsMatchTheirReference)
{
    for (const uint32_t keep : {1u, 2u, 100u, 128u, 200u, 255u, 256u})
    {
        for (const uint32_t value : {0x00000000u, 0x00102040u, 0x007F7F7Fu, 0x00FFFFFFu, 0xFFFFFFFFu})
        {
            SCOPED_TRACE(std::to_string(keep) + " / " + std::to_string(value));
            // Fill rows take no source, so the native pointer is ignored.
            Check([&](uint8_t* d, const uint32_t*, int32_t c)
                  { SurfaceBlitRows::FillOver32Reference(d, c, value, keep); },
                  [&](uint8_t* d, const uint32_t*, int32_t c)
                  { SurfaceBlitRows::FillOver32(d, c, value, keep); });
            Check([&](uint8_t* d, const uint32_t*, int32_t c)
                  { SurfaceBlitRows::FillOver565Reference(d, c, value, keep); },
                  [&](uint8_t* d, const uint32_t*, int32_t c)
                  { SurfaceBlitRows::FillOver565(d, c, value, keep); });
        }
    }
}

// Runs every test above once per SIMD level: scalar, SSE2 and AVX2.
INSTANTIATE_TEST_SUITE_P(Levels, SurfaceBlitRowsTest,
                         ::testing::Values(SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2));

} // namespace
