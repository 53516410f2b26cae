/*
 * Tests that drive the booted game through scene visits: each builds its own harness, opens a
 * scene with `SceneVisit` and the helpers of the scene flow support, then clicks and updates and
 * checks the list, the state stack, the stopwatches and the drawing. The scene takes no click
 * while its display slides in, so tests that click first wait on `SettleFrame`. `SeenAlphaAt`,
 * `ShownDepths` and `DepthsOfWhatShows` work out which pixels of an item the player actually sees
 * and how far each lies inside that shape. The first test uses them to pick the pixels that must
 * take the item's click.
 */
#include "game/frontend/IntroScreen.h"
#include "game/minigames/base/MiniGameHelpScreen.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/play/ShownPoint.h"
#include "game/play/screen/InventoryWidget.h"
#include "game/play/screen/PieceItem.h"
#include "tests/game/play/screen/SceneFlowSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace
{

using gameharness::GameHarness;
using namespace scenetest;

// Counts by the wanted flag alone, whether or not the item has been removed from the picture; a
// true flag adds 1.
size_t ListedCount(const SandboxWidget& playfield)
{
    size_t count = 0;
    for (const PlayfieldItem& item : playfield.mModel.Items())
        count += item.mWanted;
    return count;
}

// Alpha of the item's own mask under a screen point, 0 outside the mask's box. An item at x 100
// and a point at x 105 read mask column 5, in rows of the mask's width.
int32_t SeenAlphaAt(const PlayfieldItem& item, int32_t x, int32_t y)
{
    const int32_t lx = x - item.mX, ly = y - item.mY;
    if (lx < 0 || ly < 0 || lx >= item.mMask.mWidth || ly >= item.mMask.mHeight)
        return 0;
    return item.mMask.mAlpha[size_t(ly * item.mMask.mWidth + lx)];
}

// What the player sees of the item (solid there and nothing solid drawn over
// it), each pixel by its squared distance to the nearest pixel where it does
// not show: 0 where it does not.
struct ShownDepths
{
    // `x` and `y` place the item's box on the screen; `depth` holds `width` times `height` values,
    // row by row.
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::vector<int32_t> depth;
};

// Works in two passes. The first marks the pixels that show. The second gives each shown pixel its
// squared distance to the nearest hidden pixel in the box. That distance is capped by the square
// of its distance past the box edge. In a 5 by 5 item that shows whole, the centre gets 3 squared,
// 9, and a corner pixel 1. Every hidden pixel is checked against every shown one, so time grows
// with the square of the area.
ShownDepths DepthsOfWhatShows(const PlayfieldModel& model, size_t index)
{
    const std::vector<PlayfieldItem>& items = model.Items();
    const PlayfieldItem& item = items[index];
    // The depths are left empty here and filled in after the shown pixels are known.
    ShownDepths shown{item.mX, item.mY, item.mWidth, item.mHeight, {}};
    const int32_t w = item.mWidth, h = item.mHeight;
    std::vector<bool> seen(size_t(w * h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
        {
            const int32_t px = item.mX + x, py = item.mY + y;
            // Half alpha or more counts as solid, for the item and for what lies over it.
            bool shows = SeenAlphaAt(item, px, py) >= 128;
            // Items later in the list are taken as drawn over this one. The scan stops at the
            // first of them that covers the pixel.
            for (size_t j = index + 1; j < items.size() && shows; ++j)
                shows = items[j].mRemoved || SeenAlphaAt(items[j], px, py) < 128;
            seen[size_t(y * w + x)] = shows;
        }
    // Hidden pixels keep depth 0.
    shown.depth.assign(seen.size(), 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
        {
            if (!seen[size_t(y * w + x)])
                continue;
            // Beyond the picture's box nothing of it shows.
            int32_t depth = std::min({x + 1, y + 1, w - x, h - y});
            // Squared so it compares directly with the squared distances below.
            depth *= depth;
            for (int32_t v = 0; v < h; ++v)
                for (int32_t u = 0; u < w; ++u)
                    if (!seen[size_t(v * w + u)])
                        depth = std::min(depth, (u - x) * (u - x) + (v - y) * (v - y));
            shown.depth[size_t(y * w + x)] = depth;
        }
    return shown;
}

// Whatever shows of an object two pixels or more away from its own edge and
// the edges of what stands in front of it gives the click to it, in both visits of the first
// room: no invisible part of a thing in front takes it. A click on the middle
// of what shows finds it.
TEST(SceneScreenFlowTest, WhatShowsOfEachObjectOfTheFirstRoomTakesItsClick)
{
    // Each list mode gets a fresh harness, since the found items are gone after the first pass.
    for (int32_t listMode : {kTenItemsListMode, kFullListMode})
    {
        GameHarness game;
        BootGame(game, false);
        SceneVisit visit(game, "Scene1", listMode);
        ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
        const PlayfieldModel& model = visit.mPlayfield->mModel;
        const std::vector<PlayfieldItem>& items = model.Items();
        int found = 0;
        for (size_t i = 0; i < items.size(); ++i)
        {
            if (!items[i].mWanted)
                continue;
            // Worked out after the earlier clicks, so items already removed no longer hide this
            // one.
            const ShownDepths shown = DepthsOfWhatShows(model, i);
            int taken = 0, deepest = 0;
            std::pair<int32_t, int32_t> middle;
            for (int32_t y = 0; y < shown.height; ++y)
                for (int32_t x = 0; x < shown.width; ++x)
                {
                    const int32_t depth = shown.depth[size_t(y * shown.width + x)];
                    // A depth of 4 or more is at least two pixels from any hidden pixel or edge.
                    // Any such pixel the model gives to another item, or to none, counts against
                    // the test.
                    if (depth >= 4 && model.FindItemAt(shown.x + x, shown.y + y, false) != int32_t(i))
                        ++taken;
                    // Strict `>` keeps the first pixel, row by row, among those of equal depth.
                    if (depth > deepest)
                    {
                        deepest = depth;
                        middle = {shown.x + x, shown.y + y};
                    }
                }
            EXPECT_EQ(taken, 0) << items[i].mRecord.mName;
            // With no pixel two deep there is no fair point to click.
            ASSERT_GE(deepest, 4) << items[i].mRecord.mName;
            game.Click(middle.first, middle.second);
            game.Update(2);
            EXPECT_TRUE(items[i].mRemoved) << items[i].mRecord.mName;
            ++found;
        }
        // The ten-item visit lists 10 wanted items and the full list 12.
        EXPECT_EQ(found, listMode == kTenItemsListMode ? 10 : 12);
        EXPECT_EQ(model.ItemsLeft(), 0);
    }
}

TEST(SceneScreenFlowTest, TheTenItemsVisitFoundToTheEndShowsItsDialogAndLeavesTheScene)
{
    GameHarness game;
    BootGame(game, false);
    SceneVisit visit(game, "Scene1", kTenItemsListMode);
    ASSERT_EQ(game.Top<GameFrame>(), visit.mFrame);
    EXPECT_EQ(ListedCount(*visit.mPlayfield), 10u);
    // The ten-item list shows a single entry, its name with a count.
    ASSERT_EQ(visit.mFrame->mItemList->mEntries.size(), 1u);
    EXPECT_EQ(visit.mFrame->mItemList->mEntries[0]->mName, "Coins");
    EXPECT_EQ(visit.mFrame->mItemList->mRemaining, 10);

    // Clicks made during the slide-in would be dropped.
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    FindEveryListedItem(game, *visit.mPlayfield);
    EXPECT_EQ(visit.mPlayfield->GetItemsLeft(), 0);
    EXPECT_EQ(visit.mFrame->mItemList->mRemaining, 0);
    // Waits for the dialog to reach the top of the stack.
    CustomDialog* dialog = AwaitTop<CustomDialog>(game);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mDialogId, GameFrame::DIALOG_ID_TEN_ITEMS_FOUND);
    EXPECT_EQ(dialog->mText, "Well spotted! That was everything on the list.");

    CloseDialog(game, *dialog);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 200));
    EXPECT_EQ(game.States().size(), 1u);
    // Leaving after the ten items marks the scene to reopen with its full list.
    EXPECT_TRUE(visit.mMap.mReopenWithFullList);
}

TEST(SceneScreenFlowTest, TheFullListStrikesEachFoundNameAndAsksForTheUsableObjectAtItsEnd)
{
    GameHarness game;
    BootGame(game, false);
    SceneVisit visit(game, "Scene2", kFullListMode);
    EXPECT_EQ(ListedCount(*visit.mPlayfield), 12u);
    ASSERT_EQ(visit.mFrame->mItemList->mEntries.size(), 12u);

    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    FindEveryListedItem(game, *visit.mPlayfield);
    // Each of the 12 names must end struck through, as found.
    for (const auto& entry : visit.mFrame->mItemList->mEntries)
        EXPECT_EQ(entry->mState, ItemNameEntry::kFound) << entry->mName;
    CustomDialog* dialog = AwaitTop<CustomDialog>(game);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mDialogId, GameFrame::DIALOG_ID_ITEMS_FOUND);
    // The usable object is still to be used: the player stays in the scene.
    CloseDialog(game, *dialog);
    // Closing the dialog brings the scene back to the top of the stack.
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<GameFrame>() == visit.mFrame; }, 200));
    // A further 30 updates check the scene stays open instead of leaving.
    game.Update(30);
    EXPECT_EQ(game.Top<GameFrame>(), visit.mFrame);
    EXPECT_EQ(game.States().size(), 2u);
}

