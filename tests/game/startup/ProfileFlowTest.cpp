/*
 * Drives the profile screens through the game harness as a player would, by clicking buttons,
 * typing names and answering questions, then checks the profile list in memory and, in the first
 * test, again after a fresh boot on the same kept folder. EnterName and Answer bundle the usual
 * steps of filling in the name entry and dismissing a question. They return false instead of
 * asserting, so each caller wraps them in ASSERT_TRUE. The tests cover create, rename, delete and
 * choose, a second OK during the slide-out, deleting the last profile, the name field's character
 * filter and names already in use.
 */
#include "framework/widgets/Checkbox.h"
#include "game/frontend/CustomEditWidget.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/PlayerNameEntry.h"
#include "game/frontend/SelectProfile.h"
#include "game/records/DataFolder.h"
#include "game/records/ProfileList.h"
#include "game/shell/CustomDialog.h"
#include "tests/game/support/KeptFolder.h"
#include "tests/game/support/MenuSteps.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

using namespace gameharness;

// Back on the selection once the name entry has slid out and closed.
bool EnterName(GameHarness& game, SelectProfile& selection, MenuItem& opener, const std::string& name,
               bool timed = false)
{
    // The opener is the create or rename button; either one brings up the same name entry, and
    // WaitForNameEntry yields null if it never appears.
    ClickOn(game, opener);
    PlayerNameEntry* entry = WaitForNameEntry(game);
    if (entry == nullptr)
        return false;
    TypeName(game, name);
    // Ticking the timed box before OK is what later reads back as mTimedPlay true for that
    // profile.
    if (timed)
        ClickOn(game, *entry->mTimedBox);
    ClickOn(game, *entry->mOkButton);
    // Succeeds only once the very selection passed in is on top again, meaning the entry has slid
    // out and closed, within 100 updates.
    return game.RunUntil([&] { return game.Top<SelectProfile>() == &selection; }, 100);
}

// Answers the question on top with YES (or NO) and waits until it is gone.
bool Answer(GameHarness& game, bool yes)
{
    CustomDialog* dialog = game.Top<CustomDialog>();
    // With no question on top this returns false without answering or waiting.
    return dialog != nullptr && AnswerDialog(game, *dialog, yes) &&
           game.RunUntil([&] { return game.Top<CustomDialog>() == nullptr; }, 200);
}

