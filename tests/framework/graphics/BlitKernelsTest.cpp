/*
 * Checks that the row routines behind image blits and fills give exactly the results of their
 * reference versions, then pins a checksum of random drawing through MemoryImage. Tests built on
 * the SimdLevels fixture force each level from AvailableLevels in turn with SetSimdLevel. The
 * fixture's destructor then restores the detected level for the tests after. Inputs come from
 * seeded TestRandom generators, with component values and alpha mixes weighted toward the
 * extremes; some tests sweep every alpha or every channel pair instead.
 */
#include "framework/graphics/BlitKernels.h"

#include "framework/foundation/Color.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Simd.h"
#include "tests/support/FakeImageHost.h"
#include "tests/support/RandomImage.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Quib;
using testsupport::AlphaMix;
using testsupport::TestRandom;

namespace
{

// Scalar is always included. Sse2 is added when the detected level is at least Sse2 by the enum's
// integer order, and Avx2 only when it is detected exactly.
std::vector<SimdLevel> AvailableLevels()
{
    std::vector<SimdLevel> levels = {SimdLevel::Scalar};
    if (int(DetectedSimdLevel()) >= int(SimdLevel::Sse2))
        levels.push_back(SimdLevel::Sse2);
    if (DetectedSimdLevel() == SimdLevel::Avx2)
        levels.push_back(SimdLevel::Avx2);
    return levels;
}

const char* LevelName(SimdLevel level)
{
    // Any level other than Scalar and Sse2 prints as "avx2".
    return level == SimdLevel::Scalar ? "scalar" : level == SimdLevel::Sse2 ? "sse2" : "avx2";
}

// Puts the machine's own level back after a test forced another.
class SimdLevels : public ::testing::Test
{
protected:
    ~SimdLevels() override { SetSimdLevel(DetectedSimdLevel()); }
};

// Component values biased to the ends, where the short cuts are.
uint32_t BiasedByte(TestRandom& random)
{
    // One pick in 8 gives 0 and one gives 255. The other 6 draw a fresh random byte, so the end
    // values come up far more often than 1 time in 256.
    const uint32_t pick = random.Next() % 8;
    return pick == 0 ? 0 : pick == 1 ? 255 : random.Next() & 0xFF;
}

AlphaMix PickMix(TestRandom& random)
{
    const AlphaMix mixes[] = {AlphaMix::Uniform, AlphaMix::Extremes, AlphaMix::Opaque, AlphaMix::Runs};
    // Each of the four mixes has an equal chance.
    return mixes[random.Next() % 4];
}

} // namespace

TEST_F(SimdLevels, EveryRowRoutineMatchesItsReference)
{
    const BlitOp ops[] = {BlitOp::BlendOpaqueDest, BlitOp::BlendWhite,    BlitOp::BlendGrey,
                          BlitOp::BlendColor,      BlitOp::AddWhiteAlpha, BlitOp::AddWhite,
                          BlitOp::AddColorAlpha,   BlitOp::AddColor};
    for (SimdLevel level : AvailableLevels())
    {
        SetSimdLevel(level);
        TestRandom random(1234);
        for (BlitOp op : ops)
        {
            for (int round = 0; round < 300; ++round)
            {
                const int32_t count = random.Range(0, 70);
                // offset moves where the row starts inside buffers of count + offset pixels, so
                // the routines start at varied positions.
                const int32_t offset = random.Range(0, 7);
                const std::vector<uint32_t> source =
                    testsupport::RandomPixels(random.Next(), count + offset, 1, PickMix(random));
                const std::vector<uint32_t> background =
                    testsupport::RandomPixels(random.Next(), count + offset, 1, PickMix(random));
                BlitColor color{BiasedByte(random), BiasedByte(random), BiasedByte(random),
                                BiasedByte(random)};
                if (op == BlitOp::BlendGrey)
                    color.g = color.b = color.r;

                // Only the fast routine takes run-length alpha data. It is built from the same
                // source pixels and advanced by the same offset, so it lines up with the row.
                MemoryImage runsOf(nullptr);
                runsOf.SetBits(source.data(), count + offset, 1, true);
                const uint8_t* runs = runsOf.GetRLAlphaData() + offset;

                std::vector<uint32_t> fast = background;
                std::vector<uint32_t> reference = background;
                BlitRows::Blit(op, fast.data() + offset, source.data() + offset, runs, count, color);
                BlitRows::BlitReference(op, reference.data() + offset, source.data() + offset, count, color);
                ASSERT_EQ(fast, reference) << LevelName(level) << " op " << int(op) << " round " << round;
            }
        }
    }
}

