// The game can always be finished: a scripted player plays from a fresh
// profile and, at moments sampled from a seed, leaves the scene by one of its
// ways out (the map, the pause menu and Resume, the diary, the pause menu to
// the main menu, quitting and starting again) and comes back; every level
// must still end. ORVELLAN_LIVENESS_SEED replays another sample.
#include "tests/game/liveness/LivenessRun.h"
#include "tests/game/soak/SoakRun.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace
{

uint32_t Seed(uint32_t fallback)
{
    return soak::SeedFromEnvironment("ORVELLAN_LIVENESS_SEED", fallback);
}

void Check(const liveness::LivenessSettings& settings)
{
    std::printf("seed %u (replay with ORVELLAN_LIVENESS_SEED=%u)\n", settings.seed, settings.seed);
    const liveness::LivenessReport report = liveness::RunLiveness(settings);
    for (const std::string& detour : report.detours)
        std::printf("  way out: %s\n", detour.c_str());
    std::fflush(stdout);
    EXPECT_EQ(report.failure, "");
    EXPECT_GE(report.detours.size(), size_t(settings.levels));
}

// The first two levels: the first scene's tutorials, its hidden pieces and
// the chapter story, then ordinary scenes with their ten-items visits,
// dialogs, diaries and mini-games.
TEST(LivenessFlowTest, TheScriptedPlayerEndsEveryLevelWhateverWayOutItTakesOnTheWay)
{
    liveness::LivenessSettings settings;
    settings.seed = Seed(5);
    settings.levels = 2;
    settings.detoursPerLevel = 8;
    Check(settings);
}

// The seeded soak's random input plays each scene first; the ways out are
// taken at the moments it reaches, and the scripted player ends the level.
TEST(LivenessFlowTest, AfterRandomPlayEveryWayOutStillLeadsToTheLevelsEnd)
{
    liveness::LivenessSettings settings;
    settings.seed = Seed(20261213);
    settings.levels = 1;
    settings.detoursPerLevel = 8;
    settings.randomUpdatesPerVisit = 1500;
    Check(settings);
}

} // namespace
