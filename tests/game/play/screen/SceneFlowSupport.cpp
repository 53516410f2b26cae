/*
 * Drives the scene screen through the game harness for tests. StandIns swaps the global screen
 * makers for recording fakes, and SceneVisit keeps a playfield and pushes a GameFrame over it. The
 * click helpers find where an item, button or dialog shows, click its centre and run updates so
 * the click is handled before the next check. All shared state lives in the harness's application:
 * its state stack, current profile, mini-game and exit dialog. Profile and Record need a current
 * profile, which BootGame adds unless withProfile is false.
 */
#include "tests/game/play/screen/SceneFlowSupport.h"

#include "framework/widgets/WidgetManager.h"
#include "game/frontend/IntroScreen.h"
#include "game/minigames/base/MiniGameHelpScreen.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/minigames/jigsaw/MiniGamePuzzle.h"
#include "game/play/ShownPoint.h"
#include "game/play/screen/ActionItem.h"
#include "game/play/screen/ScenePlayfield.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/MenuItem.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace scenetest
{

// The makers registered before the test are copied here so the destructor can put them back;
// otherwise later tests would keep lambdas that capture this.
StandIns::StandIns() : mRegistered(SceneScreens())
{
    SceneScreenMakers& makers = SceneScreens();
    // Each maker records its label in mOpened, then builds a StandInScreen with the same label, so
    // the order of mOpened is the order screens were asked for.
    const auto make = [this](std::string what) -> ScreenBase*
    {
        mOpened.push_back(what);
        return new StandInScreen(std::move(what));
    };
    // For example, story "intro" with envelope set records and shows "story+envelope:intro".
    makers.mStory = [make](const std::string& story, bool envelope)
    { return make((envelope ? "story+envelope:" : "story:") + story); };
    makers.mLetter = [make](const std::string& key) { return make("letter:" + key); };
    makers.mDiary = [make](GameFrame&, bool first) { return make(first ? "diary:first" : "diary"); };
    makers.mTutorial = [make](int, const std::string& key) { return make("tutorial:" + key); };
    makers.mPauseMenu = [make] { return make("pause"); };
    makers.mFinalScores = [make] { return make("scores"); };
    // The bomb maker only records "bomb" and returns null instead of building a widget.
    makers.mBomb = [this]() -> MiniGameWidget*
    {
        mOpened.push_back("bomb");
        return nullptr;
    };
}

StandIns::~StandIns()
{
    // Restores the makers copied on construction.
    SceneScreens() = mRegistered;
}

void BootGame(gameharness::GameHarness& game, bool withProfile)
{
    game.Boot();
    {
        // The title on the way is not what these tests look at.
        gameharness::PausedDrawing paused(game);
        // The PausedDrawing guard covers only loading and the wait for the intro; the profile is
        // added after the scope ends.
        game.FinishLoading();
        // A failed ASSERT returns from BootGame, so no profile is added after a boot that never
        // reaches the intro.
        ASSERT_TRUE(game.RunUntil([&] { return game.Top<IntroScreen>() != nullptr; }, 1000));
    }
    if (!withProfile)
        return;
    auto profile = std::make_unique<PlayerProfile>();
    profile->mName = "Tess";
    // The level is prepared before the profile is moved into the application; the local pointer is
    // empty after the move.
    profile->PrepareCurrentLevel(game.App().GetLevelPreparationSource());
    game.App().AddProfile(std::move(profile));
}

PlayerProfile& Profile(gameharness::GameHarness& game)
{
    return *game.App().GetCurrentProfile();
}

SceneProgress& Record(gameharness::GameHarness& game, const std::string& scene)
{
    // A missing scene fails the expectation but the test goes on, writing into a static dummy
    // record shared by every such call.
    SceneProgress* record = Profile(game).mLevelProgress.FindScene(scene);
    EXPECT_NE(record, nullptr) << scene;
    static SceneProgress none;
    return record != nullptr ? *record : none;
}

SceneVisit::SceneVisit(gameharness::GameHarness& game, const std::string& scene, int32_t listMode,
                       bool secondVisit, bool timed)
    : mGame(game), mPlayfield(MakeScenePlayfield(scene, SceneLevelName(scene), listMode, secondVisit)),
      mTimed(timed)
{
    // The constructor pushes the first frame, so a visit starts with its scene screen on the
    // stack.
    Reopen();
}

GameFrame* SceneVisit::Reopen()
{
    // The stack takes the new frame and mFrame tracks only the latest one. The playfield and mMap
    // belong to this visit and must outlive every frame pushed here.
    mFrame = new GameFrame(mTimed);
    mFrame->LinkPlayfield(mPlayfield.get());
    mFrame->mMapScreen = &mMap;
    PushGameState(mFrame, mGame.App().mGameStates.get());
    // One update lets the pushed state take effect before the test looks at it.
    mGame.Update();
    return mFrame;
}

SceneVisit::~SceneVisit()
{
    // Whatever is still open goes before the playfield it shows.
    GameStateStack* stack = mGame.App().mGameStates.get();
    // Pops every state but the bottom one, the intro that BootGame waited for.
    while (stack != nullptr && stack->States().size() > 1)
        RemoveGameState(stack->Top(), stack);
    // Deferred deletes run here, inside the body, so frames that point at the playfield are gone
    // before mPlayfield is destroyed with the members.
    mGame.App().mMainLoop.FlushDeferredDeletes();
}

bool SettleFrame(gameharness::GameHarness& game, GameFrame& frame)
{
    // False when the frame is still animating after 300 updates.
    return game.RunUntil([&] { return !frame.IsAnimating(); }, 300);
}

void ClickItem(gameharness::GameHarness& game, SandboxWidget& playfield, size_t index)
{
    // A failed ASSERT returns before the click, so an item with no shown point is never clicked.
    std::optional<std::pair<int32_t, int32_t>> point = ShownPointOf(playfield.mModel, index, false, 1);
    ASSERT_TRUE(point) << playfield.mModel.Items()[index].mRecord.mName;
    game.Click(point->first, point->second);
    game.Update(2);
}

void ClickSideButton(gameharness::GameHarness& game, GameFrame& frame, size_t button)
{
    const MenuItem& side = *frame.mSideButtons[button];
    // Clicks the centre: a button at x 700 with width 80 is clicked at x 740.
    game.Click(side.mX + side.mWidth / 2, side.mY + side.mHeight / 2);
    game.Update(2);
}

namespace
{

// Clicks each item that `take` picks where it shows; each must leave the picture.
void TakeItems(gameharness::GameHarness& game, SandboxWidget& playfield,
               const std::function<bool(const PlayfieldItem&)>& take)
{
    const std::vector<PlayfieldItem>& items = playfield.mModel.Items();
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (!take(items[i]))
            continue;
        ClickItem(game, playfield, i);
        // mRemoved is read from the live item list after the click and its two updates.
        EXPECT_TRUE(items[i].mRemoved) << items[i].mRecord.mName;
    }
}

} // namespace

