#include "framework/graphics/Image.h"
#include "game/frontend/CustomEditWidget.h"
#include "game/frontend/IntroScreen.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/PlayerNameEntry.h"
#include "game/frontend/SelectProfile.h"
#include "game/play/map/MapScreen.h"
#include "game/play/story/StoryDialog.h"
#include "game/play/tutorial/Tutorial.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/MenuItem.h"
#include "game/shell/Resources.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/MenuSteps.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using gameharness::GameHarness;

// Waits for the question to finish sliding in, then clicks one of its buttons.
void AnswerQuestion(GameHarness& game, bool yes)
{
    CustomDialog* dialog = game.Top<CustomDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return !dialog->IsAnimating(); }, 200));
    const MenuItem& button = yes ? *dialog->mFirstButton : *dialog->mNoButton;
    game.Click(button.mX + button.mWidth / 2, button.mY + button.mHeight / 2);
}

struct Probe
{
    int x, y;
    uint32_t before;
};

// Each channel of the colour under the question's black at alpha 100.
bool DimmedOnce(uint32_t under, uint32_t seen)
{
    for (int shift : {0, 8, 16})
    {
        const int expected = int((under >> shift) & 0xFF) * (255 - 100) / 255;
        if (std::abs(int((seen >> shift) & 0xFF) - expected) > 2)
            return false;
    }
    return true;
}

// Closes the window over the screen on top, which leaves the widget tree when
// covered, and watches the screen while the question slides in and rests: what
// lay under it is dimmed once, not frame after frame, and where the panel slid
// past no copy of it stays.
void ExpectTheQuestionDimsOnce(GameHarness& game)
{
    const int panelWidth = IMAGE_YES_NO_DIALOG->GetWidth(), panelHeight = IMAGE_YES_NO_DIALOG->GetHeight();
    const int panelTop = (600 - panelHeight) / 2, panelRight = (800 + panelWidth) / 2;
    std::vector<Probe> probes;
    for (int x : {5, 200, 600, panelRight + 10, 795})
        for (int y : {5, panelTop + 20, panelTop + panelHeight / 2, 595})
            if (x > panelRight || y < panelTop || y >= panelTop + panelHeight)
                probes.push_back({x, y, game.Pixel(x, y)});
    int lit = 0;
    for (const Probe& probe : probes)
        lit += (probe.before & 0xFF) + ((probe.before >> 8) & 0xFF) + ((probe.before >> 16) & 0xFF) > 90;
    ASSERT_GE(lit, 4) << "too dark a screen to see a dimming on";

    game.RequestClose();
    game.Update(3);
    CustomDialog* question = game.Top<CustomDialog>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->IsAnimating());
    ASSERT_TRUE(game.RunUntil([&] { return !question->IsAnimating(); }, 200));
    for (int look = 0; look < 2; ++look)
    {
        for (const Probe& probe : probes)
            EXPECT_TRUE(DimmedOnce(probe.before, game.Pixel(probe.x, probe.y)))
                << std::hex << probe.before << " became " << game.Pixel(probe.x, probe.y) << std::dec
                << " at " << probe.x << "," << probe.y << ", look " << look;
        game.Update(60);
    }
    // No: the screen comes back and is drawn as it was, with no trace of the question.
    AnswerQuestion(game, false);
    ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog == nullptr; }, 200));
    game.Update(2);
    for (const Probe& probe : probes)
        EXPECT_EQ(game.Pixel(probe.x, probe.y), probe.before) << probe.x << "," << probe.y;
}

TEST(ExitQuestionTest, AfterLoadingACloseAsksOnceAndNoCarriesOn)
{
    GameHarness game;
    game.Boot();
    game.FinishLoading();
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 1500));

    game.RequestClose();
    game.Update(2);
    game.RequestClose();
    game.Update(2);
    ASSERT_NE(game.Top<CustomDialog>(), nullptr);
    EXPECT_EQ(game.States().size(), 2u);
    EXPECT_EQ(game.App().mExitDialog, game.Top<CustomDialog>());

    AnswerQuestion(game, false);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 200));
    EXPECT_EQ(game.App().mExitDialog, nullptr);
    EXPECT_EQ(game.States().size(), 1u);
    EXPECT_FALSE(game.IsShutDown());

    game.RequestClose();
    game.Update(2);
    AnswerQuestion(game, true);
    EXPECT_TRUE(game.RunUntil([&] { return game.IsShutDown(); }, 200));
    EXPECT_EQ(game.App().ExitCode(), 0);
}

