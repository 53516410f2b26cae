/*
 * Tests for the profile list and its save files. An index file in the save folder lists each
 * profile's file name, the current index and the high scores, and each profile lives in its own
 * file. Helpers write index and profile files directly so tests can damage them: truncated,
 * oversized, with hostile names, or with missing or unreadable profiles. The tests check what
 * LoadSaveData keeps and which player becomes current. They also check how SaveProfiles rewrites
 * or sets aside the index, how new file names are chosen, and that files outside the save folder
 * stay untouched.
 */
#include "game/records/ProfileList.h"

#include "game/records/DataFolder.h"
#include "game/records/ProfileFileNames.h"
#include "tests/game/records/RecordsTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

// The read refuses a file this large.
constexpr uint64_t kTooLarge = kMaxSaveFileBytes + 1;

// Only the name and file name are set; everything else keeps the profile's defaults.
std::unique_ptr<PlayerProfile> Profile(const std::string& name, const std::string& fileName)
{
    auto profile = std::make_unique<PlayerProfile>();
    profile->mName = name;
    profile->mFileName = fileName;
    return profile;
}

ProfileList ThreeProfiles()
{
    // Each AddProfile makes the new profile current, so Cleo at index 2 ends current.
    ProfileList list("Player");
    list.AddProfile(Profile("Anna", "Anna0"));
    list.AddProfile(Profile("Bert", "Bert0"));
    list.AddProfile(Profile("Cleo", "Cleo0"));
    return list;
}

std::vector<std::string> Names(const ProfileList& list)
{
    return list.GetProfileNames();
}

// The golden file was worked out by hand from the index file's layout.
TEST(IndexFile, ThreeProfilesAndTheHighScoresMatchTheLayout)
{
    TempDataFolder folder;
    ProfileList list = ThreeProfiles();
    list.mCurrentProfileIndex = 1;
    // One high-score entry, to show the scores travel with the index.
    list.GetHighScores().Insert({"Bert", 0, 45, 10, 500});
    ASSERT_TRUE(list.SaveProfiles());
    EXPECT_EQ(FileBytes(folder.Root() + "/Quennivar/Save/Data.omsg"),
              RecordsFixture("index-three-profiles.omsg"));
    // Each profile's file holds exactly what its Save returns.
    EXPECT_EQ(FileBytes(GetProfileFilePath("Anna0")), BytesOf(list.GetProfile(0)->Save()));

    // A different default name, so equal high scores show they came from the file.
    ProfileList read("Other");
    read.LoadSaveData();
    EXPECT_EQ(Names(read), (std::vector<std::string>{"Anna", "Bert", "Cleo"}));
    EXPECT_EQ(read.GetCurrentProfile()->mName, "Bert");
    EXPECT_EQ(read.GetHighScores(), list.GetHighScores());
}

TEST(ProfileList, DeletingMakesThePreviousProfileCurrent)
{
    struct Case
    {
        int current;
        int deleted;
        int currentAfter;
        std::vector<std::string> left;
    };
    // In range, the current index becomes the one before the deleted profile, or 0: with current
    // 0, deleting Cleo at 2 makes Bert at 1 current. Deleting index 3, past the end, changes
    // nothing.
    const Case cases[] = {
        {1, 1, 0, {"Anna", "Cleo"}}, {0, 0, 0, {"Bert", "Cleo"}},         {2, 2, 1, {"Anna", "Bert"}},
        {0, 2, 1, {"Anna", "Bert"}}, {1, 3, 1, {"Anna", "Bert", "Cleo"}},
    };
    for (const Case& c : cases)
    {
        ProfileList list = ThreeProfiles();
        list.mCurrentProfileIndex = c.current;
        list.DeleteProfile(c.deleted);
        EXPECT_EQ(list.mCurrentProfileIndex, c.currentAfter) << c.deleted;
        EXPECT_EQ(Names(list), c.left) << c.deleted;
    }
    ProfileList single("P");
    single.AddProfile(Profile("Solo", "Solo0"));
    // The index stays 0 with no profile behind it, so GetCurrentProfile returns null.
    single.DeleteProfile(0);
    EXPECT_EQ(single.mCurrentProfileIndex, 0);
    EXPECT_EQ(single.GetCurrentProfile(), nullptr);
}

