#include "framework/app/DemoPlaybackDialogs.h"
#include "framework/display/DDInterface.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include "tests/framework/app/AppLifeSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace applife;

namespace
{

// The application of the life test, drawing a random number every update.
class DemoApp : public LifeApp
{
public:
    void UpdateStep() override
    {
        LifeApp::UpdateStep();
        mRandoms.push_back(platform::rand());
    }
    std::vector<int> mRandoms;
};

TEST(DemoAppTest, PlaybackFeedsTheWidgetsWhatTheRecordingGot)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvellan-demoapp-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string demoFile = (folder / "run.dmo").string();

    std::vector<std::string> recordedEvents;
    std::vector<int> recordedRandoms;
    {
        DemoApp app;
        app.mCommandLine.mRecordDemo = true;
        app.mCommandLine.mDemoFileName = demoFile;
        app.Init();
        ASSERT_TRUE(app.mDemo.IsRecording());
        const platform::WindowRect shown = app.mMainWindow->presentationRect();
        app.At(3,
               [&]
               {
                   PushClick(app, shown.x + shown.width / 4, shown.y + shown.height / 4);
                   PushKey(app, SDLK_a, SDL_SCANCODE_A, true);
                   PushText(app, "a");
                   PushKey(app, SDLK_a, SDL_SCANCODE_A, false);
               });
        app.At(9, [&] { PushClick(app, shown.x + shown.width / 2, shown.y + shown.height / 2); });
        app.At(30, [&] { PushWindowEvent(app, SDL_WINDOWEVENT_CLOSE); });
        app.Start();
        recordedEvents = app.mWidget.mEvents;
        recordedRandoms = app.mRandoms;
    }
    ASSERT_TRUE(std::filesystem::exists(demoFile));
    ASSERT_EQ(recordedEvents.size(), 6u);
    EXPECT_EQ(recordedEvents[0], "down 200,150 1");

    {
        DemoApp app;
        app.mCommandLine.mPlayDemo = true;
        app.mCommandLine.mDemoFileName = demoFile;
        app.Init();
        ASSERT_TRUE(app.mDemo.IsPlaying());
        EXPECT_TRUE(app.mDDInterface->mDrawSoftwareCursor);
        app.Start();
        EXPECT_TRUE(app.IsShuttingDown());
        // The cursor thread follows the recorded pointer, not the live mouse.
        int x = 0, y = 0;
        app.CursorPosition(x, y);
        EXPECT_EQ(x, 400);
        EXPECT_EQ(y, 300);
        EXPECT_EQ(app.mWidget.mEvents, recordedEvents);
        ASSERT_GE(app.mRandoms.size(), recordedRandoms.size());
        app.mRandoms.resize(recordedRandoms.size());
        EXPECT_EQ(app.mRandoms, recordedRandoms);
    }
    std::filesystem::remove_all(folder);
}

TEST(DemoAppTest, PlaybackMakesTheWindowInTheRecordedModeWithTheRecordedSeed)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvellan-demomode-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string demoFile = (folder / "mode.dmo").string();

    uint32_t recordedSeed = 0;
    int recordedRate = 0;
    {
        DemoApp app;
        app.mCommandLine.mRecordDemo = true;
        app.mCommandLine.mDemoFileName = demoFile;
        app.Init();
        recordedSeed = app.mRandSeed;
        recordedRate = app.mMainLoop.mRefreshRate;
    }
    ASSERT_TRUE(std::filesystem::exists(demoFile));

    // Nudge the clock so that a fresh seed would differ from the recorded one.
    platform::sleep(5);
    DemoApp app;
    app.mIsWindowed = false;
    app.mCommandLine.mPlayDemo = true;
    app.mCommandLine.mDemoFileName = demoFile;
    app.Init();
    EXPECT_TRUE(app.mIsWindowed);
    EXPECT_TRUE(app.mIsPhysWindowed);
    EXPECT_EQ(app.mRandSeed, recordedSeed);
    EXPECT_EQ(app.mMainLoop.mRefreshRate, recordedRate);
    std::filesystem::remove_all(folder);
}

