/*
 * Carries out the scripted player's steps against whatever screen is on top of the game's state
 * stack. Step picks a handler by the top screen's type, and each handler either acts or calls
 * Wait, which runs one update and adds to a stall count. A click resets that count, and PlayUntil
 * gives up when it reaches kStallUpdates, when the update budget runs out, or when the game shuts
 * down. Mini-games are handed to their scripted players where one exists and are skipped
 * otherwise, and the outcome is counted in mSolved or mSkipped.
 */
#include "framework/widgets/WidgetManager.h"
#include "game/minigames/base/MiniGameHelpScreen.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/minigames/bomb/BombMiniGame.h"
#include "game/minigames/bomb/BombPieces.h"
#include "game/minigames/jigsaw/MiniGamePuzzle.h"
#include "game/play/ShownPoint.h"
#include "game/play/diary/DiaryWidget.h"
#include "game/play/map/MapScreen.h"
#include "game/play/map/ScenePreviewButton.h"
#include "game/play/screen/ActionItem.h"
#include "game/play/screen/GameFrame.h"
#include "game/play/screen/SandboxWidget.h"
#include "game/play/story/StoryDialog.h"
#include "game/play/story/StoryEnvelope.h"
#include "game/play/tutorial/Tutorial.h"
#include "game/shell/AnimatedWidget.h"
#include "game/shell/CustomDialog.h"
#include "tests/game/fullrun/FullRunPlayer.h"
#include "tests/game/minigames/flows/ScriptedPlayersSupport.h"
#include "tests/game/support/MenuSteps.h"

#include <typeinfo>

