// The game started on data folders in states a player's machine can leave
// them in. Whatever the state, the game starts, tells the player once when a
// save cannot be written, and leaves every file it must not change as it was.

#include "game/records/DataFolder.h"
#include "game/records/OptionsData.h"
#include "game/records/PlayerProfile.h"
#include "game/shell/ResourceGroupLoad.h"
#include "game/shell/Resources.h"
#include "platform/Environment.h"
#include "platform/FileWriteErrors.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/KeptFolder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using gameharness::GameHarness;
using gameharness::HarnessOptions;
using gameharness::KeptFolder;

std::vector<uint8_t> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> BytesOf(const Quib::Buffer& buffer)
{
    return {buffer.Bytes(), buffer.Bytes() + buffer.ByteCount()};
}

std::vector<uint8_t> ProfileBytes(const std::string& name, const std::string& fileName)
{
    PlayerProfile profile;
    profile.mName = name;
    profile.mFileName = fileName;
    return BytesOf(profile.Save());
}

// Every entry below the folder, by its path relative to it: a file's bytes,
// a folder as "/", a link as "->" and its target, anything else as "|".
std::map<std::string, std::vector<uint8_t>> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::vector<uint8_t>> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_symlink())
        {
            const std::string target = "->" + fs::read_symlink(entry.path()).string();
            entries[name] = {target.begin(), target.end()};
        }
        else if (entry.is_directory())
            entries[name] = {'/'};
        else if (entry.is_regular_file())
            entries[name] = ReadBytes(entry.path());
        else
            entries[name] = {'|'};
    }
    return entries;
}

struct Folder
{
    fs::path root;    // $APPDATA
    fs::path data;    // the game's data folder
    fs::path save;    // its save folder
    fs::path outside; // a player's file outside the game's folders
    fs::path runtime; // $XDG_RUNTIME_DIR, where the running copy keeps its lock
    fs::path pack;    // the program's folder, for a game that reads its pack from the archive
    // Descriptors the case holds open while the game runs, closed after it.
    std::vector<int>* held;
};

struct HostileCase
{
    const char* name;
    // Puts the folder into its state; may install a write fault for the run.
    std::function<void(const Folder&)> prepare;
    // An error number every write into the data folder fails with (0: none).
    int writeFault;
    // Boxes the player sees: none, or the one that tells of the run's trouble.
    int failureBoxes;
    // What the box names and gives as the reason.
    std::string boxNames = {};
    std::string boxReason = {};
    // Entries, relative to $APPDATA, that the run may change, make or remove.
    std::set<std::string> mayChange;
    // A file, relative to $APPDATA, that is there but will not open for
    // reading, and the error it fails with.
    std::string unopenable = {};
    int openError = 0;
    // Entries kept aside: each must be found under its new name as it was.
    std::map<std::string, std::string> keptAside = {};
    // The players the game starts with, where the case is about them.
    std::optional<std::vector<std::string>> players = {};
    // The game reads its pack from an archive in Folder::pack.
    bool fromArchive = false;
    // Before Init and once loading is done, for cases that need more than files.
    std::function<void(const Folder&, GameHarness&)> beforeBoot = {};
    std::function<void(const Folder&, GameHarness&)> afterLoading = {};
    // The game ends by itself after afterLoading, without the exit question.
    bool endsByItself = false;
    std::function<void(const platform::MessageBoxRequest&)> onMessageBox = {};
    // Anything else to look at once the game has ended.
    std::function<void(const Folder&)> check = {};

    // The shared data folder beside the game's holds the sound cache.
    bool MayChange(const std::string& name) const
    {
        return mayChange.count(name) != 0 || name.starts_with("Orvellan");
    }
};

bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

void MakeSocketFile(const fs::path& path, std::vector<int>* keepListening)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    if (keepListening == nullptr)
    {
        ::close(fd);
        return;
    }
    ASSERT_EQ(::listen(fd, 4), 0);
    keepListening->push_back(fd);
}

