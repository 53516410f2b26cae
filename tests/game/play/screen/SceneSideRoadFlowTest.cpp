// The player's side roads through a scene at the moments its flow turns: the
// list's last item still flying when the player leaves, pauses, uses the
// usable object or runs out of time, the pause menu, the diary or the
// mini-game before the list ends, time running out in the scene's end delay,
// the program ended over the first scene's tutorials, the window's focus
// after the list's dialog and the tutorials that come of idle time or as the
// pause menu opens.
#include "game/frontend/IntroScreen.h"
#include "game/frontend/MainMenuReturn.h"
#include "game/minigames/base/MiniGameHelpScreen.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/play/SceneFile.h"
#include "game/play/screen/ActionItem.h"
#include "game/play/screen/InventoryWidget.h"
#include "game/play/tutorial/Tutorial.h"
#include "game/shell/AnimatedWidget.h"
#include "game/shell/MenuItem.h"
#include "game/shell/StringTable.h"
#include "tests/game/play/screen/SceneFlowSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace
{

using gameharness::GameHarness;
using namespace scenetest;

// A level-1 player who has heard the scene's story and seen every tutorial
// (in the first scene, every one but those that follow its list) but the one
// named, so that only the flow under test opens screens.
void ReadyToPlay(GameHarness& game, const std::string& scene, int unseen = 0)
{
    for (int seen = 1; seen < TutorialFlags::kCount; ++seen)
        if (seen != unseen && (scene != "Scene1" || (seen != 5 && seen != 6)))
            Profile(game).mTutorialFlags.Set(seen);
    Profile(game).mStoryFlags.MarkSceneStoryShown(scene, false);
    Profile(game).mStoryFlags.MarkCutsceneShown("Cutscene0_3");
}

// The game booted with stand-ins, a player ready for the scene (every
// tutorial seen but the one named) and the scene opened as the map opens it.
struct ScenePlay
{
    ScenePlay(const std::string& scene, int32_t listMode, int unseen = 0, bool timed = false)
    {
        BootGame(mGame);
        ReadyToPlay(mGame, scene, unseen);
        mVisit.emplace(mGame, scene, listMode, false, timed);
        mSettled = SettleFrame(mGame, *mVisit->mFrame);
    }

    GameHarness mGame;
    StandIns mStandIns;
    std::optional<SceneVisit> mVisit;
    bool mSettled = false;
};

bool FrameGone(GameHarness& game)
{
    return game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 300) &&
           game.States().size() == 1u;
}

// The first scene's list has ended as it should: its two tutorials, then
// the pieces, the place for the usable object and the inventory in sight.
void ExpectTheFirstScenesListEnd(GameHarness& game, SceneVisit& visit)
{
    CloseStandIn(game, "tutorial:TUT_SCENE_ITEMS_FINISHED1");
    CloseStandIn(game, "tutorial:TUT_SCENE_ITEMS_FINISHED2");
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    EXPECT_EQ(game.Top<GameFrame>(), visit.mFrame);
    EXPECT_TRUE(visit.mPlayfield->mInventory->mVisible);
    for (const PlayfieldItem& item : visit.mPlayfield->mModel.Items())
        EXPECT_TRUE(item.mVisible || item.mRemoved) << item.mRecord.mName;
    // The scene goes on: its pieces make the usable object.
    CollectEveryPiece(game, *visit.mPlayfield);
    EXPECT_NE(visit.mPlayfield->GetHeldItem(), nullptr);
}

enum class Leave
{
    ByTheMap,
    ByThePauseMenuToTheMainMenu,
};

// Left while its last item flies, the first scene ends its list with the
// tutorials that reveal its pieces when the player comes back; without them
// the level could never end.
TEST(SceneSideRoadFlowTest, TheFirstSceneLeftWhileItsLastItemFliesShowsItsListEndOnTheNextVisit)
{
    for (Leave way : {Leave::ByTheMap, Leave::ByThePauseMenuToTheMainMenu})
    {
        SCOPED_TRACE(way == Leave::ByTheMap ? "map" : "pause menu, main menu");
        ScenePlay play("Scene1", kFullListMode);
        ASSERT_TRUE(play.mSettled);
        GameHarness& game = play.mGame;
        SceneVisit& visit = *play.mVisit;
        const size_t last = FindAllButTheLast(game, *visit.mPlayfield);
        ClickItem(game, *visit.mPlayfield, last);
        ASSERT_GT(visit.mPlayfield->GetCollectingCount(), 0);
        if (way == Leave::ByTheMap)
            ClickSideButton(game, *visit.mFrame, 1);
        else
        {
            ClickSideButton(game, *visit.mFrame, 0);
            ASSERT_NE(AwaitTop<StandInScreen>(game), nullptr);
            // The item lands under the pause menu; the menu's way to the
            // main menu then takes every screen off.
            ASSERT_TRUE(game.RunUntil([&] { return visit.mPlayfield->GetCollectingCount() == 0; }, 300));
            PopToMainMenu(game.App().mGameStates.get());
        }
        ASSERT_TRUE(FrameGone(game));
        EXPECT_FALSE(Profile(game).mTutorialFlags.IsSet(5));
        EXPECT_EQ(std::count(play.mStandIns.mOpened.begin(), play.mStandIns.mOpened.end(),
                             "tutorial:TUT_SCENE_ITEMS_FINISHED1"),
                  0);

        visit.Reopen();
        // The item that flew is taken, on the list as in the picture.
        EXPECT_TRUE(visit.mPlayfield->mModel.Items()[last].mRemoved);
        for (const auto& entry : visit.mFrame->mItemList->mEntries)
            EXPECT_EQ(entry->mState, ItemNameEntry::kFound) << entry->mName;
        ExpectTheFirstScenesListEnd(game, visit);
    }
}

