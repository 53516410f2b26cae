#pragma once

// The liveness check: a whole game played from a fresh profile by the
// scripted player, or first by the seeded soak's random input, in which the
// player leaves the scene by one of its ways out at sampled moments (right
// after a find, at the last find of a list, when a dialog, a tutorial or a
// story opens, when the mini-game opens) and comes back; every level must
// still end. Which moments and which ways follow from the seed.

#include "tests/game/liveness/WayOut.h"

#include <cstdint>
#include <string>
#include <vector>

namespace liveness
{

enum class Moment
{
    Find,
    ListEnd,
    Dialog,
    Tutorial,
    Story,
    MiniGame,
};

const char* NameOf(Moment moment);

struct LivenessSettings
{
    uint32_t seed = 0;
    // Levels played from the first, each to its end.
    int levels = 1;
    // Ways out taken per level at most.
    int detoursPerLevel = 6;
    // Updates of the soak's random input at the start of each scene visit
    // before the scripted player goes on (0: the scripted player alone).
    int randomUpdatesPerVisit = 0;
};

struct LivenessReport
{
    // One line per way out taken: the level, the moment, the scene and the way.
    std::vector<std::string> detours;
    // Empty when every level ended; else where play stood still and after which way out.
    std::string failure;
};

LivenessReport RunLiveness(const LivenessSettings& settings);

} // namespace liveness
