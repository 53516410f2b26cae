/*
 * Runs the liveness check on one FullRunSession: for each level the scripted player plays until a
 * MomentWatch reports a sampled moment or a new scene visit calls for random input, and the loop
 * then acts on that. At a moment a way out is drawn from the seeded generator, with quitting used
 * when the drawn way cannot be taken, and each way taken is logged in the report. Random input
 * (Shake) always ends in BackToPlay, which returns the game to a play screen. One generator drives
 * sampling, way choice and the soak's steps, so the seed fixes the whole run.
 */
#include "game/frontend/MainMenu.h"
#include "game/frontend/PauseMenu.h"
#include "game/minigames/base/MiniGameHelpScreen.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/play/diary/DiaryWidget.h"
#include "game/play/map/MapScreen.h"
#include "game/play/screen/GameFrame.h"
#include "game/play/screen/SandboxWidget.h"
#include "game/play/story/StoryDialog.h"
#include "game/play/story/StoryEnvelope.h"
#include "game/play/tutorial/Tutorial.h"
#include "game/shell/CustomDialog.h"
#include "tests/game/liveness/LivenessRun.h"
#include "tests/game/soak/SoakStep.h"
#include "tests/game/support/MenuSteps.h"

#include <optional>
#include <random>
#include <set>

namespace liveness
{

namespace
{

// Updates a level may take at most, ways out included.
constexpr int kLevelUpdates = 400000;

// The screens of play: the map, the scene and what opens over it.
bool IsPlayScreen(gameharness::GameHarness& game, const GameStateInterface* state)
{
    // The quit question is a CustomDialog by type but is not play; excluding it makes BackToPlay
    // answer it instead of stopping there.
    if (state == nullptr || state == game.App().mExitDialog)
        return false;
    return dynamic_cast<const MapScreen*>(state) != nullptr ||
           dynamic_cast<const GameFrame*>(state) != nullptr ||
           dynamic_cast<const CustomDialog*>(state) != nullptr ||
           dynamic_cast<const Tutorial*>(state) != nullptr ||
           dynamic_cast<const StoryDialog*>(state) != nullptr ||
           dynamic_cast<const StoryEnvelope*>(state) != nullptr ||
           dynamic_cast<const DiaryWidget*>(state) != nullptr ||
           dynamic_cast<const MiniGameWidget*>(state) != nullptr ||
           dynamic_cast<const MiniGameHelpScreen*>(state) != nullptr;
}

// Every listed item has been clicked, though the last may still fly.
bool NothingLeftToFind(const SandboxWidget& playfield)
{
    for (const PlayfieldItem& item : playfield.mModel.Items())
        if (item.mWanted && !item.mRemoved)
            return false;
    return true;
}

const GameStateInterface* TopOf(gameharness::GameHarness& game)
{
    // Null on an empty stack, so MomentWatch can compare "no screen" like any other top.
    return game.States().empty() ? nullptr : game.States().back();
}

// The moments of play at which a way out is tried: a screen of the flow that
// has just opened, or a find that has just been clicked (its item still flying).
class MomentWatch
{
public:
    // Takes the current top, last action and collecting count as the baseline, so the next Observe
    // reports only what changed after this; called after each way out and around Shake, which
    // change all three.
    void Reset(fullrun::FullRunSession& run)
    {
        mTop = TopOf(run.Game());
        mAction = run.Player().LastAction();
        const GameFrame* frame = SceneOnStack(run.Game());
        mCollecting =
            frame != nullptr && frame->mPlayfield != nullptr ? frame->mPlayfield->GetCollectingCount() : 0;
    }

    std::optional<Moment> Observe(fullrun::FullRunSession& run)
    {
        gameharness::GameHarness& game = run.Game();
        const GameStateInterface* top = TopOf(game);
        std::optional<Moment> moment;
        // A screen uncovered again (the mini-game under its help panel) is no new moment.
        if (top != mTop && mSeen.insert(top).second)
        {
            // The exit question is also a CustomDialog, so it is tested first to keep it from
            // counting as a Dialog moment.
            if (top == game.App().mExitDialog)
                moment = std::nullopt;
            else if (dynamic_cast<const CustomDialog*>(top) != nullptr)
                moment = Moment::Dialog;
            else if (dynamic_cast<const Tutorial*>(top) != nullptr)
                moment = Moment::Tutorial;
            else if (dynamic_cast<const StoryDialog*>(top) != nullptr ||
                     dynamic_cast<const StoryEnvelope*>(top) != nullptr)
                moment = Moment::Story;
            else if (dynamic_cast<const MiniGameWidget*>(top) != nullptr)
                moment = Moment::MiniGame;
        }
        mTop = top;
        // A find: the scripted player's last click, or a collection more under random input.
        const GameFrame* frame = game.Top<GameFrame>();
        const int collecting =
            frame != nullptr && frame->mPlayfield != nullptr ? frame->mPlayfield->GetCollectingCount() : 0;
        // When the scripted player's action text changed, that text decides the find; otherwise
        // (random input, or the same action) a rise of the collecting count does, for example from
        // 2 to 3.
        const bool found = run.Player().LastAction() != mAction
                               ? run.Player().LastAction().find(": found ") != std::string::npos
                               : collecting > mCollecting;
        mAction = run.Player().LastAction();
        mCollecting = collecting;
        // A screen moment wins over a find in the same update, and a find counts only with the
        // scene on top.
        if (!moment && found && frame != nullptr && frame->mPlayfield != nullptr)
            moment = NothingLeftToFind(*frame->mPlayfield) ? Moment::ListEnd : Moment::Find;
        return moment;
    }

private:
    const GameStateInterface* mTop = nullptr;
    std::set<const GameStateInterface*> mSeen;
    std::string mAction;
    int mCollecting = 0;
};

class Liveness
{
public:
    // mSettings is a reference, so the settings must outlive this object; RunLiveness keeps it
    // only for the call.
    explicit Liveness(const LivenessSettings& settings) : mSettings(settings), mRandom(settings.seed) {}