// The program ended over the first of the two tutorials leaves the second
// unseen, and the next start shows it and the pieces.
TEST(SceneSideRoadFlowTest, TheProgramEndedOverTheFirstScenesListTutorialShowsTheRestOnTheNextStart)
{
    PlayerProfile saved;
    {
        ScenePlay play("Scene1", kFullListMode);
        ASSERT_TRUE(play.mSettled);
        GameHarness& game = play.mGame;
        SceneVisit& visit = *play.mVisit;
        FindEveryListedItem(game, *visit.mPlayfield);
        CloseStandIn(game, "diary:first");
        ASSERT_NE(AwaitTop<StandInScreen>(game), nullptr);
        EXPECT_EQ(game.Top<StandInScreen>()->mWhat, "tutorial:TUT_SCENE_ITEMS_FINISHED1");
        game.App().Quit(true);
        EXPECT_TRUE(Profile(game).mTutorialFlags.IsSet(5));
        EXPECT_FALSE(Profile(game).mTutorialFlags.IsSet(6));
        EXPECT_EQ(play.mStandIns.mOpened.back(), "tutorial:TUT_SCENE_ITEMS_FINISHED1");
        saved = Profile(game);
    }
    GameHarness game;
    BootGame(game);
    StandIns standIns;
    Profile(game) = saved;
    SceneVisit visit(game, "Scene1", kFullListMode);
    CloseStandIn(game, "tutorial:TUT_SCENE_ITEMS_FINISHED2");
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    EXPECT_TRUE(visit.mPlayfield->mInventory->mVisible);
    CollectEveryPiece(game, *visit.mPlayfield);
    EXPECT_NE(visit.mPlayfield->GetHeldItem(), nullptr);
}

// The program ended over the first scene's last dialog, after its mini-game:
// the scene reopened has nothing left to do but that dialog, which comes.
TEST(SceneSideRoadFlowTest, TheFirstSceneEndedWithoutItsLastDialogShowsItWhenReopened)
{
    GameHarness game;
    BootGame(game);
    StandIns standIns;
    ReadyToPlay(game, "Scene1");
    for (int seen : {5, 6})
        Profile(game).mTutorialFlags.Set(seen);
    SceneProgress& record = Record(game, "Scene1");
    for (SceneProgress::ItemEntry& item : record.mItems)
        item.mTaken = true;
    record.mMiniGameDone = true;
    SceneVisit visit(game, "Scene1", kFullListMode);
    CustomDialog* dialog = AwaitTop<CustomDialog>(game);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mDialogId, GameFrame::DIALOG_ID_FIRST_SCENE_DONE);
    CloseDialog(game, *dialog);
    EXPECT_TRUE(Record(game, "Scene1").IsDoneFirstVisit());
    CloseStandIn(game, "story+envelope:Cutscene0_2");
}

// A scene left by the map with items still to find counts them again when
// the player comes back: its list ends only with the last of them.
TEST(SceneSideRoadFlowTest, ASceneLeftWithItemsToFindCountsThemOnTheNextVisit)
{
    ScenePlay play("Scene2", kFullListMode);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    const size_t last = FindAllButTheLast(game, *visit.mPlayfield);
    ClickSideButton(game, *visit.mFrame, 1);
    ASSERT_TRUE(FrameGone(game));

    visit.Reopen();
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    game.Update(50);
    EXPECT_EQ(game.Top<GameFrame>(), visit.mFrame);
    EXPECT_EQ(visit.mPlayfield->GetItemsLeft(), 1);
    ClickItem(game, *visit.mPlayfield, last);
    CustomDialog* dialog = AwaitTop<CustomDialog>(game);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mDialogId, GameFrame::DIALOG_ID_ITEMS_FOUND);
}

enum class SideRoad
{
    PauseAndResume,
    DiaryOpenedAndClosed,
    MiniGamePlayedFirst,
};

