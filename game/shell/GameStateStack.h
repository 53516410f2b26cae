#pragma once

#include "game/shell/GameStateInterface.h"

#include <string>
#include <vector>

// The game's full screens, topmost last. The stack holds pointers only: whoever
// opens a screen allocates it, and a screen that has left is deleted by the
// application's deferred deletion.
//
// A screen leaves by naming itself, wherever it stands: a slide, a fade or an
// answer that ends while another screen came over it (the quit question, a
// tutorial, a time-up box) must take off its own screen, not that one. So the
// stack offers no way to take off whatever happens to be on top.
class GameStateStack
{
public:
    GameStateStack() = default;

    bool Empty() const { return mStates.empty(); }
    // The topmost state, or null on an empty stack (null entries are allowed).
    GameStateInterface* Top() const { return mStates.empty() ? nullptr : mStates.back(); }
    const std::vector<GameStateInterface*>& States() const { return mStates; }
    bool Contains(const GameStateInterface* state) const;
    // The state kept above every other, or null.
    GameStateInterface* AboveAll() const { return mAboveAll; }

    // Screens are being taken off down to the main menu: a screen uncovered on
    // the way opens nothing over itself, as nobody would see it.
    bool mUnwinding = false;

private:
    friend void PushGameState(GameStateInterface*, GameStateStack*);
    friend void PushGameStateAboveAll(GameStateInterface*, GameStateStack*);
    friend void RemoveGameState(GameStateInterface*, GameStateStack*);
    friend void ClearGameStates(GameStateStack*);

    std::vector<GameStateInterface*> mStates;
    GameStateInterface* mAboveAll = nullptr;
};

// Covers the old top, appends the state and tells it it has been entered.
// While a state stands above all, the new one goes in under it instead and
// is told it is covered as soon as it has been entered: it waits there until
// the state above all has gone.
void PushGameState(GameStateInterface* state, GameStateStack* stack);
// Pushes the state on top and keeps it above every state pushed after it
// until it is removed.
void PushGameStateAboveAll(GameStateInterface* state, GameStateStack* stack);
// Takes the state off wherever it stands and tells it it has left; when it was
// the top, the new top is uncovered. Nothing when it is not on the stack.
void RemoveGameState(GameStateInterface* state, GameStateStack* stack);
// Takes off, topmost first, every state above the given one except the state
// above all: what a screen unwinds to is what it opened itself.
void RemoveGameStatesAbove(const GameStateInterface* state, GameStateStack* stack);
// Takes off every state, topmost first, as RemoveGameState does: the program's end.
void RemoveAllGameStates(GameStateStack* stack);
// Tells every state from the top down that it has left, then empties the stack.
void ClearGameStates(GameStateStack* stack);
// The class name of the state, "none" for no state: what the log says of a screen.
std::string GameStateName(const GameStateInterface* state);
