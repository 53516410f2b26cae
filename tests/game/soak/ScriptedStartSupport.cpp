#include "game/frontend/MainMenu.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/play/map/MapScreen.h"
#include "game/play/screen/GameFrame.h"
#include "game/shell/CustomDialog.h"
#include "tests/game/fullrun/FullRunPlayer.h"
#include "tests/game/soak/ScriptedStart.h"
#include "tests/game/support/MenuSteps.h"

namespace soak
{

namespace
{

// Enough for the menus' slides and fades between a click and the next screen.
constexpr int kMenuUpdates = 2000;
// The scripted way may take at most this long: about one level.
constexpr int kScriptedUpdates = 60000;
// Finds before the random input takes over: up to about three rooms' lists.
constexpr unsigned kMostFinds = 36;

bool InPlay(gameharness::GameHarness& game)
{
    for (GameStateInterface* state : game.States())
        if (dynamic_cast<MapScreen*>(state) != nullptr || dynamic_cast<GameFrame*>(state) != nullptr)
            return true;
    return false;
}

// A room or a mini-game on top.
bool InARoom(gameharness::GameHarness& game)
{
    return game.Top<GameFrame>() != nullptr || game.Top<MiniGameWidget>() != nullptr;
}

// Play on the main menu on top, the question to resume answered yes, until the map or a scene shows.
bool PressPlay(gameharness::GameHarness& game)
{
    auto* menu = game.Top<MainMenu>();
    if (menu == nullptr || !gameharness::WaitForMenuAtRest(game, *menu))
        return false;
    gameharness::ClickOn(game, *menu->mPlayButton);
    return game.RunUntil(
        [&]
        {
            if (auto* question = game.Top<CustomDialog>(); question != nullptr &&
                                                           question->mDialogId == MainMenu::DIALOG_RESUME &&
                                                           !question->IsAnimating())
                gameharness::AnswerDialog(game, *question, true);
            return InPlay(game);
        },
        kMenuUpdates);
}

// The window's close box and yes to the question; the scripted player first
// clears what stands over the question.
bool CloseAndConfirm(gameharness::GameHarness& game, fullrun::FullRunPlayer& player)
{
    game.RequestClose();
    const bool answered = game.RunUntil(
        [&]
        {
            CustomDialog* question = game.App().mExitDialog;
            if (question == nullptr)
                return false;
            if (game.Top<CustomDialog>() != question)
            {
                player.Step();
                return false;
            }
            return !question->IsAnimating() && gameharness::AnswerDialog(game, *question, true);
        },
        kMenuUpdates);
    return answered && game.RunUntil([&] { return game.IsShutDown(); }, kMenuUpdates);
}

} // namespace

ScriptedStart PlayIntoTheLevel(std::unique_ptr<gameharness::GameHarness> game, const std::string& dataFolder,
                               std::mt19937& random)
{
    ScriptedStart start;
    const unsigned finds = random() % (kMostFinds + 1);
    const bool toMiniGame = random() % 3 == 0;
    const bool saveAndRestart = random() % 2 == 0;
    const int& updatesRun = game->App().mMainLoop.mUpdateStepsRun;
    if (!PressPlay(*game))
    {
        start.where = "Play never led into the level";
        return start;
    }
    game->StopDrawing();
    fullrun::FullRunPlayer player(*game);
    unsigned found = 0;
    std::string lastAction;
    const bool reached = player.PlayUntil(
        [&]
        {
            if (player.LastAction() != lastAction)
            {
                lastAction = player.LastAction();
                found += lastAction.find(": found ") != std::string::npos ? 1 : 0;
            }
            if (found < finds)
                return false;
            return !toMiniGame || game->Top<MiniGameWidget>() != nullptr;
        },
        kScriptedUpdates);
    start.where = std::to_string(found) + " finds" + (toMiniGame ? " and a mini-game" : "") +
                  (reached ? "" : " not all reached") + ", last: " + player.LastAction();
    if (saveAndRestart)
    {
        start.where += ", closed and started again";
        if (!CloseAndConfirm(*game, player))
        {
            start.updates = updatesRun;
            start.where = "the game could not be closed after " + start.where;
            return start;
        }
        start.updates = updatesRun;
        start.closedMessages = game->Messages();
        game.reset();
        game =
            std::make_unique<gameharness::GameHarness>(gameharness::HarnessOptions{.dataFolder = dataFolder});
        const int& restartUpdates = game->App().mMainLoop.mUpdateStepsRun;
        fullrun::FullRunPlayer again(*game);
        bool back = gameharness::ReachMainMenu(*game) != nullptr && PressPlay(*game);
        // Back on the map, the scripted player opens the room it was in.
        if (back)
        {
            game->StopDrawing();
            back = again.PlayUntil([&] { return InARoom(*game); }, kMenuUpdates * 5);
        }
        start.updates += restartUpdates;
        if (!back)
        {
            start.where = "the saved game never came back: " + start.where;
            return start;
        }
    }
    else
        start.updates = updatesRun;
    game->ResumeDrawing();
    start.game = std::move(game);
    return start;
}

} // namespace soak
