#include "game/play/map/MapScreen.h"
#include "tests/game/play/map/DisplayCopies.h"
#include "tests/game/play/map/MapTestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using gameharness::GameHarness;
using namespace maptest;

// The mean of the colour channels over a grid of points across the screen, 0 to 255.
int ScreenBrightness(GameHarness& game)
{
    int sum = 0;
    int count = 0;
    for (int y = 60; y < 600; y += 120)
    {
        for (int x = 80; x < 800; x += 160)
        {
            const uint32_t p = game.Pixel(x, y);
            sum += int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
            count += 3;
        }
    }
    return sum / count;
}

struct FadeCase
{
    const char* name;
    int32_t level;
    // Brings the map up to the moment its fade has started and no frame has shown it yet.
    std::function<MapScreen*(GameHarness&)> bringUp;
    std::function<bool(const MapScreen&)> fading;
};

MapScreen* Arrive(GameHarness& game)
{
    auto* map = new MapScreen();
    map->Resize(0, 0, 800, 600);
    PushGameState(map, game.App().mGameStates.get());
    return map;
}

// The finished level's end, without its story and letter, up to the update that moves the map on.
MapScreen* MoveOnToTheNextLevel(GameHarness& game)
{
    MarkLevelDone(*game.App().GetCurrentProfile());
    GetMapScreenMakers().mMakeStory = nullptr;
    GetMapScreenMakers().mMakeLetter = nullptr;
    MapScreen* map = Arrive(game);
    const int32_t next = map->mLevel + 1;
    return game.RunUntil([&] { return map->mLevel == next; }, 1000) ? map : nullptr;
}

// Made by a frame of a fade, the display copies of the 1600 x 1200 map picture
// and of the level's picture hold that frame back so long that the real game's
// fade jumps ahead by the time they took, and the map pops up. Only the game's
// sleeps move the harness's clock, so the test looks at the cause: what the
// frames of a fade build.
TEST(MapScreenFadeTest, TheFramesOfTheMapsFadesBuildNoDisplayCopyOfItsPictures)
{
    const FadeCase cases[] = {
        {"the fade from black on arrival", 2, Arrive,
         [](const MapScreen& map) { return map.mFadeFromBlack->IsRunning(); }},
        {"the undimming after a level change", 4, MoveOnToTheNextLevel,
         [](const MapScreen& map) { return map.mDimOut->IsRunning(); }},
    };
    for (const FadeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameHarness game;
        ASSERT_TRUE(StartWithProfile(game, c.level));
        game.App().GetCurrentProfile()->mStoryFlags.MarkCutsceneShown(MapScreen::kFirstStory);
        RecordingMakers makers;
        MapScreen* map = c.bringUp(game);
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(c.fading(*map));

        const DisplayCopies before(game);
        const int drawsBefore = game.App().mMainLoop.mDrawCount;
        std::vector<int> brightness;
        for (int i = 0; i < 100 && c.fading(*map); ++i)
        {
            ASSERT_TRUE(game.Update());
            brightness.push_back(ScreenBrightness(game));
        }
        EXPECT_FALSE(c.fading(*map));
        EXPECT_EQ(DisplayCopies(game).BuiltSince(before), std::vector<std::string>{});
        // The fade was drawn: frames went by and the screen came out of the dark.
        EXPECT_GT(game.App().mMainLoop.mDrawCount - drawsBefore, 10);
        ASSERT_FALSE(brightness.empty());
        EXPECT_LT(*std::min_element(brightness.begin(), brightness.end()) + 20, brightness.back());
    }
}

} // namespace
