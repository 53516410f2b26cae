// A scene on its way out and what comes over it meanwhile: the question
// whether to quit asked as the scene slides and fades back to the map, time
// running out in the very update the scene opens a screen over itself, and a
// tutorial asked for on the way out.
#include "game/frontend/IntroScreen.h"
#include "game/shell/ActionSequence.h"
#include "game/shell/MenuItem.h"
#include "game/shell/ParalelAction.h"
#include "tests/game/play/screen/SceneFlowSupport.h"
#include "tests/game/support/MenuSteps.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using gameharness::GameHarness;
using namespace scenetest;

// Back on the screen under the scene (the intro stands in for the map).
bool SceneLeft(GameHarness& game)
{
    return game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 400) &&
           game.States().size() == 1u;
}

// A level-1 player who has seen every tutorial but the one named, and
// (unless told otherwise) the stories of the scene's visits.
void ReadyForTheScene(GameHarness& game, const std::string& scene, int unseen = 0, bool storySeen = true)
{
    for (int seen = 1; seen < TutorialFlags::kCount; ++seen)
        if (seen != unseen)
            Profile(game).mTutorialFlags.Set(seen);
    if (!storySeen)
        return;
    Profile(game).mStoryFlags.MarkSceneStoryShown(scene, false);
    Profile(game).mStoryFlags.MarkSceneStoryShown(scene, true);
}

void CloseBox(GameHarness& game, int32_t id)
{
    CustomDialog* box = AwaitTop<CustomDialog>(game);
    ASSERT_NE(box, nullptr) << "waiting for box " << id;
    ASSERT_EQ(box->mDialogId, id);
    CloseDialog(game, *box);
}

// One way a scene goes back to the map: the game opened on the scene as the
// way starts it, and the way run until the scene starts to slide or fade out.
struct WayOut
{
    const char* name;
    const char* scene;
    int32_t listMode;
    bool secondVisit;
    bool timed;
    bool chapterStorySeen;
    std::function<void(GameHarness&, SceneVisit&)> start;
};

const WayOut kWaysOut[] = {
    {"TheMapButton", "Scene2", kFullListMode, false, false, true,
     [](GameHarness& game, SceneVisit& visit) { ClickSideButton(game, *visit.mFrame, 1); }},
    {"TheTimeUpBox", "Scene2", kFullListMode, false, true, true,
     [](GameHarness& game, SceneVisit& visit)
     {
         Stopwatch& countdown = *visit.mFrame->mClock->mCountdown;
         game.Clock().advance(uint32_t(countdown.GetRemaining().ToMilliseconds()) + 10);
         CloseBox(game, GameFrame::DIALOG_ID_TIME_EXCEEDED);
     }},
    {"TheTenItemsBox", "Scene2", kTenItemsListMode, false, false, true,
     [](GameHarness& game, SceneVisit& visit)
     {
         FindEveryListedItem(game, *visit.mPlayfield);
         CloseBox(game, GameFrame::DIALOG_ID_TEN_ITEMS_FOUND);
     }},
    {"TheDiaryOfAFinishedScene", "Scene4", kFullListMode, true, false, true,
     [](GameHarness& game, SceneVisit& visit)
     {
         FindEveryListedItem(game, *visit.mPlayfield);
         CloseBox(game, GameFrame::DIALOG_ID_ALL_DONE);
         CloseStandIn(game, "diary");
     }},
    {"TheLetterAfterTheChapterStory", "Scene4", kFullListMode, true, false, false,
     [](GameHarness& game, SceneVisit& visit)
     {
         FindEveryListedItem(game, *visit.mPlayfield);
         CloseBox(game, GameFrame::DIALOG_ID_ALL_DONE);
         CloseStandIn(game, "diary");
         CloseStandIn(game, "story+envelope:Cutscene0_3");
         CloseStandIn(game, "letter:EnvelopeText0_3");
     }},
};

// Where on the way out the question comes.
enum class AskedAt
{
    TheStart,
    TheSlide,
    TheFadeMiddle,
    TheFadeEnd,
};

struct QuitOnTheWayOut
{
    size_t way;
    AskedAt at;
    bool yes;
    int32_t readMs;
};

