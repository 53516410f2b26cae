// A stop request that comes while the game still starts, before its window
// and its message loop exist. Alone in its file: no earlier test of the
// process may have set up the message loop, which also watches for stops.

#include "platform/FileWriteErrors.h"
#include "platform/Process.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/KeptFolder.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using gameharness::GameHarness;
using gameharness::HarnessOptions;

int gStartUpBoxEnd = 0;

// A box as the desktop shows one: a process of its own that the program
// waits for, taking EINTR as a reason to wait on, that would get the
// player's OK after half a minute.
void ShowSlowStartUpBox()
{
    const pid_t box = ::fork();
    if (box == 0)
    {
        ::alarm(30);
        for (;;)
            ::pause();
    }
    ASSERT_GT(box, 0);
    while (::waitpid(box, &gStartUpBoxEnd, 0) == -1 && errno == EINTR)
    {
    }
}

// The first start writes the options file; where it cannot, the box that says
// so shows before the window opens, and the stop request comes while it shows.
TEST(StartUpStopRequest, ClosesTheBoxOfAFailedFirstSaveAndEndsAsAnyStop)
{
    KeptFolder kept("orvellan-startup-stop");
    const std::string dataFolder = (std::filesystem::path(kept.path) / "Quennivar").string();
    platform::ScopedWriteFault fault([&](std::string_view path)
                                     { return path.starts_with(dataFolder) ? EACCES : 0; });
    platform::ScopedExitInterception noExit;
    int boxes = 0;
    HarnessOptions harness{.dataFolder = kept.path,
                           .onMessageBox = [&](const platform::MessageBoxRequest&)
                           {
                               ++boxes;
                               ::raise(SIGTERM);
                               ShowSlowStartUpBox();
                           }};
    GameHarness game(harness);
    game.Boot();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(WIFSIGNALED(gStartUpBoxEnd) && WTERMSIG(gStartUpBoxEnd) == SIGKILL)
        << "the box was not closed by the stop request: " << gStartUpBoxEnd;
    game.FinishLoading();
    game.RunUntil([&] { return game.IsShutDown(); }, 50);
    EXPECT_TRUE(game.IsShutDown());
    EXPECT_EQ(boxes, 1);
}

} // namespace
