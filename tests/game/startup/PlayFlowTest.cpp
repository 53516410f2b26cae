#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourceManagerException.h"
#include "game/frontend/CustomLoadingScreen.h"
#include "game/frontend/MainMenu.h"
#include "game/play/map/MapScreen.h"
#include "game/play/story/StoryDialog.h"
#include "game/shell/CustomDialog.h"
#include "tests/game/support/MenuSteps.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using namespace gameharness;

// The screen's mean brightness (0..255) on a coarse grid.
int MeanBrightness(GameHarness& game)
{
    int64_t sum = 0;
    int count = 0;
    for (int y = 5; y < 600; y += 20)
        for (int x = 5; x < 800; x += 20, ++count)
        {
            const uint32_t p = game.Pixel(x, y);
            sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
        }
    return int(sum / (3 * count));
}

TEST(PlayFlowTest, PlayFadesToTheLoadingOverlayWhichShowsItsLineAndEndsBlackBeforeHandingOverTheMap)
{
    GameHarness game;
    MainMenu* menu = ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    ClickOn(game, *menu->mPlayButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown<CustomLoadingScreen>() != nullptr; }, 200));
    EXPECT_EQ(menu->mChoice, MainMenu::CHOICE_STARTING);
    EXPECT_EQ(menu->mFadeColor.mAlpha, 255);
    // The title stays while the buttons have gone.
    EXPECT_EQ(menu->mTitleX, 69);
    CustomLoadingScreen* overlay = game.Shown<CustomLoadingScreen>();
    ASSERT_TRUE(game.RunUntil([&] { return overlay->mShowText; }, 100));
    EXPECT_EQ(overlay->mFadeColor.mAlpha, 0);
    ASSERT_TRUE(game.RunUntil([&] { return !overlay->mShowText; }, 100));
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown<CustomLoadingScreen>() == nullptr; }, 100));
    // The map is on top once the overlay is black again and gone; the menu stays under it.
    EXPECT_NE(game.Top<MapScreen>(), nullptr);
    EXPECT_EQ(game.States().front(), menu);
    EXPECT_GT(game.App().GetCurrentProfile()->mLevelProgress.GetSceneCount(), 0);
}

TEST(PlayFlowTest, TheMapFirstComesUpOutOfBlackAndItsFirstStoryNeverDarkensItAgain)
{
    GameHarness game;
    MainMenu* menu = ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    ClickOn(game, *menu->mPlayButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MapScreen>() != nullptr; }, 400));
    EXPECT_LT(MeanBrightness(game), 4);
    // Every frame until the story first waits for its OK: the map brightens
    // step by step and, once up, no frame goes dark again.
    std::vector<int> frames;
    while (frames.size() < 400)
    {
        game.Update(1);
        frames.push_back(MeanBrightness(game));
        auto* story = game.Top<StoryDialog>();
        if (story != nullptr && story->IsWaitingForOk())
            break;
    }
    ASSERT_NE(game.Top<StoryDialog>(), nullptr);
    const auto brightest = std::max_element(frames.begin(), frames.end());
    int climbing = 0;
    for (auto frame = frames.begin(); frame != brightest; ++frame)
        climbing += *frame > 4 && *frame < *brightest / 2 ? 1 : 0;
    EXPECT_GE(climbing, 5) << "the map shows without its fade from black";
    const auto darkest = std::min_element(brightest, frames.end());
    EXPECT_GT(*darkest, *brightest / 3) << "frame " << (darkest - frames.begin()) << " of " << frames.size()
                                        << " goes dark after the map has shown";
}