TEST(SceneScreenFlowTest, AClickBesideAnItemsShapeOrOnAnUnlistedItemTakesNothing)
{
    GameHarness game;
    BootGame(game, false);
    SceneVisit visit(game, "Scene3", kFullListMode);
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    const PlayfieldModel& model = visit.mPlayfield->mModel;
    // A transparent pixel inside a wanted item's rectangle, with nothing else under it.
    bool clicked = false;
    for (size_t i = 0; i < model.Items().size() && !clicked; ++i)
    {
        const PlayfieldItem& item = model.Items()[i];
        // Items whose box starts left of x 130 are passed over, keeping the click off the display
        // at the left edge.
        if (!item.mWanted || item.mX < 130)
            continue;
        for (int32_t y = 0; y < item.mHeight && !clicked; ++y)
            for (int32_t x = 0; x < item.mWidth && !clicked; ++x)
                if (const int32_t hit = model.FindItemAt(item.mX + x, item.mY + y, false);
                    item.mMask.mAlpha[size_t(y * item.mMask.mWidth + x)] == 0 && hit != int32_t(i) &&
                    (hit < 0 || !model.Items()[size_t(hit)].mWanted))
                {
                    // One such click is enough; the loops stop after it.
                    game.Click(item.mX + x, item.mY + y);
                    game.Update(5);
                    clicked = true;
                }
    }
    ASSERT_TRUE(clicked);
    // Nothing was taken: all 12 still to find.
    EXPECT_EQ(model.ItemsLeft(), 12);
    for (const auto& entry : visit.mFrame->mItemList->mEntries)
        EXPECT_EQ(entry->mState, ItemNameEntry::kStillToFind) << entry->mName;
}

