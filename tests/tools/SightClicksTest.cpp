#include "tools/contentcheck/PackChecks.h"

#include <gtest/gtest.h>

namespace
{

// A solid 20 x 20 object to find at (10, 10) and, drawn after it, a 12 x 12
// thing of clutter at (20, 20) whose solid 4 x 4 middle, with a one-pixel
// soft edge of alpha 100 round it, covers part of the object; everywhere else
// in its box the clutter has the given alpha.
PlayfieldModel objectUnderClutter(uint8_t clutterBox)
{
    ItemMask object{20, 20, std::vector<uint8_t>(400, 255)};
    ItemMask clutter{12, 12, std::vector<uint8_t>(144, clutterBox)};
    for (int y = 3; y < 9; ++y)
        for (int x = 3; x < 9; ++x)
            clutter.mAlpha[size_t(y * 12 + x)] = x == 3 || x == 8 || y == 3 || y == 8 ? 100 : 255;
    SceneItemRecord findable;
    findable.mName = "Coin";
    findable.mImage = "coin.png";
    findable.mLayer = 20;
    findable.mMajorGroupId = findable.mMinorGroupId = kPlainGroupId;
    findable.mType = 1;
    findable.mX = findable.mY = 10;
    SceneItemRecord thing = findable;
    thing.mName = "Clutter";
    thing.mImage = "clutter.png";
    thing.mLayer = 21;
    thing.mType = 0;
    thing.mX = thing.mY = 20;
    PlayfieldModel model;
    model.Load({findable, thing}, kFullListMode, false,
               [&](const std::string& image) { return image == "coin.jpg" ? object : clutter; });
    return model;
}

// What the clutter's faint box takes from the object counts; where its solid
// middle covers the object the player sees the clutter, and its soft edge is
// the edge the player sees.
TEST(SightClicksTest, FaintBoxOfAnItemInFrontTakesClicksFromWhatIsSeen)
{
    struct Case
    {
        uint8_t clutterBox;
        int taken;
    };
    // The object's 10 x 10 corner under the clutter's box, less the clutter's
    // solid middle and the pixel round it (6 x 6).
    for (const Case& c : {Case{0, 0}, Case{1, 100 - 36}, Case{3, 100 - 36}})
    {
        const PlayfieldModel model = objectUnderClutter(c.clutterBox);
        ASSERT_EQ(model.Items().size(), 2u);
        EXPECT_EQ(contentcheck::clicksTakenFromSight(model, 0), c.taken) << int(c.clutterBox);
        EXPECT_EQ(contentcheck::clicksTakenFromSight(model, 1), 0);
    }
}

} // namespace
