/*
 * Drives the seeded soak: Run plays games one by one, each on a data folder from KeptFolder, until
 * the report's updates reach the settings' share or stop returns true. On three draws in four a
 * game goes through the scripted start into a level; otherwise it starts at the main menu with a
 * prepared player. PlayOn then feeds random steps through TakeStep, and starts again on the same
 * folder after a yes to the quit question while updates remain. Note tallies screen time, Find
 * records findings, and EndGame folds each game's updates and error boxes into the report. One
 * mt19937 seeded from the settings makes the run's random draws.
 */
#include "game/frontend/CustomLoadingScreen.h"
#include "game/frontend/SceneScreenMakers.h"
#include "game/minigames/base/MiniGameHelpScreen.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/play/screen/GameFrame.h"
#include "game/records/OptionsData.h"
#include "game/records/ProfileList.h"
#include "platform/Desktop.h"
#include "platform/Environment.h"
#include "tests/game/soak/ScriptedStart.h"
#include "tests/game/soak/SoakNames.h"
#include "tests/game/soak/SoakRun.h"
#include "tests/game/soak/SoakStep.h"
#include "tests/game/support/KeptFolder.h"
#include "tests/game/support/MenuSteps.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <typeinfo>

namespace soak
{

namespace
{

// Levels a prepared player can be on: PreparePlayer draws 1 + random() % 19, so from 1 to 19.
constexpr int kLevels = 19;
// GameLength draws 8000 plus up to 21999, so a game runs 8000 to 29999 updates, 80 s to just under
// 300 s of game time.
constexpr int64_t kShortestGame = 8000;
constexpr int64_t kLongestGame = 30000;

// A room or a mini-game, its own help page counting as the mini-game.
bool InPlay(const GameStateInterface& top)
{
    return dynamic_cast<const GameFrame*>(&top) != nullptr ||
           dynamic_cast<const MiniGameWidget*>(&top) != nullptr ||
           dynamic_cast<const MiniGameHelpScreen*>(&top) != nullptr;
}

// Drawn as Player(mRandom() % 3), so these three values, in this order, are the whole range.
enum class Player
{
    New,
    LevelOpen,
    GameFinished,
};

const char* NameOf(Player player)
{
    switch (player)
    {
    case Player::New:
        return "a new player";
    case Player::LevelOpen:
        return "a player with a level open";
    default:
        return "a player who finished the game";
    }
}

// A second profile beside the first, on a level of its own, made current, so
// that Play leads into the middle of the game.
void PreparePlayer(gameharness::GameHarness& game, Player player, std::mt19937& random)
{
    // A new player gets nothing: no profile is added and mGameCompleted keeps its value.
    if (player == Player::New)
        return;
    SharkInterface& app = game.App();
    auto profile = std::make_unique<PlayerProfile>();
    profile->mName = "Soak";
    profile->mFileName = app.mProfiles->MakeNewFileName("Soak");
    profile->mLevel = 1 + int32_t(random() % kLevels);
    // Past the first level a player has left its first room, which plays
    // the opening chapter's stories; the study of the last level counts on
    // it and has no chapter story of its own to follow.
    if (profile->mLevel > 1)
        for (const char* story : {"Cutscene0_1", "Cutscene0_2", "Cutscene0_3"})
            profile->mStoryFlags.MarkCutsceneShown(story);
    profile->ResetLevelProgress();
    profile->PrepareCurrentLevel(app.GetLevelPreparationSource());
    // Half the draws set a game in progress, and a third set timed play.
    profile->mGameInProgress = random() % 2 == 0;
    profile->mTimedPlay = random() % 3 == 0;
    const bool finished = player == Player::GameFinished;
    for (WallpaperUnlocks::Entry& wallpaper : profile->mWallpaperUnlocks.mEntries)
        wallpaper.mUnlocked = finished || random() % 2 == 0;
    // The app takes the profile; mGameCompleted is then set from the same finished flag, true or
    // false.
    app.AddProfile(std::move(profile));
    app.mOptions->mGameCompleted = finished;
}

class Soak
{
public:
    // The settings are held by reference and must outlive the Soak; the generator takes the seed,
    // so one seed gives one sequence of draws.
    explicit Soak(const SoakSettings& settings) : mSettings(settings), mRandom(settings.seed)
    {
        mReport.seed = settings.seed;
    }

    SoakReport Run()
    {
        std::fprintf(stderr, "soak: seed %u (replay with ORVELLAN_SOAK_SEED=%u)\n", mSettings.seed,
                     mSettings.seed);
        std::fflush(stderr);
        // The desktop's own programs (wallpaper, web pages) are not run.
        platform::setCommandRunner([](const std::vector<std::string>&) { return false; });
        RegisterFrontEndSceneScreens();
        // Finished is asked only between games; PlayRandomly asks the same two limits between
        // steps, so the last game ends close to the share.
        while (!Finished())
            PlayOneGame();
        platform::setCommandRunner({});
        return mReport;
    }

private:
    bool Finished() const
    {
        return mReport.updates >= mSettings.updates || (mSettings.stop && mSettings.stop());
    }

