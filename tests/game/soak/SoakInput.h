#pragma once

#include "tests/game/soak/CloseRequest.h"
#include "tests/game/soak/SoakTargets.h"
#include "tests/game/support/GameHarness.h"

#include <random>

namespace soak
{

// What one random input did, for the soak's bookkeeping.
struct InputSent
{
    // Updates the soft-lock watch leaves out: with the window out of focus,
    // which the game clock does not see, or under the quit question, where no
    // input reaches the screen.
    int unwatchedUpdates = 0;
    // A click, key or typed text (not a plain move or a wait).
    bool counts = false;
    // The window's close box, with what became of the question it asked.
    bool closeRequest = false;
    CloseAnswered close;
};

// One random input of a player: clicks weighted toward the controls on the
// screen and the items of a scene, plain clicks anywhere, right clicks,
// drags, keys, typed letters, moves, waits, the window losing and regaining
// the focus, Alt+Enter, and the window's close box (CloseRequest).
class SoakInput
{
public:
    SoakInput(gameharness::GameHarness& game, std::mt19937& random) : mGame(game), mRandom(random) {}

    // `pick` chooses among the screen's controls for the clicks and drags
    // aimed at them; a close request is answered No unless `mayQuit`.
    InputSent SendOne(ControlPick pick, bool mayQuit);

private:
    int Below(int bound) { return int(mRandom() % unsigned(bound)); }
    void ClickSomewhereUseful(ControlPick pick);
    void Drag(ControlPick pick);
    void PressRandomKey();
    void TypeLetters();

    gameharness::GameHarness& mGame;
    std::mt19937& mRandom;
};

} // namespace soak