namespace fullrun
{

namespace
{

// The first point at which a click reaches the item, as the playfield shows it.
std::optional<std::pair<int32_t, int32_t>> PointOf(const SandboxWidget& playfield, size_t index, bool place)
{
    // An empty result means no clickable point shows the item, so callers move on to the next
    // item. With place true, the point is one where the held object can be put down rather than
    // one that picks the item up.
    return ShownPointOf(playfield.mModel, index, place, 1);
}

} // namespace

void FullRunPlayer::Wait()
{
    // Only Wait raises the stall count, so a screen that never changes ends PlayUntil after 6000
    // updates instead of hanging.
    mGame.Update();
    ++mUpdatesSinceAction;
}

void FullRunPlayer::ClickAt(int x, int y)
{
    // A click counts as progress, so the stall count restarts from zero.
    mUpdatesSinceAction = 0;
    mGame.Click(x, y);
    // Two updates let the click take effect before the next Step looks at the screen again.
    mGame.Update(2);
}

void FullRunPlayer::PointAt(int x, int y)
{
    // Straight to the widgets, as the window's scaling could move the point by a pixel.
    mGame.App().mWidgetManager->mLastMouseX = x;
    // This neither runs an update nor resets the stall count, so the scripted mini-game players
    // can point freely between their clicks.
    mGame.App().mWidgetManager->mLastMouseY = y;
}

void FullRunPlayer::ClickOn(const Quib::Widget& widget)
{
    // Clicks the widget's centre using integer halves: a widget at (100, 200) that is 80 by 40 is
    // clicked at (140, 220).
    ClickAt(widget.mX + widget.mWidth / 2, widget.mY + widget.mHeight / 2);
}

bool FullRunPlayer::PlayUntil(const std::function<bool()>& done, int maxUpdates)
{
    // The budget is counted in main-loop update steps, so updates run inside scripted players or
    // Skip count too. For example, starting at 1000 with a budget of 400000, this gives up once
    // the counter reaches 401000.
    const int start = mGame.App().mMainLoop.mUpdateStepsRun;
    // The check comes before any step, so a condition that already holds returns true without
    // acting.
    while (!done())
    {
        if (mGame.IsShutDown() || mGame.App().mMainLoop.mUpdateStepsRun - start >= maxUpdates ||
            mUpdatesSinceAction >= kStallUpdates)
            return false;
        Step();
    }
    return true;
}

std::string FullRunPlayer::Describe() const
{
    const GameStateInterface* top = mGame.States().empty() ? nullptr : mGame.States().back();
    // typeid names are implementation-defined, so this text is only for reading in failure
    // messages.
    std::string text = std::string("on top: ") + (top != nullptr ? typeid(*top).name() : "nothing");
    if (auto* tutorial = dynamic_cast<const Tutorial*>(top))
        text += " (" + tutorial->mKey + (tutorial->mCloseButton->mVisible ? ", can be closed)" : ", arriving)");
    if (auto* frame = dynamic_cast<const GameFrame*>(top); frame != nullptr && frame->mPlayfield != nullptr)
    {
        const SandboxWidget& playfield = *frame->mPlayfield;
        text += " (" + playfield.GetSceneName() + ", list mode " + std::to_string(playfield.mListMode) +
                ", items left " + std::to_string(playfield.mModel.ItemsLeft()) + ", pieces left " +
                std::to_string(playfield.mModel.PiecesLeft()) + ", usable object " +
                (playfield.GetHeldItem() != nullptr ? "held" : "none") + ", mini-game " +
                (playfield.IsMiniGameDone() ? "done" : "open") + ", exit mode " +
                std::to_string(frame->mExitMode) + ")";
    }
    return text + ", last action: " + mLastAction + ", " + std::to_string(mUpdatesSinceAction) +
           " updates ago";
}

void FullRunPlayer::Step()
{
    if (mGame.States().empty())
        return Wait();
    GameStateInterface* top = mGame.States().back();
    if (auto* map = dynamic_cast<MapScreen*>(top))
        return OnMap(*map);
    if (auto* frame = dynamic_cast<GameFrame*>(top))
        return OnScene(*frame);
    // The bomb is tried before the general mini-game case, so a bomb screen always goes to OnBomb.
    if (auto* bomb = dynamic_cast<BombMiniGame*>(top))
        return OnBomb(*bomb);
    if (auto* game = dynamic_cast<MiniGameWidget*>(top))
        return OnMiniGame(*game);
    if (auto* help = dynamic_cast<MiniGameHelpScreen*>(top))
    {
        // The panel is clicked only once both its slide animations have stopped.
        if (help->mSlideIn->IsRunning() || help->mSlideOut->IsRunning())
            return Wait();
        mLastAction = "help panel clicked away";
        return ClickAt(400, 300);
    }
    if (auto* dialog = dynamic_cast<CustomDialog*>(top))
    {
        // Clicking a button that is not yet in the widget tree would reach nothing but would still
        // reset the stall count, hiding a stuck screen.
        if (dialog->IsAnimating() || !gameharness::IsInWidgetTree(mGame, dialog->mFirstButton.get()))
            return Wait();
        mLastAction = "dialog " + std::to_string(dialog->mDialogId) + " answered with its first button";
        return ClickOn(*dialog->mFirstButton);
    }
    if (auto* story = dynamic_cast<StoryDialog*>(top))
    {
        if (!story->IsWaitingForOk() || !gameharness::IsInWidgetTree(mGame, story->mOkButton.get()))
            return Wait();
        mLastAction = "OK in story " + story->mScriptName;
        return ClickOn(*story->mOkButton);
    }
    if (auto* letter = dynamic_cast<StoryEnvelope*>(top))
    {
        if (letter->IsAnimating() || !gameharness::IsInWidgetTree(mGame, letter->mOkButton.get()))
            return Wait();
        mLastAction = "OK under a letter";
        return ClickOn(*letter->mOkButton);
    }
    if (auto* tutorial = dynamic_cast<Tutorial*>(top))
    {
        if (tutorial->mOpenSeq->IsRunning() || !tutorial->mCloseButton->mVisible)
            return Wait();
        mLastAction = "tutorial " + tutorial->mKey + " closed";
        return ClickOn(*tutorial->mCloseButton);
    }
    if (auto* diary = dynamic_cast<DiaryWidget*>(top))
    {
        if (diary->IsAnimating() || !diary->mCloseButton->mVisible)
            return Wait();
        mLastAction = "diary closed";
        return ClickOn(*diary->mCloseButton);
    }
    // Any screen not listed above just runs an update until it changes or the stall limit is hit.
    Wait();
}

void FullRunPlayer::OnMap(MapScreen& map)
{
    // While mLevelComplete is set, the game carries the level's ending on by itself, so the player
    // only waits.
    if (map.IsAnimating() || map.mDimIn->IsRunning() || map.mDimOut->IsRunning() || map.mLevelComplete)
        return Wait();
    for (const auto& button : map.mSceneButtons)
        if (button->IsSliding())
            return Wait();
    // Opens the first button in mSceneButtons order that is neither locked nor completed. When
    // none is left, the player waits for the map to change.
    for (const auto& button : map.mSceneButtons)
        if (!button->mLocked && !button->mCompleted)
        {
            mLastAction = "map: opened " + button->mSceneName + " of level " + std::to_string(map.mLevel);
            return ClickOn(*button);
        }
    Wait();
}

void FullRunPlayer::OnScene(GameFrame& frame)
{
    SandboxWidget* playfield = frame.mPlayfield;
    // While pieces are still flying to be collected, the item states below are not final yet.
    if (playfield == nullptr || frame.IsAnimating() || playfield->GetCollectingCount() > 0)
        return Wait();
    const std::vector<PlayfieldItem>& items = playfield->mModel.Items();
    // The listed items come first. Each needs all four flags and a shown point before it is
    // clicked.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].mWanted && !items[i].mRemoved && items[i].mVisible && items[i].mClickable)
            if (auto point = PointOf(*playfield, i, false))
            {
                mLastAction = playfield->GetSceneName() + ": found " + items[i].mRecord.mName;
                return ClickAt(point->first, point->second);
            }
    // The usable object and its pieces are dealt with only in full list mode, and only until the
    // scene's mini-game is done.
    if (playfield->mListMode != kFullListMode || playfield->IsMiniGameDone())
        return Wait();
    if (ActionItem* held = playfield->GetHeldItem())
    {
        if (!held->mVisible || held->mCreatedEffect->mState == AnimatedWidget::STATE_PLAYING)
            return Wait();
        // Takes two steps: the first click selects the held object, and a later step uses it on
        // the first Location item that shows a placing point.
        if (!playfield->mModel.IsHeldSelected())
        {
            mLastAction = playfield->GetSceneName() + ": picked up the usable object";
            return ClickOn(*held);
        }
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].mKind == SceneItemKind::Location)
                if (auto point = PointOf(*playfield, i, true))
                {
                    mLastAction =
                        playfield->GetSceneName() + ": used the object on " + items[i].mRecord.mName;
                    return ClickAt(point->first, point->second);
                }
        return Wait();
    }
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].mKind == SceneItemKind::Piece && !items[i].mRemoved && items[i].mVisible &&
            items[i].mClickable)
            if (auto point = PointOf(*playfield, i, false))
            {
                mLastAction = playfield->GetSceneName() + ": collected the piece " + items[i].mRecord.mName;
                return ClickAt(point->first, point->second);
            }
    Wait();
}