void FindEveryListedItem(gameharness::GameHarness& game, SandboxWidget& playfield)
{
    TakeItems(game, playfield, [](const PlayfieldItem& item) { return item.mWanted; });
    // The wait's result is not checked; the caller sees any item still being collected.
    game.RunUntil([&] { return playfield.GetCollectingCount() == 0; }, 300);
}

size_t FindAllButTheLast(gameharness::GameHarness& game, SandboxWidget& playfield)
{
    const std::vector<PlayfieldItem>& items = playfield.mModel.Items();
    // items.size() marks "none found". The loop keeps the highest index of a wanted item that is
    // not the diary page: with wanted items at 2 and 5 and the page at 7, last is 5, and 2 and 7
    // are clicked.
    size_t last = items.size();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].mWanted && items[i].mRecord.mTypeId != kDiaryPageTypeId)
            last = i;
    EXPECT_LT(last, items.size());
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].mWanted && i != last)
            ClickItem(game, playfield, i);
    game.RunUntil([&] { return playfield.GetCollectingCount() == 0; }, 300);
    if (auto* diary = game.Top<StandInScreen>(); diary != nullptr && diary->mWhat.starts_with("diary"))
        CloseStandIn(game, diary->mWhat);
    return last;
}

void CollectEveryPiece(gameharness::GameHarness& game, SandboxWidget& playfield)
{
    TakeItems(game, playfield,
              [](const PlayfieldItem& item)
              { return item.mKind == SceneItemKind::Piece && !item.mRemoved && item.mClickable; });
    game.RunUntil([&] { return playfield.GetHeldItem() != nullptr; }, 300);
}

void UseTheUsableObject(gameharness::GameHarness& game, SandboxWidget& playfield)
{
    ActionItem* held = playfield.GetHeldItem();
    ASSERT_NE(held, nullptr);
    // Clicks wait for the burst of its making.
    game.RunUntil([&] { return held->mCreatedEffect->mState != AnimatedWidget::STATE_PLAYING; }, 300);
    game.Click(held->mX + held->mWidth / 2, held->mY + held->mHeight / 2);
    game.Update(2);
    ASSERT_TRUE(playfield.mModel.IsHeldSelected());
    const std::vector<PlayfieldItem>& items = playfield.mModel.Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].mKind == SceneItemKind::Location)
        {
            // Only the first Location item is used; the mouse moves there before the click, and
            // the function returns after it.
            std::optional<std::pair<int32_t, int32_t>> point = ShownPointOf(playfield.mModel, i, true, 1);
            ASSERT_TRUE(point) << items[i].mRecord.mName;
            game.MoveMouse(point->first, point->second);
            game.Click(point->first, point->second);
            game.Update(2);
            return;
        }
    FAIL() << "no place for the usable object";
}