TEST_F(SimdLevels, FillMatchesItsReference)
{
    for (SimdLevel level : AvailableLevels())
    {
        SetSimdLevel(level);
        TestRandom random(99);
        for (int round = 0; round < 2000; ++round)
        {
            const int32_t count = random.Range(0, 40);
            const std::vector<uint32_t> background =
                testsupport::RandomPixels(random.Next(), count, 1, PickMix(random));
            const BlitColor color{BiasedByte(random), BiasedByte(random), BiasedByte(random),
                                  BiasedByte(random)};
            std::vector<uint32_t> fast = background;
            std::vector<uint32_t> reference = background;
            BlitRows::Fill(fast.data(), count, color);
            BlitRows::FillReference(reference.data(), count, color);
            ASSERT_EQ(fast, reference) << LevelName(level) << " round " << round;
        }
    }
}

// There is no level loop here, so this runs at whichever level is in force.
TEST(BlitRows, CoverageFillMatchesItsReference)
{
    TestRandom random(77);
    for (int round = 0; round < 2000; ++round)
    {
        const int32_t count = random.Range(0, 40);
        const std::vector<uint32_t> background =
            testsupport::RandomPixels(random.Next(), count, 1, PickMix(random));
        std::vector<uint8_t> coverage(static_cast<size_t>(count));
        for (uint8_t& v : coverage)
            v = uint8_t(BiasedByte(random));
        const BlitColor color{BiasedByte(random), BiasedByte(random), BiasedByte(random), BiasedByte(random)};
        std::vector<uint32_t> fast = background;
        std::vector<uint32_t> reference = background;
        BlitRows::FillCoverage(fast.data(), coverage.data(), count, color);
        BlitRows::FillCoverageReference(reference.data(), coverage.data(), count, color);
        ASSERT_EQ(fast, reference) << "round " << round;
    }
}

TEST_F(SimdLevels, ExhaustiveSinglePixelBlendsMatchTheirReference)
{
    // Every source alpha against every destination alpha, for the operations whose
    // factors come from tables.
    TestRandom random(5);
    std::vector<uint32_t> source;
    std::vector<uint32_t> background;
    for (uint32_t sa = 0; sa < 256; ++sa)
    {
        for (uint32_t da = 0; da < 256; ++da)
        {
            // One row holds all 65536 pairs of source and destination alpha, with random colour
            // bytes.
            source.push_back(sa << 24 | (random.Next() & 0xFFFFFF));
            background.push_back(da << 24 | (random.Next() & 0xFFFFFF));
        }
    }
    const int32_t count = int32_t(source.size());
    // Like the fill loop below, this runs only at the level in force, not at each available level.
    for (BlitOp op : {BlitOp::BlendWhite, BlitOp::BlendGrey, BlitOp::BlendColor})
    {
        for (const BlitColor& color : {BlitColor{255, 255, 255, 255}, BlitColor{77, 77, 77, 200},
                                       BlitColor{255, 0, 128, 255}, BlitColor{1, 2, 3, 1}})
        {
            std::vector<uint32_t> fast = background;
            std::vector<uint32_t> reference = background;
            BlitRows::Blit(op, fast.data(), source.data(), nullptr, count, color);
            BlitRows::BlitReference(op, reference.data(), source.data(), count, color);
            ASSERT_EQ(fast, reference) << "op " << int(op);
        }
    }
    // Fill over the same row, for every colour alpha.
    for (uint32_t alpha = 0; alpha < 256; ++alpha)
    {
        const BlitColor color{200, 100, 50, alpha};
        std::vector<uint32_t> fast = background;
        std::vector<uint32_t> reference = background;
        BlitRows::Fill(fast.data(), count, color);
        BlitRows::FillReference(reference.data(), count, color);
        ASSERT_EQ(fast, reference) << "fill alpha " << alpha;
    }
}

