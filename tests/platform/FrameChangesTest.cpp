#include "platform/FrameChanges.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace platform;

namespace
{

constexpr int kWidth = 40;
constexpr int kHeight = 30;

using Rects = std::vector<WindowRect>;

Rects compare(FrameChanges& changes, const std::vector<uint32_t>& frame)
{
    return changes.compare(frame.data(), kWidth, kHeight, kWidth * 4);
}

} // namespace

TEST(FrameChanges, TellsTheBandsThatDifferFromTheLastFrame)
{
    const std::vector<uint32_t> base(kWidth * kHeight, 0xFF102030u);
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> changedPixels; // x, y
        Rects expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{5, 7}}, {{5, 7, 1, 1}}},
        {"the corners", {{0, 0}, {kWidth - 1, kHeight - 1}}, {{0, 0, 1, 1}, {kWidth - 1, kHeight - 1, 1, 1}}},
        // Neighbouring rows make one band as wide as all their changes.
        {"a diagonal", {{3, 10}, {9, 11}, {6, 12}}, {{3, 10, 7, 3}}},
        {"two bands", {{1, 2}, {30, 20}, {31, 21}}, {{1, 2, 1, 1}, {30, 20, 2, 2}}},
    };
    for (const Case& c : cases)
    {
        FrameChanges changes;
        EXPECT_EQ(compare(changes, base), (Rects{{0, 0, kWidth, kHeight}}))
            << "a first frame is new everywhere";
        std::vector<uint32_t> next = base;
        for (const auto& [x, y] : c.changedPixels)
            next[size_t(y * kWidth + x)] ^= 0x00010000u;
        EXPECT_EQ(compare(changes, next), c.expected) << c.what;
        // The changed frame is now the one remembered, and going back changes the same places.
        EXPECT_EQ(compare(changes, next), Rects{}) << c.what;
        EXPECT_EQ(compare(changes, base), c.expected) << c.what;
    }
}

TEST(FrameChanges, AFrameOfAnotherSizeOrAfterForgettingIsNewEverywhere)
{
    FrameChanges changes;
    const std::vector<uint32_t> frame(kWidth * kHeight, 7u);
    compare(changes, frame);
    changes.forget();
    EXPECT_EQ(compare(changes, frame), (Rects{{0, 0, kWidth, kHeight}}));
    EXPECT_EQ(changes.compare(frame.data(), kWidth / 2, kHeight, kWidth * 4),
              (Rects{{0, 0, kWidth / 2, kHeight}}));
    // Rows are read with their pitch, not packed.
    EXPECT_EQ(changes.compare(frame.data(), kWidth / 2, kHeight, kWidth * 4), Rects{});
}

// The caller tells where the frame may differ: only that area is compared, its
// changes come back cut to it, and what it remembers stays whole for the next frame.
TEST(FrameChanges, AnAreaGivenLimitsTheCompareToIt)
{
    FrameChanges changes;
    const std::vector<uint32_t> base(kWidth * kHeight, 0xFF102030u);
    compare(changes, base);
    std::vector<uint32_t> next = base;
    for (int y = 4; y < 12; ++y)
        for (int x = 6; x < 20; ++x)
            next[size_t(y * kWidth + x)] = 0xFFFFFFFFu;
    struct Case
    {
        WindowRect within;
        Rects expected;
    } cases[] = {
        {{0, 0, kWidth, kHeight}, {{6, 4, 14, 8}}},
        {{10, 0, 5, 30}, {{10, 4, 5, 8}}},
        {{0, 6, kWidth, 2}, {{6, 6, 14, 2}}},
        {{25, 0, 10, 30}, {}},
        // Past the frame's edges it is cut to the frame.
        {{-5, -5, kWidth + 10, kHeight + 10}, {{6, 4, 14, 8}}},
        {{0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases)
    {
        FrameChanges limited;
        compare(limited, base);
        EXPECT_EQ(limited.compare(next.data(), kWidth, kHeight, kWidth * 4, std::span(&c.within, 1)),
                  c.expected)
            << c.within.x << "," << c.within.y << " " << c.within.width << "x" << c.within.height;
    }
    // Several areas, apart or overlapping: each reports what changed in it that an
    // area before it did not already report.
    const std::vector<std::pair<Rects, Rects>> several = {
        {{{0, 0, 10, kHeight}, {15, 0, 10, kHeight}}, {{6, 4, 4, 8}, {15, 4, 5, 8}}},
        {{{0, 0, 12, kHeight}, {8, 0, 12, kHeight}}, {{6, 4, 6, 8}, {12, 4, 8, 8}}},
        {{{0, 0, 4, kHeight}, {22, 0, 5, kHeight}}, {}},
    };
    for (const auto& [areas, expected] : several)
    {
        FrameChanges limited;
        compare(limited, base);
        EXPECT_EQ(limited.compare(next.data(), kWidth, kHeight, kWidth * 4, areas), expected);
    }
    // What was compared is remembered: the same frame again, compared whole, shows
    // only what lay outside the area given before.
    const WindowRect left{0, 0, 12, kHeight};
    EXPECT_EQ(changes.compare(next.data(), kWidth, kHeight, kWidth * 4, std::span(&left, 1)),
              (Rects{{6, 4, 6, 8}}));
    EXPECT_EQ(compare(changes, next), (Rects{{12, 4, 8, 8}}));
}

// The rows shown may lie in a larger picture (a window's pixels, the frame placed
// away from its corner): each side is read at its own pitch, changes are copied
// into the shown rows alone, and nothing beside them is touched.
TEST(FrameChanges, ChangedRowsAreCopiedIntoShownPixelsOfAnotherPitch)
{
    constexpr int kShownWidth = kWidth + 13;
    constexpr int kLeft = 5, kTop = 3;
    constexpr uint32_t kAround = 0xFFABCDEFu;
    std::vector<uint32_t> frame(kWidth * kHeight);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = 0xFF000000u | uint32_t(i);
    std::vector<uint32_t> shown(size_t(kShownWidth) * (kHeight + kTop + 2), kAround);
    uint32_t* corner = shown.data() + kTop * kShownWidth + kLeft;
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(frame.data() + y * kWidth, kWidth, corner + y * kShownWidth);
    frame[size_t(4 * kWidth + 2)] = 1;
    frame[size_t(5 * kWidth + kWidth - 1)] = 2;
    frame[size_t(20 * kWidth + 10)] = 3;

    Rects changed;
    copyChangedRows(frame.data(), kWidth * 4, corner, kShownWidth * 4, {0, 0, kWidth, 10}, changed);
    EXPECT_EQ(changed, (Rects{{2, 4, kWidth - 2, 2}}));
    EXPECT_EQ(corner[4 * kShownWidth + 2], 1u);
    EXPECT_EQ(corner[5 * kShownWidth + kWidth - 1], 2u);
    EXPECT_NE(corner[20 * kShownWidth + 10], 3u) << "outside the area compared";
    changed.clear();
    copyChangedRows(frame.data(), kWidth * 4, corner, kShownWidth * 4, {0, 0, kWidth, kHeight}, changed);
    EXPECT_EQ(changed, (Rects{{10, 20, 1, 1}}));
    for (int y = 0; y < kHeight + kTop + 2; ++y)
        for (int x = 0; x < kShownWidth; ++x)
        {
            const bool inside = x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight;
            const uint32_t want = inside ? frame[size_t((y - kTop) * kWidth + x - kLeft)] : kAround;
            ASSERT_EQ(shown[size_t(y * kShownWidth + x)], want) << x << "," << y;
        }
}