// Whatever the player did before (the pause menu, the diary, the mini-game),
// the list's last item brings its end: the dialog in an ordinary scene, the
// tutorials in the first.
TEST(SceneSideRoadFlowTest, AListFinishedAfterASideRoadStillEnds)
{
    struct Case
    {
        const char* scene;
        SideRoad road;
    };
    for (const Case& c :
         {Case{"Scene2", SideRoad::PauseAndResume}, Case{"Scene2", SideRoad::DiaryOpenedAndClosed},
          Case{"Scene2", SideRoad::MiniGamePlayedFirst}, Case{"Scene1", SideRoad::PauseAndResume}})
    {
        SCOPED_TRACE(std::string(c.scene) + ", side road " + std::to_string(int(c.road)));
        ScenePlay play(c.scene, kFullListMode);
        ASSERT_TRUE(play.mSettled);
        GameHarness& game = play.mGame;
        SceneVisit& visit = *play.mVisit;
        const bool firstScene = std::string(c.scene) == "Scene1";
        const size_t last = FindAllButTheLast(game, *visit.mPlayfield);
        switch (c.road)
        {
        case SideRoad::PauseAndResume:
            ClickSideButton(game, *visit.mFrame, 0);
            CloseStandIn(game, "pause");
            break;
        case SideRoad::DiaryOpenedAndClosed:
            ClickSideButton(game, *visit.mFrame, 2);
            CloseStandIn(game, "diary:first");
            break;
        case SideRoad::MiniGamePlayedFirst:
            CollectEveryPiece(game, *visit.mPlayfield);
            SkipTheMiniGame(game, *visit.mPlayfield);
            break;
        }
        ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
        ClickItem(game, *visit.mPlayfield, last);
        if (firstScene)
        {
            ExpectTheFirstScenesListEnd(game, visit);
            continue;
        }
        CustomDialog* dialog = AwaitTop<CustomDialog>(game);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mDialogId, GameFrame::DIALOG_ID_ITEMS_FOUND);
        CloseDialog(game, *dialog);
        if (c.road != SideRoad::MiniGamePlayedFirst)
            continue;
        // The scene was only waiting for its list: its end follows.
        dialog = AwaitTop<CustomDialog>(game);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mDialogId, GameFrame::DIALOG_ID_ALL_DONE);
        CloseDialog(game, *dialog);
        CloseStandIn(game, "diary");
        ASSERT_TRUE(FrameGone(game));
        EXPECT_TRUE(Record(game, c.scene).IsDoneFirstVisit());
    }
}

// After the list's dialog the player looks for the pieces in the same scene:
// the window losing its focus then stops the countdown and the visit's time.
TEST(SceneSideRoadFlowTest, AfterTheListsDialogLosingTheFocusStopsTheCountdownAndTheVisitsTime)
{
    ScenePlay play("Scene2", kFullListMode, 0, true);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    FindEveryListedItem(game, *visit.mPlayfield);
    CustomDialog* dialog = AwaitTop<CustomDialog>(game);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->mDialogId, GameFrame::DIALOG_ID_ITEMS_FOUND);
    CloseDialog(game, *dialog);
    GameFrame& frame = *visit.mFrame;
    EXPECT_EQ(game.App().mGameFrame, &frame);
    Stopwatch& countdown = *frame.mClock->mCountdown;
    ASSERT_TRUE(countdown.IsRunning());
    ASSERT_TRUE(frame.mVisitStopwatch.IsRunning());

    game.LoseFocus();
    game.Update(3);
    const double leftAtLoss = countdown.GetRemaining().ToMilliseconds();
    const int32_t visitAtLoss = frame.mVisitStopwatch.GetElapsedMs();
    game.Clock().advance(120000);
    game.Update(20);
    EXPECT_EQ(countdown.GetRemaining().ToMilliseconds(), leftAtLoss);
    EXPECT_EQ(frame.mVisitStopwatch.GetElapsedMs(), visitAtLoss);

    game.RegainFocus();
    game.Update(3);
    EXPECT_TRUE(countdown.IsRunning());
    EXPECT_TRUE(frame.mVisitStopwatch.IsRunning());
}

// The first scene's hint tutorials wait for the player's idle time, counted
// from the moment a screen over the scene has closed, not from its entry.
TEST(SceneSideRoadFlowTest, TheIdleTutorialsCountFromTheFirstScreenClosedOverTheScene)
{
    {
        // Entered with nothing to show first: no wait begins.
        GameHarness game;
        BootGame(game);
        StandIns standIns;
        Profile(game).mTutorialFlags.Set(1);
        Profile(game).mStoryFlags.MarkSceneStoryShown("Scene1", false);
        SceneVisit visit(game, "Scene1", kTenItemsListMode);
        ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
        game.Update(1000);
        EXPECT_EQ(game.Top<GameFrame>(), visit.mFrame);
        EXPECT_TRUE(standIns.mOpened.empty());
        EXPECT_FALSE(visit.mPlayfield->mTutorial2Watch.IsRunning());
    }
    // The scene's first tutorial closed starts the wait; five seconds later the hint tutorial comes.
    GameHarness game;
    BootGame(game);
    StandIns standIns;
    Profile(game).mStoryFlags.MarkSceneStoryShown("Scene1", false);
    SceneVisit visit(game, "Scene1", kTenItemsListMode);
    ASSERT_NE(AwaitTop<StandInScreen>(game), nullptr);
    game.Update(1000);
    EXPECT_FALSE(visit.mPlayfield->mTutorial2Watch.IsRunning());
    CloseStandIn(game, "tutorial:TUT_SCENE_FIRST10");
    EXPECT_TRUE(visit.mPlayfield->mTutorial2Watch.IsRunning());
    game.Update(480);
    EXPECT_EQ(game.Top<GameFrame>(), visit.mFrame);
    CloseStandIn(game, "tutorial:TUT_HINTS_1");
}

