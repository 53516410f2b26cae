/*
 * Tests that the game's per-user data outlives a restart, using the harness with APPDATA pointed
 * at a test folder. The round-trip test runs two harnesses one after another on the same kept
 * folder. The first lets the game write its defaults and a new profile, then shuts down through
 * the exit question. The second boots and checks that everything comes back. Two further tests
 * read an options file that has been grown far past its record, and check that the scene catalogue
 * fills every scene's item list for a new profile.
 */
#include "game/shell/StringTable.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/KeptFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using gameharness::GameHarness;
using gameharness::HarnessOptions;
using gameharness::KeptFolder;

// Saving the profile and options is driven by a full shutdown. An ASSERT failing in here only
// leaves this helper, so the caller checks IsShutDown afterwards.
void CloseAfterLoading(GameHarness& game)
{
    game.FinishLoading();
    // The one update lets the main thread see that the loading thread has ended. Once loading has
    // finished, a close asks the quit question instead of ending at once.
    ASSERT_TRUE(game.Update());
    ASSERT_TRUE(game.App().mLoadingFinished);
    game.RequestClose();
    ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog != nullptr; }, 50));
    // The exit question answered yes.
    game.App().OnDialogClosed(0, 0);
    // The result is left unchecked here; the caller's IsShutDown check covers a shutdown that
    // never comes.
    game.RunUntil([&] { return game.IsShutDown(); }, 50);
}

TEST(SaveDataTest, AFirstStartWritesTheOptionsAndTheSaveFolderAndASecondStartReadsThemBack)
{
    // The folder outlives both harness blocks. A harness given a non-empty dataFolder leaves that
    // folder in place, so the second start finds the first one's files.
    KeptFolder folder("orvellan-savedata");
    // The game keeps its data in this subfolder of APPDATA.
    const std::string data = folder.path + "/Quennivar";
    {
        // Each harness lives in its own block because only one harness may exist per process. The
        // first must be destroyed before the second boots.
        GameHarness game(HarnessOptions{.dataFolder = folder.path});
        game.Boot();
        SharkInterface& app = game.App();
        // Written at once when there was none: the defaults, full screen.
        EXPECT_EQ(std::filesystem::file_size(data + "/options.dat"), 14u);
        ASSERT_NE(app.mOptions, nullptr);
        EXPECT_TRUE(app.mOptions->mFullscreen);
        EXPECT_EQ(app.GetCurrentProfile(), nullptr);
        ASSERT_NE(app.mProfiles, nullptr);
        EXPECT_EQ(app.mProfiles->GetHighScores().GetCount(), 10);

        auto profile = std::make_unique<PlayerProfile>();
        profile->mName = "Anna";
        // For a first profile named Anna this gives "Anna0", as the second start checks both by
        // name and by the file Anna0.omsg.
        profile->mFileName = app.mProfiles->MakeNewFileName("Anna");
        profile->PrepareCurrentLevel(app.GetLevelPreparationSource());
        app.AddProfile(std::move(profile));
        app.mOptions->mMusicVolume = 0.25;
        app.mOptions->mGameCompleted = true;
        CloseAfterLoading(game);
        EXPECT_TRUE(game.IsShutDown());
    }
    // Checked after the first harness's destructor has run, so these files survived the whole
    // teardown.
    EXPECT_TRUE(std::filesystem::exists(data + "/Save/Data.omsg"));
    EXPECT_TRUE(std::filesystem::exists(data + "/Save/Anna0.omsg"));
    {
        GameHarness game(HarnessOptions{.dataFolder = folder.path});
        game.Boot();
        SharkInterface& app = game.App();
        EXPECT_EQ(app.mOptions->mMusicVolume, 0.25);
        EXPECT_TRUE(app.mOptions->mGameCompleted);
        ASSERT_NE(app.GetCurrentProfile(), nullptr);
        EXPECT_EQ(app.GetCurrentProfile()->mName, "Anna");
        EXPECT_EQ(app.GetCurrentProfile()->mFileName, "Anna0");
        // Only the one added profile may come back, with no duplicate.
        EXPECT_EQ(app.GetProfile(1), nullptr);
        EXPECT_TRUE(game.Messages().empty());
    }
}

// The game reads the options by their record alone, however large the file
// has grown: nothing past it is read, and nothing is wrong with it.
TEST(SaveDataTest, AGrownOptionsFileGivesItsRecord)
{
    KeptFolder folder("orvellan-savedata-grown");
    const std::filesystem::path options = std::filesystem::path(folder.path) / "Quennivar" / "options.dat";
    std::filesystem::create_directories(options.parent_path());
    {
        std::ofstream out(options, std::ios::binary);
        const char record[] = {0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 1};
        out.write(record, sizeof record);
    }
    // Sparse: larger than any file the game reads whole, without its bytes on the disk.
    std::filesystem::resize_file(options, uint64_t(300) << 20);
    GameHarness game(HarnessOptions{.dataFolder = folder.path});
    game.Boot();
    const OptionsData& read = *game.App().mOptions;
    EXPECT_FALSE(read.mFullscreen);
    EXPECT_EQ(read.mMusicVolume, 0.5);
    EXPECT_EQ(read.mSoundVolume, 0.25);
    EXPECT_EQ(read.mAmbientVolume, 1.0);
    EXPECT_TRUE(read.mGameCompleted);
    EXPECT_TRUE(game.Messages().empty());
}

TEST(SaveDataTest, TheSceneCatalogueOffersEveryScenesItemsToANewProfile)
{
    GameHarness game;
    game.Boot();
    const LevelItemTable& catalogue = game.App().mSceneCatalogue;
    // The generated pack is expected to define 19 levels.
    ASSERT_EQ(catalogue.mLevels.size(), 19u);
    EXPECT_EQ(catalogue.mLevels[0].mScenes[0].mSceneName, "Scene3");
    for (const LevelItems& level : catalogue.mLevels)
    {
        for (const SceneItems& scene : level.mScenes)
            EXPECT_GE(scene.mItemNames.size(), PlayerProfile::kWholeListLength)
                << level.mName << " " << scene.mSceneName;
    }

    PlayerProfile profile;
    profile.PrepareCurrentLevel(game.App().GetLevelPreparationSource());
    const SceneProgress& first = *profile.mLevelProgress.FindScene("Scene1");
    ASSERT_EQ(first.mItems.size(), PlayerProfile::kWholeListLength);
    // The expected name goes through the string table, so the check holds whatever text the pack
    // gives that key.
    EXPECT_EQ(first.mItems[0].mName, StringTable::GetInstance().Lookup("ITEM_NAME_DIARY"));
    for (const SceneProgress& scene : profile.mLevelProgress.mScenes)
        EXPECT_EQ(scene.mItems.size(), PlayerProfile::kWholeListLength) << scene.mSceneName;
}

} // namespace