// A list whose last items are still on their way when another screen covers
// the scene ends once the scene is uncovered, not under that screen.
TEST(SceneScreenFlowTest, AListFinishedUnderAnotherScreenEndsWhenTheSceneIsUncovered)
{
    GameHarness game;
    BootGame(game, false);
    SceneVisit visit(game, "Scene4", kTenItemsListMode);
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    GameStateStack* stack = game.App().mGameStates.get();
    const PlayfieldModel& model = visit.mPlayfield->mModel;
    // Clicks every wanted item at a point where it shows, two updates apart, so some are still
    // flying when the loop ends.
    for (size_t i = 0; i < model.Items().size(); ++i)
        if (model.Items()[i].mWanted)
        {
            std::optional<std::pair<int32_t, int32_t>> point = ShownPointOf(model, i, false, 1);
            ASSERT_TRUE(point);
            game.Click(point->first, point->second);
            game.Update(2);
        }
    EXPECT_EQ(model.ItemsLeft(), 0);
    // Found but still in flight to the list: the list is not done yet.
    EXPECT_GT(visit.mPlayfield->GetCollectingCount(), 0);
    // The cover is a plain OK dialog with id 99, pushed over the scene.
    auto* cover = new CustomDialog("cover", 99, CustomDialog::BUTTONS_OK, false, false);
    PushGameState(cover, stack);
    // The flights end while the scene is covered.
    ASSERT_TRUE(game.RunUntil([&] { return visit.mPlayfield->GetCollectingCount() == 0; }, 300));
    game.Update(5);
    // No end-of-list dialog has come under the cover: still three states.
    EXPECT_EQ(game.Top<CustomDialog>(), cover);
    EXPECT_EQ(game.States().size(), 3u);

    // Popping the cover uncovers the scene, and only then does the list end with its dialog.
    RemoveGameState(stack->Top(), stack);
    CustomDialog* dialog = AwaitTop<CustomDialog>(game);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mDialogId, GameFrame::DIALOG_ID_TEN_ITEMS_FOUND);
    CloseDialog(game, *dialog);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 200));
}

