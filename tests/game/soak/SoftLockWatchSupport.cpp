/*
 * The watch's signature is the game-state pointers from bottom to top, then the manager's base
 * modal widget; Observe restarts its window on any change and otherwise adds focused updates until
 * a full window is judged.
 */
#include "framework/widgets/WidgetManager.h"
#include "tests/game/soak/SoftLockWatch.h"

namespace soak
{

std::vector<const void*> SoftLockWatch::Signature(gameharness::GameHarness& game) const
{
    std::vector<const void*> signature(game.States().begin(), game.States().end());
    signature.push_back(game.App().mWidgetManager->mBaseModalWidget);
    return signature;
}

bool SoftLockWatch::Observe(gameharness::GameHarness& game, int64_t focusedUpdates)
{
    std::vector<const void*> signature = Signature(game);
    if (signature != mSignature)
    {
        // The first look sees no change: the stack was as it is before the watch began.
        mStillUpdates = mSignature.empty() ? kJustMovedUpdates : 0;
        mSignature = std::move(signature);
        mUpdates = 0;
        mInputs = 0;
        return false;
    }
    mUpdates += focusedUpdates;
    mStillUpdates += focusedUpdates;
    if (mUpdates < kWindowUpdates)
        return false;
    // Stuck needs 200 inputs in the window; either way the window restarts, so there is at most
    // one report per window.
    const bool stuck = mInputs >= kInputs;
    mUpdates = 0;
    mInputs = 0;
    return stuck;
}

} // namespace soak
