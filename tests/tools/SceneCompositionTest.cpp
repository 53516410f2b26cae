#include "platform/ColorGlyphs.h"
#include "tools/contentcheck/PackChecks.h"
#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/EstateMap.h"
#include "tools/contentgen/ItemPictures.h"
#include "tools/contentgen/LookAlikes.h"
#include "tools/contentgen/Painters.h"
#include "tools/contentgen/RoomPainter.h"
#include "tools/contentgen/SceneAuthor.h"
#include "tools/contentgen/SceneRooms.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace
{

const char* const kColorEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

uint32_t alphaAt(const contentgen::Canvas& canvas, int x, int y)
{
    return canvas.at(x, y) >> 24;
}

TEST(SceneCompositionTest, TurningMovesPixelsClockwiseAboutTheCentre)
{
    contentgen::Canvas picture(20, 20);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            picture.pixels()[y * 20 + x] = 0xFFFF0000u;
    contentgen::Canvas quarter = picture.turned(90);
    EXPECT_EQ(alphaAt(quarter, 15, 3), 255u); // top left went to the top right
    EXPECT_EQ(quarter.at(15, 3) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(alphaAt(quarter, 3, 3), 0u);
    contentgen::Canvas half = picture.turned(180);
    EXPECT_EQ(alphaAt(half, 16, 16), 255u);
    EXPECT_EQ(alphaAt(half, 3, 3), 0u);
}

// A turned object is shrunk to stay whole: nothing of it reaches the corners
// of its picture, while the unturned one fills the picture's width.
TEST(SceneCompositionTest, TurnedObjectsKeepTheirCorners)
{
    contentgen::PaintContext context(platform::ColorGlyphFace::open(kColorEmojiFont));
    const contentgen::Canvas upright = contentgen::emojiPicture(context, 0x1F4E6, 48);
    const contentgen::Canvas turned = contentgen::emojiPicture(context, 0x1F4E6, 48, 30);
    ASSERT_EQ(turned.width(), 48);
    int uprightWidth = 0;
    for (int x = 0; x < 48; ++x)
        uprightWidth += alphaAt(upright, x, 24) >= 128;
    EXPECT_GT(uprightWidth, 34);
    for (auto [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}, {1, 1}, {46, 46}})
        EXPECT_LT(alphaAt(turned, x, y), 128u) << x << "," << y;
}

// Every room is cluttered, and nothing in its clutter shows the same kind of
// thing as one of the room's own objects.
TEST(SceneCompositionTest, ClutterIsDenseAndNoObjectOfTheRoom)
{
    for (const contentgen::SceneRoom& room : contentgen::sceneRooms())
    {
        std::set<char32_t> own = {room.group.emoji, room.combined.emoji, room.location.emoji};
        for (const contentgen::RoomObject& object : room.objects)
            own.insert(object.emoji);
        const std::vector<contentgen::ClutterThing> clutter =
            contentgen::roomClutter(room, contentgen::layoutRoom(room));
        EXPECT_GE(clutter.size(), 40u) << "Scene" << room.number;
        for (const contentgen::ClutterThing& thing : clutter)
        {
            EXPECT_FALSE(std::any_of(own.begin(), own.end(),
                                     [&](char32_t cp)
                                     { return contentgen::showSameThing(cp, thing.codePoint); }))
                << "Scene" << room.number << " " << std::hex << uint32_t(thing.codePoint);
            EXPECT_GE(thing.x, 132) << "Scene" << room.number;
            EXPECT_LE(thing.x + thing.size, 800) << "Scene" << room.number;
        }
    }
}

TEST(SceneCompositionTest, KindsOfThingsPassForEachOther)
{
    struct Case
    {
        char32_t a, b;
        bool same;
    };
    const Case cases[] = {
        {0x1F4C4, 0x1F4C4, true},                             // the same picture
        {0x1F4C4, 0x1F4DC, true},                             // a page and a scroll: paper
        {0x2709, 0x1F4F0, true},                              // a letter and a newspaper
        {0x1F511, 0x1F5DD, true},                             // two keys
        {0x1F3B5, 0x1F3B6, true},                             // a note and notes
        {0x1F4C4, 0x1F3B5, false},                            // paper and a music note
        {0x1F511, 0x1F4C4, false}, {0x1F34E, 0x1F34B, false}, // an apple and a lemon
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(contentgen::showSameThing(c.a, c.b), c.same)
            << std::hex << uint32_t(c.a) << " " << uint32_t(c.b);
        EXPECT_EQ(contentgen::showSameThing(c.b, c.a), c.same)
            << std::hex << uint32_t(c.b) << " " << uint32_t(c.a);
    }
}

ItemMask maskOf(const contentgen::Canvas& picture)
{
    ItemMask mask;
    mask.mWidth = picture.width();
    mask.mHeight = picture.height();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            mask.mAlpha.push_back(uint8_t(alphaAt(picture, x, y)));
    return mask;
}

// A ring's inside is a hole that takes a faint alpha; a ring open to the edge
// of its picture has no inside; so are the insides of the drawn ring and
// paper clip.
TEST(SceneCompositionTest, HolesInsideTheOutlineTakeAFaintAlpha)
{
    auto ring = [](int gap)
    {
        contentgen::Canvas picture(30, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
            {
                const int d2 = (x - 15) * (x - 15) + (y - 15) * (y - 15);
                if (d2 >= 64 && d2 <= 144 && !(x > 15 && std::abs(y - 15) < gap))
                    picture.pixels()[y * 30 + x] = 0xFF804020u;
            }
        return picture;
    };
    const contentgen::Canvas closed = contentgen::withOutlineFilled(ring(0));
    EXPECT_GT(contentcheck::holesInsideOutline(maskOf(ring(0))), 0);
    EXPECT_EQ(contentcheck::holesInsideOutline(maskOf(closed)), 0);
    EXPECT_GT(alphaAt(closed, 15, 15), 0u);
    EXPECT_LT(alphaAt(closed, 15, 15), 128u);
    EXPECT_EQ(alphaAt(closed, 0, 0), 0u);
    const contentgen::Canvas open = contentgen::withOutlineFilled(ring(3));
    EXPECT_EQ(alphaAt(open, 15, 15), 0u);
    EXPECT_EQ(contentcheck::holesInsideOutline(maskOf(open)), 0);

    contentgen::PaintContext context(platform::ColorGlyphFace::open(kColorEmojiFont));
    for (char32_t cp : {0x1F48D, 0x1F4CE})
    {
        const contentgen::Canvas drawn = contentgen::emojiPicture(context, cp, 48);
        EXPECT_GT(contentcheck::holesInsideOutline(maskOf(drawn)), 0) << std::hex << uint32_t(cp);
        EXPECT_EQ(contentcheck::holesInsideOutline(maskOf(contentgen::withOutlineFilled(drawn))), 0)
            << std::hex << uint32_t(cp);
    }
}

// Zoomed onto any area, the map shows each of its names whole or not at all.
TEST(SceneCompositionTest, NoEdgeOfAnAreaCutsAMapName)
{
    const contentgen::PlanBox view{100, 100, 900, 700};
    struct Case
    {
        contentgen::PlanBox box;
        bool cut;
    };
    const Case cases[] = {
        {{200, 200, 260, 215}, false}, // inside
        {{950, 200, 990, 215}, false}, // outside
        {{80, 200, 140, 215}, true},   // across the left edge
        {{880, 200, 940, 215}, true},  // across the right edge
        {{300, 690, 360, 705}, true},  // across the bottom
        {{300, 90, 360, 105}, true},   // across the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(contentgen::cutByView(c.box, view), c.cut) << c.box.left << "," << c.box.top;
    const std::vector<contentgen::MapLabel> labels = contentgen::estateLabels();
    EXPECT_GE(labels.size(), 31u + 6u); // a name for every room and the grounds
    for (const contentgen::PlanBox& area : contentgen::levelViews())
        for (const contentgen::MapLabel& label : labels)
            EXPECT_FALSE(contentgen::cutByView(label.box, area)) << label.text << " at " << area.left;
}

TEST(SceneCompositionTest, AuthoringIsDeterministic)
{
    contentgen::PaintContext context(platform::ColorGlyphFace::open(kColorEmojiFont));
    const contentgen::SceneRoom& library = contentgen::sceneRooms()[4];
    contentgen::SceneFiles first, second;
    std::string error;
    ASSERT_TRUE(contentgen::authorScene(library, context, first, error)) << error;
    ASSERT_TRUE(contentgen::authorScene(library, context, second, error)) << error;
    EXPECT_EQ(first.full, second.full);
    EXPECT_EQ(first.tenItems, second.tenItems);
    EXPECT_NE(first.full.find("name=\"Clutter 1\""), std::string::npos);
}

} // namespace