std::string CaseName(const testing::TestParamInfo<QuitOnTheWayOut>& info)
{
    static const char* const at[] = {"AsItStarts", "AsTheDisplaySlides", "HalfwayThroughTheFade",
                                     "AsTheFadeEnds"};
    return std::string(kWaysOut[info.param.way].name) + "_" + at[int(info.param.at)] + "_" +
           (info.param.yes ? "Yes" : "No") + (info.param.readMs > 0 ? "AfterAWhile" : "");
}

std::vector<QuitOnTheWayOut> QuitCases()
{
    std::vector<QuitOnTheWayOut> cases;
    for (size_t way = 0; way < std::size(kWaysOut); ++way)
    {
        for (AskedAt at : {AskedAt::TheStart, AskedAt::TheSlide, AskedAt::TheFadeMiddle, AskedAt::TheFadeEnd})
            cases.push_back({way, at, false, 0});
        cases.push_back({way, AskedAt::TheStart, false, 3000});
        cases.push_back({way, AskedAt::TheFadeMiddle, true, 0});
    }
    return cases;
}

class SceneQuitOnTheWayOutTest : public testing::TestWithParam<QuitOnTheWayOut>
{
};

// However far the scene has slid or faded when the question comes, the
// question stands until it is answered. No: the scene goes back to the map,
// and the game goes on: the next scene's pause menu opens and a later close
// asks again. Yes: the program ends.
TEST_P(SceneQuitOnTheWayOutTest, TheQuestionStandsAndTheGameGoesOnAfterItsAnswer)
{
    const QuitOnTheWayOut& param = GetParam();
    const WayOut& way = kWaysOut[param.way];
    GameHarness game;
    BootGame(game);
    StandIns standIns;
    ReadyForTheScene(game, way.scene);
    ReadyForTheScene(game, "Scene3");
    if (way.chapterStorySeen)
        Profile(game).mStoryFlags.MarkCutsceneShown("Cutscene0_3");
    if (way.secondVisit)
        Record(game, way.scene).SetDoneFirstVisit(true);
    std::optional<SceneVisit> visit;
    visit.emplace(game, way.scene, way.listMode, way.secondVisit, way.timed);
    GameFrame& frame = *visit->mFrame;
    ASSERT_TRUE(SettleFrame(game, frame));
    way.start(game, *visit);
    ASSERT_EQ(game.Top<GameFrame>(), &frame);
    ASSERT_TRUE(frame.mSlideOut->IsRunning() || frame.mFadeToBlack->IsRunning());

    switch (param.at)
    {
    case AskedAt::TheStart:
        break;
    case AskedAt::TheSlide:
        if (!frame.mSlideOut->IsRunning())
            GTEST_SKIP() << "this way out only fades";
        game.Update(20);
        ASSERT_TRUE(frame.mSlideOut->IsRunning());
        break;
    case AskedAt::TheFadeMiddle:
        ASSERT_TRUE(game.RunUntil([&] { return frame.mFadeAlpha >= 128; }, 100));
        break;
    case AskedAt::TheFadeEnd:
        ASSERT_TRUE(game.RunUntil([&] { return frame.mFadeAlpha >= 230; }, 100));
        break;
    }
    const size_t openedBefore = standIns.mOpened.size();
    CustomDialog* question = AskToQuit(game);
    ASSERT_NE(question, nullptr);
    // The scene has faded out under the question and waits for its answer.
    game.Update(param.readMs / 10);
    ASSERT_EQ(game.App().mExitDialog, question);
    ASSERT_TRUE(OnTheStack(game, &frame));
    ASSERT_TRUE(AnswerToQuit(game, *question, param.yes));
    if (param.yes)
    {
        EXPECT_TRUE(game.IsShutDown());
        return;
    }
    EXPECT_FALSE(game.IsShutDown());
    ASSERT_TRUE(SceneLeft(game));
    EXPECT_EQ(game.App().mExitDialog, nullptr);
    EXPECT_EQ(game.App().mGameFrame, nullptr);
    EXPECT_EQ(standIns.mOpened.size(), openedBefore);
    EXPECT_EQ(visit->mMap.mResetAfterTimeOut, way.timed);
    EXPECT_EQ(visit->mMap.mReopenWithFullList, way.listMode == kTenItemsListMode);
    if (way.secondVisit)
    {
        EXPECT_TRUE(Record(game, way.scene).IsDoneSecondVisit());
    }
    visit.reset();

    SceneVisit next(game, "Scene3", kFullListMode);
    ASSERT_TRUE(SettleFrame(game, *next.mFrame));
    ClickSideButton(game, *next.mFrame, 0);
    CloseStandIn(game, "pause");
    ASSERT_TRUE(SettleFrame(game, *next.mFrame));
    EXPECT_EQ(game.Top<GameFrame>(), next.mFrame);
    CustomDialog* again = AskToQuit(game);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(AnswerToQuit(game, *again, false));
    EXPECT_EQ(game.Top<GameFrame>(), next.mFrame);
    EXPECT_EQ(game.App().mExitDialog, nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, SceneQuitOnTheWayOutTest, testing::ValuesIn(QuitCases()), CaseName);

// The screens a scene opens over itself while its countdown runs, each up to
// the update it is opened in.
struct PushUnderWay
{
    const char* name;
    const char* scene;
    int32_t listMode;
    bool secondVisit;
    int unseenTutorial;
    bool storySeen;
    // Run up to where the push is due; the test then steps until it comes.
    std::function<void(GameHarness&, SceneVisit&)> lead;
    // What comes on top from the push on, in order, closed one by one, until the scene has left.
    std::vector<std::string> expected;
};

const PushUnderWay kPushes[] = {
    {"TheListsBoxAsItsLastItemLands",
     "Scene2",
     kFullListMode,
     false,
     0,
     true,
     [](GameHarness& game, SceneVisit& visit)
     { ClickItem(game, *visit.mPlayfield, FindAllButTheLast(game, *visit.mPlayfield)); },
     {"box:0", "box:5"}},
    {"TheListsBoxAfterThePauseMenu",
     "Scene2",
     kFullListMode,
     false,
     0,
     true,
     [](GameHarness& game, SceneVisit& visit)
     {
         ClickItem(game, *visit.mPlayfield, FindAllButTheLast(game, *visit.mPlayfield));
         ClickSideButton(game, *visit.mFrame, 0);
         ASSERT_NE(AwaitTop<StandInScreen>(game), nullptr);
         ASSERT_TRUE(game.RunUntil([&] { return visit.mPlayfield->GetCollectingCount() == 0; }, 300));
         CloseStandIn(game, "pause");
     },
     {"box:0", "box:5"}},
    {"TheLastBoxOfASecondVisit",
     "Scene4",
     kFullListMode,
     true,
     0,
     true,
     [](GameHarness& game, SceneVisit& visit)
     { ClickItem(game, *visit.mPlayfield, FindAllButTheLast(game, *visit.mPlayfield)); },
     {"box:3", "diary"}},
    {"TheDiaryByItsButton",
     "Scene2",
     kFullListMode,
     false,
     0,
     true,
     [](GameHarness& game, SceneVisit& visit)
     {
         const MenuItem& diary = *visit.mFrame->mSideButtons[2];
         game.Click(diary.mX + diary.mWidth / 2, diary.mY + diary.mHeight / 2);
     },
     {"diary:first", "box:5"}},
    {"ATutorialAsTheDisplaySlidesIn",
     "Scene1",
     kFullListMode,
     false,
     3,
     true,
     [](GameHarness&, SceneVisit&) {},
     {"tutorial:TUT_SCENE_NORMAL_1", "box:5"}},
    {"TheScenesStory",
     "Scene2",
     kFullListMode,
     false,
     0,
     false,
     [](GameHarness&, SceneVisit&) {},
     {"story:Scene2", "box:5"}},
};

class SceneTimeUpAtAPushTest : public testing::TestWithParam<size_t>
{
};

// The time runs out in the update the scene opens a screen over itself: that
// screen keeps the top, and the time-up box comes only once the scene is back
// in play, right over it, unless the scene has been won meanwhile. Either
// way the scene goes back to the map with nothing left over it.
TEST_P(SceneTimeUpAtAPushTest, TheScreenOpenedKeepsTheTopAndTheTimeUpComesOnceTheSceneIsInPlay)
{
    const PushUnderWay& push = kPushes[GetParam()];
    GameHarness game;
    BootGame(game);
    StandIns standIns;
    ReadyForTheScene(game, push.scene, push.unseenTutorial, push.storySeen);
    Profile(game).mStoryFlags.MarkCutsceneShown("Cutscene0_3");
    if (push.secondVisit)
        Record(game, push.scene).SetDoneFirstVisit(true);
    SceneVisit visit(game, push.scene, push.listMode, push.secondVisit, true);
    GameFrame& frame = *visit.mFrame;
    if (push.storySeen && push.unseenTutorial == 0)
    {
        ASSERT_TRUE(SettleFrame(game, frame));
    }
    push.lead(game, visit);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<GameFrame>() != &frame; }, 600));
    Stopwatch& countdown = *frame.mClock->mCountdown;
    ASSERT_FALSE(countdown.IsRunning());
    ASSERT_TRUE(frame.mClock->mTimeUpArmed);
    // No time was left when the push stopped the countdown.
    countdown.SetLimit(0, 0, 0, countdown.GetElapsedMs());
    ASSERT_LE(countdown.GetRemaining().ToMilliseconds(), 0.0);
    GameStateInterface* pushed = game.App().mGameStates->Top();
    game.Update(20);
    EXPECT_EQ(game.App().mGameStates->Top(), pushed);

    std::vector<std::string> closed;
    for (int turns = 0; turns < 10 && !SceneLeft(game); ++turns)
    {
        const std::vector<GameStateInterface*>& states = game.States();
        if (auto* box = game.Top<CustomDialog>())
        {
            closed.push_back("box:" + std::to_string(box->mDialogId));
            if (box->mDialogId == GameFrame::DIALOG_ID_TIME_EXCEEDED)
            {
                EXPECT_EQ(states[states.size() - 2], &frame);
            }
            CloseDialog(game, *box);
        }
        else if (auto* standIn = game.Top<StandInScreen>())
        {
            closed.push_back(standIn->mWhat);
            CloseStandIn(game, standIn->mWhat);
        }
        else
            game.Update();
    }
    EXPECT_TRUE(SceneLeft(game));
    EXPECT_EQ(closed, push.expected);
    EXPECT_EQ(visit.mMap.mResetAfterTimeOut, closed.back() == "box:5");
}