size_t DiaryPageOf(const SandboxWidget& playfield)
{
    const std::vector<PlayfieldItem>& items = playfield.mModel.Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].mWanted && items[i].mRecord.mTypeId == kDiaryPageTypeId)
            return i;
    return items.size();
}

// On its way to the map the scene opens nothing more: neither the diary for a
// page that lands meanwhile (it waits in the diary) nor a tutorial of idle
// time, either of which would cancel the way out or be taken off in the
// scene's place, leaving a black scene in play.
TEST(SceneSideRoadFlowTest, ASceneOnItsWayToTheMapOpensNothingMore)
{
    {
        ScenePlay play("Scene1", kFullListMode);
        ASSERT_TRUE(play.mSettled);
        GameHarness& game = play.mGame;
        SceneVisit& visit = *play.mVisit;
        const size_t page = DiaryPageOf(*visit.mPlayfield);
        ASSERT_LT(page, visit.mPlayfield->mModel.Items().size());
        ClickItem(game, *visit.mPlayfield, page);
        ClickSideButton(game, *visit.mFrame, 1);
        ASSERT_TRUE(FrameGone(game));
        EXPECT_TRUE(play.mStandIns.mOpened.empty());
        EXPECT_EQ(Profile(game).mDiaryPages, 1);
    }
    ScenePlay play("Scene1", kTenItemsListMode, 2);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    ClickSideButton(game, *visit.mFrame, 0);
    CloseStandIn(game, "pause");
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    ASSERT_TRUE(visit.mPlayfield->mTutorial2Watch.IsRunning());
    // The hint tutorial's five seconds of idle time run out during the way out.
    game.RunUntil([&] { return visit.mPlayfield->mTutorial2Watch.GetElapsedMs() >= 4700; }, 600);
    ClickSideButton(game, *visit.mFrame, 1);
    ASSERT_TRUE(FrameGone(game));
    EXPECT_EQ(play.mStandIns.mOpened, (std::vector<std::string>{"pause"}));
    EXPECT_FALSE(Profile(game).mTutorialFlags.IsSet(2));
}

// What the scene opens while the question whether to quit stands (here the
// tutorial of a usable object just made) waits for its answer instead of
// standing over it, where neither would take a click.
TEST(SceneSideRoadFlowTest, AScreenTheSceneOpensUnderTheQuestionToQuitWaitsForItsAnswer)
{
    ScenePlay play("Scene2", kFullListMode, 8);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    const std::vector<PlayfieldItem>& items = visit.mPlayfield->mModel.Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].mKind == SceneItemKind::Piece && !items[i].mRemoved && items[i].mClickable)
            ClickItem(game, *visit.mPlayfield, i);
    game.RequestClose();
    ASSERT_TRUE(game.RunUntil([&] { return visit.mPlayfield->GetHeldItem() != nullptr; }, 300));
    game.Update(30);
    CustomDialog* question = game.App().mExitDialog;
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(game.Top<CustomDialog>(), question);
    ASSERT_TRUE(game.RunUntil([&] { return !question->IsAnimating(); }, 200));
    const MenuItem& no = *question->mNoButton;
    game.Click(no.mX + no.mWidth / 2, no.mY + no.mHeight / 2);
    CloseStandIn(game, "tutorial:TUT_SCENE_ACTION_ITEM_1");
    EXPECT_FALSE(game.IsShutDown());
}

// The first scene's list ended under the pause menu: after its tutorials the
// display is back in place, with the menu, the map and the diary at hand.
TEST(SceneSideRoadFlowTest, TheDisplayComesBackAfterAListEndedUnderThePauseMenu)
{
    ScenePlay play("Scene1", kFullListMode);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    const size_t last = FindAllButTheLast(game, *visit.mPlayfield);
    ClickItem(game, *visit.mPlayfield, last);
    ClickSideButton(game, *visit.mFrame, 0);
    ASSERT_NE(AwaitTop<StandInScreen>(game), nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return visit.mPlayfield->GetCollectingCount() == 0; }, 300));
    CloseStandIn(game, "pause");
    ExpectTheFirstScenesListEnd(game, visit);
    GameFrame& frame = *visit.mFrame;
    EXPECT_EQ(frame.mHudOffset, 0);
    EXPECT_EQ(frame.mSideButtons[0]->mX, -2);
    EXPECT_EQ(frame.mSideButtons[1]->mX, 6);
    EXPECT_EQ(frame.mSideButtons[2]->mX, 12);
}

// The dialog on top of the scene, checked and closed.
void CloseTheListDialog(GameHarness& game, int32_t id, const char* textKey = nullptr)
{
    CustomDialog* dialog = AwaitTop<CustomDialog>(game);
    ASSERT_NE(dialog, nullptr) << "waiting for dialog " << id;
    EXPECT_EQ(dialog->mDialogId, id);
    if (textKey != nullptr)
    {
        EXPECT_EQ(dialog->mText, StringTable::GetInstance().Lookup(textKey));
    }
    CloseDialog(game, *dialog);
}

