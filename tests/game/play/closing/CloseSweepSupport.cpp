/*
 * Shared steps of the close sweeps: finding a room at rest, playing or running to one, clicking
 * its side buttons, listing a set of sweeps as cases with their names, and running one case.
 * RunCase ties them together: it starts a run, plays the sweep's start, waits `at` updates, asks
 * and answers the question, checks what follows with the sweep's `comes`, then opens the pause
 * menu through ClickRoomButton and asks once more there. CasesOf and CaseName both read the same
 * sweep list, and a case's `sweep` is an index into that list.
 */
#include "game/frontend/PauseMenu.h"
#include "game/play/screen/GameFrame.h"
#include "game/play/screen/SandboxWidget.h"
#include "game/records/PlayerProfile.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/MenuItem.h"
#include "tests/game/play/closing/CloseSweep.h"
#include "tests/game/play/screen/SceneFlowSupport.h"
#include "tests/game/support/LongRunDrawing.h"
#include "tests/game/support/MenuSteps.h"

#include <gtest/gtest.h>
#include <iterator>

namespace closesweep
{

namespace
{

// Three seconds of reading before the answer.
constexpr int kReadingUpdates = 300;

// Any answer other than Yes and NoAtOnce falls to "NoAfterReading"; these words end each test's
// name through CaseName.
const char* NameOf(Answer answer)
{
    switch (answer)
    {
    case Answer::Yes:
        return "Yes";
    case Answer::NoAtOnce:
        return "NoAtOnce";
    default:
        return "NoAfterReading";
    }
}

std::string TopName(gameharness::GameHarness& game)
{
    // The back of States() is taken as the top; an empty stack hands nullptr to GameStateName.
    return GameStateName(game.States().empty() ? nullptr : game.States().back());
}

} // namespace

GameFrame* RoomAtRest(gameharness::GameHarness& game)
{
    GameFrame* frame = game.Top<GameFrame>();
    // At rest means on top, not animating, with a playfield and nothing being collected in it.
    if (frame == nullptr || frame->IsAnimating() || frame->mPlayfield == nullptr ||
        frame->mPlayfield->GetCollectingCount() > 0)
        return nullptr;
    const MenuItem& menu = *frame->mSideButtons[0];
    // The menu button must also be visible and in the widget tree, so a click on it can land.
    return menu.mVisible && gameharness::IsInWidgetTree(game, &menu) ? frame : nullptr;
}

bool PlayToARoomAtRest(fullrun::FullRunSession& run)
{
    // The scripted player acts for up to five times kScreenUpdates; RoomComes below only runs
    // updates, with no player input, for kScreenUpdates.
    return run.Player().PlayUntil([&] { return RoomAtRest(run.Game()) != nullptr; }, kScreenUpdates * 5);
}

bool RoomComes(fullrun::FullRunSession& run)
{
    return run.Game().RunUntil([&] { return RoomAtRest(run.Game()) != nullptr; }, kScreenUpdates);
}

bool ClickRoomButton(fullrun::FullRunSession& run, size_t button)
{
    gameharness::GameHarness& game = run.Game();
    // Playing to a room first makes the button read below belong to a room at rest.
    if (!PlayToARoomAtRest(run))
        return false;
    const MenuItem& side = *RoomAtRest(game)->mSideButtons[button];
    // A hidden button, such as the diary's before its page is found, gives false with no click.
    if (!side.mVisible)
        return false;
    gameharness::ClickOn(game, side);
    // One update applies the click; its result is returned.
    return game.Update();
}

std::vector<SweepCase> CasesOf(const std::vector<Sweep>& sweeps)
{
    constexpr Answer kAnswers[] = {Answer::Yes, Answer::NoAtOnce, Answer::NoAfterReading};
    std::vector<SweepCase> cases;
    // Example: span 60, every 30 gives at 0, 30 and 60, three points; with a span that is not a
    // multiple of `every`, the last point falls short of it.
    for (size_t sweep = 0; sweep < sweeps.size(); ++sweep)
        for (int at = 0, point = 0; at <= sweeps[sweep].span; at += sweeps[sweep].every, ++point)
        {
            if (!gameharness::IsOptimisedTree())
            {
                // Each point once, its answer taking turns: every point and every
                // answer of each sweep still runs under the sanitizers, at a third
                // of the optimised tree's cost.
                cases.push_back({sweep, at, kAnswers[size_t(point) % std::size(kAnswers)]});
                continue;
            }
            for (Answer answer : kAnswers)
                cases.push_back({sweep, at, answer});
        }
    return cases;
}

std::string CaseName(const std::vector<Sweep>& sweeps, const SweepCase& sweepCase)
{
    // For example "ItsClose_At20_NoAtOnce".
    return std::string(sweeps[sweepCase.sweep].name) + "_At" + std::to_string(sweepCase.at) + "_" +
           NameOf(sweepCase.answer);
}

void RunCase(const Sweep& sweep, const SweepCase& sweepCase)
{
    fullrun::FullRunSession run;
    // No level is drawn on the way; the frames drawn are those of the question.
    run.DrawLevels(0, 0);
    ASSERT_TRUE(run.Start());
    gameharness::GameHarness& game = run.Game();
    // Flags from 1 up to below kCount are set seen; flag 0 is left as it is.
    if (!sweep.tutorials)
        for (int seen = 1; seen < TutorialFlags::kCount; ++seen)
            run.Profile().mTutorialFlags.Set(seen);
    ASSERT_TRUE(sweep.start(run)) << run.Player().Describe();

    // The frames of one answer are drawn; the others cost too much for what
    // they would add.
    if (sweepCase.answer == Answer::NoAtOnce)
        game.ResumeDrawing();
    // The question comes `at` updates after the start's last step, so at 0 it comes right at that
    // moment.
    game.Update(sweepCase.at);
    // Taken before asking, so a failure names the screen the question was asked over.
    const std::string under = TopName(game);
    CustomDialog* question = scenetest::AskToQuit(game);
    ASSERT_NE(question, nullptr) << "no question standing on top, asked over " << under << "; on top "
                                 << TopName(game);
    if (sweepCase.answer == Answer::NoAfterReading)
        game.RunUntil([&] { return game.Top<CustomDialog>() != question; }, kReadingUpdates);
    const bool yes = sweepCase.answer == Answer::Yes;
    ASSERT_TRUE(scenetest::AnswerToQuit(game, *question, yes))
        << "the question was taken off or buried under " << TopName(game);
    if (yes)
    {
        EXPECT_TRUE(game.IsShutDown());
        return;
    }
    // Drawing stops after every No, whether or not it was resumed, so the steps that follow stay
    // cheap.
    game.StopDrawing();
    ASSERT_FALSE(game.IsShutDown());
    // After No the app must hold no exit dialog, or the second close below could meet a stale one.
    EXPECT_EQ(game.App().mExitDialog, nullptr);
    ASSERT_TRUE(sweep.comes(run)) << run.Player().Describe();

    // A second close over the pause menu of the room the game came to; after No, that same pause
    // menu must be on top again.
    ASSERT_TRUE(ClickRoomButton(run, 0)) << run.Player().Describe();
    PauseMenu* pause = liveness::AwaitPauseMenu(game);
    ASSERT_NE(pause, nullptr) << "no pause menu in the room; on top " << TopName(game);
    CustomDialog* again = scenetest::AskToQuit(game);
    ASSERT_NE(again, nullptr) << "a second close asked nothing; on top " << TopName(game);
    ASSERT_TRUE(scenetest::AnswerToQuit(game, *again, false));
    EXPECT_EQ(game.Top<PauseMenu>(), pause);
    EXPECT_EQ(game.App().mExitDialog, nullptr);
}

} // namespace closesweep
