#pragma once

// The player's ways out of a scene and back into play, on a whole game that
// a scripted player drives: each leaves the scene (or looks aside from it)
// as a person would, and returns to where the scripted player can go on.

#include "tests/game/fullrun/FullRunSession.h"

#include <string>

class GameFrame;
class PauseMenu;

namespace liveness
{

// Enough for every slide, fade and dialog between a click and the next screen.
constexpr int kScreenUpdates = 2000;

// The scene wherever it lies on the stack; null when there is none.
GameFrame* SceneOnStack(gameharness::GameHarness& game);

// The pause menu on top once its buttons rest; null when none comes.
PauseMenu* AwaitPauseMenu(gameharness::GameHarness& game);

enum class WayOut
{
    // The scene's map button, then the map until it rests.
    Map,
    // The pause menu opened and closed with Resume.
    PauseAndResume,
    // The diary opened from its button and closed.
    DiaryOpenedAndClosed,
    // The pause menu's way to the main menu, then Play, resuming the game.
    PauseToMainMenu,
    // The window closed and the question confirmed, then the program started
    // again from what it saved.
    QuitAndRestart,
};

constexpr WayOut kEveryWayOut[] = {WayOut::Map, WayOut::PauseAndResume, WayOut::DiaryOpenedAndClosed,
                                   WayOut::PauseToMainMenu, WayOut::QuitAndRestart};

const char* NameOf(WayOut way);

// True when the way can be taken from where the game stands: the scene's own
// buttons need a scene on the stack whose button shows; quitting always works.
bool CanTake(fullrun::FullRunSession& run, WayOut way);

enum class Taken
{
    // Left and back in play.
    Yes,
    // The scene went away (or its button) before the player could take the
    // way: nothing was done.
    NotReachable,
    // Left, but the game never came back to play.
    Stuck,
};

// The screens over the scene are closed by the scripted player first; then
// the way is taken at once.
Taken TakeWayOut(fullrun::FullRunSession& run, WayOut way);

} // namespace liveness
