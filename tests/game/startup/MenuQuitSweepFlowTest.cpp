// The window closed along the front end's slides, fades and delays, with the
// screens the game builds: every few updates from a click until the screen it
// leads to has come, answered Yes, No at once and No after a while. The
// harness fails the run whenever the question stands buried or taken off.
#include "game/frontend/BonusHelpScreen.h"
#include "game/frontend/BonusScreen.h"
#include "game/frontend/CreditsScreen.h"
#include "game/frontend/CustomLoadingScreen.h"
#include "game/frontend/IntroScreen.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/OptionsScreen.h"
#include "game/frontend/PauseMenu.h"
#include "game/frontend/PlayerNameEntry.h"
#include "game/frontend/SceneScreenMakers.h"
#include "game/frontend/ScoresScreen.h"
#include "game/frontend/SelectProfile.h"
#include "game/minigames/gallery/PuzzleScreen.h"
#include "game/play/map/MapScreen.h"
#include "game/play/screen/GameFrame.h"
#include "game/records/ProfileList.h"
#include "game/shell/CustomDialog.h"
#include "tests/game/fullrun/FullRunPlayer.h"
#include "tests/game/support/LongRunDrawing.h"
#include "tests/game/support/MenuSteps.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace gameharness;

// Enough for any slide, fade or load between a click and the screen it leads to.
constexpr int kComing = 1500;

bool MenuAtRest(GameHarness& game)
{
    MainMenu* menu = game.Top<MainMenu>();
    return menu != nullptr && !menu->mSlideIn->IsRunning() && !menu->mTitleSlideIn->IsRunning() &&
           !menu->mSlideOut->IsRunning();
}

bool OptionsAtRest(GameHarness& game)
{
    OptionsScreen* options = game.Top<OptionsScreen>();
    return options != nullptr && options->IsLoaded() && !options->mSlideIn->IsRunning() &&
           !options->mSlideOut->IsRunning();
}

bool ProfilesAtRest(GameHarness& game)
{
    SelectProfile* selection = game.Top<SelectProfile>();
    return selection != nullptr && !selection->IsBusy();
}

bool NameEntryAtRest(GameHarness& game)
{
    PlayerNameEntry* entry = game.Top<PlayerNameEntry>();
    return entry != nullptr && !entry->IsBusy();
}

bool ScoresAtRest(GameHarness& game)
{
    ScoresScreen* scores = game.Top<ScoresScreen>();
    return scores != nullptr && !scores->mSlideIn->IsRunning() && !scores->mSlideOut->IsRunning();
}

bool CreditsAtRest(GameHarness& game)
{
    CreditsScreen* credits = game.Top<CreditsScreen>();
    return credits != nullptr && !credits->mButtonIn->IsRunning() && !credits->mButtonOut->IsRunning();
}

bool GalleryShown(GameHarness& game)
{
    PuzzleScreen* gallery = game.Top<PuzzleScreen>();
    return gallery != nullptr && gallery->mCloseButton->mVisible;
}

bool BonusAtRest(GameHarness& game)
{
    BonusScreen* bonus = game.Top<BonusScreen>();
    return bonus != nullptr && bonus->mLoaded && !bonus->mSlideIn->IsRunning() &&
           !bonus->mSlideOut->IsRunning();
}

bool BonusHelpAtRest(GameHarness& game)
{
    BonusHelpScreen* help = game.Top<BonusHelpScreen>();
    return help != nullptr && !help->mSlideIn->IsRunning() && !help->mSlideOut->IsRunning();
}

// A dialog of the front end's own (not the quit question) at rest on top.
bool DialogAtRest(GameHarness& game)
{
    CustomDialog* dialog = game.Top<CustomDialog>();
    return dialog != nullptr && dialog != game.App().mExitDialog && !dialog->IsAnimating();
}

// The loading overlay has handed the map over.
bool MapCame(GameHarness& game)
{
    if (game.Shown<CustomLoadingScreen>() != nullptr)
        return false;
    for (GameStateInterface* state : game.States())
        if (dynamic_cast<MapScreen*>(state) != nullptr)
            return true;
    return false;
}

int ProfileCount(GameHarness& game)
{
    return game.App().mProfiles->GetProfileCount();
}

// Clicks the button and waits until the screen it leads to rests.
bool Open(GameHarness& game, const MenuItem& button, const std::function<bool(GameHarness&)>& atRest)
{
    ClickOn(game, button);
    return game.RunUntil([&] { return atRest(game); }, kComing);
}