// The time running out while the list's last item flies ends the visit as
// time always does: its OK leads back to the map, which resets the scene.
// The list's end is not shown over the way out.
TEST(SceneSideRoadFlowTest, TimeRunningOutWhileTheLastItemFliesLeadsBackToTheMap)
{
    ScenePlay play("Scene2", kFullListMode, 0, true);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    const size_t last = FindAllButTheLast(game, *visit.mPlayfield);
    ClickItem(game, *visit.mPlayfield, last);
    ASSERT_GT(visit.mPlayfield->GetCollectingCount(), 0);
    Stopwatch& countdown = *visit.mFrame->mClock->mCountdown;
    game.Clock().advance(uint32_t(countdown.GetRemaining().ToMilliseconds()) + 10);
    CustomDialog* timeUp = AwaitTop<CustomDialog>(game, 5);
    ASSERT_NE(timeUp, nullptr);
    ASSERT_EQ(timeUp->mDialogId, GameFrame::DIALOG_ID_TIME_EXCEEDED);
    ASSERT_TRUE(game.RunUntil([&] { return visit.mPlayfield->GetCollectingCount() == 0; }, 300));
    CloseDialog(game, *timeUp);
    ASSERT_TRUE(FrameGone(game));
    EXPECT_TRUE(visit.mMap.mResetAfterTimeOut);
}

// The list ended under the pause menu: after Resume the display slides back
// and then the list's dialog comes, over a countdown that stands still until
// it has been answered.
TEST(SceneSideRoadFlowTest, AListEndedUnderThePauseMenuShowsItsDialogOverAStoppedCountdown)
{
    ScenePlay play("Scene2", kFullListMode, 0, true);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    GameFrame& frame = *visit.mFrame;
    const size_t last = FindAllButTheLast(game, *visit.mPlayfield);
    ClickItem(game, *visit.mPlayfield, last);
    ClickSideButton(game, frame, 0);
    ASSERT_NE(AwaitTop<StandInScreen>(game), nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return visit.mPlayfield->GetCollectingCount() == 0; }, 300));
    CloseStandIn(game, "pause");

    CustomDialog* dialog = AwaitTop<CustomDialog>(game);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mDialogId, GameFrame::DIALOG_ID_ITEMS_FOUND);
    EXPECT_FALSE(frame.IsAnimating());
    EXPECT_EQ(frame.mHudOffset, 0);
    Stopwatch& countdown = *frame.mClock->mCountdown;
    EXPECT_FALSE(countdown.IsRunning());
    const double left = countdown.GetRemaining().ToMilliseconds();
    game.Clock().advance(60000);
    game.Update(5);
    EXPECT_EQ(countdown.GetRemaining().ToMilliseconds(), left);

    CloseDialog(game, *dialog);
    EXPECT_EQ(game.Top<GameFrame>(), &frame);
    EXPECT_TRUE(countdown.IsRunning());
    EXPECT_EQ(frame.mHudOffset, 0);
}

// The usable object used while the list's last item flies: when the
// mini-game is over, the list's dialog, the scene's last dialog and the
// diary come once each, in that order, and the scene goes back to the map.
TEST(SceneSideRoadFlowTest, TheUsableObjectUsedWhileTheLastItemFliesEndsTheSceneWithEachBoxOnce)
{
    ScenePlay play("Scene2", kFullListMode);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    const size_t last = FindAllButTheLast(game, *visit.mPlayfield);
    CollectEveryPiece(game, *visit.mPlayfield);
    ClickItem(game, *visit.mPlayfield, last);
    ASSERT_GT(visit.mPlayfield->GetCollectingCount(), 0);
    SkipTheMiniGame(game, *visit.mPlayfield);
    const size_t openedBefore = play.mStandIns.mOpened.size();

    // The player reads the list's dialog a while: nothing comes over it.
    CustomDialog* listDialog = AwaitTop<CustomDialog>(game);
    ASSERT_NE(listDialog, nullptr);
    game.Update(200);
    EXPECT_EQ(game.Top<CustomDialog>(), listDialog);
    CloseTheListDialog(game, GameFrame::DIALOG_ID_ITEMS_FOUND,
                       "LBL_DIALOG_ITEMS_FOUND_MINI_GAME_HAS_BEEN_SOLVED");
    CloseTheListDialog(game, GameFrame::DIALOG_ID_ALL_DONE, "LBL_DIALOG_ALL_DONE");
    CloseStandIn(game, "diary");
    ASSERT_TRUE(FrameGone(game));
    EXPECT_EQ(std::vector<std::string>(play.mStandIns.mOpened.begin() + long(openedBefore),
                                       play.mStandIns.mOpened.end()),
              std::vector<std::string>{"diary"});
    EXPECT_TRUE(Record(game, "Scene2").IsDoneFirstVisit());
}

// An ordinary scene left by the map while its last item flies shows the
// list's dialog on the next visit, and only there.
TEST(SceneSideRoadFlowTest, AnOrdinarySceneLeftWhileItsLastItemFliesShowsItsListsDialogOnTheNextVisit)
{
    ScenePlay play("Scene2", kFullListMode);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    const size_t last = FindAllButTheLast(game, *visit.mPlayfield);
    ClickItem(game, *visit.mPlayfield, last);
    ASSERT_GT(visit.mPlayfield->GetCollectingCount(), 0);
    ClickSideButton(game, *visit.mFrame, 1);
    ASSERT_TRUE(FrameGone(game));

    visit.Reopen();
    CloseTheListDialog(game, GameFrame::DIALOG_ID_ITEMS_FOUND);
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    EXPECT_EQ(game.Top<GameFrame>(), visit.mFrame);
    ClickSideButton(game, *visit.mFrame, 1);
    ASSERT_TRUE(FrameGone(game));

    visit.Reopen();
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    game.Update(50);
    EXPECT_EQ(game.Top<GameFrame>(), visit.mFrame);
}