INSTANTIATE_TEST_SUITE_P(EveryPush, SceneTimeUpAtAPushTest, testing::Range(size_t(0), std::size(kPushes)),
                         [](const testing::TestParamInfo<size_t>& info) { return kPushes[info.param].name; });

// A usable object made as the scene fades to the map asks for its tutorial
// then: it comes on the next visit, and the wait for the tutorial after it
// runs once it has been read.
TEST(SceneWayOutFlowTest, ATutorialAskedOnTheWayOutComesOnTheNextVisit)
{
    GameHarness game;
    BootGame(game);
    StandIns standIns;
    ReadyForTheScene(game, "Scene2", 8);
    SceneVisit visit(game, "Scene2", kFullListMode);
    ASSERT_TRUE(SettleFrame(game, *visit.mFrame));
    const std::vector<PlayfieldItem>& items = visit.mPlayfield->mModel.Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].mKind == SceneItemKind::Piece && !items[i].mRemoved && items[i].mClickable)
            ClickItem(game, *visit.mPlayfield, i);
    ASSERT_EQ(visit.mPlayfield->GetHeldItem(), nullptr);
    ClickSideButton(game, *visit.mFrame, 1);
    ASSERT_TRUE(SceneLeft(game));
    ASSERT_NE(visit.mPlayfield->GetHeldItem(), nullptr);
    EXPECT_TRUE(standIns.mOpened.empty());
    EXPECT_FALSE(Profile(game).mTutorialFlags.IsSet(8));

    GameFrame* again = visit.Reopen();
    CloseStandIn(game, "tutorial:TUT_SCENE_ACTION_ITEM_1");
    EXPECT_EQ(game.Top<GameFrame>(), again);
    EXPECT_TRUE(Profile(game).mTutorialFlags.IsSet(8));
    EXPECT_TRUE(visit.mPlayfield->mTutorial9Watch.IsRunning());
}

} // namespace