// Another local user's doing: theirs where this test may give files away,
// else at least open to everyone.
void GiveAway(const fs::path& path)
{
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    if (RunningAsRoot())
    {
        ASSERT_EQ(::lchown(path.c_str(), 4242, 4242), 0);
    }
}

std::string LockBase(const Folder& f)
{
    return (f.runtime / ("OrvellanMutex-" + std::to_string(::getuid()))).string();
}

// How the box the player was too slow to answer ended.
int gSlowBoxEnd = 0;

// A box as the desktop shows one: a process of its own that the program
// waits for, taking EINTR as a reason to wait on. This one would get the
// player's OK after half a minute.
void ShowSlowBox()
{
    const pid_t box = ::fork();
    if (box == 0)
    {
        ::alarm(30);
        for (;;)
            ::pause();
    }
    ASSERT_GT(box, 0);
    while (::waitpid(box, &gSlowBoxEnd, 0) == -1 && errno == EINTR)
    {
    }
}

void ExpectTheStopRequestEndedTheBox(const Folder&)
{
    EXPECT_TRUE(WIFSIGNALED(gSlowBoxEnd) && WTERMSIG(gSlowBoxEnd) == SIGKILL)
        << "the box was not closed by the stop request: " << gSlowBoxEnd;
}

// A box is as wide as its longest line, and a path into the player's folder
// may be as long as the folder's: it stands on a line of its own, and the
// words around it on lines that fit an 800-pixel-wide screen.
void ExpectTheBoxFitsTheScreen(const std::string& text, const std::string& folder)
{
    constexpr size_t kWordsPerLine = 90;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t path = line.find(folder);
        if (path == std::string::npos)
            EXPECT_LE(line.size(), kWordsPerLine) << line;
        else
            EXPECT_TRUE(path == 0 && line.find(' ') == std::string::npos)
                << "the path shares its line: " << line;
    }
}