bool OptionsOpened(GameHarness& game)
{
    return OpenOptions(game, *game.Top<MainMenu>()) != nullptr;
}

// The profile selection over the menu, with a second player on its list.
bool OpenProfiles(GameHarness& game)
{
    AddPlayer(game, "Bea");
    return OpenProfileSelection(game, *game.Top<MainMenu>()) != nullptr;
}

bool OpenBonus(GameHarness& game)
{
    return Open(game, *game.Top<MainMenu>()->mBonusButton, BonusAtRest);
}

// One way through the front end: the game led from the main menu at rest (or
// from its start) to just before the click, the click, and the screen it
// leads to, at rest.
struct Way
{
    const char* name;
    std::function<bool(GameHarness&)> lead;
    std::function<void(GameHarness&)> click;
    std::function<bool(GameHarness&)> came;
    // Updates from the click until the screen has come; the closes come at the
    // click and in the middles of the given number of equal stretches of it.
    int span;
    int stretches = 3;
    // The way leads into play: after No a room is entered from the map and its pause menu opened.
    bool toPlay = false;
    // The lead starts the game itself, which has no player yet.
    bool fromStart = false;
};

bool NoLead(GameHarness&)
{
    return true;
}

const Way kWays[] = {
    {"PlayANewGame", NoLead, [](GameHarness& game) { ClickOn(game, *game.Top<MainMenu>()->mPlayButton); },
     MapCame, 218, 8, true},
    {"PlayAskingToResume",
     [](GameHarness& game)
     {
         game.App().GetCurrentProfile()->mGameInProgress = true;
         return true;
     },
     [](GameHarness& game) { ClickOn(game, *game.Top<MainMenu>()->mPlayButton); }, DialogAtRest, 151},
    {"PlayResumed",
     [](GameHarness& game)
     {
         game.App().GetCurrentProfile()->mGameInProgress = true;
         return Open(game, *game.Top<MainMenu>()->mPlayButton, DialogAtRest);
     },
     [](GameHarness& game) { ClickOn(game, *game.Top<CustomDialog>()->mFirstButton); }, MapCame, 125, 3,
     true},
    {"Options", NoLead, [](GameHarness& game) { ClickOn(game, *game.Top<MainMenu>()->mOptionsButton); },
     OptionsAtRest, 151},
    {"OptionsOk", OptionsOpened,
     [](GameHarness& game) { ClickOn(game, *game.Top<OptionsScreen>()->mOkButton); }, MenuAtRest, 150},
    {"Scores", OptionsOpened,
     [](GameHarness& game) { ClickOn(game, *game.Top<OptionsScreen>()->mScoresButton); }, ScoresAtRest, 49},
    {"ScoresClose",
     [](GameHarness& game)
     { return OptionsOpened(game) && Open(game, *game.Top<OptionsScreen>()->mScoresButton, ScoresAtRest); },
     [](GameHarness& game) { ClickOn(game, *game.Top<ScoresScreen>()->mCloseButton); }, OptionsAtRest, 58},
    {"Credits", OptionsOpened,
     [](GameHarness& game) { ClickOn(game, *game.Top<OptionsScreen>()->mCreditsButton); }, CreditsAtRest, 45},
    {"CreditsClose",
     [](GameHarness& game)
     { return OptionsOpened(game) && Open(game, *game.Top<OptionsScreen>()->mCreditsButton, CreditsAtRest); },
     [](GameHarness& game) { ClickOn(game, *game.Top<CreditsScreen>()->mCloseButton); }, OptionsAtRest, 54},
    {"Profile", NoLead, [](GameHarness& game) { ClickOn(game, *game.Top<MainMenu>()->mProfileButton); },
     ProfilesAtRest, 151},
    {"ProfileSelected",
     [](GameHarness& game)
     {
         if (!OpenProfiles(game))
             return false;
         ClickLine(game, *game.Top<SelectProfile>(), 1);
         return game.Top<SelectProfile>()->GetSelectedLine() == 1;
     },
     [](GameHarness& game)
     { ClickOn(game, *game.Top<SelectProfile>()->mButtons[SelectProfile::BUTTON_DONE]); },
     [](GameHarness& game) { return MenuAtRest(game) && game.App().GetCurrentProfile()->mName == "Bea"; },
     154},
    {"ProfileDeleteAsked", OpenProfiles,
     [](GameHarness& game)
     { ClickOn(game, *game.Top<SelectProfile>()->mButtons[SelectProfile::BUTTON_DELETE]); },
     DialogAtRest, 29},
    {"ProfileDeleted",
     [](GameHarness& game)
     {
         return OpenProfiles(game) &&
                Open(game, *game.Top<SelectProfile>()->mButtons[SelectProfile::BUTTON_DELETE], DialogAtRest);
     },
     [](GameHarness& game) { ClickOn(game, *game.Top<CustomDialog>()->mFirstButton); },
     [](GameHarness& game) { return ProfilesAtRest(game) && ProfileCount(game) == 1; }, 33},
    {"NameEntry", OpenProfiles,
     [](GameHarness& game)
     { ClickOn(game, *game.Top<SelectProfile>()->mButtons[SelectProfile::BUTTON_CREATE]); },
     NameEntryAtRest, 29},
    {"NameEntryOk",
     [](GameHarness& game)
     {
         if (!OpenProfiles(game) ||
             !Open(game, *game.Top<SelectProfile>()->mButtons[SelectProfile::BUTTON_CREATE], NameEntryAtRest))
             return false;
         TypeName(game, "Cleo");
         return true;
     },
     [](GameHarness& game) { ClickOn(game, *game.Top<PlayerNameEntry>()->mOkButton); },
     [](GameHarness& game) { return ProfilesAtRest(game) && ProfileCount(game) == 3; }, 26},
    {"Puzzles", NoLead, [](GameHarness& game) { ClickOn(game, *game.Top<MainMenu>()->mPuzzlesButton); },
     GalleryShown, 125},
    {"PuzzlesClose",
     [](GameHarness& game) { return Open(game, *game.Top<MainMenu>()->mPuzzlesButton, GalleryShown); },
     [](GameHarness& game) { ClickOn(game, *game.Top<PuzzleScreen>()->mCloseButton); }, MenuAtRest, 130},
    {"Bonus", NoLead, [](GameHarness& game) { ClickOn(game, *game.Top<MainMenu>()->mBonusButton); },
     BonusAtRest, 181},
    {"BonusBack", OpenBonus,
     [](GameHarness& game) { ClickOn(game, *game.Top<BonusScreen>()->mButtons[BonusScreen::BUTTON_BACK]); },
     MenuAtRest, 187},
    {"BonusHelp", OpenBonus,
     [](GameHarness& game) { ClickOn(game, *game.Top<BonusScreen>()->mButtons[BonusScreen::BUTTON_HELP]); },
     BonusHelpAtRest, 125},
    {"BonusHelpBack",
     [](GameHarness& game)
     {
         return OpenBonus(game) &&
                Open(game, *game.Top<BonusScreen>()->mButtons[BonusScreen::BUTTON_HELP], BonusHelpAtRest);
     },
     [](GameHarness& game) { ClickOn(game, *game.Top<BonusHelpScreen>()->mBackButton); }, BonusAtRest, 184},
    {"IntroSkipped",
     [](GameHarness& game)
     {
         game.Boot();
         PausedDrawing paused(game);
         game.FinishLoading();
         return game.RunUntil(
             [&]
             {
                 IntroScreen* intro = game.Top<IntroScreen>();
                 return intro != nullptr && intro->mPhase == IntroScreen::PHASE_TEXTS;
             },
             2000);
     },
     [](GameHarness& game) { game.PressKey(SDLK_SPACE); }, NameEntryAtRest, 213, 4, false, true},
    {"FirstPlayerNamed",
     [](GameHarness& game)
     {
         if (!SkipIntro(game) || WaitForNameEntry(game) == nullptr)
             return false;
         TypeName(game, "Anna");
         return true;
     },
     [](GameHarness& game) { ClickOn(game, *game.Top<PlayerNameEntry>()->mOkButton); },
     [](GameHarness& game) { return MenuAtRest(game) && ProfileCount(game) == 1; }, 180, 3, false, true},
};

