/*
 * Tests the helpers that write a crash report and start a detached process. Each test works in a
 * fresh folder from mkdtemp, removed in TearDown. Report creation is tried on every kind of entry
 * that may stand at the report's path, folder creation on a deep path twice, and the detached
 * process is checked by having a shell copy its own signal state into a file.
 */
#include "platform/CrashSignals.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

class CrashSignalsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the trailing X's in place, so the array must be writable, and
        // afterwards it holds the folder's path.
        char pattern[] = "/tmp/orvellan-crashsignals-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
    }
    void TearDown() override { fs::remove_all(mFolder); }

    std::string Read(const fs::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path mFolder;
};

// Whatever stands where the report goes is replaced by a new file of its own;
// nothing is written through it.
TEST_F(CrashSignalsTest, TheReportFileIsAlwaysANewRegularFile)
{
    // Any link below points at this file; its text staying unchanged after every case shows
    // nothing was written through the link.
    const fs::path letter = mFolder / "letter.txt";
    struct Case
    {
        const char* name;
        void (*make)(const fs::path& place, const fs::path& letter);
        // Whether createFile is expected to return a descriptor; only a folder at the place is
        // refused.
        bool written;
    } cases[] = {
        {"link", [](const fs::path& p, const fs::path& l) { fs::create_symlink(l, p); }, true},
        {"hard link", [](const fs::path& p, const fs::path& l) { fs::create_hard_link(l, p); }, true},
        {"pipe", [](const fs::path& p, const fs::path&) { mkfifo(p.c_str(), 0600); }, true},
        {"old report", [](const fs::path& p, const fs::path&) { std::ofstream(p) << "an old report"; }, true},
        {"folder", [](const fs::path& p, const fs::path&) { fs::create_directory(p); }, false},
    };
    for (const Case& c : cases)
    {
        std::ofstream(letter) << "Dear diary";
        const fs::path place = mFolder / "crash.txt";
        c.make(place, letter);
        // writeText and closeFile are called in every case, including the folder case, where the
        // descriptor is negative.
        const int fd = platform::crash::createFile(place.c_str());
        EXPECT_EQ(fd >= 0, c.written) << c.name;
        platform::crash::writeText(fd, "report");
        platform::crash::closeFile(fd);
        EXPECT_EQ(Read(letter), "Dear diary") << c.name;
        if (c.written)
        {
            // symlink_status does not follow links, so a regular file here shows the link or pipe
            // was replaced rather than written through.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(place))) << c.name;
            EXPECT_EQ(Read(place), "report") << c.name;
        }
        // Cleared so the next case builds its entry at an empty place.
        fs::remove_all(place);
    }
}

TEST_F(CrashSignalsTest, FoldersAreMadeOnTheWay)
{
    const fs::path deep = mFolder / "a" / "b" / "c";
    platform::crash::createFolders(deep.c_str());
    EXPECT_TRUE(fs::is_directory(deep));
    // A second call on a path that already exists must leave it a folder.
    platform::crash::createFolders(deep.c_str());
    EXPECT_TRUE(fs::is_directory(deep));
}

// The crashed program held its signal back and may have ignored stop
// requests; the report's process starts with neither.
TEST_F(CrashSignalsTest, TheDetachedProcessStartsWithNoSignalBlockedOrIgnored)
{
    const fs::path result = mFolder / "status";
    // The shell writes to a .part name and then renames it, so the result file appears whole at
    // once and the polling loop never reads it half written.
    const std::string script = "grep -E '^Sig(Blk|Ign):' /proc/self/status > '" + result.string() +
                               ".part' && mv '" + result.string() + ".part' '" + result.string() + "'";
    // Static char arrays because argv needs non-const char pointers.
    static char shell[] = "/bin/sh";
    static char dashC[] = "-c";
    std::string command = script;
    char* argv[] = {shell, dashC, command.data(), nullptr};

    sigset_t blocked, previousMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGSEGV);
    // Blocking SIGTERM and SIGSEGV and ignoring SIGINT and SIGHUP around the start puts the test
    // process in the state the crashed program may be in. Each is restored right after.
    sigprocmask(SIG_BLOCK, &blocked, &previousMask);
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    struct sigaction previousInt, previousHup;
    sigaction(SIGINT, &ignore, &previousInt);
    sigaction(SIGHUP, &ignore, &previousHup);
    platform::crash::startDetached(shell, argv);
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGHUP, &previousHup, nullptr);
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);

    // The process outlives its starter and is not waited for: its answer
    // appears as a file.
    for (int wait = 0; wait < 30000 && !fs::exists(result); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop above polls up to 30000 times, one millisecond apart, so about 30 seconds. An empty
    // read then fails the test.
    const std::string status = Read(result);
    ASSERT_FALSE(status.empty());
    const size_t blockedAt = status.find("SigBlk:");
    const size_t ignoredAt = status.find("SigIgn:");
    ASSERT_NE(blockedAt, std::string::npos);
    ASSERT_NE(ignoredAt, std::string::npos);
    // Each mask follows its 7-character label as hexadecimal, and stoull skips the whitespace
    // before it. Zero blocked means nothing is held back.
    EXPECT_EQ(std::stoull(status.substr(blockedAt + 7), nullptr, 16), 0u) << status;
    const unsigned long long ignored = std::stoull(status.substr(ignoredAt + 7), nullptr, 16);
    for (int stop : {SIGHUP, SIGINT, SIGTERM})
        EXPECT_EQ(ignored & (1ull << (stop - 1)), 0u) << stop << "\n" << status;
}

} // namespace