void FullRunPlayer::OnMiniGame(MiniGameWidget& game)
{
    // The jigsaw's OK is checked before the dimming and input tests, so it is clicked whatever
    // those report.
    if (auto* jigsaw = dynamic_cast<MiniGamePuzzle*>(&game); jigsaw != nullptr && jigsaw->mOkShown)
    {
        mLastAction = "OK under the laid-out jigsaw";
        return ClickOn(*jigsaw->mOkButton);
    }
    if (game.IsDimming() || !game.AcceptsInput())
        return Wait();
    if (minigametest::HasScriptedPlayer(&game))
    {
        mLastAction = std::string("playing ") + typeid(game).name();
        // The host sends the scripted player's updates, pointing and clicks through this player,
        // so its clicks reset the stall count. Its text output is dropped.
        const minigametest::PlayHost host{[&](int updates) { mGame.Update(updates); },
                                          [&](int x, int y) { PointAt(x, y); },
                                          [&](int x, int y) { ClickAt(x, y); }, [](const std::string&) {}};
        minigametest::PlayToSolve(host, &game);
        // An unsolved game falls through to Skip. Each call that gets past the OK and the waits
        // adds to exactly one of mSolved and mSkipped.
        if (game.mSolved)
        {
            mLastAction = std::string("solved ") + typeid(game).name();
            ++mSolved;
            return;
        }
    }
    Skip(game);
}

void FullRunPlayer::Skip(MiniGameWidget& game)
{
    // Skip opens only once the game has been played for a while.
    const int32_t owed = game.mSkipDelaySeconds * 1000 - game.mStopwatch.GetElapsedMs();
    if (owed > 0)
    {
        mGame.Clock().advance(uint32_t(owed) + 1000);
        mGame.Update(2);
    }
    mLastAction = std::string("skipped ") + typeid(game).name();
    ++mSkipped;
    ClickOn(*game.mSkipButton);
}

void FullRunPlayer::OnBomb(BombMiniGame& bomb)
{
    // Every cut below goes straight to the widgets with no update in between, so the bomb must be
    // idle first.
    if (bomb.IsDimming() || !bomb.AcceptsInput() || bomb.IsBusy())
        return Wait();
    mLastAction = "defused the bomb";
    // The direct widget calls bypass ClickAt, so the stall count is reset here by hand.
    mUpdatesSinceAction = 0;
    // The pliers cut every wire, then the screwdriver undoes the screw.
    bomb.mPliers->OnMouseButtonDown(20, 20, 0, 1);
    for (BombWire* wire : {bomb.mWire1.get(), bomb.mWire2.get(), bomb.mWire3.get(), bomb.mWire4.get()})
        wire->OnMouseButtonDown(wire->mWidth / 2, wire->mHeight / 2, 0, 1);
    // The first click puts the pliers back, the second takes the screwdriver.
    bomb.mScrewdriver->OnMouseButtonDown(10, 10, 0, 1);
    bomb.mScrewdriver->OnMouseButtonDown(10, 10, 0, 1);
    bomb.mScrew->OnMouseButtonDown(10, 10, 0, 1);
    // Read right after the screw click, before the update that follows it.
    mBombDefused = bomb.mSolved;
    mGame.Update();
}

} // namespace fullrun