// The program ends while the overlay builds the map: the overlay goes with
// it, and with it the map it built and never handed over (the map gives its
// pictures back as it goes). The player closes the window as the overlay
// fades in and says yes once the question has come (the map is built
// meanwhile); the desktop asks the program to stop, which asks nothing, once
// the map is built.
TEST(PlayFlowTest, EndingWhileTheMapLoadsTakesTheOverlayAndItsMapAway)
{
    struct Moment
    {
        const char* name;
        bool desktopStop;
    };
    for (const Moment moment :
         {Moment{"closed while fading in", false}, Moment{"stopped by the desktop", true}})
    {
        SCOPED_TRACE(moment.name);
        GameHarness game;
        MainMenu* menu = ReachMainMenu(game);
        ASSERT_NE(menu, nullptr);
        ClickOn(game, *menu->mPlayButton);
        ASSERT_TRUE(game.RunUntil([&] { return game.Shown<CustomLoadingScreen>() != nullptr; }, 200));
        CustomLoadingScreen* overlay = game.Shown<CustomLoadingScreen>();
        if (moment.desktopStop)
        {
            ASSERT_TRUE(game.RunUntil([&] { return overlay->mMapScreen != nullptr; }, 100));
            ASSERT_NO_THROW(game.App().mResourceManager->GetImageOrThrow("IMAGE_HALVORA_MAP"));
            ::raise(SIGTERM);
        }
        else
        {
            game.RequestClose();
            ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog != nullptr; }, 10));
            ASSERT_TRUE(AnswerDialog(game, *game.App().mExitDialog, true));
        }
        EXPECT_TRUE(game.RunUntil([&] { return game.IsShutDown(); }, 100));
        game.App().mMainLoop.FlushDeferredDeletes();
        EXPECT_EQ(game.Shown<CustomLoadingScreen>(), nullptr);
        EXPECT_THROW(game.App().mResourceManager->GetImageOrThrow("IMAGE_HALVORA_MAP"),
                     Quib::ResourceManagerException);
    }
}

// The window closed while the map loads: the map waits, black, under the
// question instead of hiding it, and comes on top once the player says no;
// closing again then asks again over the map.
TEST(PlayFlowTest, TheMapLoadedUnderTheExitQuestionWaitsForItsAnswer)
{
    GameHarness game;
    MainMenu* menu = ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    ClickOn(game, *menu->mPlayButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown<CustomLoadingScreen>() != nullptr; }, 200));
    game.RequestClose();
    ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog != nullptr; }, 10));
    CustomDialog* question = game.App().mExitDialog;
    // Long past the overlay's fades and the map's building.
    game.Update(200);
    EXPECT_EQ(game.Top<CustomDialog>(), question);
    EXPECT_EQ(game.Top<MapScreen>(), nullptr);
    ASSERT_TRUE(AnswerDialog(game, *question, false));
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MapScreen>() != nullptr; }, 100));
    EXPECT_EQ(game.Shown<CustomLoadingScreen>(), nullptr);
    EXPECT_EQ(game.App().mExitDialog, nullptr);

    game.RequestClose();
    ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog != nullptr; }, 10));
    EXPECT_EQ(game.Top<CustomDialog>(), game.App().mExitDialog);
}

TEST(PlayFlowTest, NoToResumeAndNoToANewGameBringTheButtonsBackUnderTheTitle)
{
    GameHarness game;
    MainMenu* menu = ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    game.App().GetCurrentProfile()->mGameInProgress = true;
    ClickOn(game, *menu->mPlayButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<CustomDialog>() != nullptr; }, 200));
    EXPECT_EQ(game.Top<CustomDialog>()->mDialogId, MainMenu::DIALOG_RESUME);
    ASSERT_TRUE(AnswerDialog(game, *game.Top<CustomDialog>(), false));
    ASSERT_TRUE(game.RunUntil(
        [&] {
            return game.Top<CustomDialog>() &&
                   game.Top<CustomDialog>()->mDialogId == MainMenu::DIALOG_NEW_GAME;
        },
        200));
    ASSERT_TRUE(AnswerDialog(game, *game.Top<CustomDialog>(), false));
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() == menu; }, 200));
    ASSERT_TRUE(WaitForMenuAtRest(game, *menu));
    EXPECT_EQ(menu->mChoice, MainMenu::CHOICE_BACK);
    EXPECT_EQ(menu->mTitleX, 69);
    EXPECT_EQ(game.Shown<CustomLoadingScreen>(), nullptr);
    EXPECT_TRUE(game.App().GetCurrentProfile()->mGameInProgress);
}

} // namespace