    LivenessReport Run()
    {
        if (!mRun.Start())
            return Fail("the program never reached the map");
        // Stops at the first failure; the returned report carries it.
        for (mLevel = 1; mLevel <= mSettings.levels && mReport.failure.empty(); ++mLevel)
            PlayLevel();
        return mReport;
    }

private:
    LivenessReport Fail(const std::string& what)
    {
        mReport.failure = what;
        return mReport;
    }

    // Playing level 1, the level has ended once the profile shows 2 and the map has settled.
    bool LevelEnded() { return mRun.Profile().mLevel > mLevel && mRun.MapAtRest(); }

    void PlayLevel()
    {
        mDetours = 0;
        mRun.DrawForLevel(mLevel);
        mWatch.Reset(mRun);
        const int start = Updates();
        while (mReport.failure.empty() && !LevelEnded())
        {
            std::optional<Moment> moment;
            // The stop test runs at each step; the limit is what is left of kLevelUpdates, for
            // example 400000 − 150000 used = 250000, counted across restarts because Updates adds
            // mUpdatesBefore.
            const bool played = mRun.Player().PlayUntil(
                [&]
                {
                    if (LevelEnded())
                        return true;
                    moment = mWatch.Observe(mRun);
                    if (moment && !Sampled(*moment))
                        moment.reset();
                    return moment.has_value() || NewVisitToShake();
                },
                kLevelUpdates - (Updates() - start));
            // False only when the budget ran out before the level ended or anything stopped play.
            if (!played)
            {
                Fail("level " + std::to_string(mLevel) + " stood still: " + mRun.Player().Describe() +
                     LastDetour());
                return;
            }
            if (moment)
                TryWayOut(*moment);
            else if (NewVisitToShake())
                Shake();
        }
    }

    int Updates() { return mRun.Game().App().mMainLoop.mUpdateStepsRun + mUpdatesBefore; }

    bool Sampled(Moment moment)
    {
        // Once detoursPerLevel ways are taken, no further moment of this level is sampled.
        if (mDetours >= mSettings.detoursPerLevel)
            return false;
        // Finds come a dozen to a list; the rest once or twice a scene.
        const unsigned odds = moment == Moment::Find ? 12 : moment == Moment::ListEnd ? 2 : 4;
        // Find is taken one time in 12, ListEnd one in 2, every other moment one in 4.
        return mRandom() % odds == 0;
    }

    void TryWayOut(Moment moment)
    {
        // Drawn evenly from the five ways; quitting is the fallback because CanTake always accepts
        // it.
        WayOut way = kEveryWayOut[mRandom() % std::size(kEveryWayOut)];
        if (!CanTake(mRun, way))
            way = WayOut::QuitAndRestart;
        const GameFrame* frame = SceneOnStack(mRun.Game());
        const std::string scene =
            frame != nullptr && frame->mPlayfield != nullptr ? frame->mPlayfield->GetSceneName() : "the map";
        const std::string line =
            "level " + std::to_string(mLevel) + ", " + scene + ", " + NameOf(moment) + ": " + NameOf(way);
        // Quitting replaces the harness and its update count, so the old count is banked first, as
        // Restart does.
        if (way == WayOut::QuitAndRestart)
            mUpdatesBefore += mRun.Game().App().mMainLoop.mUpdateStepsRun;
        const Taken taken = TakeWayOut(mRun, way);
        if (taken == Taken::Stuck)
        {
            Fail(line + " never led back into play: " + mRun.Player().Describe());
            return;
        }
        // NotReachable is neither a failure nor counted toward the cap; the watch is reset either
        // way.
        if (taken == Taken::Yes)
        {
            ++mDetours;
            mReport.detours.push_back(line);
        }
        mWatch.Reset(mRun);
    }

    std::string LastDetour() const
    {
        return mReport.detours.empty() ? ", no way out taken" : ", after " + mReport.detours.back();
    }

    // A scene just opened that the soak's random input has not played yet.
    bool NewVisitToShake()
    {
        // Zero or less means the scripted player alone.
        if (mSettings.randomUpdatesPerVisit <= 0)
            return false;
        GameFrame* frame = mRun.Game().Top<GameFrame>();
        // mShaken keeps each GameFrame to one shake per visit; waiting until it stops animating
        // lets the scene finish opening.
        return frame != nullptr && frame != mShaken && !frame->IsAnimating();
    }