bool TimeUpDialogStands(GameHarness& game)
{
    for (GameStateInterface* state : game.States())
        if (const auto* dialog = dynamic_cast<CustomDialog*>(state);
            dialog != nullptr && dialog->mDialogId == GameFrame::DIALOG_ID_TIME_EXCEEDED)
            return true;
    return false;
}

// The display sliding away to the pause menu, the mini-game or the map when
// the countdown has a tenth of a second left: the screen the player asked for
// opens, not the time-up box under it, nor is the box taken off in the
// scene's place. The time runs out once play goes on.
TEST(SceneSideRoadFlowTest, TimeRunningOutWhileTheDisplaySlidesAwayWaitsForPlay)
{
    enum Way
    {
        PauseMenu,
        MiniGame,
        Map
    };
    for (const Way way : {PauseMenu, MiniGame, Map})
    {
        SCOPED_TRACE(way);
        ScenePlay play("Scene2", kFullListMode, 0, true);
        ASSERT_TRUE(play.mSettled);
        GameHarness& game = play.mGame;
        SceneVisit& visit = *play.mVisit;
        GameFrame& frame = *visit.mFrame;
        if (way == MiniGame)
        {
            CollectEveryPiece(game, *visit.mPlayfield);
            const ActionItem* held = visit.mPlayfield->GetHeldItem();
            ASSERT_NE(held, nullptr);
            game.RunUntil([&] { return held->mCreatedEffect->mState != AnimatedWidget::STATE_PLAYING; }, 300);
        }
        Stopwatch& countdown = *frame.mClock->mCountdown;
        game.Clock().advance(uint32_t(countdown.GetRemaining().ToMilliseconds()) - 100);
        if (way == MiniGame)
            UseTheUsableObject(game, *visit.mPlayfield);
        else
            ClickSideButton(game, frame, way == PauseMenu ? 0 : 1);
        ASSERT_TRUE(frame.IsAnimating());
        if (way == Map)
        {
            ASSERT_TRUE(FrameGone(game));
            EXPECT_FALSE(TimeUpDialogStands(game));
            visit.Reopen();
            CustomDialog* timeUp = AwaitTop<CustomDialog>(game, 100);
            ASSERT_NE(timeUp, nullptr);
            EXPECT_EQ(timeUp->mDialogId, GameFrame::DIALOG_ID_TIME_EXCEEDED);
            continue;
        }
        game.Update(100);
        EXPECT_FALSE(TimeUpDialogStands(game));
        if (way == PauseMenu)
        {
            EXPECT_EQ(play.mStandIns.mOpened, std::vector<std::string>{"pause"});
            CloseStandIn(game, "pause");
        }
        else
        {
            ASSERT_NE(AwaitTop<MiniGameHelpScreen>(game), nullptr);
            game.Update(30);
            game.Click(400, 300);
            MiniGameWidget* miniGame = AwaitTop<MiniGameWidget>(game, 100);
            ASSERT_NE(miniGame, nullptr);
            const MenuItem& close = *miniGame->mCloseButton;
            game.Click(close.mX + close.mWidth / 2, close.mY + close.mHeight / 2);
            ASSERT_TRUE(game.RunUntil([&] { return game.Top<GameFrame>() == &frame; }, 300));
        }
        CustomDialog* timeUp = AwaitTop<CustomDialog>(game, 100);
        ASSERT_NE(timeUp, nullptr);
        EXPECT_EQ(timeUp->mDialogId, GameFrame::DIALOG_ID_TIME_EXCEEDED);
        EXPECT_EQ(game.States().back(), timeUp);
        CloseDialog(game, *timeUp);
        ASSERT_TRUE(FrameGone(game));
        EXPECT_TRUE(visit.mMap.mResetAfterTimeOut);
    }
}