enum class Reply
{
    Yes,
    No,
    NoAfterReading,
};

struct QuitAt
{
    size_t way;
    // Updates from the click to the close.
    int at;
    Reply answer;
};

std::vector<QuitAt> QuitCases()
{
    constexpr Reply kReplies[] = {Reply::Yes, Reply::No, Reply::NoAfterReading};
    std::vector<QuitAt> cases;
    for (size_t way = 0; way < std::size(kWays); ++way)
    {
        const int span = kWays[way].span, stretches = kWays[way].stretches;
        for (int point = -1; point < stretches; ++point)
        {
            const int at = point < 0 ? 0 : span * (2 * point + 1) / (2 * stretches);
            // The sanitizer trees answer each point once, the answers taking
            // turns: every point and every answer still runs there.
            if (!gameharness::IsOptimisedTree())
            {
                cases.push_back({way, at, kReplies[size_t(point + 1) % std::size(kReplies)]});
                continue;
            }
            for (Reply answer : kReplies)
                cases.push_back({way, at, answer});
        }
    }
    return cases;
}

std::string QuitCaseName(const testing::TestParamInfo<QuitAt>& info)
{
    static const char* const answers[] = {"Yes", "No", "NoAfterReading"};
    return std::string(kWays[info.param.way].name) + "_At" + std::to_string(info.param.at) + "_" +
           answers[int(info.param.answer)];
}