TEST(ProfileList, LooksProfilesUpOnlyInsideTheList)
{
    ProfileList list = ThreeProfiles();
    EXPECT_EQ(list.mCurrentProfileIndex, 2);
    EXPECT_EQ(list.GetProfile(3), nullptr);
    EXPECT_EQ(list.GetProfile(-1), nullptr);
    // An index outside the list gives no profile instead of reading past it.
    list.mCurrentProfileIndex = 7;
    EXPECT_EQ(list.GetCurrentProfile(), nullptr);
    EXPECT_EQ(ProfileList("P").GetCurrentProfile(), nullptr);
}

TEST(ProfileList, StartsEmptyWithoutAnIndex)
{
    TempDataFolder folder;
    ProfileList list("Player");
    list.LoadSaveData();
    EXPECT_EQ(list.GetProfileCount(), 0);
    // Without an index file the scores equal a fresh list's for the same default name, and a
    // missing index is not counted as unreadable.
    EXPECT_EQ(list.GetHighScores(), HighScoreList("Player"));
    EXPECT_FALSE(list.IsIndexUnreadable());
}

TEST(ProfileList, ARenamedProfileNeverSharesItsFileWithANewOne)
{
    TempDataFolder folder;
    ProfileList list("P");
    auto anna = std::make_unique<PlayerProfile>();
    anna->mName = "Anna";
    anna->mFileName = list.MakeNewFileName("Anna");
    EXPECT_EQ(anna->mFileName, "Anna0");
    list.AddProfile(std::move(anna));
    // Renaming keeps the file name Anna0, so the second Anna cannot take it.
    list.GetProfile(0)->mName = "Bea";
    ASSERT_TRUE(list.SaveProfiles());

    auto second = std::make_unique<PlayerProfile>();
    second->mName = "Anna";
    second->mFileName = list.MakeNewFileName("Anna");
    second->mHints = 1;
    EXPECT_EQ(second->mFileName, "Anna1");
    list.AddProfile(std::move(second));
    ASSERT_TRUE(list.SaveProfiles());

    ProfileList read("P");
    read.LoadSaveData();
    EXPECT_EQ(Names(read), (std::vector<std::string>{"Bea", "Anna"}));
    EXPECT_EQ(read.GetProfile(1)->mHints, 1);
    EXPECT_EQ(FilesBelow(folder.Root() + "/Quennivar/Save"),
              (std::vector<std::string>{"Anna0.omsg", "Anna1.omsg", "Data.omsg"}));
}

TEST(ProfileList, NewFileNamesAvoidFilesAlreadyInTheSaveFolder)
{
    TempDataFolder folder;
    // Existing files block names whatever their case: anna0 blocks Anna0 and Anna1 blocks Anna1,
    // so the count reaches 2.
    WriteBytes(GetProfileFilePath("anna0"), {1});
    WriteBytes(GetProfileFilePath("Anna1"), {1});
    ProfileList list("P");
    EXPECT_EQ(list.MakeNewFileName("Anna"), "Anna2");
    // Separators, dots and control bytes never reach a file name; code-page letters do.
    EXPECT_EQ(list.MakeNewFileName("a/b\\c.d\x01"), "a_b_c_d_0");
    EXPECT_EQ(list.MakeNewFileName("J\xFCrgen"), "J\xC3\xBCrgen0");
}