// Records forty updates that end with the window's close into the file.
std::string RecordShortRun(const std::filesystem::path& file)
{
    DemoApp app;
    app.mCommandLine.mRecordDemo = true;
    app.mCommandLine.mDemoFileName = file.string();
    app.Init();
    app.At(40, [&] { PushWindowEvent(app, SDL_WINDOWEVENT_CLOSE); });
    app.Start();
    return file.string();
}

// Clicks the middle of a widget through the live input of the window.
void ClickOn(DemoApp& app, const Quib::Widget& widget)
{
    const platform::WindowRect shown = app.mMainWindow->presentationRect();
    PushClick(app, shown.x + (widget.mX + widget.mWidth / 2) * shown.width / app.mWidth,
              shown.y + (widget.mY + widget.mHeight / 2) * shown.height / app.mHeight);
}

// Answers the jump box the way a person would: typing a time into it and
// clicking its OK button, through the live input of the window.
class JumpingApp : public DemoApp
{
public:
    void OnModalDialogOpened() override
    {
        auto* jump = dynamic_cast<Quib::JumpToTimeDialog*>(GetDialog(kJumpToTimeDialogId));
        if (jump == nullptr)
            return;
        ++mJumpDialogs;
        jump->mEdit->SetText("");
        PushText(*this, "0");
        ClickOn(*this, *jump->mYesButton);
    }
    int mJumpDialogs = 0;
};

TEST(DemoAppTest, TheJumpKeyOpensABoxThatLiveInputAnswersWhileThePlaybackWaits)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvellan-demojump-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    platform::setEnv("XDG_CONFIG_HOME", (folder / "config").string());
    const std::string demoFile = RecordShortRun(folder / "jump.dmo");

    JumpingApp app;
    app.mCommandLine.mPlayDemo = true;
    app.mCommandLine.mDemoFileName = demoFile;
    app.Init();
    app.At(5, [&] { PushText(app, "j"); });
    app.mMainLoop.mDemoTargetUpdate = -1;
    app.Start();

    EXPECT_EQ(app.mJumpDialogs, 1);
    EXPECT_EQ(app.GetDialog(Quib::QuibAppBase::kJumpToTimeDialogId), nullptr);
    EXPECT_EQ(Quib::LoadDemoJumpTime(""), "0");
    // The "0" went into the box, not to the playback keys (which jump to the very end).
    EXPECT_EQ(app.mMainLoop.mDemoTargetUpdate,
              Quib::JumpTargetFromText("0", app.mDemo.DemoLength(), app.mMainLoop.mFrameTime));
    EXPECT_NE(app.mMainLoop.mDemoTargetUpdate, app.mDemo.DemoLength());
    // Live input reached nothing else.
    EXPECT_TRUE(app.mWidget.mEvents.empty());
    platform::setEnv("XDG_CONFIG_HOME", "");
    std::filesystem::remove_all(folder);
}

// Pauses the playback, then opens a playback dialog with a key press (down,
// its character, up) and answers it once the screen shows it: the jump box
// with a time typed and Return, the marker list with its close box; the
// playback still paused, the screen then shows what lay under the dialog. A dialog
// that never shows is answered after a few hundred idle waits, so that the
// run ends either way; then the window is closed.
class PausedDialogApp : public DemoApp
{
public:
    explicit PausedDialogApp(char key) : mKey(key) {}

    int DialogId() const { return mKey == 'j' ? kJumpToTimeDialogId : kMarkerListDialogId; }

    void OnModalDialogOpened() override { mDrawsAtOpen = mMainLoop.mDrawCount; }

    void WaitForMessages(uint32_t milliseconds) override
    {
        auto* dialog = dynamic_cast<Quib::PlaybackDialog*>(GetDialog(DialogId()));
        if (dialog != nullptr && !mAnswered)
        {
            if (mMainLoop.mDrawCount != mDrawsAtOpen)
            {
                Look(*dialog);
                Answer(*dialog);
            }
            else if (++mWaitsWhileOpen == 300)
            {
                Answer(*dialog);
            }
        }
        else if (mAnswered && dialog == nullptr && !mClosing)
        {
            mGoneWhenClosed = !ScreenShowsADialogAt(mCaptionPoint);
            mClosing = true;
            PushWindowEvent(*this, SDL_WINDOWEVENT_CLOSE);
        }
        DemoApp::WaitForMessages(milliseconds);
    }

