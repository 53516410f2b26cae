/*
 * Tests the platform file layer in a temporary root made for each test. The path lookup fixes
 * separators and letter case and caches folder listings. Other tests cover whole-file reads and
 * writes, and atomic saves through temporaries named after the file and the writer's process id.
 * The File object's positioned reads are checked, as is the refusal to open anything but regular
 * files, or to follow links where that is refused. The user data folder is chosen from the
 * environment in a set order. Threads and forked children killed mid-save check that the saved
 * file is always one whole version.
 */
#include "platform/Files.h"

#include "platform/Environment.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

class FilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root carries the random seed and the test's name, so each test gets its own folder.
        // Anything left there earlier is removed first.
        mRoot = std::filesystem::temp_directory_path() /
                ("orvellan-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot / "Data" / "Images");
        // Every test starts with one mixed-case file holding three bytes, which the lookups below
        // find by other spellings.
        write("Data/Images/Logo.PNG", "png");
    }
    void TearDown() override { std::filesystem::remove_all(mRoot); }

    std::string path(const std::string& relative) const { return (mRoot / relative).string(); }
    void write(const std::string& relative, const std::string& text) const
    {
        ASSERT_TRUE(platform::writeFile(path(relative), text.data(), text.size()));
    }

    std::string read(const std::string& relative) const
    {
        const auto data = platform::readFile(path(relative));
        // A failed read yields a marker text, so a comparison shows the failure instead of an
        // empty string.
        return data ? std::string(data->begin(), data->end()) : "<unreadable>";
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        // Names come in listDirectory's order. The tests compare them with sorted lists and expect
        // Data first, so they rely on that order.
        for (const auto& entry : platform::listDirectory(mRoot.string()))
            found.push_back(entry.name);
        return found;
    }

    std::filesystem::path mRoot;
};

// The id of a process that has ended.
pid_t endedProcess()
{
    // The child exits at once and is reaped, so its id names a process that has ended.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FilesTest, PathFunctionFixesSeparatorsAndCase)
{
    const std::string exact = path("Data/Images/Logo.PNG");
    struct Case
    {
        std::string asked;
        std::string expected;
    };
    // Backslashes become slashes, and each existing part takes its spelling on disk. A missing
    // last name keeps its asked spelling under the corrected folders. Once a folder is missing,
    // the rest of the path stays as asked.
    const Case cases[] = {
        {path("Data/Images/Logo.PNG"), exact},
        {mRoot.string() + "\\Data\\Images\\Logo.PNG", exact},
        {path("data/images/logo.png"), exact},
        {mRoot.string() + "\\DATA\\images\\LOGO.png", exact},
        {path("data/images/missing.png"), path("Data/Images/missing.png")},
        {path("nothere/images/logo.png"), path("nothere/images/logo.png")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::nativePath(c.asked), c.expected) << c.asked;
}

TEST_F(FilesTest, ReadWriteAndInfo)
{
    auto data = platform::readFile(path("data\\images\\logo.png"));
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "png");
    // The second argument is a size limit, so the three-byte file is refused under a limit of 2.
    EXPECT_FALSE(platform::readFile(path("Data/Images/Logo.PNG"), 2)) << "larger than the limit";
    EXPECT_FALSE(platform::readFile(path("Data/nothing")));
    EXPECT_FALSE(platform::readFile(path("Data"))) << "a folder is not a file";
    EXPECT_TRUE(platform::fileExists(path("DATA/IMAGES/LOGO.PNG")));
    EXPECT_FALSE(platform::fileExists(path("Data")));
    EXPECT_TRUE(platform::directoryExists(path("data")));
    EXPECT_EQ(platform::fileInfo(path("Data/Images/Logo.PNG"))->size, 3u);
}

TEST_F(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary)
{
    write("save.dat", "old contents");
    const std::string fresh = "new";
    ASSERT_TRUE(platform::writeFileAtomic(path("save.dat"), fresh.data(), fresh.size()));
    auto data = platform::readFile(path("save.dat"));
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "new");
    auto entries = platform::listDirectory(mRoot.string());
    // Only Data and the save remain, so no temporary was left beside it.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Data");
    EXPECT_TRUE(entries[0].isDirectory);
    EXPECT_EQ(entries[1].name, "save.dat");

    // A missing folder makes the save fail rather than being created.
    EXPECT_FALSE(platform::writeFileAtomic(path("no/such/folder/save.dat"), "x", 1));
}

