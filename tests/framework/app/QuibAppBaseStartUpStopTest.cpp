// A stop request that comes while the application still starts, before its
// window and its message loop exist. Alone in its file: no earlier test of the
// process may have set up the message loop, which also watches for stops.

#include "platform/MessageBox.h"
#include "tests/framework/app/AppLifeSupport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace applife;

namespace
{

// Tells of a failed save while it reads its settings, as the game does when
// its first options file cannot be written.
class SettingsBoxApp : public LifeApp
{
public:
    void LoadSettings() override
    {
        LifeApp::LoadSettings();
        ShowMessageBox("The game could not save\n/nowhere/options.dat:\nPermission denied", mTitle,
                       platform::MB_OK | platform::MB_ICONWARNING);
    }
};

TEST(QuibAppBaseStartUpStopTest, AStopWhileAStartUpBoxShowsClosesTheBoxAndEndsTheRun)
{
    int boxEnd = 0;
    int boxes = 0;
    // A box as the desktop shows one: a process of its own that the program
    // waits for, taking EINTR as a reason to wait on; this one would get the
    // player's OK after half a minute.
    platform::ScopedMessageBoxHook hook(
        [&](const platform::MessageBoxRequest&)
        {
            ++boxes;
            std::raise(SIGTERM);
            const pid_t box = ::fork();
            if (box == 0)
            {
                ::alarm(30);
                for (;;)
                    ::pause();
            }
            while (::waitpid(box, &boxEnd, 0) == -1 && errno == EINTR)
            {
            }
            return platform::IDOK;
        });
    SettingsBoxApp app;
    app.mUseRegistry = false;
    app.Init();
    ASSERT_EQ(boxes, 1);
    EXPECT_TRUE(WIFSIGNALED(boxEnd) && WTERMSIG(boxEnd) == SIGKILL)
        << "the box was not closed by the stop request: " << boxEnd;
    ASSERT_TRUE(app.IsInitFinished());
    app.Start();
    EXPECT_TRUE(app.IsShuttingDown());
    EXPECT_EQ(std::count(app.mCalls.begin(), app.mCalls.end(), "OnShutdown"), 1);
}

} // namespace