// The display slides in from the left edge to its places, and the scene
// takes no click while it slides.
TEST(SceneScreenFlowTest, TheDisplaySlidesInToItsPlacesAndTheSceneWaitsForIt)
{
    GameHarness game;
    BootGame(game, false);
    SceneVisit visit(game, "Scene5", kFullListMode);
    GameFrame& frame = *visit.mFrame;
    // Straight after the visit opens, the display is still sliding in.
    ASSERT_TRUE(frame.IsAnimating());
    const PlayfieldModel& model = visit.mPlayfield->mModel;
    size_t wanted = 0;
    // Finds the first wanted item in the model's order.
    while (!model.Items()[wanted].mWanted)
        ++wanted;
    std::optional<std::pair<int32_t, int32_t>> point = ShownPointOf(model, wanted, false, 1);
    ASSERT_TRUE(point);
    // This click comes during the slide and must take nothing.
    game.Click(point->first, point->second);
    game.Update(2);
    EXPECT_FALSE(model.Items()[wanted].mRemoved);

    ASSERT_TRUE(SettleFrame(game, frame));
    // Once settled, the display has no offset left and its buttons stand at their fixed x places.
    EXPECT_EQ(frame.mHudOffset, 0);
    EXPECT_EQ(frame.mSideButtons[0]->mX, -2);
    EXPECT_EQ(frame.mSideButtons[1]->mX, 6);
    EXPECT_EQ(frame.mSideButtons[2]->mX, 12);
    EXPECT_EQ(frame.mHintWidget->mX, 12);
    EXPECT_EQ(frame.mHintWidget->mY, 203);
    // The same point now takes the item.
    game.Click(point->first, point->second);
    game.Update(2);
    EXPECT_TRUE(model.Items()[wanted].mRemoved);
}

// Out of focus the visit's time stands still; a scene covered by another
// screen is not the playing one, so regaining the focus leaves its time
// stopped. The idle waits for the tutorials begin only when a screen over the
// scene closes, and the focus starts none that had not begun.
TEST(SceneScreenFlowTest, TheVisitsTimeStandsStillOutOfFocusAndUnderAnotherScreen)
{
    GameHarness game;
    BootGame(game, false);
    SceneVisit visit(game, "Scene7", kFullListMode);
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    GameFrame& frame = *visit.mFrame;
    // While the scene is the playing screen, the app points at its frame.
    EXPECT_EQ(game.App().mGameFrame, &frame);
    EXPECT_TRUE(frame.mVisitStopwatch.IsRunning());
    // The second tutorial's idle wait has not begun on arrival.
    EXPECT_FALSE(visit.mPlayfield->mTutorial2Watch.IsRunning());

    game.LoseFocus();
    game.Update(3);
    EXPECT_FALSE(frame.mVisitStopwatch.IsRunning());
    EXPECT_FALSE(visit.mPlayfield->mTutorial2Watch.IsRunning());
    EXPECT_FALSE(visit.mPlayfield->mTutorial4Watch.IsRunning());
    game.RegainFocus();
    game.Update(3);
    EXPECT_TRUE(frame.mVisitStopwatch.IsRunning());
    // Regaining the focus restarts the visit's time but starts no tutorial wait that had not
    // begun.
    EXPECT_FALSE(visit.mPlayfield->mTutorial4Watch.IsRunning());

    auto* cover = new CustomDialog("cover", 99, CustomDialog::BUTTONS_OK, false, false);
    PushGameState(cover, game.App().mGameStates.get());
    // Under another screen the app holds no playing frame.
    EXPECT_EQ(game.App().mGameFrame, nullptr);
    game.LoseFocus();
    game.Update(3);
    game.RegainFocus();
    game.Update(3);
    // The focus came back while the scene was covered, so its time stays stopped.
    EXPECT_FALSE(frame.mVisitStopwatch.IsRunning());
    RemoveGameState(game.App().mGameStates->Top(), game.App().mGameStates.get());
    // Closing the screen over the scene restarts its time and begins the tutorial waits.
    EXPECT_TRUE(frame.mVisitStopwatch.IsRunning());
    EXPECT_TRUE(visit.mPlayfield->mTutorial2Watch.IsRunning());
    EXPECT_TRUE(visit.mPlayfield->mTutorial4Watch.IsRunning());
    EXPECT_EQ(game.App().mGameFrame, &frame);

    // Once begun, a tutorial wait follows the focus like the visit's time.
    game.LoseFocus();
    game.Update(3);
    EXPECT_FALSE(visit.mPlayfield->mTutorial4Watch.IsRunning());
    game.RegainFocus();
    game.Update(3);
    EXPECT_TRUE(visit.mPlayfield->mTutorial4Watch.IsRunning());
}