// From the map a room is entered as a player would, reading what comes on the way.
GameFrame* EnterARoom(GameHarness& game)
{
    fullrun::FullRunPlayer player(game);
    player.PlayUntil(
        [&]
        {
            GameFrame* frame = game.Top<GameFrame>();
            return frame != nullptr && !frame->IsAnimating() && frame->mSideButtons[0]->mVisible &&
                   IsInWidgetTree(game, frame->mSideButtons[0].get());
        },
        3000);
    return game.Top<GameFrame>();
}

bool PauseMenuAtRest(GameHarness& game)
{
    PauseMenu* menu = game.Top<PauseMenu>();
    return menu != nullptr && !menu->mSlideIn->IsRunning() && menu->mResumeButton->mVisible;
}

// A close asks the question, which stands on top, and No takes it away.
void ExpectACloseToAskAgain(GameHarness& game)
{
    GameStateInterface* top = game.States().back();
    game.RequestClose();
    ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog != nullptr; }, 20)) << "no second question";
    CustomDialog* question = game.App().mExitDialog;
    EXPECT_EQ(game.Top<CustomDialog>(), question);
    ASSERT_TRUE(AnswerDialog(game, *question, false));
    EXPECT_TRUE(game.RunUntil([&] { return game.App().mExitDialog == nullptr; }, 100));
    EXPECT_EQ(game.States().back(), top);
}

class MenuQuitSweepTest : public testing::TestWithParam<QuitAt>
{
};

// However far the way has gone when the window is closed, the question stands
// until it is answered. Yes ends the program; No lets the way go on to its
// screen, into play where it leads there, and a later close asks again.
TEST_P(MenuQuitSweepTest, TheQuestionStandsAndTheWayGoesOnAfterNo)
{
    const QuitAt& param = GetParam();
    const Way& way = kWays[param.way];
    // As the program does: the room opens the real pause menu, diary and tutorials.
    RegisterFrontEndSceneScreens();
    GameHarness game;
    std::optional<PausedDrawing> paused;
    if (!way.fromStart)
    {
        ASSERT_NE(ReachMainMenu(game), nullptr);
        paused.emplace(game);
    }
    ASSERT_TRUE(way.lead(game));
    if (!paused)
        paused.emplace(game);
    way.click(game);
    game.Update(param.at);
    ASSERT_FALSE(way.came(game)) << "closed after the way's end";

    // The question and the screens under it are drawn while it is answered at once.
    if (param.answer != Reply::NoAfterReading)
        paused.reset();
    game.RequestClose();
    ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog != nullptr; }, 20)) << "no question";
    CustomDialog* question = game.App().mExitDialog;
    if (param.answer == Reply::NoAfterReading)
        game.Update(300);
    ASSERT_EQ(game.App().mExitDialog, question);
    ASSERT_TRUE(AnswerDialog(game, *question, param.answer == Reply::Yes));
    if (param.answer == Reply::Yes)
    {
        EXPECT_TRUE(game.RunUntil([&] { return game.IsShutDown(); }, 200));
        EXPECT_EQ(game.App().ExitCode(), 0);
        return;
    }
    ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog == nullptr; }, 100)) << "No did not answer";
    EXPECT_FALSE(game.IsShutDown());
    paused.emplace(game);
    ASSERT_TRUE(game.RunUntil([&] { return way.came(game); }, kComing))
        << "the way ended on " << GameStateName(game.States().back());
    if (way.toPlay)
    {
        GameFrame* frame = EnterARoom(game);
        ASSERT_NE(frame, nullptr) << "no room entered; on top: " << GameStateName(game.States().back());
        ClickOn(game, *frame->mSideButtons[0]);
        ASSERT_TRUE(game.RunUntil([&] { return PauseMenuAtRest(game); }, kComing))
            << "no pause menu; on top: " << GameStateName(game.States().back());
    }
    paused.reset();
    ExpectACloseToAskAgain(game);
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, MenuQuitSweepTest, testing::ValuesIn(QuitCases()), QuitCaseName);

} // namespace
