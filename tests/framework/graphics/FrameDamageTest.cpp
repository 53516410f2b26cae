#include "framework/graphics/FrameDamage.h"

#include "framework/foundation/Rect.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace Quib;

namespace
{

bool Inside(const Rect& r, int x, int y)
{
    return x >= r.mX && x < r.mX + r.mWidth && y >= r.mY && y < r.mY + r.mHeight;
}

// Every pixel of the area outside all covers lies in exactly one piece, and no
// piece reaches a cover or leaves the area: checked pixel by pixel over covers
// that overlap the area, each other and its edges in every way.
TEST(FrameDamage, UncoveredLeavesEachPixelOutsideTheCoversOnce)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> place(-10, 50);
    std::uniform_int_distribution<int> size(0, 40);
    std::uniform_int_distribution<int> count(0, 4);
    const Rect area(5, 8, 37, 29);
    for (int round = 0; round < 300; ++round)
    {
        std::vector<Rect> covers;
        for (int i = count(random); i > 0; --i)
            covers.emplace_back(place(random), place(random), size(random), size(random));
        const std::vector<Rect> pieces = Uncovered(area, covers);
        for (int y = -12; y < 62; ++y)
            for (int x = -12; x < 62; ++x)
            {
                bool covered = false;
                for (const Rect& cover : covers)
                    covered = covered || Inside(cover, x, y);
                const int expected = Inside(area, x, y) && !covered ? 1 : 0;
                int found = 0;
                for (const Rect& piece : pieces)
                    found += Inside(piece, x, y) ? 1 : 0;
                ASSERT_EQ(found, expected) << "round " << round << " at " << x << "," << y;
            }
    }
}

} // namespace