TEST_F(FilesTest, AtomicWriteRemovesOnlyTheTemporariesOfEndedWritersOfTheSameFile)
{
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getppid());
    // Temporaries are the file's name, .tmp, a process id and an optional dot and number. The
    // stale ones belong to the ended process. The kept ones differ in the file, belong to a live
    // process (the parent), or have no numeric id or tail.
    const std::vector<std::string> stale = {"save.dat.tmp" + dead, "save.dat.tmp" + dead + ".7"};
    const std::vector<std::string> kept = {"other.dat.tmp" + dead + ".1", "save.dat.tmp" + alive + ".2",
                                           "save.dat.tmpfoo", "save.dat.tmp" + dead + ".x"};
    for (const auto& name : stale)
        write(name, "left by a writer that died");
    for (const auto& name : kept)
        write(name, "not ours to remove");
    ASSERT_TRUE(platform::writeFileAtomic(path("save.dat"), "new", 3));
    std::vector<std::string> expected = kept;
    expected.push_back("Data");
    expected.push_back("save.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
}

TEST_F(FilesTest, TwoThreadsSavingOneFileBothSucceed)
{
    // Each thread saves its own 64 KiB text 100 times, so the saves overlap.
    const std::string texts[2] = {std::string(64 * 1024, 'a'), std::string(64 * 1024, 'b')};
    std::atomic<int> failures{0};
    auto save = [&](int which)
    {
        for (int i = 0; i < 100; ++i)
            if (!platform::writeFileAtomic(path("save.dat"), texts[which].data(), texts[which].size()))
                ++failures;
    };
    std::thread first(save, 0);
    std::thread second(save, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    const std::string saved = read("save.dat");
    // The file holds one writer's whole text, never a mix, and no temporary is left.
    EXPECT_TRUE(saved == texts[0] || saved == texts[1]);
    EXPECT_EQ(names(), (std::vector<std::string>{"Data", "save.dat"}));
}

// A writer killed in the middle of a save leaves the old or the new file whole,
// and what it was writing goes with the next save.
TEST_F(FilesTest, AtomicWriteSurvivesWritersKilledMidSave)
{
    const std::string texts[2] = {std::string(256 * 1024, 'a'), std::string(256 * 1024, 'b')};
    ASSERT_TRUE(platform::writeFileAtomic(path("save.dat"), texts[0].data(), texts[0].size()));
    for (int round = 0; round < 8; ++round)
    {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        // The child saves the two texts by turns in an endless loop and never returns to the test.
        // Only the kill below ends it.
        if (writer == 0)
        {
            for (int i = 0;; ++i)
                platform::writeFileAtomic(path("save.dat"), texts[i % 2].data(), texts[i % 2].size());
        }
        // Killed while one of its temporaries is there, so mid-save.
        const std::string itsTemporary = "save.dat.tmp" + std::to_string(writer);
        // True while one of that child's temporaries is in the folder, so the SIGKILL lands during
        // a save.
        auto writing = [&]
        {
            for (const auto& name : names())
                if (name.starts_with(itsTemporary))
                    return true;
            return false;
        };
        while (!writing())
            std::this_thread::yield();
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // After each kill the file is still one of the two whole texts.
        const std::string saved = read("save.dat");
        EXPECT_TRUE(saved == texts[0] || saved == texts[1]) << "round " << round << ": " << saved.size();
    }
    // The parent's save removes the killed writers' temporaries, whose processes have ended,
    // leaving only Data and save.dat.
    ASSERT_TRUE(platform::writeFileAtomic(path("save.dat"), "last", 4));
    EXPECT_EQ(read("save.dat"), "last");
    EXPECT_EQ(names(), (std::vector<std::string>{"Data", "save.dat"}));
}

TEST_F(FilesTest, DirectoriesAndFileObject)
{
    // Backslash paths are accepted for creation, and removeDirectory takes away only the last
    // folder.
    ASSERT_TRUE(platform::createDirectories(path("a\\b\\c")));
    EXPECT_TRUE(platform::directoryExists(path("a/b/c")));
    EXPECT_TRUE(platform::removeDirectory(path("a/b/c")));
    EXPECT_FALSE(platform::directoryExists(path("a/b/c")));

    platform::File file;
    ASSERT_TRUE(file.open(path("a/b/f.bin"), platform::File::Mode::Write));
    EXPECT_EQ(file.write("0123456789", 10), 10u);
    file.close();
    // Upper-case names find the file and folders made in lower case.
    ASSERT_TRUE(file.open(path("A/B/F.BIN"), platform::File::Mode::Read));
    EXPECT_EQ(file.size(), 10);
    ASSERT_TRUE(file.seek(4, SEEK_SET));
    char buffer[16] = {};
    // After seeking to 4, a 16-byte read gets the 6 bytes left, and the position ends at 10.
    EXPECT_EQ(file.read(buffer, sizeof buffer), 6u);
    EXPECT_STREQ(buffer, "456789");
    EXPECT_EQ(file.tell(), 10);

    // A read at an offset leaves the position alone and stops at the end.
    EXPECT_EQ(file.readAt(7, buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file.tell(), 10);
    // An offset at the end reads nothing.
    EXPECT_EQ(file.readAt(10, buffer, sizeof buffer), 0u);
}

// What bears a name is there whether or not it can be opened; only a name
// that nothing bears is free to be written.
TEST_F(FilesTest, AnEntryIsThereWhetherOrNotItOpens)
{
    namespace fs = std::filesystem;
    fs::create_directories(path("folder"));
    write("plain", "x");
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_symlink("nowhere", path("dangling"));
    // A link to itself loops when followed. It still counts as there, as do a dangling link and a
    // pipe. A name below a plain file counts as absent.
    fs::create_symlink("loop", path("loop"));
    const std::pair<const char*, bool> cases[] = {
        {"plain", true},    {"PLAIN", true},        {"folder", true},
        {"pipe", true},     {"dangling", true},     {"loop", true},
        {"missing", false}, {"plain/below", false}, {"missing/below", false},
    };
    for (const auto& [name, there] : cases)
        EXPECT_EQ(platform::entryExists(path(name)), there) << name;
}

// A pipe, a socket or a device in a save file's place would leave its reader
// waiting for ever; every way of opening refuses it at once. (Before the fix
// the first open below never returned: the alarm ends the test then.)
TEST_F(FilesTest, OnlyRegularFilesOpen)
{
    const std::string pipe = path("Data.omsg");
    // The pipe has a save file's kind of name. The 60-second alarm ends the test if an open
    // blocks.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::alarm(60);
    using Mode = platform::File::Mode;
    for (Mode mode : {Mode::Read, Mode::ReadWrite, Mode::Write, Mode::Append})
    {
        platform::File file;
        EXPECT_FALSE(file.open(pipe, mode)) << int(mode);
    }
    EXPECT_FALSE(platform::readFile(pipe));
    EXPECT_FALSE(platform::fileExists(pipe));
    // fileInfo still answers for the pipe, with isRegular false.
    EXPECT_FALSE(platform::fileInfo(pipe)->isRegular);
    platform::File device;
    EXPECT_FALSE(device.open("/dev/zero", Mode::Read)) << "a device never ends";
    ::alarm(0);

    // Opening for reading leaves the file blocking, as its readers expect.
    platform::File file;
    // A regular file still opens and reads its three bytes.
    ASSERT_TRUE(file.open(path("Data/Images/Logo.PNG"), Mode::Read));
    char bytes[4] = {};
    EXPECT_EQ(file.read(bytes, 3), 3u);
}

TEST_F(FilesTest, ALinkIsFollowedOnlyWhereAllowed)
{
    write("other.txt", "the user's own");
    // crash.txt is a link to other.txt. The plain read follows it, while the no-follow read and
    // the open with Links::Refuse fail, and other.txt keeps its text.
    std::filesystem::create_symlink(path("other.txt"), path("crash.txt"));
    EXPECT_EQ(read("crash.txt"), "the user's own");
    EXPECT_FALSE(platform::readFileNoFollow(path("crash.txt"), 1000));
    platform::File file;
    EXPECT_FALSE(file.open(path("crash.txt"), platform::File::Mode::Write, platform::File::Links::Refuse));
    EXPECT_EQ(read("other.txt"), "the user's own");
    EXPECT_TRUE(platform::readFileNoFollow(path("other.txt"), 1000));
}

TEST_F(FilesTest, CaseLookupSeesChangesToFoldersItHasSeenBefore)
{
    namespace fs = std::filesystem;
    const auto images = mRoot / "Data" / "Images";
    // The folder's time is moved an hour back, so the listing cached by the next lookups is tied
    // to a time that later steps can change.
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(images, anHourAgo);
    EXPECT_EQ(platform::nativePath(path("data/images/logo.png")), path("Data/Images/Logo.PNG"));
    EXPECT_EQ(platform::nativePath(path("data/images/new.png")), path("Data/Images/new.png"));

    // Writing NEW.png changes the folder's time, so the cached listing no longer matches and the
    // folder is read again.
    write("Data/Images/NEW.png", "x");
    EXPECT_EQ(platform::nativePath(path("data/images/new.png")), path("Data/Images/NEW.png"))
        << "a folder that just changed is read afresh";

    // The rename is wrapped in two time settings, each earlier than the last, so after it the
    // folder's time differs from the cached one while still being older. A differing time, not
    // only a newer one, drops the listing.
    fs::last_write_time(images, anHourAgo - std::chrono::minutes(1));
    fs::rename(images / "NEW.png", images / "Renamed.png");
    fs::last_write_time(images, anHourAgo - std::chrono::minutes(2));
    EXPECT_EQ(platform::nativePath(path("data/images/renamed.PNG")), path("Data/Images/Renamed.png"))
        << "a listing kept from before is dropped once the folder's time differs";
    // With NEW.png renamed away, new.png is missing again and keeps its asked spelling.
    EXPECT_EQ(platform::nativePath(path("data/images/new.png")), path("Data/Images/new.png"));
}

TEST(Environment, DataFolderPrefersAppDataThenXdg)
{
    const auto savedAppData = platform::getEnv("APPDATA");
    const auto savedXdg = platform::getEnv("XDG_DATA_HOME");
    const auto savedHome = platform::getEnv("HOME");

    platform::setEnv("APPDATA", "/win/appdata");
    platform::setEnv("XDG_DATA_HOME", "/xdg/data");
    // APPDATA wins when set. XDG_DATA_HOME is used when APPDATA is empty, then HOME with
    // .local/share. Each result ends in a slash, and an empty variable counts as unset.
    EXPECT_EQ(platform::userDataFolder(), "/win/appdata/");
    platform::setEnv("APPDATA", "");
    EXPECT_EQ(platform::userDataFolder(), "/xdg/data/");
    platform::setEnv("XDG_DATA_HOME", "");
    platform::setEnv("HOME", "/home/player");
    EXPECT_EQ(platform::userDataFolder(), "/home/player/.local/share/");

    // Restored with empty strings where they had been unset.
    platform::setEnv("APPDATA", savedAppData.value_or(""));
    platform::setEnv("XDG_DATA_HOME", savedXdg.value_or(""));
    platform::setEnv("HOME", savedHome.value_or(""));
}

} // namespace
