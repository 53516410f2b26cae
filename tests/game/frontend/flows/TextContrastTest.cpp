// Every text the player reads stands out from what lies under it by at least
// 4.5:1 (the WCAG ratio for body text), measured on the real screens of the
// game on the generated pack. Set ORVELLAN_CONTRAST_FRAMES=FOLDER to keep a
// picture of every measured frame.

#include "tests/game/frontend/flows/TextContrast.h"

#include "framework/graphics/Image.h"
#include "game/frontend/BonusScreen.h"
#include "game/frontend/CreditsScreen.h"
#include "game/frontend/IntroScreen.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/OptionsScreen.h"
#include "game/frontend/PauseMenu.h"
#include "game/frontend/PlayerNameEntry.h"
#include "game/frontend/ScoresScreen.h"
#include "game/frontend/SelectProfile.h"
#include "game/play/SceneFile.h"
#include "game/play/screen/GameFrame.h"
#include "game/play/screen/ScenePlayfield.h"
#include "game/play/story/StoryEnvelope.h"
#include "game/play/tutorial/Tutorial.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/StringTable.h"
#include "platform/Environment.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/MenuSteps.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace
{

using namespace gameharness;

// Each measured text's ratio must reach at least this value, or the expectation in Measure fails
// with the screen's name.
constexpr double kLeastContrast = 4.5;

// Every measured screen's texts, and the worst of them, for the report at the end.
class ContrastReport
{
public:
    // The probe is tied to the harness's game for this report's whole life; saving frames is
    // switched on only when the environment variable is set.
    explicit ContrastReport(GameHarness& game) : mProbe(game)
    {
        if (std::optional<std::string> folder = platform::getEnv("ORVELLAN_CONTRAST_FRAMES"))
            mProbe.SaveFramesTo(*folder);
    }

    void Measure(const std::string& screen)
    {
        // The name is set before measuring, so each measurement is tied to this screen.
        mProbe.SetFrameName(screen);
        std::vector<TextContrast> texts = mProbe.Measure();
        EXPECT_FALSE(texts.empty()) << screen << " shows no text";
        for (const TextContrast& text : texts)
            EXPECT_GE(text.ratio, kLeastContrast) << screen << ": " << Describe(text);
        // An empty result stores nothing, because front() would be invalid on an empty vector.
        if (texts.empty())
            return;
        // Screens measured more than once under one name, such as the two "dialog" calls or the
        // repeated "credits" calls, share one entry. The entry keeps the first text from whichever
        // call had the lowest first ratio.
        auto [place, fresh] = mWorst.emplace(screen, texts.front());
        if (!fresh && texts.front().ratio < place->second.ratio)
            place->second = texts.front();
    }

    // Prints at the end of each test, one line per screen name, in the map's alphabetical order.
    ~ContrastReport()
    {
        for (const auto& [screen, worst] : mWorst)
            std::printf("%-22s worst %s\n", screen.c_str(), Describe(worst).c_str());
    }

private:
    TextContrastProbe mProbe;
    std::map<std::string, TextContrast> mWorst;
};

TEST(TextContrastTest, EveryTextOfTheFrontEndReadsAgainstWhatLiesUnderIt)
{
    GameHarness game;
    game.Boot();
    ContrastReport report(game);
    // The title is measured before loading finishes, after 120 updates.
    game.Update(120);
    report.Measure("title");

    game.FinishLoading();
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 1500));
    IntroScreen* intro = game.Top<IntroScreen>();
    // Measuring waits for the text phase, so the intro's texts are on screen.
    ASSERT_TRUE(game.RunUntil([&] { return intro->mPhase == IntroScreen::PHASE_TEXTS; }, 400));
    game.Update(300);
    report.Measure("intro");
    game.PressKey(SDLK_SPACE);

    // The first player is named over the profile selection.
    PlayerNameEntry* entry = WaitForNameEntry(game);
    ASSERT_NE(entry, nullptr);
    report.Measure("name entry");
    game.PressKey(SDLK_RETURN);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() != nullptr; }, 300));
    MainMenu* menu = game.Top<MainMenu>();
    ASSERT_TRUE(WaitForMenuAtRest(game, *menu));
    report.Measure("main menu");

    // The profile selection, the name entry over it and its question, as the player opens them.
    AddPlayer(game, "Bartholomew");
    AddPlayer(game, "Cleo");
    ClickOn(game, *menu->mProfileButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<SelectProfile>() != nullptr; }, 200));
    SelectProfile* profiles = game.Top<SelectProfile>();
    game.Update(40);
    report.Measure("profile selection");
    ClickOn(game, *profiles->mButtons[SelectProfile::BUTTON_RENAME]);
    ASSERT_NE(WaitForNameEntry(game), nullptr);
    report.Measure("name entry (rename)");
    game.PressKey(SDLK_RETURN);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<SelectProfile>() != nullptr; }, 200));
    game.Update(10);
    ClickOn(game, *profiles->mButtons[SelectProfile::BUTTON_CREATE]);
    ASSERT_NE(WaitForNameEntry(game), nullptr);
    // "Cleo" already exists, so Return raises a CustomDialog. Answering yes reopens the name
    // entry, where a new name is typed.
    TypeName(game, "Cleo");
    game.PressKey(SDLK_RETURN);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<CustomDialog>() != nullptr; }, 100));
    CustomDialog* sameName = game.Top<CustomDialog>();
    game.Update(40);
    report.Measure("dialog");
    ASSERT_TRUE(AnswerDialog(game, *sameName, true));
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<PlayerNameEntry>() != nullptr; }, 100));
    TypeName(game, "Dora");
    game.PressKey(SDLK_RETURN);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<SelectProfile>() != nullptr; }, 200));
    game.Update(10);
    ClickOn(game, *profiles->mButtons[SelectProfile::BUTTON_DONE]);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() != nullptr; }, 200));
    ASSERT_TRUE(WaitForMenuAtRest(game, *menu));

    ClickOn(game, *menu->mExitButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<CustomDialog>() != nullptr; }, 200));
    CustomDialog* exitQuestion = game.Top<CustomDialog>();
    game.Update(40);
    report.Measure("dialog");
    // Answering no closes the exit question and returns to the menu.
    ASSERT_TRUE(AnswerDialog(game, *exitQuestion, false));
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() != nullptr; }, 200));
    ASSERT_TRUE(WaitForMenuAtRest(game, *menu));

    // The options open the high scores and the credits as the player does.
    ClickOn(game, *menu->mOptionsButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<OptionsScreen>() != nullptr; }, 200));
    auto* options = game.Top<OptionsScreen>();
    game.Update(40);
    report.Measure("options");
    ClickOn(game, *options->mScoresButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<ScoresScreen>() != nullptr; }, 100));
    game.Update(40);
    report.Measure("high scores");
    RemoveGameState(Stack(game)->Top(), Stack(game));
    game.Update(40);
    ClickOn(game, *options->mCreditsButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<CreditsScreen>() != nullptr; }, 100));
    auto* credits = game.Top<CreditsScreen>();
    game.Update(40);
    // The column passes the whole screen: every line is measured somewhere on it.
    for (float top = 610; top > -float(credits->mLines.size()) * 24; top -= 300)
    {
        // The column is moved by hand from below the screen upward in steps of 300, until it has
        // gone past its own height at 24 per line. For example, with 10 lines the limit is -240,
        // so the tops are 610, 310 and 10, giving three measurements.
        credits->mScrollY = top;
        report.Measure("credits");
    }
    RemoveGameState(Stack(game)->Top(), Stack(game));
    game.Update(40);
    ClickOn(game, *options->mOkButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() != nullptr; }, 200));
    ASSERT_TRUE(WaitForMenuAtRest(game, *menu));

    ClickOn(game, *menu->mBonusButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<BonusScreen>() != nullptr; }, 200));
    auto* gallery = game.Top<BonusScreen>();
    game.Update(80);
    report.Measure("wallpaper gallery");
    // ShowPage gets the page index directly, and the page is asserted locked, so the greyed,
    // half-transparent drawing is the one measured.
    gallery->mPage = 1;
    gallery->ShowPage(1);
    ASSERT_FALSE(gallery->mUnlocked[1]);
    report.Measure("wallpaper gallery (locked)");
    RemoveGameState(Stack(game)->Top(), Stack(game));
}