void SkipTheMiniGame(gameharness::GameHarness& game, SandboxWidget& playfield,
                     const std::function<void(const CustomDialog&)>& asked)
{
    UseTheUsableObject(game, playfield);
    MiniGameWidget* miniGame = AwaitTop<MiniGameWidget>(game);
    ASSERT_NE(miniGame, nullptr);
    EXPECT_EQ(miniGame->mOwnerPlayfield, &playfield);
    EXPECT_TRUE(miniGame->mSkipAllowed);
    EXPECT_EQ(game.App().mMiniGame, miniGame);
    // The usable object waits out of sight under the game.
    ASSERT_NE(playfield.GetHeldItem(), nullptr);
    EXPECT_FALSE(playfield.GetHeldItem()->mVisible);
    MiniGameHelpScreen* help = AwaitTop<MiniGameHelpScreen>(game);
    ASSERT_NE(help, nullptr);
    // After 30 updates a click at the screen centre dismisses the help, and the mini-game must be
    // on top again within 100 updates.
    game.Update(30);
    game.Click(400, 300);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MiniGameWidget>() == miniGame; }, 100));
    const double playTime = Profile(game).mPlayTime.ToMilliseconds();
    // The clock moves 41000 ms, past the forty seconds before a skip is offered.
    game.Clock().advance(41000);
    game.Update(2);
    const MenuItem& skip = *miniGame->mSkipButton;
    game.Click(skip.mX + skip.mWidth / 2, skip.mY + skip.mHeight / 2);
    CustomDialog* question = AwaitTop<CustomDialog>(game);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->mDialogId, MiniGameWidget::DIALOG_ID_MINI_GAME_SKIP);
    if (asked)
        asked(*question);
    CloseDialog(game, *question);
    EXPECT_TRUE(playfield.IsMiniGameDone());
    EXPECT_EQ(playfield.GetHeldItem(), nullptr);
    // The skip charges at least 10 × 60 × 1000 = 600000 ms of play time, well beyond the 41000 ms
    // the clock was moved.
    EXPECT_GE(Profile(game).mPlayTime.ToMilliseconds() - playTime, 10 * 60 * 1000.0);
    // The jigsaw lays out its picture whole and waits for its own OK.
    if (auto* jigsaw = dynamic_cast<MiniGamePuzzle*>(miniGame))
    {
        // Only the jigsaw shows an OK of its own, which must be clicked before the mini-game is
        // cleared.
        ASSERT_TRUE(game.RunUntil([&] { return jigsaw->mOkShown; }, 300));
        const MenuItem& ok = *jigsaw->mOkButton;
        game.Click(ok.mX + ok.mWidth / 2, ok.mY + ok.mHeight / 2);
    }
    ASSERT_TRUE(game.RunUntil([&] { return game.App().mMiniGame == nullptr; }, 200));
}

void CloseDialog(gameharness::GameHarness& game, CustomDialog& dialog)
{
    // The click waits until the dialog stops moving, so it lands on the button where it stands.
    ASSERT_TRUE(game.RunUntil([&] { return !dialog.IsAnimating(); }, 200));
    const MenuItem& ok = *dialog.mFirstButton;
    game.Click(ok.mX + ok.mWidth / 2, ok.mY + ok.mHeight / 2);
    // It slides away before its answer is given.
    const std::vector<GameStateInterface*>& states = game.States();
    ASSERT_TRUE(
        game.RunUntil([&] { return std::find(states.begin(), states.end(), &dialog) == states.end(); }, 200));
}

bool OnTheStack(gameharness::GameHarness& game, const GameStateInterface* state)
{
    const std::vector<GameStateInterface*>& states = game.States();
    return std::find(states.begin(), states.end(), state) != states.end();
}

CustomDialog* AskToQuit(gameharness::GameHarness& game)
{
    game.RequestClose();
    // The exit dialog gets 20 updates to appear. Null is returned when it never comes or when
    // another dialog is on top.
    game.RunUntil([&] { return game.App().mExitDialog != nullptr; }, 20);
    CustomDialog* question = game.App().mExitDialog;
    if (question == nullptr || game.Top<CustomDialog>() != question)
        return nullptr;
    // Whatever happens under it meanwhile must leave it standing.
    game.RunUntil([&] { return !OnTheStack(game, question) || !question->IsAnimating(); }, 100);
    return OnTheStack(game, question) && game.Top<CustomDialog>() == question ? question : nullptr;
}

bool AnswerToQuit(gameharness::GameHarness& game, CustomDialog& question, bool yes)
{
    if (!OnTheStack(game, &question) || game.Top<CustomDialog>() != &question)
        return false;
    // Yes clicks the first button and no clicks mNoButton.
    const MenuItem& button = yes ? *question.mFirstButton : *question.mNoButton;
    game.Click(button.mX + button.mWidth / 2, button.mY + button.mHeight / 2);
    // True when the application shuts down or the question leaves the stack within 100 updates.
    return game.RunUntil([&] { return game.IsShutDown() || !OnTheStack(game, &question); }, 100);
}

void CloseStandIn(gameharness::GameHarness& game, const std::string& what)
{
    auto* top = AwaitTop<StandInScreen>(game);
    ASSERT_NE(top, nullptr) << "waiting for " << what;
    EXPECT_EQ(top->mWhat, what);
    // The top state is removed directly rather than through the screen's own close path, and one
    // update takes the pop.
    RemoveGameState(game.App().mGameStates->Top(), game.App().mGameStates.get());
    game.Update();
}

} // namespace scenetest
