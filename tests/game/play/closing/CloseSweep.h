#pragma once

// The window's close request swept along the real screens of the game: a
// fresh player started through the menus as the program starts one, played by
// the scripted player up to a screen's slide, fade or delay, and the question
// asked at points every few updates along it, answered Yes, No at once or No
// after a while of reading. The harness fails a test whose question is ever
// buried or taken off; a sweep checks what follows the answer.

#include "tests/game/fullrun/FullRunSession.h"
#include "tests/game/liveness/WayOut.h"

#include <functional>
#include <string>
#include <vector>

class GameFrame;

namespace closesweep
{

// Enough for every slide, fade and dialog between a click and the next screen.
constexpr int kScreenUpdates = liveness::kScreenUpdates;

// A room on top, nothing of it moving and its side buttons in place.
GameFrame* RoomAtRest(gameharness::GameHarness& game);
// Plays on (the scripted player reads, closes and opens what comes) until a
// room stands at rest on top; false when none comes.
bool PlayToARoomAtRest(fullrun::FullRunSession& run);
// Runs until a room stands at rest on top; false when none comes.
bool RoomComes(fullrun::FullRunSession& run);
// Runs until a screen of the type stands on top; false when none comes.
template <class T> bool ComesOnTop(fullrun::FullRunSession& run)
{
    return run.Game().RunUntil([&] { return run.Game().Top<T>() != nullptr; }, kScreenUpdates);
}
// Clicks a side button (0 menu, 1 map, 2 diary) of the room at rest on top.
bool ClickRoomButton(fullrun::FullRunSession& run, size_t button);

// One screen's way in or out: `start` plays from the level map at rest (the
// program's first room not yet opened) up to the moment and starts it, with a
// click or by letting the screen come; close requests follow at every
// `every` updates from 0 to `span` after it. After No, `comes` checks that
// the screen that was coming comes and leads on past the screens the scripted
// player does not answer (the menus); the scripted player then plays on to a room.
struct Sweep
{
    const char* name;
    std::function<bool(fullrun::FullRunSession&)> start;
    int span;
    int every;
    std::function<bool(fullrun::FullRunSession&)> comes;
    // Tutorials stay unseen for a sweep that looks at one; else every
    // tutorial counts as seen, so that none comes between the steps.
    bool tutorials = false;
};

enum class Answer
{
    Yes,
    NoAtOnce,
    // No after three seconds of reading, the screens under the question running on.
    NoAfterReading,
};

struct SweepCase
{
    size_t sweep;
    int at;
    Answer answer;
};

// Every point of every sweep, each answered the three ways on the optimised
// tree; on the sanitizer trees each point is answered once, in turn.
std::vector<SweepCase> CasesOf(const std::vector<Sweep>& sweeps);
std::string CaseName(const std::vector<Sweep>& sweeps, const SweepCase& sweepCase);

// Starts the game, runs the sweep's start, and `at` updates later closes the
// window and answers. Yes: the program ends. No: the question stays on top
// until answered, the game goes on where the screen was leading, a pause menu
// opens in the room it comes to, and a second close there asks again.
void RunCase(const Sweep& sweep, const SweepCase& sweepCase);

} // namespace closesweep
