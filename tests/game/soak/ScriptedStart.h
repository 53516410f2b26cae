#pragma once

// The soak's way into the middle of play: from the main menu, Play (resuming a
// game in progress), then the scripted player, undrawn, to a moment drawn from
// the seed (some finds into the level, or a mini-game just opened), where the
// random input takes over. Half the time the program is closed there, which
// saves the game, and started again on the same data folder: the random input
// then plays on from the scripted player's saved state.

#include "tests/game/support/GameHarness.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace soak
{

struct ScriptedStart
{
    // The game the random input goes on with: the one handed in, or the one
    // started again; null when the way failed.
    std::unique_ptr<gameharness::GameHarness> game;
    // Updates the scripted way took, in every program it ran.
    int updates = 0;
    // Where it stopped and how, for the soak's log; what went wrong when the game is null.
    std::string where;
    // The error boxes of the program closed on the way.
    std::vector<std::string> closedMessages;
};

// The game stands at the main menu on `dataFolder` with a player whose level is open.
ScriptedStart PlayIntoTheLevel(std::unique_ptr<gameharness::GameHarness> game, const std::string& dataFolder,
                               std::mt19937& random);

} // namespace soak