    void PlayOneGame()
    {
        // Counted before the game starts, so a game whose main menu never came still counts.
        ++mReport.games;
        // Most games go with the scripted player into the middle of a level
        // first: rooms and mini-games are where players spend their time.
        const bool intoPlay = mRandom() % 4 != 0;
        if (intoPlay)
            return PlayFromTheLevel();
        const Player player = Player(mRandom() % 3);
        const int64_t length = GameLength();
        std::fprintf(stderr, "soak: game %d at update %lld with %s\n", mReport.games,
                     static_cast<long long>(mReport.updates), NameOf(player));
        std::fflush(stderr);
        gameharness::KeptFolder folder("orvellan-soak-game");
        // Null: the failure is already a finding and its updates are counted.
        auto game = GameAtTheMainMenu(folder.path, "the main menu never came");
        if (game == nullptr)
            return;
        PreparePlayer(*game, player, mRandom);
        PlayOn(std::move(game), folder.path, length, 0);
    }

    void PlayFromTheLevel()
    {
        const int64_t length = GameLength();
        gameharness::KeptFolder folder("orvellan-soak-game");
        auto game = GameAtTheMainMenu(folder.path, "the main menu never came");
        if (game == nullptr)
            return;
        PreparePlayer(*game, Player::LevelOpen, mRandom);
        // Set true over PreparePlayer's coin toss before the scripted player takes the game.
        game->App().GetCurrentProfile()->mGameInProgress = true;
        const int level = game->App().GetCurrentProfile()->mLevel;
        ScriptedStart start = PlayIntoTheLevel(std::move(game), folder.path, mRandom);
        mReport.scriptedUpdates += start.updates;
        std::fprintf(stderr, "soak: game %d at update %lld on level %d after the scripted player: %s\n",
                     mReport.games, static_cast<long long>(mReport.updates), level, start.where.c_str());
        std::fflush(stderr);
        for (const std::string& message : start.closedMessages)
            mReport.findings.push_back(GameLine(0) + "error box: " + message);
        if (start.game == nullptr)
        {
            mReport.findings.push_back(GameLine(0) + "scripted start: " + start.where);
            return;
        }
        // Random play continues from the scripted updates: with 1200 scripted and a length of
        // 9000, PlayOn plays to 10200 and counts from 1200, so only the 9000 random updates reach
        // the report's updates.
        const int scripted = start.game->App().mMainLoop.mUpdateStepsRun;
        PlayOn(std::move(start.game), folder.path, scripted + length, scripted);
    }

    // Random input until the game has run `until` updates in all, counting
    // from `from`. A player who quits before that starts the game again on
    // the same data folder and plays on for the rest of the game's length.
    void PlayOn(std::unique_ptr<gameharness::GameHarness> game, const std::string& dataFolder, int64_t until,
                int from)
    {
        while (true)
        {
            const bool goesOn = PlayRandomly(*game, until, from);
            // Taken before EndGame: with until 20000 and 7000 run at the quit, the restarted game
            // plays until 13000, counting from 0.
            const int64_t left = until - game->App().mMainLoop.mUpdateStepsRun;
            EndGame(*game, from);
            // A restart needs play to have ended without a finding, the program to have shut down,
            // updates left, and the soak not finished.
            if (!goesOn || !game->IsShutDown() || left <= 0 || Finished())
                return;
            game.reset();
            ++mReport.games;
            std::fprintf(stderr, "soak: game %d at update %lld started again after a quit\n", mReport.games,
                         static_cast<long long>(mReport.updates));
            std::fflush(stderr);
            game = GameAtTheMainMenu(dataFolder, "the main menu never came after a quit");
            if (game == nullptr)
                return;
            until = left;
            from = 0;
        }
    }

    // A game started on the data folder, at its main menu; null, with the
    // finding `failure` and the game ended, when the menu never comes.
    std::unique_ptr<gameharness::GameHarness> GameAtTheMainMenu(const std::string& dataFolder,
                                                                const std::string& failure)
    {
        auto game =
            std::make_unique<gameharness::GameHarness>(gameharness::HarnessOptions{.dataFolder = dataFolder});
        if (gameharness::ReachMainMenu(*game) != nullptr)
            return game;
        Find(*game, failure);
        // Even a failed start has its updates and error boxes added to the report.
        EndGame(*game, 0);
        return nullptr;
    }

    int64_t GameLength() { return kShortestGame + int64_t(mRandom() % (kLongestGame - kShortestGame)); }

