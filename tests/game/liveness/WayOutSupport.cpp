/*
 * Carries out the ways out on a FullRunSession. CanTake judges a way from the scene on the stack;
 * TakeWayOut lets the scripted player close what lies over the scene until it rests with the
 * needed side button, clicks it, then follows the way until the same scene is on top again or the
 * map rests. Quitting skips the scene and restarts the session from saved data. Each wait is
 * bounded by kScreenUpdates: losing the scene before the click gives NotReachable, a bound running
 * out after it gives Stuck.
 */
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/PauseMenu.h"
#include "game/play/diary/DiaryWidget.h"
#include "game/play/screen/GameFrame.h"
#include "game/play/screen/SandboxWidget.h"
#include "game/shell/MenuItem.h"
#include "tests/game/liveness/WayOut.h"
#include "tests/game/support/MenuSteps.h"

#include <cstdio>

namespace liveness
{

namespace
{

// Index into the scene's mSideButtons: 1 for the map, 2 for the diary, 0 for both pause ways;
// quitting also gets 0 but never clicks.
size_t ButtonOf(WayOut way)
{
    switch (way)
    {
    case WayOut::Map:
        return 1;
    case WayOut::DiaryOpenedAndClosed:
        return 2;
    default:
        return 0;
    }
}

bool ButtonShows(fullrun::FullRunSession& run, const GameFrame& frame, size_t button)
{
    const MenuItem* side = frame.mSideButtons[button].get();
    // Being visible is not enough: the button must also be in the widget tree to take the click.
    return side->mVisible && gameharness::IsInWidgetTree(run.Game(), side);
}

// Lets the scripted player close what lies over the scene, without touching
// the scene itself, until the scene is on top at rest with its button shown.
GameFrame* ReachTheSceneAtRest(fullrun::FullRunSession& run, size_t button)
{
    gameharness::GameHarness& game = run.Game();
    // Each round is either one scripted-player step or one update, so the bound counts rounds.
    for (int updates = 0; updates < kScreenUpdates; ++updates)
    {
        GameFrame* frame = SceneOnStack(run.Game());
        if (frame == nullptr)
            return nullptr;
        if (game.Top<GameFrame>() != frame)
        {
            run.Player().Step();
            continue;
        }
        if (!frame->IsAnimating() && ButtonShows(run, *frame, button))
            return frame;
        game.Update();
    }
    return nullptr;
}

bool BackInPlay(fullrun::FullRunSession& run, GameFrame* frame)
{
    return run.Game().RunUntil(
        [&]
        {
            // The diary and the tutorial it may bring are closed as the player closes them.
            if (run.Game().Top<GameFrame>() != frame && !run.MapAtRest())
                run.Player().Step();
            return run.Game().Top<GameFrame>() == frame || run.MapAtRest();
        },
        kScreenUpdates);
}

} // namespace

GameFrame* SceneOnStack(gameharness::GameHarness& game)
{
    for (GameStateInterface* state : game.States())
        if (auto* frame = dynamic_cast<GameFrame*>(state))
            return frame;
    return nullptr;
}

PauseMenu* AwaitPauseMenu(gameharness::GameHarness& game)
{
    // Whatever pause menu is on top after the wait is returned; null only when none is.
    game.RunUntil(
        [&]
        {
            auto* menu = game.Top<PauseMenu>();
            return menu != nullptr && !menu->mSlideIn->IsRunning() && !menu->mSlideOut->IsRunning() &&
                   menu->mResumeButton->mVisible;
        },
        kScreenUpdates);
    return game.Top<PauseMenu>();
}

const char* NameOf(WayOut way)
{
    switch (way)
    {
    case WayOut::Map:
        return "the map button";
    case WayOut::PauseAndResume:
        return "the pause menu and Resume";
    case WayOut::DiaryOpenedAndClosed:
        return "the diary opened and closed";
    case WayOut::PauseToMainMenu:
        return "the pause menu's Main menu, then Play";
    default:
        return "quitting and starting again";
    }
}

bool CanTake(fullrun::FullRunSession& run, WayOut way)
{
    if (way == WayOut::QuitAndRestart)
        return true;
    const GameFrame* frame = SceneOnStack(run.Game());
    // A scene being left or ending its visit has no way out of its own any more.
    return frame != nullptr && !frame->mLeaveAfterDiary && frame->mExitMode != ExitToMap &&
           (way != WayOut::DiaryOpenedAndClosed || frame->mSideButtons[2]->mVisible);
}

Taken TakeWayOut(fullrun::FullRunSession& run, WayOut way)
{
    gameharness::GameHarness& game = run.Game();
    if (way == WayOut::QuitAndRestart)
    {
        // Stop and Start reload the program from the data it saved on closing.
        if (!run.CloseWindow())
            return Taken::Stuck;
        run.Stop();
        return run.Start() ? Taken::Yes : Taken::Stuck;
    }
    GameFrame* frame = ReachTheSceneAtRest(run, ButtonOf(way));
    if (frame == nullptr)
        return Taken::NotReachable;
    // A usable object carried under the pointer takes the click: the player
    // puts it back with the right button first.
    if (frame->mPlayfield != nullptr && frame->mPlayfield->mModel.IsHeldSelected())
    {
        game.Click(400, 300, true);
        // Two updates let the dropped object settle before the side button is clicked.
        game.Update(2);
    }
    gameharness::ClickOn(game, *frame->mSideButtons[ButtonOf(way)]);
    switch (way)
    {
    case WayOut::Map:
        // Back on the map the scripted player goes on at once.
        return run.Player().PlayUntil([&] { return SceneOnStack(game) != frame; }, kScreenUpdates)
                   ? Taken::Yes
                   : Taken::Stuck;
    case WayOut::DiaryOpenedAndClosed:
        // The diary must appear before its closing is awaited.
        if (!game.RunUntil([&] { return game.Top<DiaryWidget>() != nullptr; }, kScreenUpdates))
            return Taken::Stuck;
        return BackInPlay(run, frame) ? Taken::Yes : Taken::Stuck;
    case WayOut::PauseAndResume:
    {
        PauseMenu* menu = AwaitPauseMenu(game);
        if (menu == nullptr)
            return Taken::Stuck;
        gameharness::ClickOn(game, *menu->mResumeButton);
        return BackInPlay(run, frame) ? Taken::Yes : Taken::Stuck;
    }
    default:
    {
        PauseMenu* menu = AwaitPauseMenu(game);
        if (menu == nullptr)
            return Taken::Stuck;
        gameharness::ClickOn(game, *menu->mMainMenuButton);
        // After the main menu, PlayFromMainMenu resumes the game into the map or a scene.
        if (!game.RunUntil([&] { return game.Top<MainMenu>() != nullptr; }, kScreenUpdates))
            return Taken::Stuck;
        return run.PlayFromMainMenu() ? Taken::Yes : Taken::Stuck;
    }
    }
}

} // namespace liveness