// The scene won with a little time left: once its end delay has begun,
// whether after the list's dialog or after the mini-game that ended the scene
// without one, the countdown stands still. No time-up box comes under the
// scene's last dialog, and the map is not told to reset the scene just done.
TEST(SceneSideRoadFlowTest, TimeLeftWhenTheScenesEndDelayBeginsNoLongerRunsOut)
{
    enum End
    {
        AfterTheListsDialog,
        AfterTheMiniGame
    };
    for (const End end : {AfterTheListsDialog, AfterTheMiniGame})
    {
        SCOPED_TRACE(end);
        ScenePlay play("Scene2", kFullListMode, 0, true);
        ASSERT_TRUE(play.mSettled);
        GameHarness& game = play.mGame;
        SceneVisit& visit = *play.mVisit;
        GameFrame& frame = *visit.mFrame;
        Stopwatch& countdown = *frame.mClock->mCountdown;
        // Asked while a screen covers the scene and the countdown stands:
        // less time is left than the end delay lasts.
        const auto leaveATenthOfTheDelay = [&]
        {
            ASSERT_FALSE(countdown.IsRunning());
            frame.mClock->SetTime(0, 0, 0, countdown.GetElapsedMs() + GameFrame::kEndDelayMs / 10);
        };
        if (end == AfterTheListsDialog)
        {
            CollectEveryPiece(game, *visit.mPlayfield);
            SkipTheMiniGame(game, *visit.mPlayfield);
            ASSERT_TRUE(SettleFrame(game, frame));
            FindEveryListedItem(game, *visit.mPlayfield);
            CustomDialog* dialog = AwaitTop<CustomDialog>(game);
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->mDialogId, GameFrame::DIALOG_ID_ITEMS_FOUND);
            leaveATenthOfTheDelay();
            CloseDialog(game, *dialog);
        }
        else
        {
            FindEveryListedItem(game, *visit.mPlayfield);
            CloseTheListDialog(game, GameFrame::DIALOG_ID_ITEMS_FOUND);
            ASSERT_TRUE(SettleFrame(game, frame));
            CollectEveryPiece(game, *visit.mPlayfield);
            SkipTheMiniGame(game, *visit.mPlayfield, [&](const CustomDialog&) { leaveATenthOfTheDelay(); });
        }
        ASSERT_TRUE(frame.mEndDelay->IsRunning());
        const double left = countdown.GetRemaining().ToMilliseconds();
        EXPECT_GT(left, 0.0);
        ASSERT_TRUE(game.RunUntil([&] { return game.Top<CustomDialog>() != nullptr; }, 100));
        ASSERT_FALSE(TimeUpDialogStands(game));
        EXPECT_FALSE(countdown.IsRunning());
        EXPECT_EQ(countdown.GetRemaining().ToMilliseconds(), left);
        CloseTheListDialog(game, GameFrame::DIALOG_ID_ALL_DONE, "LBL_DIALOG_ALL_DONE");
        CloseStandIn(game, "diary");
        ASSERT_TRUE(FrameGone(game));
        EXPECT_FALSE(visit.mMap.mResetAfterTimeOut);
        EXPECT_TRUE(Record(game, "Scene2").IsDoneFirstVisit());
        EXPECT_EQ(Profile(game).mDiaryPages, 1);
    }
}

// Clicks every piece in the picture but one, lets them land and returns the one left.
size_t CollectAllPiecesButOne(GameHarness& game, SandboxWidget& playfield)
{
    const std::vector<PlayfieldItem>& items = playfield.mModel.Items();
    std::vector<size_t> pieces;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].mKind == SceneItemKind::Piece && !items[i].mRemoved && items[i].mClickable)
            pieces.push_back(i);
    EXPECT_GT(pieces.size(), 1u);
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        ClickItem(game, playfield, pieces[i]);
    game.RunUntil([&] { return playfield.GetCollectingCount() == 0; }, 300);
    return pieces.empty() ? items.size() : pieces.back();
}

// A tutorial of the scene that comes while the display slides away to the
// pause menu (the usable object made as its last piece lands) or while the
// menu stands (the first scene's wait for the tutorial on usable objects
// running out) opens neither under the menu nor over it, where the menu's
// Resume would take it off in its own place: it opens once the display is
// back in play.
TEST(SceneSideRoadFlowTest, ATutorialThatComesWhileThePauseMenuOpensWaitsForPlay)
{
    struct Case
    {
        const char* scene;
        int tutorial;
        const char* key;
    };
    for (const Case& c :
         {Case{"Scene2", 8, "TUT_SCENE_ACTION_ITEM_1"}, Case{"Scene1", 7, "TUT_SCENE_NORMAL_2"}})
    {
        SCOPED_TRACE(c.key);
        ScenePlay play(c.scene, kFullListMode, c.tutorial);
        ASSERT_TRUE(play.mSettled);
        GameHarness& game = play.mGame;
        SceneVisit& visit = *play.mVisit;
        GameFrame& frame = *visit.mFrame;
        if (c.tutorial == 8)
        {
            const size_t last = CollectAllPiecesButOne(game, *visit.mPlayfield);
            ASSERT_EQ(visit.mPlayfield->GetHeldItem(), nullptr);
            ClickItem(game, *visit.mPlayfield, last);
            ClickSideButton(game, frame, 0);
            ASSERT_TRUE(frame.IsAnimating());
            ASSERT_TRUE(game.RunUntil([&] { return visit.mPlayfield->GetHeldItem() != nullptr; }, 300));
        }
        else
        {
            const size_t last = FindAllButTheLast(game, *visit.mPlayfield);
            ClickItem(game, *visit.mPlayfield, last);
            CloseStandIn(game, "tutorial:TUT_SCENE_ITEMS_FINISHED1");
            CloseStandIn(game, "tutorial:TUT_SCENE_ITEMS_FINISHED2");
            ASSERT_TRUE(SettleFrame(game, frame));
            ASSERT_TRUE(visit.mPlayfield->mTutorial7Watch.IsRunning());
            ClickSideButton(game, frame, 0);
            ASSERT_NE(AwaitTop<StandInScreen>(game), nullptr);
            game.Clock().advance(SandboxWidget::kTutorial7Ms);
        }
        game.Update(100);
        ASSERT_EQ(game.States().size(), 3u);
        EXPECT_EQ(game.States()[1], &frame);
        CloseStandIn(game, "pause");
        const auto* tutorial = AwaitTop<StandInScreen>(game);
        ASSERT_NE(tutorial, nullptr);
        EXPECT_EQ(tutorial->mWhat, std::string("tutorial:") + c.key);
        EXPECT_FALSE(frame.IsAnimating());
        EXPECT_EQ(frame.mHudOffset, 0);
        CloseStandIn(game, tutorial->mWhat);
        EXPECT_EQ(game.Top<GameFrame>(), &frame);
        EXPECT_TRUE(Profile(game).mTutorialFlags.IsSet(c.tutorial));
    }
}

