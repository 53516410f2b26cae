#include "game/frontend/MainMenu.h"
#include "game/frontend/SceneScreenMakers.h"
#include "game/play/map/MapScreen.h"
#include "game/play/map/ScenePreviewButton.h"
#include "game/play/screen/GameFrame.h"
#include "game/shell/CustomDialog.h"
#include "tests/game/fullrun/FullRunSession.h"
#include "tests/game/support/LongRunDrawing.h"
#include "tests/game/support/MenuSteps.h"

namespace fullrun
{

namespace
{

// Enough for the menus' slides and fades between a click and the next screen.
constexpr int kMenuUpdates = 2000;

} // namespace

FullRunSession::FullRunSession(gameharness::LongRun run) : mRun(run) {}

FullRunSession::~FullRunSession()
{
    Stop();
}

bool FullRunSession::Start()
{
    Stop();
    gameharness::HarnessOptions options;
    options.dataFolder = mFolder.path;
    options.verifyEvery = gameharness::FramesPerCheck(mRun);
    mGame = std::make_unique<gameharness::GameHarness>(options);
    mPlayer = std::make_unique<FullRunPlayer>(*mGame);
    // As the program does: the diary, the tutorials, the pause menu and the
    // final scores open as the real screens.
    RegisterFrontEndSceneScreens();
    MainMenu* menu = gameharness::ReachMainMenu(*mGame, "Tess");
    if (menu == nullptr)
        return false;
    DrawForLevel(Profile().mLevel);
    return PlayFromMainMenu();
}

void FullRunSession::DrawLevels(int first, int last)
{
    mFirstDrawn = first;
    mLastDrawn = last;
}

void FullRunSession::DrawForLevel(int level)
{
    if (!gameharness::DrawsLevel(mRun, level) || level < mFirstDrawn || level > mLastDrawn)
        mGame->StopDrawing();
    else if (!mGame->IsDrawing())
        mGame->ResumeDrawing();
}

bool FullRunSession::PlayFromMainMenu()
{
    auto* menu = mGame->Top<MainMenu>();
    if (menu == nullptr || !gameharness::WaitForMenuAtRest(*mGame, *menu))
        return false;
    gameharness::ClickOn(*mGame, *menu->mPlayButton);
    // A game in progress is resumed; the player's only profile needs no other answer.
    const bool started = mGame->RunUntil(
        [&]
        {
            if (auto* question = mGame->Top<CustomDialog>(); question != nullptr &&
                                                             question->mDialogId == MainMenu::DIALOG_RESUME &&
                                                             !question->IsAnimating())
                gameharness::AnswerDialog(*mGame, *question, true);
            return Map() != nullptr;
        },
        kMenuUpdates);
    // The player may go on into a scene before the map has come to rest.
    return started && mPlayer->PlayUntil([&] { return MapAtRest() || SceneOpened(); }, kMenuUpdates * 10);
}

bool FullRunSession::SceneOpened()
{
    for (GameStateInterface* state : mGame->States())
        if (dynamic_cast<GameFrame*>(state) != nullptr)
            return true;
    return false;
}

bool FullRunSession::LeaveToMainMenu()
{
    MapScreen* map = Map();
    if (map == nullptr || !mPlayer->PlayUntil([&] { return MapAtRest(); }, kMenuUpdates))
        return false;
    gameharness::ClickOn(*mGame, *map->mExitButton);
    return mGame->RunUntil([&] { return mGame->Top<MainMenu>() != nullptr; }, kMenuUpdates);
}

bool FullRunSession::CloseWindow()
{
    mGame->RequestClose();
    // A screen that opens by itself at that moment (the mini-game's help, a
    // dialog that was on its way) may stand over the question: the player
    // closes it first.
    const bool answered = mGame->RunUntil(
        [&]
        {
            CustomDialog* question = mGame->App().mExitDialog;
            if (question == nullptr)
                return false;
            if (mGame->Top<CustomDialog>() != question)
            {
                mPlayer->Step();
                return false;
            }
            if (question->IsAnimating())
                return false;
            gameharness::AnswerDialog(*mGame, *question, true);
            return true;
        },
        kMenuUpdates);
    if (!answered)
        return false;
    mGame->RunUntil([] { return false; }, kMenuUpdates);
    return mGame->IsShutDown();
}

void FullRunSession::Stop()
{
    mSolvedBefore = Solved();
    mSkippedBefore = Skipped();
    mPlayer.reset();
    mGame.reset();
}

PlayerProfile& FullRunSession::Profile()
{
    return *mGame->App().GetCurrentProfile();
}

MapScreen* FullRunSession::Map()
{
    for (GameStateInterface* state : mGame->States())
        if (auto* map = dynamic_cast<MapScreen*>(state))
            return map;
    return nullptr;
}

bool FullRunSession::MapAtRest()
{
    return fullrun::MapAtRest(*mGame);
}

bool MapAtRest(gameharness::GameHarness& game)
{
    MapScreen* map = game.Top<MapScreen>();
    if (map == nullptr || map->IsAnimating() || map->mDimIn->IsRunning() || map->mDimOut->IsRunning() ||
        map->mLevelComplete)
        return false;
    for (const auto& button : map->mSceneButtons)
        if (button->IsSliding() || button->mY != ScenePreviewButton::kShownY)
            return false;
    return true;
}

} // namespace fullrun
