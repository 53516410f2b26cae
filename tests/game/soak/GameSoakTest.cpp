#include "tests/game/soak/SoakRun.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

// Twenty seconds of game time of random input per seed: with the scripted
// player's undrawn way into the level, under a minute and a half on one core
// of the sanitizer build for all of them. Both builds run the same soak, so what one
// finds the other replays.
constexpr int64_t kUpdatesPerSeed = 2000;
// Between them these reach thirteen screens and close the window nine
// times, once answered yes: the game then starts again and plays on.
constexpr uint32_t kSeeds[] = {20, 23, 28, 40};

// Random clicks, drags, keys, focus losses, window mode switches and close
// requests over the whole game, for a fixed count of updates of several
// fixed seeds (or only the one in ORVELLAN_SOAK_SEED): the sanitizer build
// turns any bad access or undefined behaviour into a failure, and the soak
// itself finds soft-locks, error boxes and quit questions that a screen took
// off or covered. Every frame is drawn and checked against the same frame
// drawn whole.
TEST(GameSoakTest, RandomInputOverTheWholeGameFindsNoCrashSoftLockOrErrorBox)
{
    const uint32_t chosen = soak::SoakSeedFromEnvironment(0);
    const std::vector<uint32_t> seeds = chosen != 0
                                            ? std::vector<uint32_t>{chosen}
                                            : std::vector<uint32_t>(std::begin(kSeeds), std::end(kSeeds));
    std::set<std::string> screens;
    int64_t updates = 0;
    int64_t inPlay = 0;
    int closeRequests = 0;
    int quits = 0;
    for (const uint32_t seed : seeds)
    {
        soak::SoakSettings settings;
        settings.seed = seed;
        settings.updates = kUpdatesPerSeed;
        const soak::SoakReport report = soak::RunSoak(settings);
        std::printf("%s", soak::FormatReport(report).c_str());
        std::fflush(stdout);
        EXPECT_TRUE(report.findings.empty()) << "seed " << seed;
        for (const auto& [name, time] : report.screens)
            screens.insert(name);
        updates += report.updates;
        inPlay += report.inPlay;
        closeRequests += report.closeRequests;
        quits += report.quits;
    }
    // The bias of the input gets past the menus into the play.
    EXPECT_GE(screens.size(), 8u);
    // Most of the time goes to rooms and mini-games, though random input
    // leaves them by the pause menu and the map as players do.
    EXPECT_GT(2 * inPlay, updates);
    // The close requests are answered both ways, mostly No.
    EXPECT_GT(closeRequests, 2 * quits);
    EXPECT_GT(quits, 0);
}

} // namespace
