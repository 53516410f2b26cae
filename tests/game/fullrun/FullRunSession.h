#pragma once

#include "tests/game/fullrun/FullRunPlayer.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/KeptFolder.h"
#include "tests/game/support/LongRunDrawing.h"

#include <limits>
#include <memory>
#include <string>

class MapScreen;
struct PlayerProfile;

namespace fullrun
{

// The level map on top with nothing of it moving and its buttons shown.
bool MapAtRest(gameharness::GameHarness& game);

// One player's game over several starts of the program: a data folder that
// outlives each start, the game harness of the current start and the scripted
// player on it.
class FullRunSession
{
public:
    explicit FullRunSession(gameharness::LongRun run = gameharness::LongRun::ScriptedPlayer);
    ~FullRunSession();

    // Starts the program, passes the intro, names the player on the first
    // start, and presses Play (resuming a game in progress) as
    // PlayFromMainMenu does.
    bool Start();
    // From the main menu on top: Play, resuming the game in progress, until
    // the level map stands on top or the player has gone on into a scene;
    // false when it never gets there.
    bool PlayFromMainMenu();
    // Draws and presents every frame from now on when the long runs draw the
    // level (DrawsLevel) and it lies within the levels this session draws,
    // else none; Start does it for the profile's level.
    void DrawForLevel(int level);
    // The levels this session draws at the most (every level by default).
    void DrawLevels(int first, int last);
    // Leaves the map with its exit button for the main menu, which saves the game.
    bool LeaveToMainMenu();
    // Closes the window and confirms the question, as a player ending the
    // program in the middle of anything; the program saves on its way out.
    bool CloseWindow();
    // Ends the program.
    void Stop();

    gameharness::GameHarness& Game() { return *mGame; }
    // The data folder every start of the program reads and saves into.
    const std::string& DataFolder() const { return mFolder.path; }
    FullRunPlayer& Player() { return *mPlayer; }
    PlayerProfile& Profile();
    // The level map wherever it lies on the stack; null when there is none.
    MapScreen* Map();
    // The map on top with nothing of it moving and its buttons shown.
    bool MapAtRest();
    // A scene screen somewhere on the stack.
    bool SceneOpened();
    // Mini-games solved by their scripted players and skipped, over every start.
    int Solved() const { return mSolvedBefore + (mPlayer ? mPlayer->mSolved : 0); }
    int Skipped() const { return mSkippedBefore + (mPlayer ? mPlayer->mSkipped : 0); }

private:
    gameharness::LongRun mRun;
    int mFirstDrawn = 1;
    int mLastDrawn = std::numeric_limits<int>::max();
    gameharness::KeptFolder mFolder{"orvellan-full-run"};
    std::unique_ptr<gameharness::GameHarness> mGame;
    std::unique_ptr<FullRunPlayer> mPlayer;
    int mSolvedBefore = 0;
    int mSkippedBefore = 0;
};

} // namespace fullrun