TEST(HostileDataFolder, TheGameStartsTellsOfFailedSavesOnceAndLeavesOtherFilesAlone)
{
    const std::set<std::string> saves = {"Quennivar/Save/Data.omsg", "Quennivar/Save/Anna0.omsg",
                                         "Quennivar/Save/Bert0.omsg", "Quennivar/options.dat"};
    const std::string index = "Quennivar/Save/Data.omsg";
    const std::string keptIndex = index + ".unreadable";
    const std::string options = "Quennivar/options.dat";
    const std::string keptOptions = options + ".unreadable";
    // An index that is there but cannot be read is kept aside, never written over.
    const auto unreadableIndex =
        [&](const char* name, std::function<void(const Folder&)> prepare, int openError = 0)
    {
        return HostileCase{.name = name,
                           .prepare = std::move(prepare),
                           .writeFault = 0,
                           .failureBoxes = 1,
                           .boxNames = "Data.omsg",
                           .boxReason = "kept as",
                           .mayChange = {index, keptIndex, options},
                           .unopenable = openError != 0 ? index : "",
                           .openError = openError,
                           .keptAside = {{index, keptIndex}},
                           .players = std::vector<std::string>{}};
    };
    // The options file likewise; its message is the one the game always gave.
    const auto unreadableOptions =
        [&](const char* name, std::function<void(const Folder&)> prepare, int openError = 0)
    {
        std::set<std::string> mayChange = saves;
        mayChange.insert(keptOptions);
        return HostileCase{.name = name,
                           .prepare = std::move(prepare),
                           .writeFault = 0,
                           .failureBoxes = 1,
                           .boxNames = "options.dat",
                           .boxReason = "Could not read contents",
                           .mayChange = mayChange,
                           .unopenable = openError != 0 ? options : "",
                           .openError = openError,
                           .keptAside = {{options, keptOptions}},
                           .players = std::vector<std::string>{"Anna", "Bert"}};
    };
    const auto nothing = [](const Folder&) {};
    const auto readOnlySave = [](const Folder& f)
    { fs::permissions(f.save, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace); };
    // Root writes into a read-only folder regardless: the refusal is stood in for.
    const int readOnlyFault = RunningAsRoot() ? EACCES : 0;
    const auto stopRequest = [&](const char* name,
                                 std::function<void(const Folder&, GameHarness&)> afterLoading,
                                 std::function<void(const platform::MessageBoxRequest&)> onMessageBox)
    {
        return HostileCase{.name = name,
                           .prepare = readOnlySave,
                           .writeFault = readOnlyFault,
                           .failureBoxes = 1,
                           .boxNames = "Quennivar",
                           .boxReason = "Permission denied",
                           .mayChange = {},
                           .afterLoading = std::move(afterLoading),
                           .endsByItself = true,
                           .onMessageBox = std::move(onMessageBox),
                           .check = ExpectTheStopRequestEndedTheBox};
    };
    const HostileCase cases[] = {
        {"a profile file that links to a file outside",
         [](const Folder& f)
         {
             fs::remove(f.save / "Bert0.omsg");
             fs::create_symlink(f.outside, f.save / "Bert0.omsg");
         },
         0, 0, "", "", saves},
        {"a folder where the index belongs",
         [](const Folder& f)
         {
             fs::remove(f.save / "Data.omsg");
             fs::create_directories(f.save / "Data.omsg" / "inside");
         },
         0,
         1,
         "Data.omsg",
         "directory",
         {"Quennivar/options.dat"}},
        {"a read-only save folder", readOnlySave, readOnlyFault, 1, "Quennivar", "Permission denied", {}},
        {"a pipe where a profile file belongs",
         [](const Folder& f)
         {
             fs::remove(f.save / "Bert0.omsg");
             ASSERT_EQ(::mkfifo((f.save / "Bert0.omsg").c_str(), 0600), 0);
         },
         0,
         0,
         "",
         "",
         {"Quennivar/Save/Data.omsg", "Quennivar/Save/Anna0.omsg", "Quennivar/options.dat"}},
        {"a full disk", [](const Folder&) {}, ENOSPC, 1, "Quennivar", "No space left on device", {}},
        {.name = "an index with a negative count",
         .prepare =
             [](const Folder& f) {
                 WriteBytes(f.save / "Data.omsg", {0xFF, 0xFF, 5, 0, 'A', 'n', 'n', 'a', '0'});
             },
         .writeFault = 0,
         .failureBoxes = 1,
         .boxNames = "Data.omsg",
         .boxReason = "kept as",
         .mayChange = {index, keptIndex, options},
         .keptAside = {{index, keptIndex}}},
        unreadableIndex("an index this user may not read", nothing, EACCES),
        unreadableIndex("an index the disk fails to give", nothing, EIO),
        unreadableIndex("an index opened with no descriptors left", nothing, EMFILE),
        unreadableIndex("a pipe where the index belongs",
                        [](const Folder& f)
                        {
                            fs::remove(f.save / "Data.omsg");
                            ASSERT_EQ(::mkfifo((f.save / "Data.omsg").c_str(), 0600), 0);
                        }),
        unreadableIndex("a socket where the index belongs",
                        [](const Folder& f)
                        {
                            fs::remove(f.save / "Data.omsg");
                            MakeSocketFile(f.save / "Data.omsg", nullptr);
                        }),
        unreadableIndex("an index that links to nothing",
                        [](const Folder& f)
                        {
                            fs::remove(f.save / "Data.omsg");
                            fs::create_symlink("Data.omsg.gone", f.save / "Data.omsg");
                        }),
        unreadableIndex("an index that links to itself",
                        [](const Folder& f)
                        {
                            fs::remove(f.save / "Data.omsg");
                            fs::create_symlink("Data.omsg", f.save / "Data.omsg");
                        }),
        unreadableOptions("options this user may not read", nothing, EACCES),
        unreadableOptions("a pipe where the options belong",
                          [](const Folder& f)
                          {
                              fs::remove(f.data / "options.dat");
                              ASSERT_EQ(::mkfifo((f.data / "options.dat").c_str(), 0600), 0);
                          }),
        // The index's own name as a profile's would read the index as a
        // player, and deleting that player would delete the index.
        {.name = "an index that names itself",
         .prepare =
             [](const Folder& f)
         {
             Quib::Buffer named;
             named.PutU16(4);
             for (const char* name : {"Anna0", "Data", "dATA", "Bert0"})
                 named.PutText(name);
             named.PutU16(0);
             WriteBytes(f.save / "Data.omsg", BytesOf(named));
         },
         .writeFault = 0,
         .failureBoxes = 0,
         .mayChange = saves,
         .players = std::vector<std::string>{"Anna", "Bert"}},
        // Where no runtime folder of the user's own is set, the lock lies in a
        // folder every user may write to.
        {.name = "another user's lock, held, with a listening socket",
         .prepare =
             [](const Folder& f)
         {
             const std::string lock = LockBase(f) + ".lock";
             const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
             ASSERT_GE(fd, 0);
             f.held->push_back(fd);
             ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
             GiveAway(lock);
             MakeSocketFile(LockBase(f) + ".sock", f.held);
             GiveAway(LockBase(f) + ".sock");
         },
         .writeFault = 0,
         .failureBoxes = 0,
         .mayChange = saves,
         .beforeBoot = [](const Folder&, GameHarness& game) { game.App().mOnlyAllowOneCopyToRun = true; },
         .check =
             [](const Folder& f)
         {
             // Nothing knocked at the other user's socket.
             EXPECT_LT(::accept4(f.held->back(), nullptr, nullptr, SOCK_CLOEXEC), 0);
             EXPECT_TRUE(fs::is_socket(LockBase(f) + ".sock"));
         }},
        // The box of a failed save waits for the player; a stop request does
        // not, whether it comes while the box shows or its own save brings the box up.
        stopRequest(
            "a stop request while the box of a failed save shows",
            [](const Folder&, GameHarness& game) { game.App().SaveProfiles(); },
            [](const platform::MessageBoxRequest&)
            {
                ::raise(SIGTERM);
                ShowSlowBox();
            }),
        stopRequest(
            "a stop request whose save fails", [](const Folder&, GameHarness&) { ::raise(SIGTERM); },
            [](const platform::MessageBoxRequest&) { ShowSlowBox(); }),
        // Replaced in place, as a copy over it does, the archive is cut short
        // under the running game; the next group read from it fails. Last:
        // an archive stays mounted for the rest of the process.
        {.name = "the content archive cut short during play",
         .prepare =
             [](const Folder& f)
         {
             fs::create_directories(f.pack);
             fs::copy_file(ORVELLAN_CONTENT_PAK_FILE, f.pack / "main.pak");
         },
         .writeFault = 0,
         .failureBoxes = 1,
         .boxNames = "Failed to load",
         .mayChange = saves,
         .fromArchive = true,
         .afterLoading =
             [](const Folder& f, GameHarness&)
         {
             fs::resize_file(f.pack / "main.pak", 4096);
             EXPECT_FALSE(LoadResourceGroup("Credits", &FetchGroupCredits));
         }},
    };
    for (const HostileCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        KeptFolder kept("orvellan-hostile");
        KeptFolder runtime("orvellan-hostile-run");
        KeptFolder pack("orvellan-hostile-pack");
        std::vector<int> held;
        Folder folder{kept.path,
                      fs::path(kept.path) / "Quennivar",
                      fs::path(kept.path) / "Quennivar" / "Save",
                      fs::path(kept.path) / "outside.omsg",
                      runtime.path,
                      pack.path,
                      &held};
        // A player with two profiles, the options and a file of their own beside.
        {
            OptionsData options;
            options.mFullscreen = false;
            Quib::Buffer bytes;
            options.Write(bytes);
            WriteBytes(folder.data / "options.dat", BytesOf(bytes));
        }
        WriteBytes(folder.save / "Anna0.omsg", ProfileBytes("Anna", "Anna0"));
        WriteBytes(folder.save / "Bert0.omsg", ProfileBytes("Bert", "Bert0"));
        {
            Quib::Buffer index;
            index.PutU16(2);
            index.PutText("Anna0");
            index.PutText("Bert0");
            index.PutU16(0);
            WriteBytes(folder.save / "Data.omsg", BytesOf(index));
        }
        WriteBytes(folder.outside, ProfileBytes("Eve", "Eve0"));
        c.prepare(folder);
        const auto before = Snapshot(folder.root);
        const auto runtimeBefore = Snapshot(folder.runtime);
        const std::optional<std::string> runtimeFolder = platform::getEnv("XDG_RUNTIME_DIR");
        platform::setEnv("XDG_RUNTIME_DIR", folder.runtime.string());

        {
            const std::string dataFolder = folder.data.string();
            platform::ScopedWriteFault fault(
                [&](std::string_view path)
                { return c.writeFault != 0 && path.starts_with(dataFolder) ? c.writeFault : 0; });
            const std::string unopenable = (folder.root / c.unopenable).string();
            platform::ScopedOpenFault openFault(
                [&](std::string_view path)
                { return !c.unopenable.empty() && path == unopenable ? c.openError : 0; });
            // The game never leaves by ending the process here; that would end the test unfinished.
            platform::ScopedExitInterception noExit;
            HarnessOptions harness{.dataFolder = kept.path, .onMessageBox = c.onMessageBox};
            if (c.fromArchive)
                harness.packFolder = folder.pack.string();
            GameHarness game(harness);
            if (c.beforeBoot)
                c.beforeBoot(folder, game);
            game.Boot();
            game.FinishLoading();
            ASSERT_TRUE(game.Update(5));
            SharkInterface& app = game.App();
            ASSERT_TRUE(app.mLoadingFinished);
            if (c.players)
            {
                std::vector<std::string> players;
                for (int i = 0; app.GetProfile(i) != nullptr; ++i)
                    players.push_back(app.GetProfile(i)->mName);
                EXPECT_EQ(players, *c.players);
            }
            if (c.afterLoading)
                c.afterLoading(folder, game);
            if (!c.endsByItself)
            {
                // Saves come at many points of a run: each fails the same way.
                app.SaveProfiles();
                app.SaveProfiles();
                game.RequestClose();
                ASSERT_TRUE(game.RunUntil([&] { return app.mExitDialog != nullptr; }, 50));
                app.OnDialogClosed(0, 0);
            }
            game.RunUntil([&] { return game.IsShutDown(); }, 50);
            EXPECT_TRUE(game.IsShutDown());

            EXPECT_EQ(int(game.Messages().size()), c.failureBoxes);
            for (const std::string& text : game.Messages())
            {
                EXPECT_NE(text.find(c.boxNames), std::string::npos) << text;
                EXPECT_NE(text.find(c.boxReason), std::string::npos) << text;
                ExpectTheBoxFitsTheScreen(text, kept.path);
            }
        }
        platform::setEnv("XDG_RUNTIME_DIR", runtimeFolder.value_or(""));
        fs::permissions(folder.save, fs::perms::owner_all, fs::perm_options::add);
        if (c.check)
            c.check(folder);
        for (int fd : held)
            ::close(fd);

        const auto after = Snapshot(folder.root);
        for (const auto& [name, bytes] : before)
        {
            if (c.MayChange(name))
                continue;
            const auto found = after.find(name);
            EXPECT_TRUE(found != after.end() && found->second == bytes) << name << " was changed";
        }
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(before.count(name) != 0 || c.MayChange(name)) << name << " was made";
        for (const auto& [name, keptAs] : c.keptAside)
        {
            const auto found = after.find(keptAs);
            EXPECT_TRUE(found != after.end() && found->second == before.at(name)) << name << " was not kept";
        }
        // Another user's lock and socket stay as they were.
        const auto runtimeAfter = Snapshot(folder.runtime);
        for (const auto& [name, bytes] : runtimeBefore)
            EXPECT_TRUE(runtimeAfter.count(name) != 0 && runtimeAfter.at(name) == bytes)
                << name << " was changed";
    }
}

} // namespace