    // Random input until the game has run `until` updates in all, counting
    // from `from`, or the soak's share is used up, or the program ends; false
    // when it stopped at a finding.
    bool PlayRandomly(gameharness::GameHarness& game, int64_t until, int from)
    {
        const int& updatesRun = game.App().mMainLoop.mUpdateStepsRun;
        SoakInput input(game, mRandom);
        SoftLockWatch watch;
        while (updatesRun < until && !game.IsShutDown() &&
               mReport.updates + updatesRun - from < mSettings.updates &&
               !(mSettings.stop && mSettings.stop()))
        {
            const StepTaken step = TakeStep(game, input, watch, mRandom);
            // Noted before any finding returns, so the step's updates always reach the screen
            // tallies.
            Note(game, step.updates, from);
            if (step.closeRequest)
            {
                ++mReport.closeRequests;
                mReport.quits += step.close.quit ? 1 : 0;
            }
            // A quit question gone wrong or a soft-lock ends this game's play with false, so
            // PlayOn starts no new game after it.
            if (!step.close.fault.empty())
            {
                Find(game, "quit question: " + step.close.fault, from);
                return false;
            }
            if (step.softLock)
            {
                Find(game,
                     "soft-lock: " + StackText(game) +
                         " stood still for a minute of game time "
                         "under the soak's input",
                     from);
                return false;
            }
        }
        return true;
    }

    void EndGame(gameharness::GameHarness& game, int from)
    {
        // Findings are recorded before the updates are added, so their lines use the report's
        // count plus this game's offset.
        for (const std::string& message : game.Messages())
            Find(game, "error box: " + message, from);
        mReport.updates += game.App().mMainLoop.mUpdateStepsRun - from;
    }

    void Note(gameharness::GameHarness& game, int updates, int from)
    {
        const std::vector<GameStateInterface*>& states = game.States();
        if (mTrace && (states.empty() ? nullptr : states.back()) != mTracedTop)
        {
            mTracedTop = states.empty() ? nullptr : states.back();
            std::fprintf(
                stderr, "soak: update %lld: %s\n",
                static_cast<long long>(mReport.updates + game.App().mMainLoop.mUpdateStepsRun - from),
                StackText(game).c_str());
        }
        // Each screen on the stack gets an entry, at 0 if new, so screens that never reached the
        // top still appear; only the top earns the step's updates.
        for (const GameStateInterface* state : states)
            mReport.screens.try_emplace(ClassName(typeid(*state)), 0);
        if (!states.empty())
        {
            mReport.screens[ClassName(typeid(*states.back()))] += updates;
            if (InPlay(*states.back()))
                mReport.inPlay += updates;
        }
        // Whenever Shown finds a loading screen, the step's updates go under this fixed key as
        // well as to the top's tally.
        if (game.Shown<CustomLoadingScreen>() != nullptr)
            mReport.screens["CustomLoadingScreen"] += updates;
    }

    std::string GameLine(int64_t update) const
    {
        return "game " + std::to_string(mReport.games) + ", update " +
               std::to_string(mReport.updates + update) + ": ";
    }

    void Find(gameharness::GameHarness& game, const std::string& what, int from = 0)
    {
        const std::string line = GameLine(game.App().mMainLoop.mUpdateStepsRun - from) + what;
        mReport.findings.push_back(line);
        std::fprintf(stderr, "soak: FINDING %s\n", line.c_str());
        std::fflush(stderr);
    }

    const SoakSettings& mSettings;
    std::mt19937 mRandom;
    SoakReport mReport;
    // ORVELLAN_SOAK_TRACE=1 prints the stack whenever its top changes.
    const bool mTrace = platform::getEnv("ORVELLAN_SOAK_TRACE").value_or("") == "1";
    const GameStateInterface* mTracedTop = nullptr;
};

} // namespace

uint32_t SoakSeedFromEnvironment(uint32_t fallback)
{
    return SeedFromEnvironment("ORVELLAN_SOAK_SEED", fallback);
}

uint32_t SeedFromEnvironment(const char* variable, uint32_t fallback)
{
    const std::optional<std::string> text = platform::getEnv(variable);
    uint32_t seed = 0;
    // from_chars reads decimal digits from the start: unset, empty, non-numeric or above
    // 4294967295 gives the fallback, while "42x" gives 42.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), seed).ec != std::errc())
        return fallback;
    return seed;
}

SoakReport RunSoak(const SoakSettings& settings)
{
    return Soak(settings).Run();
}

std::string FormatReport(const SoakReport& report)
{
    std::ostringstream text;
    // An update is 10 ms, so updates / 100 is whole seconds: 123456 updates print as 1234 s.
    text << "seed " << report.seed << "\n"
         << "updates " << report.updates << " (" << report.updates / 100 << " s of game time)\n"
         << "games " << report.games << "\n"
         << "close requests " << report.closeRequests << " (" << report.quits << " answered yes)\n"
         << "scripted updates " << report.scriptedUpdates << " (on the way into the levels, undrawn)\n"
         << "in a room or a mini-game " << (report.updates > 0 ? 100 * report.inPlay / report.updates : 0)
         << " % of the updates\n"
         << "screens reached " << report.screens.size() << "\n";
    for (const auto& [name, updates] : report.screens)
        text << "  " << name << ": " << updates / 100 << " s on top\n";
    text << "findings " << report.findings.size() << "\n";
    for (const std::string& finding : report.findings)
        text << "  " << finding << "\n";
    return text.str();
}

} // namespace soak
