/*
 * Starts play without the front end. It boots with drawing paused until the intro appears, then
 * replaces every screen with one bare ScreenBase as the floor. It can also add a new current
 * profile at a chosen level with its progress reset and the level prepared.
 */
#include "game/frontend/IntroScreen.h"
#include "game/shell/ScreenBase.h"
#include "tests/game/support/PlayStart.h"

namespace gameharness
{

bool StartOverPlainScreen(GameHarness& game)
{
    game.Boot();
    {
        // Only the floor matters to what comes after it.
        PausedDrawing paused(game);
        game.FinishLoading();
        // The stack is cleared only once the intro is up; false when it never comes within 1500
        // updates.
        if (!game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 1500))
            return false;
    }
    GameStateStack* stack = game.App().mGameStates.get();
    ClearGameStates(stack);
    auto* floor = new ScreenBase();
    floor->Resize(0, 0, 800, 600);
    PushGameState(floor, stack);
    game.Update();
    // True only when the floor is the one state left after an update.
    return game.States().size() == 1;
}

PlayerProfile* AddFreshProfile(GameHarness& game, int32_t level)
{
    SharkInterface& app = game.App();
    auto profile = std::make_unique<PlayerProfile>();
    profile->mName = "Tess";
    profile->mFileName = app.mProfiles->MakeNewFileName("Tess");
    profile->mLevel = level;
    // Progress is reset before the level is prepared from the App's source, and the pointer is
    // read back after the App has taken ownership.
    profile->ResetLevelProgress();
    profile->PrepareCurrentLevel(app.GetLevelPreparationSource());
    app.AddProfile(std::move(profile));
    return app.GetCurrentProfile();
}

} // namespace gameharness