TEST(TextContrastTest, EveryTextOfTheSceneScreenAndItsMenusReads)
{
    GameHarness game;
    game.Boot();
    ContrastReport report(game);
    game.FinishLoading();
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 1500));
    // The scene frames are pushed onto an emptied state stack, so nothing from the front end lies
    // under them.
    ClearGameStates(Stack(game));

    // Each scene frame is built directly from a scene name and a list mode, without going through
    // the menus.
    PushGameState(MakeSceneFrame("Scene5", kFullListMode), Stack(game));
    game.Update(100);
    report.Measure("scene list");
    Push(game, new PauseMenu(), 40);
    report.Measure("pause menu");
    ClearGameStates(Stack(game));

    PushGameState(MakeSceneFrame("Scene1", kTenItemsListMode), Stack(game));
    game.Update(100);
    report.Measure("scene list (ten items)");
    auto* tutorial = Push(game, new Tutorial(0, "TUT_SCENE_FIRST10"), 1);
    // The tutorial is measured only after its opening sequence has finished, with 10 more updates.
    ASSERT_TRUE(game.RunUntil([&] { return !tutorial->mOpenSeq->IsRunning(); }, 200));
    game.Update(10);
    report.Measure("tutorial");
    RemoveGameState(Stack(game)->Top(), Stack(game));
    game.Update(40);

    // A letter's text on its paper, and the OK under it once the paper has settled.
    Push(game, new StoryEnvelope("EnvelopeText1"), 400);
    // Push runs 400 updates before this measurement, so the letter's paper has settled and its OK
    // is shown.
    report.Measure("letter");
    ClearGameStates(Stack(game));
}

} // namespace
