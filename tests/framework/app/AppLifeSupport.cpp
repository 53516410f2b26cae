/*
 * Provides support for whole-application test runs. RecordingWidget paints one colour and records
 * each mouse press, key and character it receives as a short string. LifeApp is an 800x600
 * application that logs its lifecycle callbacks in mCalls, counts update steps and runs the
 * scripted action stored under each step's number. The Push functions put synthetic SDL events,
 * addressed to the main window's id, on SDL's queue, where the application's own event handling
 * picks them up during Start.
 */
#include "tests/framework/app/AppLifeSupport.h"

#include "framework/widgets/WidgetManager.h"
#include "platform/Files.h"
#include "platform/Window.h"

#include <cstring>

namespace applife
{

void RecordingWidget::Draw(Quib::Graphics* g)
{
    g->SetColor(mFill);
    g->FillRect(0, 0, mWidth, mHeight);
}

void RecordingWidget::OnMouseDown(int x, int y, int clickCode)
{
    // Entries look like "down 400,300 1", so a test can compare a whole event list as strings.
    mEvents.push_back("down " + std::to_string(x) + "," + std::to_string(y) + " " +
                      std::to_string(clickCode));
}

void RecordingWidget::OnMouseUp(int x, int y, int clickCode)
{
    mEvents.push_back("up " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(clickCode));
}

void RecordingWidget::OnKeyDown(int key)
{
    mEvents.push_back("key " + std::to_string(key));
}

void RecordingWidget::OnChar(char character)
{
    mEvents.push_back(std::string("char ") + character);
}

LifeApp::LifeApp()
{
    // 800x600 is the application's screen, onto which the tests' clicks are mapped.
    mWidth = 800;
    mHeight = 600;
    mFullScreenBitDepth = 32;
    mOnlyAllowOneCopyToRun = false;
    mUseRegistry = false;
    mTitle = "Life";
    // Init changes into the program's folder, where the process then ends and
    // leaves its memory report: the test's own working folder, not the build tree.
    mCommandLine.mProgramFolder = platform::currentDirectory();
}

LifeApp::~LifeApp()
{
    // The manager keeps a pointer to the member widget added in OnInitFinished; removing it leaves
    // no pointer behind once the widget is destroyed.
    if (mWidgetManager)
        mWidgetManager->RemoveChild(&mWidget);
}

void LifeApp::OnInitFinished()
{
    mCalls.push_back("OnInitFinished");
    // The widget covers the whole screen and has focus, so the tests' clicks and keys reach it.
    mWidget.Resize(0, 0, mWidth, mHeight);
    mWidgetManager->AddChild(&mWidget);
    mWidgetManager->SetFocusWidget(&mWidget);
}

void LifeApp::RunLoadingThread()
{
    // Progress ends at 4 of 4, which the tests read as 1.0.
    mLoading.mTotal = 4;
    for (int i = 1; i <= 4; ++i)
        mLoading.mDone = i;
}

void LifeApp::UpdateStep()
{
    QuibAppBase::UpdateStep();
    // The count is taken after the base step; the action stored under this number runs once, at
    // the end of that step.
    ++mUpdates;
    auto it = mScript.find(mUpdates);
    if (it != mScript.end())
        it->second();
}

void PushWindowEvent(LifeApp& app, SDL_WindowEventID event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = app.MainWindowId();
    e.window.event = uint8_t(event);
    SDL_PushEvent(&e);
}

void PushKey(LifeApp& app, SDL_Keycode sym, SDL_Scancode scan, bool down, uint16_t modifiers)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = app.MainWindowId();
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
}

void PushAltEnter(LifeApp& app)
{
    // Alt is held, reported as KMOD_LALT, across the Return press and release and is released
    // last.
    PushKey(app, SDLK_LALT, SDL_SCANCODE_LALT, true, KMOD_LALT);
    PushKey(app, SDLK_RETURN, SDL_SCANCODE_RETURN, true, KMOD_LALT);
    PushKey(app, SDLK_RETURN, SDL_SCANCODE_RETURN, false, KMOD_LALT);
    PushKey(app, SDLK_LALT, SDL_SCANCODE_LALT, false, 0);
}

void PushText(LifeApp& app, const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = app.MainWindowId();
    // e is zeroed and at most size−1 bytes are copied, so the text always ends with a zero byte.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void PushClick(LifeApp& app, int clientX, int clientY)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = app.MainWindowId();
    e.motion.x = clientX;
    e.motion.y = clientY;
    // The motion event places the pointer at the point before the press.
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = app.MainWindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = clientX;
    e.button.y = clientY;
    SDL_PushEvent(&e);
    // The same button event, with only its type and state changed, releases at the same point.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

} // namespace applife
