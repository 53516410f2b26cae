// Records a replay of tests/fixtures/demos/ again with the scripted player,
// for a change that moves the objects of the rooms:
//   scripted-demo first_start|returning_level|finale DEMO_FOLDER
// plays from the demo's start/ (a first start without one) while the game
// records its input, as scripts/record-demo does with a person at the keys:
// first_start names a player and plays the front porch back to the map;
// returning_level finishes a room of its level and finds a few objects in
// the next; finale plays the last level to the final scores (its start/ is
// made by finale-start). The game is closed through its question, and the
// demo, the data folder it saved and the screen it closed on replace the
// demo's own.
#include "game/frontend/MainMenu.h"
#include "game/frontend/SceneScreenMakers.h"
#include "game/frontend/ScoresScreen.h"
#include "game/play/SceneFile.h"
#include "game/play/map/MapScreen.h"
#include "game/play/screen/GameFrame.h"
#include "game/records/PlayerProfile.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/GameStateStack.h"
#include "tests/game/fullrun/FullRunPlayer.h"
#include "tests/game/fullrun/FullRunSession.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/KeptFolder.h"
#include "tests/game/support/MenuSteps.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: scripted-demo first_start|returning_level|finale DEMO_FOLDER\n");
        return 2;
    }
    const std::string mode = argv[1];
    const fs::path target = argv[2];
    gameharness::KeptFolder work("rerecord");
    const fs::path data = fs::path(work.path) / "data";
    fs::create_directories(data);
    if (fs::exists(target / "start"))
        fs::copy(target / "start", data, fs::copy_options::recursive);
    const std::string demoFile = work.path + "/play.dmo";
    std::string screen;
    {
        RegisterFrontEndSceneScreens();
        gameharness::GameHarness game(gameharness::HarnessOptions{.dataFolder = data.string()});
        const std::string option = "-demofile=" + demoFile;
        const char* const arguments[] = {"orvellan", "-record", option.c_str()};
        game.App().SetCommandLine(3, arguments);
        MainMenu* menu = gameharness::ReachMainMenu(game, "Mira");
        if (menu == nullptr)
            return 1;
        gameharness::ClickOn(game, *menu->mPlayButton);
        game.RunUntil(
            [&]
            {
                if (auto* question = game.Top<CustomDialog>();
                    question != nullptr && question->mDialogId == MainMenu::DIALOG_RESUME &&
                    !question->IsAnimating())
                    gameharness::AnswerDialog(game, *question, true);
                return game.Top<MapScreen>() != nullptr;
            },
            2000);
        fullrun::FullRunPlayer player(game);
        bool reached = false;
        if (mode == "first_start")
            reached = player.PlayUntil(
                [&]
                {
                    const SceneProgress* record =
                        game.App().GetCurrentProfile()->mLevelProgress.FindScene("Scene1");
                    return record != nullptr && record->IsDoneFirstVisit() && fullrun::MapAtRest(game);
                },
                400000);
        else if (mode == "returning_level")
            reached = player.PlayUntil(
                [&]
                {
                    const LevelProgress& level = game.App().GetCurrentProfile()->mLevelProgress;
                    GameFrame* frame = game.Top<GameFrame>();
                    int done = 0;
                    for (const SceneProgress& scene : level.mScenes)
                        done += scene.IsDoneFirstVisit();
                    if (done < 1 || frame == nullptr)
                        return false;
                    for (const SceneProgress& scene : level.mScenes)
                        if (!scene.IsDoneFirstVisit() && scene.mListMode == kFullListMode)
                        {
                            int taken = 0;
                            for (const auto& item : scene.mItems)
                                taken += item.mTaken;
                            if (taken >= 3)
                                return true;
                        }
                    return false;
                },
                400000);
        else if (mode == "finale")
            reached = player.PlayUntil([&] { return game.Top<ScoresScreen>() != nullptr; }, 400000);
        if (!reached)
        {
            std::fprintf(stderr, "scripted-demo: %s\n", player.Describe().c_str());
            return 1;
        }
        game.Update(100);
        if (mode == "finale")
            game.RunUntil(
                [&]
                {
                    if (auto* dialog = game.Top<CustomDialog>(); dialog != nullptr && !dialog->IsAnimating())
                        gameharness::AnswerDialog(game, *dialog, true);
                    return game.Top<ScoresScreen>() != nullptr;
                },
                3000);
        game.Update(100);
        screen = GameStateName(game.App().mGameStates->Top());
        game.RequestClose();
        if (!game.RunUntil(
                [&] { return game.App().mExitDialog != nullptr && !game.App().mExitDialog->IsAnimating(); },
                2000))
            return 1;
        gameharness::AnswerDialog(game, *game.App().mExitDialog, true);
        game.RunUntil([] { return false; }, 2000);
        if (!game.IsShutDown())
            return 1;
    }
    fs::remove_all(target / "end");
    fs::copy(demoFile, target / "play.dmo", fs::copy_options::overwrite_existing);
    fs::create_directories(target / "end");
    fs::copy(data / "Quennivar", target / "end" / "Quennivar", fs::copy_options::recursive);
    std::ofstream(target / "screen.txt") << screen << "\n";
    std::printf("recorded %s, closed on %s\n", target.c_str(), screen.c_str());
    return 0;
}