TEST(ProfileFlowTest, ProfilesCreatedRenamedDeletedAndChosenAreReadBackIntact)
{
    // The folder outlives both harnesses; the inner block ends the first game before the second
    // boots, so the second reads only what the first wrote to disk.
    KeptFolder folder("orvellan-profiles");
    {
        GameHarness game(HarnessOptions{.dataFolder = folder.path});
        MainMenu* menu = ReachMainMenu(game, "Anna");
        ASSERT_NE(menu, nullptr);
        ProfileList& profiles = *game.App().mProfiles;
        ASSERT_EQ(profiles.GetProfileNames(), std::vector<std::string>{"Anna"});
        // The file name is kept apart from the shown name, which is what lets a rename leave the
        // file where it was.
        EXPECT_EQ(profiles.GetProfile(0)->mFileName, "Anna0");
        EXPECT_FALSE(profiles.GetProfile(0)->mTimedPlay);

        SelectProfile* selection = OpenProfileSelection(game, *menu);
        ASSERT_NE(selection, nullptr);
        ASSERT_TRUE(EnterName(game, *selection, *selection->mButtons[SelectProfile::BUTTON_CREATE], "Bert"));
        EXPECT_EQ(selection->GetSelectedLine(), 1);
        EXPECT_EQ(profiles.GetCurrentProfileIndex(), 1);

        // Anna becomes Cleo but keeps her file; a new Anna must not take it over.
        ClickLine(game, *selection, 0);
        // The rename changes only the shown name; the profile still owns the file Anna0, so the
        // new Anna created next must get Anna1.
        ASSERT_TRUE(EnterName(game, *selection, *selection->mButtons[SelectProfile::BUTTON_RENAME], "Cleo"));
        EXPECT_EQ(selection->GetSelectedLine(), 0);
        ASSERT_TRUE(
            EnterName(game, *selection, *selection->mButtons[SelectProfile::BUTTON_CREATE], "Anna", true));
        EXPECT_EQ(profiles.GetProfileNames(), (std::vector<std::string>{"Cleo", "Bert", "Anna"}));
        EXPECT_EQ(profiles.GetProfile(0)->mFileName, "Anna0");
        EXPECT_EQ(profiles.GetProfile(2)->mFileName, "Anna1");

        ClickLine(game, *selection, 1);
        ClickOn(game, *selection->mButtons[SelectProfile::BUTTON_DELETE]);
        ASSERT_TRUE(game.RunUntil([&] { return game.Top<CustomDialog>() != nullptr; }, 50));
        ASSERT_TRUE(Answer(game, true));
        EXPECT_EQ(profiles.GetProfileNames(), (std::vector<std::string>{"Cleo", "Anna"}));
        // The one before the deleted line becomes current and selected.
        EXPECT_EQ(profiles.GetCurrentProfileIndex(), 0);
        EXPECT_EQ(selection->GetSelectedLine(), 0);
        // Deleting removes the profile's file from disk, not just its line in the list.
        EXPECT_FALSE(std::filesystem::exists(GetProfileFilePath("Bert0")));

        // Choosing Anna before Done makes her current, and that choice is what the second boot
        // reads back as profile 1.
        ClickLine(game, *selection, 1);
        ClickOn(game, *selection->mButtons[SelectProfile::BUTTON_DONE]);
        ASSERT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() == menu; }, 100));
        EXPECT_EQ(game.App().GetCurrentProfile()->mName, "Anna");
    }
    // A new harness on the same folder; everything below comes from the saved files alone.
    GameHarness again(HarnessOptions{.dataFolder = folder.path});
    again.Boot();
    ProfileList& profiles = *again.App().mProfiles;
    ASSERT_EQ(profiles.GetProfileNames(), (std::vector<std::string>{"Cleo", "Anna"}));
    EXPECT_EQ(profiles.GetProfile(0)->mFileName, "Anna0");
    EXPECT_FALSE(profiles.GetProfile(0)->mTimedPlay);
    EXPECT_EQ(profiles.GetProfile(1)->mFileName, "Anna1");
    EXPECT_TRUE(profiles.GetProfile(1)->mTimedPlay);
    EXPECT_EQ(again.App().GetCurrentProfile(), profiles.GetProfile(1));
}

TEST(ProfileFlowTest, ASecondOkDuringTheSlideOutCreatesNothingMore)
{
    struct Case
    {
        const char* name;
        bool secondByClick;
    };
    // Each case runs in its own fresh game, so a profile left over from one case cannot pass the
    // other.
    for (const Case& c : {Case{"Return twice", false}, Case{"Return, then a click on OK", true}})
    {
        GameHarness game;
        ASSERT_TRUE(SkipIntro(game)) << c.name;
        PlayerNameEntry* entry = WaitForNameEntry(game);
        ASSERT_NE(entry, nullptr) << c.name;
        TypeName(game, "Dora");
        game.PressKey(SDLK_RETURN);
        game.Update(3);
        // Three updates after the first Return the entry is still sliding out, so the second OK
        // lands during the slide.
        ASSERT_TRUE(entry->IsBusy()) << c.name;
        if (c.secondByClick)
            ClickOn(game, *entry->mOkButton);
        else
            game.PressKey(SDLK_RETURN);
        ASSERT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() != nullptr; }, 200)) << c.name;
        EXPECT_EQ(game.App().mProfiles->GetProfileNames(), std::vector<std::string>{"Dora"}) << c.name;
        // Only the main menu is left: no second entry and no stray selection screen.
        EXPECT_EQ(game.States().size(), 1u) << c.name;
    }
}