TEST(ProfileFileNames, RefuseAnythingButAPlainName)
{
    const std::pair<std::string, bool> cases[] = {
        {"Anna0", true},
        {"J\xC3\xBCrgen0", true},
        {"", false},
        {"..", false},
        {"../Anna0", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:Anna", false},
        {"Anna\n0", false},
        {"Anna\x7F", false},
        {"/etc/passwd", false},
        {"x..y", false},
        // The index's own name, in any case: the file system may not tell them apart.
        {"Data", false},
        {"data", false},
        {"dATA", false},
        {"Data0", true},
    };
    // Path parts, drive colons, control bytes, DEL, double dots anywhere and the index's own name
    // are refused.
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(IsSafeProfileFileName(name), safe) << name;
}

void WriteIndex(const std::vector<std::string>& fileNames, int current)
{
    Quib::Buffer buffer;
    // The layout these tests write: a u16 count, each name as text, then the current index as u16.
    buffer.PutU16(uint16_t(fileNames.size()));
    for (const std::string& name : fileNames)
        buffer.PutText(name);
    // A negative index survives as its 16-bit two's complement: -1 is written as 0xFFFF.
    buffer.PutU16(uint16_t(int16_t(current)));
    WriteBytes(GetIndexFilePath(), BytesOf(buffer));
}

void WriteProfile(const std::string& name, const std::string& fileName)
{
    // Writes a profile file through the profile's own Save, as SaveProfiles does.
    WriteBytes(GetProfileFilePath(fileName), BytesOf(Profile(name, fileName)->Save()));
}

TEST(ProfileList, HostileIndexNamesAreSkippedAndNothingOutsideIsTouched)
{
    TempDataFolder folder;
    const std::string outside = folder.Root() + "/outside.omsg";
    WriteBytes(outside, BytesOf(Profile("Eve", "../../outside")->Save()));
    WriteProfile("Anna", "Anna0");
    // A profile file that names another file as its own is saved where it was read.
    WriteBytes(GetProfileFilePath("Bert0"), BytesOf(Profile("Bert", "../../outside")->Save()));
    // Only Anna0 and Bert0 pass: path names, the empty name and the index's name are refused, and
    // anna0 repeats Anna0 in another case. Saved current 1 pointed at Anna0, which becomes index 0
    // after the skips.
    WriteIndex({"../../outside", "Anna0", "/tmp/x", "..\\..\\outside", "", "Data", "Bert0", "anna0", "dAtA"},
               1);
    const auto outsideBefore = FileBytes(outside);

    ProfileList list("P");
    list.LoadSaveData();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Anna", "Bert"}));
    EXPECT_EQ(list.GetCurrentProfile(), list.GetProfile(0));
    // Bert's file names an outside path, but the list keeps the name it was read under.
    EXPECT_EQ(list.GetProfile(1)->mFileName, "Bert0");
    // Both names are refused, so neither the outside file nor the index is removed.
    list.DeleteProfileFile("../../outside");
    list.DeleteProfileFile("data");
    ASSERT_TRUE(list.SaveProfiles());

    EXPECT_EQ(FileBytes(outside), outsideBefore);
    // Afterwards only the save folder's files and the untouched outside file exist.
    EXPECT_EQ(
        FilesBelow(folder.Root()),
        (std::vector<std::string>{"Quennivar", "Quennivar/Save", "Quennivar/Save/Anna0.omsg",
                                  "Quennivar/Save/Bert0.omsg", "Quennivar/Save/Data.omsg", "outside.omsg"}));
}

TEST(ProfileList, AMissingProfileDoesNotHandTheCurrentPlaceToAnother)
{
    struct Case
    {
        const char* name;
        int savedCurrent;
        std::string currentAfter;
    };
    // The saved index lists Bert0, whose file does not exist. Dropping it moves Cleo from 2 to 1,
    // and a current that pointed at Bert becomes no one.
    const Case cases[] = {
        {"current before the missing one", 0, "Anna"},
        {"current is the missing one", 1, ""},
        {"current after the missing one", 2, "Cleo"},
    };
    for (const Case& c : cases)
    {
        TempDataFolder folder;
        WriteProfile("Anna", "Anna0");
        WriteProfile("Cleo", "Cleo0");
        WriteIndex({"Anna0", "Bert0", "Cleo0"}, c.savedCurrent);
        ProfileList list("P");
        list.LoadSaveData();
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Anna", "Cleo"})) << c.name;
        const PlayerProfile* current = list.GetCurrentProfile();
        EXPECT_EQ(current ? current->mName : "", c.currentAfter) << c.name;

        // The file is gone, not unreadable: its name leaves the index.
        ASSERT_TRUE(list.SaveProfiles()) << c.name;
        Quib::Buffer saved = BufferOf(FileBytes(GetIndexFilePath()));
        std::vector<std::string> fileNames;
        // Reads just the file names back from the saved index.
        ProfileList::ReadIndex(saved, fileNames);
        EXPECT_EQ(fileNames, (std::vector<std::string>{"Anna0", "Cleo0"})) << c.name;
    }
}

TEST(ProfileList, AnUnreadableIndexIsKeptAsideBeforeANewOneIsWritten)
{
    TempDataFolder folder;
    WriteIndex({"Anna0"}, 0);
    const std::string index = GetIndexFilePath();
    const auto original = FileBytes(index);
    // Grown past kMaxSaveFileBytes, the index is refused whole.
    std::filesystem::resize_file(index, kTooLarge);

    ProfileList list("P");
    list.LoadSaveData();
    EXPECT_TRUE(list.IsIndexUnreadable());
    EXPECT_EQ(list.GetProfileCount(), 0);
    // Deleting a profile file leaves the unreadable index where it is.
    list.DeleteProfileFile("Anna0");
    EXPECT_TRUE(std::filesystem::exists(index));

    list.AddProfile(Profile("Dora", "Dora0"));
    ASSERT_TRUE(list.SaveProfiles());
    EXPECT_FALSE(list.IsIndexUnreadable());
    // Saving moves the unreadable index aside under this name, whole, before writing the new one.
    const std::string kept = index + ".unreadable";
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(std::filesystem::file_size(kept), kTooLarge);
    // The original bytes still lead the kept file.
    EXPECT_EQ(FileStart(kept, original.size()), original);

    ProfileList read("P");
    read.LoadSaveData();
    EXPECT_EQ(Names(read), std::vector<std::string>{"Dora"});
}

// Past the end of the data everything reads as zeros: an index cut anywhere
// gives the names wholly before the cut.
TEST(ProfileList, DamagedIndexFilesLoadWhatTheyCan)
{
    TempDataFolder folder;
    WriteProfile("Anna", "Anna0");
    ProfileList saved("P");
    saved.AddProfile(Profile("Anna", "Anna0"));
    saved.GetHighScores().Insert({"Anna", 0, 10, 0, 0});
    ASSERT_TRUE(saved.SaveIndex());
    const auto whole = FileBytes(GetIndexFilePath());
    // A u16 count, the name's u16 length and the five bytes of Anna0: any cut before byte 9 loses
    // the name.
    const size_t nameEnd = 2 + 2 + 5;
    for (size_t length = 0; length <= whole.size(); ++length)
    {
        WriteBytes(GetIndexFilePath(), {whole.begin(), whole.begin() + std::ptrdiff_t(length)});
        ProfileList list("P");
        list.LoadSaveData();
        EXPECT_FALSE(list.IsIndexUnreadable()) << length;
        ASSERT_EQ(list.GetProfileCount(), length >= nameEnd ? 1 : 0) << length;
        if (length >= nameEnd)
        {
            EXPECT_EQ(list.GetCurrentProfile(), list.GetProfile(0)) << length;
        }
        // Every cut still leaves ten high-score entries.
        ASSERT_EQ(list.GetHighScores().GetCount(), 10) << length;
        if (length == whole.size())
        {
            EXPECT_EQ(list.GetHighScores(), saved.GetHighScores());
        }
    }
    // A count far beyond the file reads the one name there; the bytes after it
    // name no file.
    std::vector<uint8_t> huge = whole;
    // The count is stored low byte first, as in the cut cases: 0xFF then 0x7F is 32767, the
    // largest positive 16-bit count.
    huge[0] = 0xFF;
    huge[1] = 0x7F;
    WriteBytes(GetIndexFilePath(), huge);
    ProfileList list("P");
    list.LoadSaveData();
    EXPECT_EQ(Names(list), std::vector<std::string>{"Anna"});
}

TEST(ProfileList, AProfileThatCannotBeReadStaysInTheIndexAndComesBackOnceItCanBe)
{
    TempDataFolder folder;
    WriteProfile("Anna", "Anna0");
    WriteProfile("Cleo", "Cleo0");
    const std::string bert = GetProfileFilePath("Bert0");
    // A folder where Bert's file belongs: the read fails, the file is left alone.
    std::filesystem::create_directories(bert);
    WriteIndex({"Anna0", "Bert0", "Cleo0"}, 2);

    ProfileList list("P");
    list.LoadSaveData();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Anna", "Cleo"}));
    // Cleo stays current though Bert, before her, is skipped.
    EXPECT_EQ(list.GetCurrentProfile()->mName, "Cleo");
    // A new player of the same name does not take the name that is kept.
    EXPECT_EQ(list.MakeNewFileName("Bert"), "Bert1");
    ASSERT_TRUE(list.SaveProfiles());
    // Saving leaves the unreadable path alone.
    EXPECT_TRUE(std::filesystem::is_directory(bert));

    std::filesystem::remove(bert);
    WriteProfile("Bert", "Bert0");
    ProfileList again("P");
    again.LoadSaveData();
    // The returning profile joins after those already read.
    EXPECT_EQ(Names(again), (std::vector<std::string>{"Anna", "Cleo", "Bert"}));
    EXPECT_EQ(again.GetCurrentProfile()->mName, "Cleo");
}

// The current player whose file cannot be read at one start is no one's to
// take: it is the current player again at the start that can read it, unless
// a player was chosen meanwhile.
TEST(ProfileList, TheCurrentPlayerWhoseFileCannotBeReadIsCurrentAgainOnceItCanBe)
{
    struct Case
    {
        const char* name;
        int chosen; // -1: no player chosen during the run
        std::string currentAfter;
    };
    const Case cases[] = {{"no one chosen", -1, "Bert"}, {"Anna chosen", 0, "Anna"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        WriteProfile("Anna", "Anna0");
        WriteProfile("Cleo", "Cleo0");
        const std::string bert = GetProfileFilePath("Bert0");
        std::filesystem::create_directories(bert);
        WriteIndex({"Anna0", "Bert0", "Cleo0"}, 1);

        ProfileList list("P");
        list.LoadSaveData();
        // Bert was current but cannot be read, so nobody is current this run.
        EXPECT_EQ(list.GetCurrentProfile(), nullptr);
        if (c.chosen >= 0)
            list.SetCurrentProfileIndex(c.chosen);
        ASSERT_TRUE(list.SaveProfiles());

        std::filesystem::remove(bert);
        WriteProfile("Bert", "Bert0");
        ProfileList again("P");
        again.LoadSaveData();
        EXPECT_EQ(Names(again), (std::vector<std::string>{"Anna", "Cleo", "Bert"}));
        const PlayerProfile* current = again.GetCurrentProfile();
        EXPECT_EQ(current ? current->mName : "", c.currentAfter);
    }
}

// A list cut short is read as far as it goes, as the encoding reads zeros
// past the end; only a negative count, which is no list at all, is damage:
// that index is kept aside, and the profiles' files stay where they are.
TEST(ProfileList, ACutIndexLoadsItsNamesAndOnlyANegativeCountIsKeptAside)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<std::string> loaded;
        bool keptAside;
    };
    // A count of 0xFFFF reads as -1; the other cases are cut short and keep what they can.
    const Case cases[] = {
        {"empty", {}, {}, false},
        {"one byte", {1}, {}, false},
        {"count beyond the file", {3, 0, 5, 0, 'A', 'n', 'n', 'a', '0', 0, 0}, {"Anna"}, false},
        {"name cut short", {2, 0, 5, 0, 'A', 'n', 'n', 'a', '0', 5, 0, 'B', 'e'}, {"Anna"}, false},
        {"negative count", {0xFF, 0xFF, 5, 0, 'A', 'n', 'n', 'a', '0', 0, 0}, {}, true},
    };
    for (const Case& c : cases)
    {
        TempDataFolder folder;
        WriteProfile("Anna", "Anna0");
        const auto anna = FileBytes(GetProfileFilePath("Anna0"));
        WriteBytes(GetIndexFilePath(), c.bytes);
        ProfileList list("P");
        list.LoadSaveData();
        EXPECT_EQ(list.IsIndexUnreadable(), c.keptAside) << c.name;
        EXPECT_EQ(Names(list), c.loaded) << c.name;
        ASSERT_TRUE(list.SaveProfiles()) << c.name;
        // Only the negative count is moved aside, and in every case Anna's file is left as
        // written.
        EXPECT_EQ(std::filesystem::exists(GetIndexFilePath() + ".unreadable"), c.keptAside) << c.name;
        if (c.keptAside)
        {
            EXPECT_EQ(FileBytes(GetIndexFilePath() + ".unreadable"), c.bytes) << c.name;
        }
        EXPECT_EQ(FileBytes(GetProfileFilePath("Anna0")), anna) << c.name;
    }
}