// The mini-game's wait before Skip is offered counts the player's time only:
// two minutes out of focus leave it where it stood.
TEST(SceneScreenFlowTest, TheMiniGamesSkipWaitStandsStillWhileTheWindowIsOutOfFocus)
{
    GameHarness game;
    BootGame(game, false);
    SceneVisit visit(game, "Scene2", kFullListMode);
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    // Collecting every piece and using the usable object opens the mini-game, with its help screen
    // on top.
    CollectEveryPiece(game, *visit.mPlayfield);
    UseTheUsableObject(game, *visit.mPlayfield);
    MiniGameWidget* miniGame = AwaitTop<MiniGameWidget>(game);
    ASSERT_NE(miniGame, nullptr);
    ASSERT_NE(AwaitTop<MiniGameHelpScreen>(game), nullptr);
    game.Update(30);
    // A click at the middle of the screen closes the help, leaving the mini-game on top with its
    // stopwatch running.
    game.Click(400, 300);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MiniGameWidget>() == miniGame; }, 100));
    ASSERT_TRUE(miniGame->mStopwatch.IsRunning());

    game.LoseFocus();
    game.Update(3);
    const int32_t waitedAtLoss = miniGame->mStopwatch.GetElapsedMs();
    // Two minutes pass on the harness clock while the window is out of focus.
    game.Clock().advance(120000);
    game.Update(20);
    EXPECT_EQ(miniGame->mStopwatch.GetElapsedMs(), waitedAtLoss);
    game.RegainFocus();
    game.Update(3);
    EXPECT_TRUE(miniGame->mStopwatch.IsRunning());
    // Had the two minutes counted, the wait would be past the skip delay, given in seconds here.
    EXPECT_LT(miniGame->mStopwatch.GetElapsedMs(), miniGame->mSkipDelaySeconds * 1000);
}

// The silhouette of an incomplete usable object glows: the picture around
// its centre changes while nothing else moves there.
TEST(SceneScreenFlowTest, TheInventoryGlowsOverAnIncompleteSilhouette)
{
    GameHarness game;
    BootGame(game);
    // Tutorial flags from 1 up are set, so no tutorial stands in the way.
    for (int tutorial = 1; tutorial < TutorialFlags::kCount; ++tutorial)
        Profile(game).mTutorialFlags.Set(tutorial);
    // The story counts as told, so the visit opens straight into the display.
    Profile(game).mStoryFlags.MarkSceneStoryShown("Scene2", false);
    SceneVisit visit(game, "Scene2", kFullListMode);
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    ASSERT_TRUE(visit.mPlayfield->mInventory->mVisible);
    const std::vector<PlayfieldItem>& items = visit.mPlayfield->mModel.Items();
    // The first item of the combined kind, whose silhouette the inventory shows.
    const auto combined =
        std::find_if(items.begin(), items.end(),
                     [](const PlayfieldItem& item) { return item.mKind == SceneItemKind::Combined; });
    ASSERT_NE(combined, items.end());
    const int32_t cx = combined->mX + combined->mWidth / 2, cy = combined->mY + combined->mHeight / 2;
    // Samples a 25 by 25 square around the centre every 3 pixels: 9 by 9, 81 pixels.
    const auto around = [&]
    {
        std::vector<uint32_t> block;
        for (int32_t y = cy - 12; y <= cy + 12; y += 3)
            for (int32_t x = cx - 12; x <= cx + 12; x += 3)
                block.push_back(game.Pixel(x, y));
        return block;
    };
    game.Update(5);
    const std::vector<uint32_t> first = around();
    bool changed = false;
    // Up to 8 samples, 25 updates apart, looking for any change in the glow.
    for (int sample = 0; sample < 8 && !changed; ++sample)
    {
        game.Update(25);
        changed = around() != first;
    }
    EXPECT_TRUE(changed);
}

