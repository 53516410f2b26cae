// The window closed along the first room's mini-game (the jigsaw): its dim
// and help as it opens, its help closed and opened again, its Close, the
// question whether to skip and the skip itself, and its solved box.
#include "game/minigames/base/MiniGameHelpScreen.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/minigames/jigsaw/MiniGamePuzzle.h"
#include "game/shell/ActionSequence.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/MenuItem.h"
#include "tests/game/play/closing/CloseSweep.h"
#include "tests/game/support/MenuSteps.h"

#include <gtest/gtest.h>

namespace
{

using fullrun::FullRunSession;
using gameharness::ClickOn;
using gameharness::GameHarness;
using namespace closesweep;

// The scripted player plays on until the room's mini-game stands on top and
// `ready` holds; it skips the jigsaw as soon as it can be played.
MiniGamePuzzle* PlayUntilTheJigsaw(FullRunSession& run, const std::function<bool(MiniGamePuzzle&)>& ready)
{
    GameHarness& game = run.Game();
    run.Player().PlayUntil(
        [&]
        {
            auto* jigsaw = game.Top<MiniGamePuzzle>();
            return jigsaw != nullptr && ready(*jigsaw);
        },
        kScreenUpdates * 10);
    auto* jigsaw = game.Top<MiniGamePuzzle>();
    return jigsaw != nullptr && ready(*jigsaw) ? jigsaw : nullptr;
}

bool InPlay(MiniGamePuzzle& jigsaw)
{
    return jigsaw.AcceptsInput() && !jigsaw.IsDimming() && jigsaw.mCloseButton->mVisible;
}

MiniGameHelpScreen* HelpAtRest(GameHarness& game)
{
    auto* help = game.Top<MiniGameHelpScreen>();
    return help != nullptr && !help->mSlideIn->IsRunning() && !help->mSlideOut->IsRunning() ? help : nullptr;
}

// Clicks one of the jigsaw's buttons once it is in play.
bool ClickTheJigsaws(FullRunSession& run, std::unique_ptr<MenuItem> MiniGameWidget::*button)
{
    MiniGamePuzzle* jigsaw = PlayUntilTheJigsaw(run, InPlay);
    if (jigsaw == nullptr)
        return false;
    ClickOn(run.Game(), *(jigsaw->*button));
    return run.Game().Update();
}

// The skip is offered once the game has been played for its delay.
bool AskToSkip(FullRunSession& run)
{
    MiniGamePuzzle* jigsaw = PlayUntilTheJigsaw(run, InPlay);
    if (jigsaw == nullptr)
        return false;
    run.Game().Clock().advance(uint32_t(jigsaw->mSkipDelaySeconds) * 1000 + 1000);
    run.Game().Update(2);
    ClickOn(run.Game(), *jigsaw->mSkipButton);
    return run.Game().Update();
}

CustomDialog* DialogAtRest(GameHarness& game, int32_t id)
{
    auto* dialog = game.Top<CustomDialog>();
    return dialog != nullptr && dialog->mDialogId == id && !dialog->IsAnimating() &&
                   gameharness::IsInWidgetTree(game, dialog->mFirstButton.get())
               ? dialog
               : nullptr;
}

bool AnswerTheBox(FullRunSession& run, int32_t id)
{
    GameHarness& game = run.Game();
    if (!game.RunUntil([&] { return DialogAtRest(game, id) != nullptr; }, kScreenUpdates))
        return false;
    ClickOn(game, *DialogAtRest(game, id)->mFirstButton);
    return game.Update();
}

// The board laid whole, as the player's last piece leaves it.
bool SolveTheJigsaw(FullRunSession& run)
{
    MiniGamePuzzle* jigsaw = PlayUntilTheJigsaw(run, InPlay);
    if (jigsaw == nullptr)
        return false;
    jigsaw->mBoard.PlaceAll();
    jigsaw->mSolved = jigsaw->mBoard.IsSolved();
    return jigsaw->mSolved && run.Game().Update();
}

bool HelpComes(FullRunSession& run)
{
    return run.Game().RunUntil([&] { return HelpAtRest(run.Game()) != nullptr; }, kScreenUpdates);
}

bool JigsawInPlayComes(FullRunSession& run)
{
    return run.Game().RunUntil(
        [&]
        {
            auto* jigsaw = run.Game().Top<MiniGamePuzzle>();
            return jigsaw != nullptr && InPlay(*jigsaw);
        },
        kScreenUpdates);
}

// The game has left, whatever the room then shows over itself.
bool MiniGameLeft(FullRunSession& run)
{
    return run.Game().RunUntil([&] { return run.Game().App().mMiniGame == nullptr; }, kScreenUpdates);
}

bool BoxComes(GameHarness& game, int32_t id)
{
    return game.RunUntil([&] { return DialogAtRest(game, id) != nullptr; }, kScreenUpdates);
}

const std::vector<Sweep>& MiniGameSweeps()
{
    static const std::vector<Sweep> sweeps = {
        {"TheMiniGameOpeningWithItsHelp",
         [](FullRunSession& run)
         { return PlayUntilTheJigsaw(run, [](MiniGamePuzzle&) { return true; }) != nullptr; },
         60, 30, HelpComes},
        {"ItsHelpClosed",
         [](FullRunSession& run)
         {
             GameHarness& game = run.Game();
             if (!run.Player().PlayUntil([&] { return HelpAtRest(game) != nullptr; }, kScreenUpdates * 10))
                 return false;
             game.Click(400, 300);
             return game.Update();
         },
         30, 15, JigsawInPlayComes},
        {"ItsHelpButton",
         [](FullRunSession& run) { return ClickTheJigsaws(run, &MiniGameWidget::mHelpButton); }, 30, 15,
         HelpComes},
        {"ItsClose", [](FullRunSession& run) { return ClickTheJigsaws(run, &MiniGameWidget::mCloseButton); },
         40, 20, RoomComes},
        {"ItsSkipQuestion", AskToSkip, 30, 15,
         [](FullRunSession& run) { return BoxComes(run.Game(), MiniGameWidget::DIALOG_ID_MINI_GAME_SKIP); }},
        // The skipped jigsaw lays its picture out whole and waits for its own OK.
        {"ItsSkipAnsweredYes",
         [](FullRunSession& run)
         { return AskToSkip(run) && AnswerTheBox(run, MiniGameWidget::DIALOG_ID_MINI_GAME_SKIP); },
         60, 30,
         [](FullRunSession& run)
         {
             return run.Game().RunUntil(
                 [&]
                 {
                     auto* jigsaw = run.Game().Top<MiniGamePuzzle>();
                     return jigsaw != nullptr && jigsaw->mOkShown;
                 },
                 kScreenUpdates);
         }},
        {"ItsSolvedBoxArriving", SolveTheJigsaw, 60, 30,
         [](FullRunSession& run) { return BoxComes(run.Game(), MiniGameWidget::DIALOG_ID_MINI_GAME_END); }},
        {"ItsSolvedBoxAnswered",
         [](FullRunSession& run)
         { return SolveTheJigsaw(run) && AnswerTheBox(run, MiniGameWidget::DIALOG_ID_MINI_GAME_END); },
         40, 20, MiniGameLeft},
    };
    return sweeps;
}

class QuitOverMiniGameTest : public testing::TestWithParam<SweepCase>
{
};

TEST_P(QuitOverMiniGameTest, TheQuestionStaysOnTopAndTheGameGoesOnAfterNo)
{
    RunCase(MiniGameSweeps()[GetParam().sweep], GetParam());
}

INSTANTIATE_TEST_SUITE_P(AlongItsWayInAndOut, QuitOverMiniGameTest,
                         testing::ValuesIn(CasesOf(MiniGameSweeps())),
                         [](const testing::TestParamInfo<SweepCase>& info)
                         { return CaseName(MiniGameSweeps(), info.param); });

} // namespace