TEST(ProfileList, AddingAProfileWithAFileNameInUseGivesItAnotherName)
{
    TempDataFolder folder;
    ProfileList list("P");
    list.AddProfile(Profile("Anna", "Anna0"));
    // A name differing only in case counts as taken, so this profile is renamed Anna1 and becomes
    // current.
    auto second = Profile("Anna", "anna0");
    second->mHints = 1;
    list.AddProfile(std::move(second));
    EXPECT_EQ(list.GetProfile(1)->mFileName, "Anna1");
    EXPECT_EQ(list.mCurrentProfileIndex, 1);
    ASSERT_TRUE(list.SaveProfiles());

    ProfileList read("P");
    read.LoadSaveData();
    ASSERT_EQ(read.GetProfileCount(), 2);
    // Both files read back separately: the first with the default hints, expected here as 6, the
    // second with the 1 set above.
    EXPECT_EQ(read.GetProfile(0)->mHints, 6);
    EXPECT_EQ(read.GetProfile(1)->mHints, 1);
}

TEST(ProfileList, AFailedWriteIsReported)
{
    TempDataFolder folder;
    // A folder where the index file belongs cannot be replaced by a file.
    std::filesystem::create_directories(GetIndexFilePath());
    ProfileList list = ThreeProfiles();
    // Anna's profile file is still written, though the save as a whole reports failure.
    EXPECT_FALSE(list.SaveProfiles());
    EXPECT_TRUE(std::filesystem::exists(GetProfileFilePath("Anna0")));
}

} // namespace