// The usable object made while the time-up box stands: its tutorial waits
// for play, which the box's OK does not give back, since the scene fades out
// to the map. Opened there, it would be taken off by the fade's end in the
// scene's place and leave a black scene in play.
TEST(SceneSideRoadFlowTest, ATutorialWaitingWhenTimeRunsOutDoesNotOpenOnTheWayToTheMap)
{
    ScenePlay play("Scene2", kFullListMode, 8, true);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    const size_t last = CollectAllPiecesButOne(game, *visit.mPlayfield);
    ClickItem(game, *visit.mPlayfield, last);
    ASSERT_EQ(visit.mPlayfield->GetHeldItem(), nullptr);
    Stopwatch& countdown = *visit.mFrame->mClock->mCountdown;
    game.Clock().advance(uint32_t(countdown.GetRemaining().ToMilliseconds()) + 10);
    CustomDialog* timeUp = AwaitTop<CustomDialog>(game, 5);
    ASSERT_NE(timeUp, nullptr);
    ASSERT_EQ(timeUp->mDialogId, GameFrame::DIALOG_ID_TIME_EXCEEDED);
    ASSERT_TRUE(game.RunUntil([&] { return visit.mPlayfield->GetHeldItem() != nullptr; }, 300));
    EXPECT_EQ(game.Top<CustomDialog>(), timeUp);
    CloseDialog(game, *timeUp);
    ASSERT_TRUE(FrameGone(game));
    EXPECT_TRUE(play.mStandIns.mOpened.empty());
    EXPECT_TRUE(visit.mMap.mResetAfterTimeOut);
    EXPECT_FALSE(Profile(game).mTutorialFlags.IsSet(8));
}

// Relaxed play has no clock: the skip question and the tutorial that tells
// of skipping say what the ten minutes are added to, the playing time.
TEST(SceneSideRoadFlowTest, InRelaxedPlayTheSkipsTenMinutesAreSaidToGoOnThePlayingTime)
{
    ScenePlay play("Scene2", kFullListMode);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    ASSERT_EQ(visit.mFrame->mClock, nullptr);
    CollectEveryPiece(game, *visit.mPlayfield);
    std::string question;
    SkipTheMiniGame(game, *visit.mPlayfield, [&](const CustomDialog& asked) { question = asked.mText; });
    EXPECT_NE(question.find("ten minutes to your playing time"), std::string::npos) << question;
    const auto skipTutorial = std::make_unique<Tutorial>(0, "TUT_SCENE_ACTION_ITEM_2");
    EXPECT_NE(skipTutorial->mText.find("ten minutes to your playing time"), std::string::npos)
        << skipTutorial->mText;
}

// A question mark clicked with six lamps lit in the first scene brings the
// tutorial that tells to leave it, then the one on spare hints, which must
// not tell to click it now.
TEST(SceneSideRoadFlowTest, TheSpareHintTutorialAfterTheFullCounterOneAsksForAnOutLamp)
{
    ScenePlay play("Scene1", kFullListMode, 4);
    ASSERT_TRUE(play.mSettled);
    GameHarness& game = play.mGame;
    SceneVisit& visit = *play.mVisit;
    TutorialFlags& flags = Profile(game).mTutorialFlags;
    flags.ClearAll();
    for (int seen : {1, 2, 3, 7, 8, 9, 11})
        flags.Set(seen);
    ASSERT_EQ(visit.mPlayfield->mModel.Hints(), PlayfieldModel::kMaxHints);
    const std::vector<PlayfieldItem>& items = visit.mPlayfield->mModel.Items();
    const auto hint = std::find_if(items.begin(), items.end(),
                                   [](const PlayfieldItem& item)
                                   { return item.mKind == SceneItemKind::Hint && item.mClickable; });
    ASSERT_NE(hint, items.end());
    ClickItem(game, *visit.mPlayfield, size_t(hint - items.begin()));
    EXPECT_FALSE(hint->mRemoved);
    CloseStandIn(game, "tutorial:TUT_HINTS_3");
    CloseStandIn(game, "tutorial:TUT_HINTS_2");
    const auto spareHints = std::make_unique<Tutorial>(0, "TUT_HINTS_2");
    EXPECT_NE(spareHints->mText.find("When a lamp has gone out"), std::string::npos) << spareHints->mText;
}

} // namespace