    // Random input over the scene and what opens over it, with the same
    // moments sampled, then back to where the scripted player goes on.
    void Shake()
    {
        gameharness::GameHarness& game = mRun.Game();
        mShaken = game.Top<GameFrame>();
        soak::SoakInput input(game, mRandom);
        soak::SoftLockWatch softLocks;
        const int start = game.App().mMainLoop.mUpdateStepsRun;
        mWatch.Reset(mRun);
        // Random input stops after randomUpdatesPerVisit updates, on shutdown, when the scene
        // leaves the stack, or when a screen outside play (such as the pause or main menu) comes
        // on top.
        while (game.App().mMainLoop.mUpdateStepsRun - start < mSettings.randomUpdatesPerVisit &&
               !game.IsShutDown() && SceneOnStack(game) != nullptr && IsPlayScreen(game, TopOf(game)))
        {
            if (soak::TakeStep(game, input, softLocks, mRandom).softLock)
            {
                Fail("level " + std::to_string(mLevel) +
                     ": random input found a soft-lock: " + mRun.Player().Describe());
                return;
            }
            std::optional<Moment> moment = mWatch.Observe(mRun);
            // A sampled moment returns to play first, then takes the way; returning here skips the
            // final reset, which TryWayOut does itself.
            if (moment && Sampled(*moment))
            {
                BackToPlay();
                TryWayOut(*moment);
                return;
            }
        }
        BackToPlay();
        mWatch.Reset(mRun);
    }

    // Out of whatever random input opened beside play: the question to quit
    // answered No, the pause menu resumed, the main menu's Play, else the
    // program ended and started again.
    void BackToPlay()
    {
        // At most 20 rounds, each acting on the top screen and checking again; a failure set by
        // Restart ends the loop.
        for (int tries = 0; tries < 20 && mReport.failure.empty(); ++tries)
        {
            if (mRun.Game().IsShutDown())
            {
                Restart();
                continue;
            }
            gameharness::GameHarness& game = mRun.Game();
            // What the last input set moving ends first: a slide toward the pause menu opens it.
            if (GameFrame* frame = game.Top<GameFrame>())
                game.RunUntil([&] { return game.Top<GameFrame>() != frame || !frame->IsAnimating(); },
                              kScreenUpdates);
            const GameStateInterface* top = TopOf(game);
            if (game.App().mExitDialog != nullptr && top == game.App().mExitDialog)
            {
                // No keeps the program running; if the answer can't be given, the program is
                // restarted.
                if (!gameharness::AnswerDialog(game, *game.App().mExitDialog, false))
                    Restart();
            }
            else if (game.Top<PauseMenu>() != nullptr)
            {
                PauseMenu* pause = AwaitPauseMenu(game);
                // The pause menu did not come to rest in time: the next round looks again.
                if (pause == nullptr)
                    continue;
                gameharness::ClickOn(game, *pause->mResumeButton);
                game.RunUntil([&] { return game.Top<PauseMenu>() != pause; }, kScreenUpdates);
            }
            else if (game.Top<MainMenu>() != nullptr)
            {
                if (!mRun.PlayFromMainMenu())
                    Restart();
            }
            else if (IsPlayScreen(game, top))
                return;
            else
                Restart();
        }
        if (mReport.failure.empty())
            Fail("random input left play for good: " + mRun.Player().Describe());
    }

    void Restart()
    {
        // Banked before the harness is replaced; CloseWindow is skipped when the program already
        // shut down.
        mUpdatesBefore += mRun.Game().App().mMainLoop.mUpdateStepsRun;
        if (!mRun.Game().IsShutDown() && !mRun.CloseWindow())
            Fail("the program could not be closed: " + mRun.Player().Describe());
        // Stop keeps the solved and skipped counts, then drops the game before Start builds a new
        // one.
        mRun.Stop();
        if (!mRun.Start())
            Fail("the restarted program never reached the map");
    }

    const LivenessSettings& mSettings;
    std::mt19937 mRandom;
    // The Liveness kind decides the check frequency in Start and which levels DrawForLevel draws.
    fullrun::FullRunSession mRun{gameharness::LongRun::Liveness};
    LivenessReport mReport;
    MomentWatch mWatch;
    int mLevel = 1;
    int mDetours = 0;
    int mUpdatesBefore = 0;
    const GameFrame* mShaken = nullptr;
};

} // namespace

const char* NameOf(Moment moment)
{
    switch (moment)
    {
    case Moment::Find:
        return "an item found";
    case Moment::ListEnd:
        return "the list's last item found";
    case Moment::Dialog:
        return "a dialog opened";
    case Moment::Tutorial:
        return "a tutorial opened";
    case Moment::Story:
        return "a story opened";
    // Reached by Moment::MiniGame, the only value without its own case.
    default:
        return "the mini-game opened";
    }
}

LivenessReport RunLiveness(const LivenessSettings& settings)
{
    return Liveness(settings).Run();
}

} // namespace liveness