    // Whether the screen image holds anything but the playfield's colour there
    // (which the screen's pixel format may round by a step).
    bool ScreenShowsADialogAt(std::pair<int, int> point)
    {
        auto* screen = dynamic_cast<Quib::MemoryImage*>(mWidgetManager->mDrawImage);
        if (screen == nullptr)
            return false;
        const uint32_t pixel = screen->GetBits()[point.second * screen->mWidth + point.first];
        const Quib::Color& fill = mWidget.mFill;
        const int channels[] = {fill.mRed, fill.mGreen, fill.mBlue};
        for (int i = 0; i < 3; ++i)
            if (std::abs(int((pixel >> (16 - 8 * i)) & 0xFF) - channels[i]) > 2)
                return true;
        return false;
    }

    void Look(const Quib::PlaybackDialog& dialog)
    {
        const Quib::Rect caption = dialog.CaptionRect();
        mCaptionPoint = {caption.mX + 2, caption.mY + 2};
        mShown = ScreenShowsADialogAt(mCaptionPoint);
        if (auto* jump = dynamic_cast<const Quib::JumpToTimeDialog*>(&dialog))
            mFieldWhenShown = jump->mEdit->mString;
    }

    void Answer(Quib::PlaybackDialog& dialog)
    {
        mAnswered = true;
        if (mKey == 'j')
        {
            PushText(*this, "2");
            PushKey(*this, SDLK_RETURN, SDL_SCANCODE_RETURN, true);
            PushKey(*this, SDLK_RETURN, SDL_SCANCODE_RETURN, false);
            return;
        }
        ClickOn(*this, *dialog.mYesButton);
    }

    char mKey;
    int mDrawsAtOpen = 0;
    int mWaitsWhileOpen = 0;
    bool mAnswered = false;
    bool mClosing = false;
    bool mShown = false;
    bool mGoneWhenClosed = false;
    std::pair<int, int> mCaptionPoint{0, 0};
    std::string mFieldWhenShown = "none";
};

TEST(DemoAppTest, PlaybackDialogsShowOverAPausedPlaybackAndTakeOnlyTheKeysAfterTheirOwn)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvellan-demopaused-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    platform::setEnv("XDG_CONFIG_HOME", (folder / "config").string());
    const std::string demoFile = RecordShortRun(folder / "paused.dmo");
    Quib::SaveDemoJumpTime("", "0:30");

    for (const char key : {'l', 'j'})
    {
        SCOPED_TRACE(key);
        PausedDialogApp app(key);
        app.mCommandLine.mPlayDemo = true;
        app.mCommandLine.mDemoFileName = demoFile;
        app.Init();
        const char text[] = {key, 0};
        const SDL_Keycode sym = key == 'j' ? SDLK_j : SDLK_l;
        const SDL_Scancode scan = key == 'j' ? SDL_SCANCODE_J : SDL_SCANCODE_L;
        app.At(5,
               [&]
               {
                   PushText(app, "p");
                   PushKey(app, sym, scan, true);
                   PushText(app, text);
                   PushKey(app, sym, scan, false);
               });
        app.mMainLoop.mDemoTargetUpdate = -1;
        app.Start();

        EXPECT_TRUE(app.mAnswered);
        EXPECT_TRUE(app.mShown);
        EXPECT_TRUE(app.mGoneWhenClosed);
        EXPECT_LT(app.mWaitsWhileOpen, 300);
        EXPECT_EQ(app.GetDialog(app.DialogId()), nullptr);
        EXPECT_TRUE(app.mMainLoop.mDemoPaused);
        EXPECT_EQ(app.mMainLoop.mUpdateCount, 5);
        if (key == 'j')
        {
            // The key that opened the box was not typed into it; the last
            // time was offered all selected and the typed one replaced it.
            EXPECT_EQ(app.mFieldWhenShown, "0:30");
            EXPECT_EQ(Quib::LoadDemoJumpTime(""), "2");
            EXPECT_EQ(app.mMainLoop.mDemoTargetUpdate,
                      Quib::JumpTargetFromText("2", app.mDemo.DemoLength(), app.mMainLoop.mFrameTime));
        }
        EXPECT_TRUE(app.mWidget.mEvents.empty());
    }
    platform::setEnv("XDG_CONFIG_HOME", "");
    std::filesystem::remove_all(folder);
}

} // namespace