// Once the first scene has told of its pieces, each piece in the picture
// pulses and sparkles until it is taken.
TEST(SceneScreenFlowTest, TheFirstScenesPiecesPulseOnceShown)
{
    GameHarness game;
    BootGame(game);
    for (int tutorial = 1; tutorial < TutorialFlags::kCount; ++tutorial)
        Profile(game).mTutorialFlags.Set(tutorial);
    // Story flags, tutorial flags and the record are changed before the visit opens, so the new
    // visit starts from them.
    Profile(game).mStoryFlags.MarkSceneStoryShown("Scene1", false);
    Record(game, "Scene1").mItems[0].mTaken = true;
    SceneVisit visit(game, "Scene1", kFullListMode);
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    const std::vector<PlayfieldItem>& items = visit.mPlayfield->mModel.Items();
    size_t pieces = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].mKind == SceneItemKind::Piece)
        {
            ++pieces;
            EXPECT_TRUE(items[i].mVisible) << items[i].mRecord.mName;
            // Each piece's widget must be a `PieceItem` to carry the pulse and sparkle.
            const auto* piece = dynamic_cast<const PieceItem*>(visit.mPlayfield->ItemAt(i));
            ASSERT_NE(piece, nullptr) << items[i].mRecord.mName;
            EXPECT_TRUE(piece->mPulseLoopActive);
            EXPECT_TRUE(piece->IsIdleSparkling());
        }
    // The first scene holds three pieces.
    EXPECT_EQ(pieces, 3u);
}

} // namespace

// Items are drawn by layer: a found item in flight above every item resting
// in the picture, hidden hints included, and a resting hint among the items
// by its own layer.
TEST(SceneScreenFlowTest, AFoundItemInFlightIsDrawnAboveTheRestingHintItems)
{
    GameHarness game;
    BootGame(game, false);
    SceneVisit visit(game, "Scene3", kFullListMode);
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    const PlayfieldModel& model = visit.mPlayfield->mModel;
    std::optional<size_t> wanted;
    std::vector<const ItemWidget*> hints;
    for (size_t i = 0; i < model.Items().size(); ++i)
    {
        // The first wanted item with a point that shows, and every hint item that has a widget.
        if (model.Items()[i].mWanted && !wanted && ShownPointOf(model, i, false, 1))
            wanted = i;
        if (model.Items()[i].mKind == SceneItemKind::Hint && visit.mPlayfield->ItemAt(i) != nullptr)
            hints.push_back(visit.mPlayfield->ItemAt(i));
    }
    ASSERT_TRUE(wanted);
    ASSERT_FALSE(hints.empty());
    const ItemWidget* found = visit.mPlayfield->ItemAt(*wanted);
    const std::vector<ItemWidget*>& order = visit.mPlayfield->DrawOrder();
    // A place earlier in the draw order is drawn first, that is, under what comes after.
    const auto place = [&](const ItemWidget* item) { return std::find(order.begin(), order.end(), item); };
    const auto byLayer = [](const ItemWidget* a, const ItemWidget* b) { return a->mLayer < b->mLayer; };
    // The draw order is kept sorted by layer, before the click and after it.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), byLayer));
    const std::pair<int32_t, int32_t> point = *ShownPointOf(model, *wanted, false, 1);
    game.Click(point.first, point.second);
    game.Update(3);
    // The found item keeps its widget while it flies.
    ASSERT_EQ(visit.mPlayfield->ItemAt(*wanted), found);
    EXPECT_EQ(found->mState, ItemFlying);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), byLayer));
    for (const ItemWidget* hint : hints)
        EXPECT_LT(place(hint), place(found)) << hint->mName;
}