TEST(ExitQuestionTest, TheIntroWaitsForTheAnswerWhenTheTitleEndsUnderTheQuestion)
{
    GameHarness game;
    game.Boot();
    game.FinishLoading();
    game.Update(2);
    ASSERT_NE(game.App().mTitleScreen, nullptr);
    game.RequestClose();
    game.Update(2);
    ASSERT_NE(game.Top<CustomDialog>(), nullptr);

    ASSERT_TRUE(game.RunUntil([&] { return game.App().mTitleScreen == nullptr; }, 1500));
    game.Update(5);
    EXPECT_TRUE(game.App().mIntroPending);
    EXPECT_EQ(game.States().size(), 1u);

    AnswerQuestion(game, false);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 200));
    EXPECT_FALSE(game.App().mIntroPending);
    EXPECT_EQ(game.States().size(), 1u);
}

TEST(ExitQuestionTest, OverTheIntroWhatLiesUnderTheQuestionIsDimmedOnce)
{
    GameHarness game;
    game.Boot();
    game.FinishLoading();
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 1500));
    IntroScreen* intro = game.Top<IntroScreen>();
    ASSERT_TRUE(game.RunUntil([&] { return intro->mPhase == IntroScreen::PHASE_TEXTS; }, 400));
    game.Update(100);
    ExpectTheQuestionDimsOnce(game);
    EXPECT_EQ(game.Top<IntroScreen>(), intro);
}

// The map is opened from the main menu's Play, as a player does: the menu and
// the loading overlay stay beside it, yet neither draws under the question.
TEST(ExitQuestionTest, OverTheMapWhatLiesUnderTheQuestionIsDimmedOnce)
{
    GameHarness game;
    MainMenu* menu = gameharness::ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    gameharness::ClickOn(game, *menu->mPlayButton);
    // The first story and the map's tutorial are taken off as they come.
    MapScreen* map = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&]
        {
            if (game.Top<StoryDialog>() != nullptr || game.Top<Tutorial>() != nullptr)
                RemoveGameState(gameharness::Stack(game)->Top(), gameharness::Stack(game));
            map = game.Top<MapScreen>();
            return map != nullptr && !map->IsAnimating() && !map->mDimIn->IsRunning();
        },
        3000));
    game.Update(100);
    ASSERT_EQ(game.Top<MapScreen>(), map);
    ExpectTheQuestionDimsOnce(game);
    EXPECT_EQ(game.Top<MapScreen>(), map);
}

// The name entry keeps its field among the widgets while the question covers
// it: keys pressed while the question stands must not edit the name under
// it, and after No the field takes the typing again.
TEST(ExitQuestionTest, KeysPressedWhileTheQuestionStandsDoNotReachTheNameUnderIt)
{
    GameHarness game;
    ASSERT_TRUE(gameharness::SkipIntro(game));
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<SelectProfile>() != nullptr; }, 400));
    PlayerNameEntry* entry = gameharness::WaitForNameEntry(game);
    ASSERT_NE(entry, nullptr);
    gameharness::TypeName(game, "Ann");
    ASSERT_EQ(entry->mNameEdit->mString, "Ann");

    game.RequestClose();
    game.Update(3);
    ASSERT_NE(game.App().mExitDialog, nullptr);
    game.TypeText("xy");
    game.PressKey(SDLK_BACKSPACE);
    game.Update(3);
    EXPECT_EQ(entry->mNameEdit->mString, "Ann");

    AnswerQuestion(game, false);
    ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog == nullptr; }, 200));
    game.TypeText("e");
    game.Update(2);
    EXPECT_EQ(entry->mNameEdit->mString, "Anne");
}

// A name entry that comes in under the question (the first start's profile
// selection sliding in after the window was closed) gives its field the
// focus as it joins the widgets: the keys still stay with the question, and
// the field has them once the question has gone.
TEST(ExitQuestionTest, ANameEntryThatComesUnderTheQuestionTakesNoKeysUntilItHasGone)
{
    GameHarness game;
    ASSERT_TRUE(gameharness::SkipIntro(game));
    game.RequestClose();
    game.Update(3);
    ASSERT_NE(game.App().mExitDialog, nullptr);
    PlayerNameEntry* entry = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&]
        {
            for (GameStateInterface* state : game.States())
                if ((entry = dynamic_cast<PlayerNameEntry*>(state)) != nullptr)
                    return true;
            return false;
        },
        1000));
    game.Update(50);
    ASSERT_NE(game.App().mExitDialog, nullptr);
    const std::string name = entry->mNameEdit->mString;
    game.TypeText("xy");
    game.PressKey(SDLK_BACKSPACE);
    game.Update(3);
    EXPECT_EQ(entry->mNameEdit->mString, name);

    AnswerQuestion(game, false);
    ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog == nullptr; }, 200));
    game.Update(50);
    ASSERT_EQ(game.Top<PlayerNameEntry>(), entry);
    // The offered name is selected, so the letter takes its place.
    game.TypeText("e");
    game.Update(2);
    EXPECT_EQ(entry->mNameEdit->mString, "e");
}

} // namespace
