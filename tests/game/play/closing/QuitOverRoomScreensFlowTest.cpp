// The window closed along the screens a player opens from a room and the way
// into one: the diary (also the one a finished room opens at its end), the
// pause menu with its options and its way to the main menu, Play from the
// main menu again, and the map's fade to a room.
#include "game/frontend/MainMenu.h"
#include "game/frontend/OptionsScreen.h"
#include "game/frontend/PauseMenu.h"
#include "game/play/diary/DiaryWidget.h"
#include "game/play/map/MapScreen.h"
#include "game/play/map/ScenePreviewButton.h"
#include "game/play/screen/GameFrame.h"
#include "game/play/story/StoryDialog.h"
#include "game/shell/ActionSequence.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/MenuItem.h"
#include "game/shell/ParalelAction.h"
#include "tests/game/play/closing/CloseSweep.h"
#include "tests/game/support/MenuSteps.h"

#include <gtest/gtest.h>

namespace
{

using fullrun::FullRunSession;
using gameharness::ClickOn;
using gameharness::GameHarness;
using namespace closesweep;

// At rest means on top, not animating, and with its close button visible; callers call it again
// after a wait to get the pointer they click on.
DiaryWidget* DiaryAtRest(GameHarness& game)
{
    DiaryWidget* diary = game.Top<DiaryWidget>();
    return diary != nullptr && !diary->IsAnimating() && diary->mCloseButton->mVisible ? diary : nullptr;
}

// The first room opens its diary button once its page has been found.
bool OpenTheDiary(FullRunSession& run)
{
    GameHarness& game = run.Game();
    // Waits for the diary button to show, because ClickRoomButton gives false on a hidden button
    // and does not wait for it.
    if (!run.Player().PlayUntil(
            [&]
            {
                GameFrame* room = RoomAtRest(game);
                return room != nullptr && room->mSideButtons[2]->mVisible;
            },
            kScreenUpdates * 5))
        return false;
    // ClickRoomButton plays to a room at rest again, which already holds here, then clicks and
    // runs one update.
    return ClickRoomButton(run, 2);
}

bool CloseTheDiary(FullRunSession& run)
{
    GameHarness& game = run.Game();
    // The diary must open and then come to rest before its X can be clicked; either failing ends
    // the start with false.
    if (!OpenTheDiary(run) || !game.RunUntil([&] { return DiaryAtRest(game) != nullptr; }, kScreenUpdates))
        return false;
    // Not null here, since the wait above ended with a diary at rest.
    ClickOn(game, *DiaryAtRest(game)->mCloseButton);
    return game.Update();
}

// A room finished on its first visit opens the diary at its end: the third
// room of the first level, whose close brings the chapter's story.
bool CloseTheDiaryAtTheRoomsEnd(FullRunSession& run)
{
    GameHarness& game = run.Game();
    // mLeaveAfterDiary on the room under the stack tells the diary at a room's end from one opened
    // by its button; the scripted player gets twenty times kScreenUpdates because it must finish
    // rooms first.
    if (!run.Player().PlayUntil(
            [&]
            {
                GameFrame* room = liveness::SceneOnStack(game);
                return DiaryAtRest(game) != nullptr && room != nullptr && room->mLeaveAfterDiary;
            },
            kScreenUpdates * 20))
        return false;
    ClickOn(game, *DiaryAtRest(game)->mCloseButton);
    return game.Update();
}

bool OpenThePauseMenu(FullRunSession& run)
{
    // ClickRoomButton returns once the click's update has run; the pause menu is still awaited
    // before anything clicks in it.
    return ClickRoomButton(run, 0) && liveness::AwaitPauseMenu(run.Game()) != nullptr;
}

// Clicks one of the pause menu's buttons once it rests.
bool ChooseInThePauseMenu(FullRunSession& run, std::unique_ptr<MenuItem> PauseMenu::*button)
{
    // `button` is a member pointer, so one step serves Resume, Options and Main menu.
    GameHarness& game = run.Game();
    if (!OpenThePauseMenu(run))
        return false;
    // Taken from the top once AwaitPauseMenu has found the menu.
    ClickOn(game, *(game.Top<PauseMenu>()->*button));
    return game.Update();
}

OptionsScreen* OptionsAtRest(GameHarness& game)
{
    OptionsScreen* options = game.Top<OptionsScreen>();
    // At rest means neither slide is running, so the OK button sits where it is clicked.
    return options != nullptr && !options->mSlideIn->IsRunning() && !options->mSlideOut->IsRunning()
               ? options
               : nullptr;
}

bool AwaitOptions(GameHarness& game)
{
    return game.RunUntil([&] { return OptionsAtRest(game) != nullptr; }, kScreenUpdates);
}

bool ResumeFromThePauseMenu(FullRunSession& run)
{
    GameHarness& game = run.Game();
    // Serves as the `comes` check after No: it waits for the pause menu, clicks Resume, and leaves
    // the updates to RoomComes, which runs until a room rests.
    PauseMenu* pause = liveness::AwaitPauseMenu(game);
    if (pause == nullptr)
        return false;
    ClickOn(game, *pause->mResumeButton);
    return RoomComes(run);
}

// The options' OK back to the pause menu, and its Resume back to the room.
bool BackFromTheOptions(FullRunSession& run)
{
    GameHarness& game = run.Game();
    if (!AwaitOptions(game))
        return false;
    // Not null here, since AwaitOptions found the screen at rest; the OK leads back to the pause
    // menu, whose Resume then leads to the room.
    ClickOn(game, *OptionsAtRest(game)->mOkButton);
    return ResumeFromThePauseMenu(run);
}

bool MainMenuAtRest(GameHarness& game)
{
    // The && stops before Top<MainMenu>() is read when no main menu came, so it is not null when
    // WaitForMenuAtRest gets it.
    return game.RunUntil([&] { return game.Top<MainMenu>() != nullptr; }, kScreenUpdates) &&
           gameharness::WaitForMenuAtRest(game, *game.Top<MainMenu>());
}

const std::vector<Sweep>& RoomScreenSweeps()
{
    // Each entry gives name, start, span, every and comes; `tutorials` stays false unless given.
    // Example: the first sweep, span 60 and every 20, asks at 0, 20, 40 and 60, four points and
    // twelve cases on the optimised tree.
    static const std::vector<Sweep> sweeps = {
        {"TheDiaryOpenedByItsButton", OpenTheDiary, 60, 20,
         [](FullRunSession& run)
         { return run.Game().RunUntil([&] { return DiaryAtRest(run.Game()) != nullptr; }, kScreenUpdates); }},
        {"TheDiaryClosedByItsX", CloseTheDiary, 60, 20, RoomComes},
        {"TheDiaryAtTheRoomsEndClosedByItsX", CloseTheDiaryAtTheRoomsEnd, 60, 30, ComesOnTop<StoryDialog>},
        {"ThePauseMenuOpening", [](FullRunSession& run) { return ClickRoomButton(run, 0); }, 20, 10,
         ResumeFromThePauseMenu},
        {"ThePauseMenusResume",
         [](FullRunSession& run) { return ChooseInThePauseMenu(run, &PauseMenu::mResumeButton); }, 20, 10,
         RoomComes},
        {"ThePauseMenusOptions",
         [](FullRunSession& run) { return ChooseInThePauseMenu(run, &PauseMenu::mOptionsButton); }, 40, 20,
         BackFromTheOptions},
        {"TheOptionsOkBackToThePauseMenu",
         [](FullRunSession& run)
         {
             GameHarness& game = run.Game();
             // The options must come to rest before their OK is clicked; the sweep then follows
             // the slide back to the pause menu.
             if (!ChooseInThePauseMenu(run, &PauseMenu::mOptionsButton) || !AwaitOptions(game))
                 return false;
             ClickOn(game, *OptionsAtRest(game)->mOkButton);
             return game.Update();
         },
         40, 20, ResumeFromThePauseMenu},
        {"ThePauseMenusMainMenu",
         [](FullRunSession& run) { return ChooseInThePauseMenu(run, &PauseMenu::mMainMenuButton); }, 90, 30,
         [](FullRunSession& run) { return MainMenuAtRest(run.Game()) && run.PlayFromMainMenu(); }},
        {"PlayFromTheMainMenuAgain",
         [](FullRunSession& run)
         {
             GameHarness& game = run.Game();
             if (!ChooseInThePauseMenu(run, &PauseMenu::mMainMenuButton) || !MainMenuAtRest(game))
                 return false;
             // The run already has a game in progress, so Play brings the question whether to
             // resume it.
             ClickOn(game, *game.Top<MainMenu>()->mPlayButton);
             // A game in progress is resumed: the sweep follows the menu's fade and the loading after Yes.
             CustomDialog* resume = nullptr;
             // The assignment inside the wait keeps the dialog it found; any other dialog id ends
             // the start with false.
             if (!game.RunUntil([&] { return (resume = game.Top<CustomDialog>()) != nullptr; },
                                kScreenUpdates) ||
                 resume->mDialogId != MainMenu::DIALOG_RESUME)
                 return false;
             // Yes resumes, and one update starts the fade; the sweep's points fall at 0, 50, 100
             // and 150 along it and the loading.
             return gameharness::AnswerDialog(game, *resume, true) && game.Update();
         },
         150, 50,
         [](FullRunSession& run)
         { return run.Game().RunUntil([&] { return run.Map() != nullptr; }, kScreenUpdates); }},
        {"TheMapsFadeToARoom",
         [](FullRunSession& run)
         {
             GameHarness& game = run.Game();
             MapScreen* map = game.Top<MapScreen>();
             // The map must be on top and at rest, or its buttons may not take the click.
             if (map == nullptr || !run.MapAtRest())
                 return false;
             // The first scene that is neither locked nor completed is clicked; when there is
             // none, the start fails.
             for (const auto& button : map->mSceneButtons)
                 if (!button->mLocked && !button->mCompleted)
                 {
                     ClickOn(game, *button);
                     return game.Update();
                 }
             return false;
         },
         30, 15,
         [](FullRunSession& run)
         {
             // A room on the stack is enough, whether or not it is on top or at rest.
             return run.Game().RunUntil([&] { return liveness::SceneOnStack(run.Game()) != nullptr; },
                                        kScreenUpdates);
         }},
    };
    // Built once on first use, so CasesOf and the test body index the same list.
    return sweeps;
}

class QuitOverRoomScreensTest : public testing::TestWithParam<SweepCase>
{
};

TEST_P(QuitOverRoomScreensTest, TheQuestionStaysOnTopAndTheGameGoesOnAfterNo)
{
    // GetParam().sweep indexes the list CasesOf was built from.
    RunCase(RoomScreenSweeps()[GetParam().sweep], GetParam());
}

// Each case is named by CaseName from the same static list.
INSTANTIATE_TEST_SUITE_P(AlongEverySlide, QuitOverRoomScreensTest,
                         testing::ValuesIn(CasesOf(RoomScreenSweeps())),
                         [](const testing::TestParamInfo<SweepCase>& info)
                         { return CaseName(RoomScreenSweeps(), info.param); });

} // namespace
