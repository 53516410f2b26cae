/*
 * Implements the headless game harness. The constructor points APPDATA at the data folder,
 * installs a message-box hook that records each box, and creates a HarnessApp whose loading thread
 * waits at a gate. Boot runs Init, shows the window and starts the held thread. Update drives
 * RunLoopStep one step at a time and checks the quit question after each step. The input methods
 * push SDL events at client points mapped from the 800 x 600 screen. The destructor opens the
 * gate, quits, waits for both loads to end, then deletes the app and the game's singletons.
 */
#include "framework/graphics/FrameRecording.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/StartScreenMakers.h"
#include "game/records/LevelMapTable.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/GameClock.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/StringTable.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "platform/SessionEnd.h"
#include "platform/Window.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/LongRunDrawing.h"
#include "tests/game/support/ProcessEndCleanup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace gameharness
{

namespace
{

// The pid keeps processes running side by side apart, and the counter keeps successive harnesses
// in one process apart, e.g. pid 4242's second call gives orvellan-game-4242-2. The folder is
// registered for removal at process end so that a run ending past the destructors still leaves no
// folder behind.
std::string MakeTemporaryFolder()
{
    static int counter = 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("orvellan-game-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    RemoveAtProcessEnd(folder.string());
    return folder.string();
}

} // namespace

// Blocks until the gate opens, runs the real load, then sets mLoadingEnded under the lock. Setting
// it under the lock means a waiter in WaitForLoadingEnd cannot miss the notification.
void HarnessApp::RunLoadingThread()
{
    {
        std::unique_lock lock(mGateLock);
        mGateChanged.wait(lock, [this] { return mGateOpen; });
    }
    SharkInterface::RunLoadingThread();
    {
        std::lock_guard lock(mGateLock);
        mLoadingEnded = true;
    }
    mGateChanged.notify_all();
}

void HarnessApp::OpenLoadingGate()
{
    {
        std::lock_guard lock(mGateLock);
        mGateOpen = true;
    }
    mGateChanged.notify_all();
}

// Returns at once when loading never started. Otherwise it would wait forever, since no thread
// would ever set mLoadingEnded.
void HarnessApp::WaitForLoadingEnd()
{
    if (!mLoading.mStarted)
        return;
    std::unique_lock lock(mGateLock);
    mGateChanged.wait(lock, [this] { return mLoadingEnded; });
}

// mDataFolder reads mOptions.dataFolder, which works only because mOptions is declared, and so
// initialised, before it.
GameHarness::GameHarness(HarnessOptions options)
    : mOptions(std::move(options)),
      mDataFolder(mOptions.dataFolder.empty() ? MakeTemporaryFolder() : mOptions.dataFolder),
      mPreviousFolder(platform::currentDirectory()),
      mMessageHook(
          [this](const platform::MessageBoxRequest& request)
          {
              mMessages.push_back(request.text);
              // mMainThread holds the id of the thread that built the harness, which is the test's
              // thread.
              if (std::this_thread::get_id() != mMainThread)
                  mMessageOffMainThread = true;
              std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
              std::fflush(stderr);
              // The callback runs before the answer is returned, so a test can hold the game
              // inside the box for as long as it likes.
              if (mOptions.onMessageBox)
                  mOptions.onMessageBox(request);
              return platform::escapeMessageBoxAnswer(request.flags);
          })
{
    // The count is taken at the start, so the destructor's comparison charges this harness only
    // with mismatches from its own frames.
    mFrameMismatchesBefore = Quib::FrameRecording::Mismatches();
    mVerifying = mOptions.verifyFrames && ChecksFrames();
    Quib::FrameRecording::SetVerify(mVerifying);
    // Set before the app exists, so everything the game does reads this folder.
    platform::setEnv("APPDATA", mDataFolder);
    platform::resetMessagePump();
    // A stop request an earlier game of the process was sent is not this one's.
    platform::forgetSessionEnd();
    mApp = new HarnessApp();
    mApp->mStartScreens = FrontEndStartScreens();
    // Test processes run side by side.
    mApp->mOnlyAllowOneCopyToRun = false;
    mApp->mCommandLine.mProgramFolder = mOptions.packFolder;
}

// The gate opens first: a loading thread still held would otherwise never end, and both waits
// below would block forever. The app is deleted only after both loads have ended, so no thread is
// left using it.
GameHarness::~GameHarness()
{
    mApp->OpenLoadingGate();
    if (!mApp->IsShuttingDown())
        mApp->Quit(true);
    mApp->mMainLoop.FlushDeferredDeletes();
    mApp->mInRunLoop = false;
    mApp->WaitForLoadingEnd();
    mApp->WaitForBackgroundLoad();
    delete mApp;
    Quib::FrameRecording::SetVerify(false);
    EXPECT_EQ(Quib::FrameRecording::Mismatches(), mFrameMismatchesBefore)
        << "frames held back or drawn in part differ from the same frames drawn whole";
    // The singletons are deleted so the next harness in the process starts fresh.
    GameClock::DeleteInstance();
    StringTable::DeleteInstance();
    LevelMapTable::Destroy();
    platform::changeDirectory(mPreviousFolder);
    platform::setEnv("APPDATA", "");
    if (mOptions.dataFolder.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(mDataFolder, ignored);
        KeepAtProcessEnd(mDataFolder);
    }
}

// The loading thread starts last and stays at the gate, so Boot returns with the title shown but
// the big group not loaded.
void GameHarness::Boot()
{
    mApp->Init();
    mApp->mMainWindow->show(true);
    mApp->mInRunLoop = true;
    mApp->StartLoadingThread();
}

void GameHarness::ReleaseLoading()
{
    mApp->OpenLoadingGate();
}

// Both waits are needed: one for the gated thread to end, and one for the framework's own
// background-load state to settle.
void GameHarness::FinishLoading()
{
    ReleaseLoading();
    mApp->WaitForLoadingEnd();
    mApp->WaitForBackgroundLoad();
}

void GameHarness::StopDrawing()
{
    // Clearing the bit stops the widget tree from drawing.
    mApp->mWidgetManager->mWidgetFlags &= ~Quib::TREE_DRAW;
    // A frame is presented only once the clock has reached this, which the
    // fake clock will not within any run: half its range ahead.
    mApp->mMainLoop.mEarliestNextPresent = platform::tickCount() + 0x7FFFFFFFu;
}

void GameHarness::ResumeDrawing()
{
    mApp->mWidgetManager->mWidgetFlags |= Quib::TREE_DRAW;
    mApp->mMainLoop.mEarliestNextPresent = platform::tickCount();
    // Each top-level widget is marked dirty so the next frame redraws it whole rather than in
    // part.
    for (Quib::Widget* child : mApp->mWidgetManager->GetChildren())
        child->MarkDirty();
}

bool GameHarness::IsDrawing() const
{
    return (mApp->mWidgetManager->mWidgetFlags & Quib::TREE_DRAW) != 0;
}

// For example, with 40 steps run and a count of 5, the loop runs steps until 45 have been counted,
// stopping early at shutdown. With verifyEvery 4, only steps 0, 4, 8 and so on are verified.
bool GameHarness::Update(int count)
{
    // Update steps, not the counted updates: out of focus the game's step
    // returns before it counts.
    const int target = mApp->mMainLoop.mUpdateStepsRun + count;
    while (mApp->mMainLoop.mUpdateStepsRun < target)
    {
        if (mApp->IsShuttingDown())
            return false;
        if (mVerifying && mOptions.verifyEvery > 1)
            Quib::FrameRecording::SetVerify(mApp->mMainLoop.mUpdateStepsRun % mOptions.verifyEvery == 0);
        mApp->RunLoopStep();
        CheckExitQuestionOnTop();
    }
    return !mApp->IsShuttingDown();
}

// Reports a fault at most once per harness. It checks in turn that the question is the stack's
// top, that it is among the widgets, and that nothing but its own two buttons comes after it in
// the child list.
void GameHarness::CheckExitQuestionOnTop()
{
    CustomDialog* question = mApp->mExitDialog;
    if (question == nullptr || mExitQuestionFaultSeen || mApp->IsShuttingDown() || !mApp->mGameStates)
        return;
    std::string fault;
    if (mApp->mGameStates->Top() != question)
        fault = "the top of the stack is " + GameStateName(mApp->mGameStates->Top());
    const Quib::WidgetContainer::ChildList& widgets = mApp->mWidgetManager->GetChildren();
    auto it = std::find(widgets.begin(), widgets.end(), question);
    if (fault.empty() && it == widgets.end())
        fault = "it is not among the widgets";
    // When the question is not found, the loop starts at the end and runs no iterations.
    for (auto front = it == widgets.end() ? it : std::next(it); fault.empty() && front != widgets.end();
         ++front)
        if (*front != question->mFirstButton.get() && *front != question->mNoButton.get())
            fault = "a widget stands in front of it";
    if (fault.empty())
        return;
    mExitQuestionFaultSeen = true;
    ADD_FAILURE() << "The quit question is buried after update step " << mApp->mMainLoop.mUpdateStepsRun
                  << ": " << fault;
}

// The condition is tested before each update, and once more after a shutdown, so a condition met
// by the shutdown itself still counts. A maxUpdates of 0 just tests it once.
bool GameHarness::RunUntil(const std::function<bool()>& done, int maxUpdates)
{
    for (int i = 0; i < maxUpdates; ++i)
    {
        if (done())
            return true;
        if (!Update())
            return done();
    }
    return done();
}

const std::vector<GameStateInterface*>& GameHarness::States() const
{
    // A static empty vector keeps the returned reference valid when the game has no state stack.
    static const std::vector<GameStateInterface*> none;
    return mApp->mGameStates ? mApp->mGameStates->States() : none;
}

uint32_t GameHarness::Pixel(int x, int y)
{
    // Returns 0 outside the image or when no memory image exists. The index is row-major, e.g.
    // (10, 2) on an 800-wide image reads element 1610.
    auto* image = dynamic_cast<Quib::MemoryImage*>(mApp->mWidgetManager->mDrawImage);
    if (image == nullptr || x < 0 || y < 0 || x >= image->GetWidth() || y >= image->GetHeight())
        return 0;
    return image->GetBits()[size_t(y) * size_t(image->GetWidth()) + size_t(x)];
}

bool GameHarness::SaveScreen(const std::string& file)
{
    auto* screen = dynamic_cast<Quib::MemoryImage*>(mApp->mWidgetManager->mDrawImage);
    // Drawn through the hardware path, the frame has no bits to read here.
    if (screen == nullptr || screen->GetBits() == nullptr)
        return false;
    ImageLib::Image image(screen->GetWidth(), screen->GetHeight());
    std::copy_n(screen->GetBits(), size_t(screen->GetWidth()) * size_t(screen->GetHeight()),
                image.mBits.begin());
    return ImageLib::SavePngFile(file, image);
}

std::pair<int, int> GameHarness::ClientPoint(int x, int y) const
{
    const platform::WindowRect shown = mApp->mMainWindow->presentationRect();
    // Maps to the centre of the screen pixel's cell. For example, with a presentation width of
    // 1600 at x = 0 and mWidth 800, screen x 400 gives 801 * 1600 / 1600 = 801.
    return {shown.x + (2 * x + 1) * shown.width / (2 * mApp->mWidth),
            shown.y + (2 * y + 1) * shown.height / (2 * mApp->mHeight)};
}

void GameHarness::MoveMouse(int x, int y)
{
    const auto [cx, cy] = ClientPoint(x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = mApp->MainWindowId();
    e.motion.x = cx;
    e.motion.y = cy;
    SDL_PushEvent(&e);
}

void GameHarness::Click(int x, int y, bool right)
{
    // The motion is pushed before the press so the press lands where the pointer already is. All
    // three events wait in the queue until the next Update.
    MoveMouse(x, y);
    PressMouse(x, y, right);
    ReleaseMouse(x, y, right);
}

void GameHarness::PressMouse(int x, int y, bool right)
{
    PushMouseButton(x, y, right, true);
}

void GameHarness::ReleaseMouse(int x, int y, bool right)
{
    PushMouseButton(x, y, right, false);
}

void GameHarness::PushMouseButton(int x, int y, bool right, bool down)
{
    const auto [cx, cy] = ClientPoint(x, y);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = mApp->MainWindowId();
    e.button.button = uint8_t(right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = cx;
    e.button.y = cy;
    SDL_PushEvent(&e);
}

void GameHarness::PressKey(SDL_Keycode key)
{
    PushKey(key, true, KMOD_NONE);
    PushKey(key, false, KMOD_NONE);
}

void GameHarness::PressAltEnter()
{
    // Alt goes down first, and Return carries the Alt modifier, so the game sees Return with Alt
    // held.
    PushKey(SDLK_LALT, true, KMOD_LALT);
    PushKey(SDLK_RETURN, true, KMOD_LALT);
    PushKey(SDLK_RETURN, false, KMOD_LALT);
    PushKey(SDLK_LALT, false, KMOD_NONE);
}

void GameHarness::PushKey(SDL_Keycode key, bool down, uint16_t modifiers)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = mApp->MainWindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // The scancode is filled in too, so handlers that look at either field see the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
}

void GameHarness::TypeText(const std::string& utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = mApp->MainWindowId();
    // Longer text is cut to fit; the zero-initialised last byte stays as the terminator.
    const size_t length = std::min(utf8.size(), sizeof e.text.text - 1);
    std::copy_n(utf8.begin(), length, e.text.text);
    SDL_PushEvent(&e);
}

void GameHarness::PushWindowEvent(SDL_WindowEventID event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = mApp->MainWindowId();
    e.window.event = uint8_t(event);
    SDL_PushEvent(&e);
}

void GameHarness::LoseFocus()
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
}

void GameHarness::RegainFocus()
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}

void GameHarness::RequestClose()
{
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
}

} // namespace gameharness
