#pragma once

// The seeded random-input soak over the whole game: games started again and
// again on the headless harness and played with random input until the game
// has run its share of updates. The input closes the window now and then; a
// player who answers yes (or quits from the main menu) starts the game again
// on the same data folder and plays on. Three games in four start
// where players spend their time: the scripted player takes a player with a
// level open into its rooms first (ScriptedStart); the others start at the
// main menu with a player who is new, has a level open, or has finished the game.
// The same seed gives the same run on any machine: time is the harness's fake
// clock, randomness the seed's.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace soak
{

struct SoakSettings
{
    uint32_t seed = 0;
    // The run ends once this many updates (10 ms of game time each) have run.
    int64_t updates = 0;
    // Asked between inputs; true ends the run early (the long run's wall clock).
    std::function<bool()> stop;
};

struct SoakReport
{
    uint32_t seed = 0;
    int64_t updates = 0;
    int games = 0;
    // Updates the scripted player took on its way into the levels, not counted in `updates`.
    int64_t scriptedUpdates = 0;
    // Close requests sent, and those answered yes, which ended the program.
    int closeRequests = 0;
    int quits = 0;
    // Updates of random input with a room or a mini-game (or its help page) on top.
    int64_t inPlay = 0;
    // The screens that were on the stack, by class, with the updates each spent on top.
    std::map<std::string, int64_t> screens;
    // Soft-locks, error boxes and quit questions gone wrong, each with the game and update where it happened.
    std::vector<std::string> findings;
};

// The seed from the environment variable when it is set, else the fallback.
uint32_t SeedFromEnvironment(const char* variable, uint32_t fallback);
// The seed from ORVELLAN_SOAK_SEED when it is set, else the fallback.
uint32_t SoakSeedFromEnvironment(uint32_t fallback);

SoakReport RunSoak(const SoakSettings& settings);

// Seed, updates, games, screens reached and findings, one per line.
std::string FormatReport(const SoakReport& report);

} // namespace soak