TEST_F(SimdLevels, EveryFactorAgainstEveryPairOfChannelValuesMatchesTheReference)
{
    // The colour bytes depend on the two alphas only through A' and f: one pair of
    // alphas for each f over a translucent picture, every source alpha over an opaque
    // one, and an opaque source over a translucent one, whose groups the white blend
    // takes apart, each against all 65536 pairs of destination and source channel values.
    std::vector<std::pair<uint32_t, uint32_t>> alphas = {{255, 128}};
    std::vector<bool> seen(256, false);
    for (uint32_t sa = 0; sa < 256; ++sa)
    {
        alphas.emplace_back(sa, 255);
        for (uint32_t da = 0; da < 255; ++da)
        {
            // Worked: sa 128 over da 128 gives outA = 128 + 127 * 128 / 255 = 191 and f = 128 *
            // 255 / 191 = 170. sa 128 over da 0 gives outA 128 and f 255. Only the first pair met
            // for each f is kept, and sa = da = 0 gives f 0.
            const uint32_t outA = da + (255 - da) * sa / 255;
            const uint32_t f = outA == 0 ? 0 : sa * 255 / outA;
            if (!seen[f])
            {
                seen[f] = true;
                alphas.emplace_back(sa, da);
            }
        }
    }
    std::vector<uint32_t> destination(65536);
    std::vector<uint32_t> source(65536);
    for (SimdLevel level : AvailableLevels())
    {
        SetSimdLevel(level);
        // The grey blend shares the colour blend's factors and products.
        for (BlitOp op : {BlitOp::BlendWhite, BlitOp::BlendColor})
        {
            const BlitColor color = op == BlitOp::BlendColor ? BlitColor{255, 0, 128, 255} : BlitColor{};
            for (const auto& [sa, da] : alphas)
            {
                for (uint32_t i = 0; i < 65536; ++i)
                {
                    // Grey pixels: destination channels take the high byte of i and source
                    // channels the low byte, so one row covers all 65536 pairs of channel values.
                    destination[i] = da << 24 | (i >> 8) * 0x010101u;
                    source[i] = sa << 24 | (i & 0xFF) * 0x010101u;
                }
                std::vector<uint32_t> fast = destination;
                BlitRows::Blit(op, fast.data(), source.data(), nullptr, 65536, color);
                // The reference writes into destination in place, which is why both rows are
                // rebuilt for every pair of alphas.
                BlitRows::BlitReference(op, destination.data(), source.data(), 65536, color);
                ASSERT_EQ(fast, destination)
                    << LevelName(level) << " op " << int(op) << " alphas " << sa << ", " << da;
            }
        }
    }
}

// Random images, rectangles, colours and modes drawn through the memory image; the
// checksum of every result is pinned, and every vector level must give it.
TEST_F(SimdLevels, PinnedSweepThroughTheImages)
{
    testsupport::FakeImageHost host;
    testsupport::ScopedImageHost scope(&host);
    std::vector<uint64_t> sums;
    for (SimdLevel level : AvailableLevels())
    {
        SetSimdLevel(level);
        TestRandom random(20261210);
        // Restarted for each level, so each level's sum covers the same 400 rounds from the same
        // seed.
        uint64_t sum = 0xCBF29CE484222325ull;
        for (int round = 0; round < 400; ++round)
        {
            MemoryImage dst;
            MemoryImage src;
            const int32_t width = random.Range(1, 90);
            const int32_t height = random.Range(1, 12);
            testsupport::FillRandom(dst, random.Next(), width, height, PickMix(random));
            testsupport::FillRandom(src, random.Next(), random.Range(1, 90), random.Range(1, 12),
                                    PickMix(random));
            // About one source in four becomes a palette image.
            if (random.Next() % 4 == 0)
                src.ConvertToPalette();
            // Rects and positions may start negative or run past either image, so clipping is
            // exercised.
            const Rect srcRect(random.Range(-5, 20), random.Range(-3, 5), random.Range(0, 100),
                               random.Range(0, 14));
            const Color color(int(BiasedByte(random)), int(BiasedByte(random)), int(BiasedByte(random)),
                              int(BiasedByte(random)));
            const Color grey(color.mRed, color.mRed, color.mRed, color.mAlpha);
            // Roughly a third each: white, grey, or the full colour.
            const Color& chosen = random.Next() % 3 == 0 ? Color::White : random.Next() % 2 ? grey : color;
            const int32_t x = random.Range(-20, width);
            const int32_t y = random.Range(-4, height);
            switch (random.Next() % 3)
            {
            case 0:
                dst.Blit(&src, x, y, srcRect, chosen, DRAW_MODE_NORMAL);
                break;
            case 1:
                dst.Blit(&src, x, y, srcRect, chosen, DRAW_MODE_ADDITIVE);
                break;
            default:
                dst.FillRect(Rect(x, y, srcRect.mWidth, srcRect.mHeight), chosen, DRAW_MODE_NORMAL);
                break;
            }
            sum = testsupport::Checksum(dst.GetBits(), dst.PixelCount() + 1, sum);
        }
        sums.push_back(sum);
    }
    for (uint64_t sum : sums)
        EXPECT_EQ(sum, 0xE45D08B20CCB4C9Full) << std::hex << sum;
}
