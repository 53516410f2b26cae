#include "platform/SingleInstance.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace
{

class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orvellan-instance-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

TEST_F(SingleInstanceTest, SecondCopyFindsTheLockAndRaisesTheFirst)
{
    SingleInstance first("Orvellan", folder);
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(first.takeRaiseRequest());

    SingleInstance second("Orvellan", folder);
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.isPrimary());
    EXPECT_TRUE(second.notifyPrimary());
    EXPECT_TRUE(second.notifyPrimary());

    EXPECT_TRUE(first.takeRaiseRequest());
    EXPECT_FALSE(first.takeRaiseRequest()); // both requests were taken at once
}

TEST_F(SingleInstanceTest, AnotherProcessHandsOverAndExits)
{
    SingleInstance first("Orvellan", folder);
    ASSERT_TRUE(first.acquire());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        SingleInstance second("Orvellan", folder);
        const bool handedOver = !second.acquire() && second.notifyPrimary();
        _exit(handedOver ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(first.takeRaiseRequest());
}

TEST_F(SingleInstanceTest, LockIsFreedWithTheFirstCopyAndStaleSocketsAreReplaced)
{
    {
        SingleInstance first("Orvellan", folder);
        ASSERT_TRUE(first.acquire());
    }
    EXPECT_FALSE(SingleInstance("Orvellan", folder).notifyPrimary()); // nobody listens any more
    SingleInstance again("Orvellan", folder);
    ASSERT_TRUE(again.acquire());
    SingleInstance later("Orvellan", folder);
    EXPECT_TRUE(later.notifyPrimary());
    EXPECT_TRUE(again.takeRaiseRequest());
}

TEST_F(SingleInstanceTest, NamesCannotLeaveTheFolder)
{
    SingleInstance odd("../../etc/Product Name", folder);
    EXPECT_EQ(odd.lockPath().rfind(folder + "/", 0), 0u);
    EXPECT_EQ(odd.lockPath().find('/', folder.size() + 1), std::string::npos);
    EXPECT_TRUE(odd.acquire());
    SingleInstance other("Other", folder);
    EXPECT_TRUE(other.acquire()); // different names do not exclude each other
}

// Nothing that stands in the lock's place (a folder, a link, a file this
// user may not open) is taken for another running copy: the program starts.
TEST_F(SingleInstanceTest, ALockThatCannotBeHadLetsTheProgramStart)
{
    SingleInstance probe("Orvellan", folder);
    std::filesystem::create_directory(probe.lockPath());
    SingleInstance blocked("Orvellan", folder);
    EXPECT_TRUE(blocked.acquire());
    EXPECT_FALSE(blocked.isPrimary());
    std::filesystem::remove(probe.lockPath());

    std::filesystem::create_symlink(folder + "/elsewhere", probe.lockPath());
    SingleInstance linked("Orvellan", folder);
    EXPECT_TRUE(linked.acquire());
    EXPECT_FALSE(linked.isPrimary());
    EXPECT_FALSE(std::filesystem::exists(folder + "/elsewhere")) << "the link was not followed";
}

// Without a per-user runtime folder the lock lies in the shared temporary
// folder; another user's copy there has a lock of its own.
TEST_F(SingleInstanceTest, TheSharedFolderHoldsOneLockPerUser)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime ? runtime : "";
    unsetenv("XDG_RUNTIME_DIR");
    SingleInstance mine("Orvellan");
    if (!saved.empty())
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    EXPECT_EQ(mine.lockPath(), "/tmp/Orvellan-" + std::to_string(getuid()) + ".lock");

    // Another user's copy holding its lock (here: the same name without this
    // user's id) does not stop this user's start.
    const std::string theirs = folder + "/Orvellan.lock";
    const int held = open(theirs.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    SingleInstance me("Orvellan", folder);
    EXPECT_TRUE(me.acquire());
    EXPECT_TRUE(me.isPrimary());
    close(held);
}

// Anyone may make a file of the lock's name in a shared folder, hold it
// locked and listen on a socket in the socket's place: a copy takes neither
// for its own unless its user made them for itself alone. The files here are
// the test's own, so the copy is told it runs for another user.
TEST_F(SingleInstanceTest, AnotherUsersLockAndSocketAreIgnored)
{
    const unsigned someoneElse = getuid() + 4242;
    SingleInstance probe("Orvellan", folder, someoneElse);
    const int held = open(probe.lockPath().c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", probe.socketPath().c_str());
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listening, 4), 0);

    SingleInstance copy("Orvellan", folder, someoneElse);
    EXPECT_TRUE(copy.acquire()) << "a lock the user does not own stopped the start";
    EXPECT_FALSE(copy.isPrimary());
    EXPECT_FALSE(copy.notifyPrimary());
    EXPECT_LT(accept(listening, nullptr, nullptr), 0) << "the request went to another user's socket";
    close(listening);
    close(held);

    // A lock of the user's own that others may open is no more to be trusted.
    SingleInstance own("Orvellan", folder);
    const int loose = open(own.lockPath().c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(loose, 0);
    ASSERT_EQ(fchmod(loose, 0666), 0);
    ASSERT_EQ(flock(loose, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(own.acquire());
    EXPECT_FALSE(own.isPrimary());
    close(loose);
}

} // namespace