TEST(ProfileFlowTest, DeletingTheLastProfileKeepsAnIndexAndAsksForANameAtOnce)
{
    GameHarness game;
    MainMenu* menu = ReachMainMenu(game, "Anna");
    ASSERT_NE(menu, nullptr);
    SelectProfile* selection = OpenProfileSelection(game, *menu);
    ASSERT_NE(selection, nullptr);
    ClickOn(game, *selection->mButtons[SelectProfile::BUTTON_DELETE]);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<CustomDialog>() != nullptr; }, 50));
    ASSERT_TRUE(Answer(game, true));
    EXPECT_EQ(game.App().mProfiles->GetProfileCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(GetProfileFilePath("Anna0")));
    // The index is replaced, never removed: it now names no profile.
    ProfileList read("P");
    read.LoadSaveData();
    EXPECT_TRUE(std::filesystem::exists(GetIndexFilePath()));
    EXPECT_EQ(read.GetProfileCount(), 0);

    PlayerNameEntry* entry = WaitForNameEntry(game);
    ASSERT_NE(entry, nullptr);
    // With no profile left, the entry opens in create mode on its own, without any button being
    // pressed.
    EXPECT_EQ(entry->mMode, PlayerNameEntry::MODE_CREATE);
    TypeName(game, "Eve");
    game.PressKey(SDLK_RETURN);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<SelectProfile>() == selection; }, 100));
    EXPECT_EQ(game.App().mProfiles->GetProfileNames(), std::vector<std::string>{"Eve"});
}

TEST(ProfileFlowTest, TheNameFieldKeepsOutRefusedCharactersAndStopsAtTen)
{
    struct Case
    {
        const char* typed;
        const char* kept;
    };
    // Each pair is typed text and what the field keeps: the refused punctuation is dropped,
    // multi-byte UTF-8 input is kept as one byte per character, and an eleventh letter is cut off.
    const Case cases[] = {
        {"a/b", "ab"},
        {"A_B!1", "A_B!1"},
        {"|~ =`{}", "|~ =`{}"},
        {"\"#$%&'()*+,-./", ""},
        {":;<>?@[\\]^", ""},
        {"J\xC3\xBCrgen \xC3\x86\xC3\xB8", "J\xFCrgen \xC6\xF8"},
        {"abcdefghijk", "abcdefghij"},
    };
    GameHarness game;
    ASSERT_TRUE(SkipIntro(game));
    PlayerNameEntry* entry = WaitForNameEntry(game);
    ASSERT_NE(entry, nullptr);
    for (const Case& c : cases)
    {
        TypeName(game, c.typed);
        EXPECT_EQ(entry->mNameEdit->mString, c.kept) << c.typed;
    }
}

TEST(ProfileFlowTest, ANameInUseIsRefusedWithAMessageButOneDifferingInCaseIsNot)
{
    GameHarness game;
    MainMenu* menu = ReachMainMenu(game, "Anna");
    ASSERT_NE(menu, nullptr);
    SelectProfile* selection = OpenProfileSelection(game, *menu);
    ASSERT_NE(selection, nullptr);
    ClickOn(game, *selection->mButtons[SelectProfile::BUTTON_CREATE]);
    PlayerNameEntry* entry = WaitForNameEntry(game);
    ASSERT_NE(entry, nullptr);
    TypeName(game, "Anna");
    game.PressKey(SDLK_RETURN);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<CustomDialog>() != nullptr; }, 50));
    // A name in use gets a question with only an OK button; answering it returns to the same entry
    // with the typed name still there and no profile added.
    EXPECT_EQ(game.Top<CustomDialog>()->mButtonMode, CustomDialog::BUTTONS_OK);
    ASSERT_TRUE(Answer(game, true));
    EXPECT_EQ(game.Top<PlayerNameEntry>(), entry);
    EXPECT_EQ(entry->mNameEdit->mString, "Anna");
    EXPECT_EQ(game.App().mProfiles->GetProfileCount(), 1);

    // Differing only in case is enough for the name to be accepted.
    TypeName(game, "anna");
    ClickOn(game, *entry->mOkButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<SelectProfile>() == selection; }, 100));
    EXPECT_EQ(game.App().mProfiles->GetProfileNames(), (std::vector<std::string>{"Anna", "anna"}));
    // Names differ in case only; their files must not meet on a folder that ignores case.
    EXPECT_EQ(game.App().mProfiles->GetProfile(1)->mFileName, "anna1");
}

} // namespace
