/*
 * Opens a scene's mini game or the bomb over the game frame. CreateMiniGame and OpenBomb both end
 * in OpenMiniGameOver, which gives the game its playfield and skip flag and pushes it over the
 * frame. With no game, a skippable mini game is closed on the spot instead. SetHudVisible pairs
 * with OpenBomb, keeping mHudHidden and the diary button's remembered visibility in step, so a
 * hide followed by a show restores the button.
 */
#include "game/minigames/base/MiniGameWidget.h"
#include "game/minigames/gallery/MiniGameFactory.h"
#include "game/play/screen/GameFrame.h"
#include "game/play/screen/SandboxWidget.h"
#include "game/play/screen/SceneScreenLinks.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/MenuItem.h"
#include "game/shell/Resources.h"
#include "game/shell/SharkInterface.h"

void GameFrame::CreateMiniGame()
{
    // With no playfield, or no entry for this level and scene, the game stays null, and
    // OpenMiniGameOver then counts it as done.
    const SceneMiniGame* entry =
        mPlayfield != nullptr ? FindSceneMiniGame(mPlayfield->GetLevelName(), mPlayfield->GetSceneName())
                              : nullptr;
    OpenMiniGameOver(entry != nullptr ? ::CreateMiniGame(*entry) : nullptr, true);
}

void GameFrame::OpenBomb()
{
    // The bomb factory is called only when one is set. The HUD is hidden only when a bomb was
    // actually made.
    MiniGameWidget* bomb = SceneScreens().mBomb ? SceneScreens().mBomb() : nullptr;
    if (bomb != nullptr)
        SetHudVisible(false);
    OpenMiniGameOver(bomb, false);
}

void GameFrame::SetHudVisible(bool visible)
{
    // Nothing happens when the HUD is already in the wanted state; a second hide would otherwise
    // store the diary button's now-false visibility and lose it for good.
    if (visible != mHudHidden)
        return;
    mHudHidden = !visible;
    MenuItem& diary = *mSideButtons[2];
    // The diary button's visibility is saved before it is hidden, so showing the HUD again brings
    // it back only if it was shown before.
    if (!visible)
        mDiaryButtonWasVisible = diary.mVisible;
    diary.SetVisible(visible && mDiaryButtonWasVisible);
    mSideButtons[0]->SetVisible(visible);
    mSideButtons[1]->SetVisible(visible);
    mHintWidget->SetVisible(visible);
    if (mClock)
        mClock->SetVisible(visible);
}

void GameFrame::OpenMiniGameOver(MiniGameWidget* game, bool skipAllowed)
{
    if (game == nullptr)
    {
        // A scene without a game of its own in this build would hold its
        // usable object for ever: the game counts as done, as if skipped
        // without a penalty, so the scene can end.
        if (mPlayfield != nullptr && skipAllowed)
        {
            mPlayfield->SetMiniGameDone(true);
            mPlayfield->DiscardHeldActionItem();
            if (mPlayfield->GetItemsLeft() == 0)
                StartSceneEndDelay();
        }
        // In that order, the frame's covered and then uncovered handlers run on the stack even
        // though nothing was pushed.
        OnCovered(mStack);
        OnUncovered(mStack);
        return;
    }
    if (gSharkInterface != nullptr)
        gSharkInterface->PlaySoundEffect(SFX_START_MINI_GAME);
    // The game is given its playfield and skip flag before it is pushed.
    game->mOwnerPlayfield = mPlayfield;
    game->mSkipAllowed = skipAllowed;
    PushOver(game);
}
