#include "platform/MessageBox.h"

#include "platform/Environment.h"
#include "platform/SessionEnd.h"
#include "platform/TextEncoding.h"
#include "platform/Window.h"

#include <SDL.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform
{

namespace
{

std::mutex gHookLock;
MessageBoxHook gHook;

struct ButtonSet
{
    std::vector<std::pair<int, const char*>> buttons; // in reading order
    int escapeAnswer;
};

ButtonSet buttonsFor(uint32_t flags)
{
    switch (flags & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {{{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {{{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}}, IDABORT};
    case MB_YESNOCANCEL:
        return {{{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}}, IDCANCEL};
    case MB_YESNO:
        return {{{IDYES, "Yes"}, {IDNO, "No"}}, IDYES};
    case MB_RETRYCANCEL:
        return {{{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}}, IDCANCEL};
    default:
        return {{{IDOK, "OK"}}, IDOK};
    }
}

// The processes the thread has started that are still there.
std::set<pid_t> childrenOf(pid_t thread)
{
    std::ifstream list("/proc/self/task/" + std::to_string(thread) + "/children");
    std::set<pid_t> children;
    for (pid_t child = 0; list >> child;)
        children.insert(child);
    return children;
}

// A box waits for the player, but a stop request (a log-out, SIGTERM) must
// not wait with it, neither one that comes while the box shows nor the one
// whose saving brought the box up. The desktop's box is a process of its own
// that the asking thread starts and waits for, taking an interrupted wait as
// a reason to wait on; so once the program is stopping, the processes the
// asking thread has started for the box are ended, and it comes back unanswered.
class StopEndsBox
{
public:
    StopEndsBox() : mAsking(::gettid()), mEarlier(childrenOf(mAsking)), mWatcher([this] { Watch(); }) {}
    ~StopEndsBox()
    {
        {
            std::lock_guard lock(mLock);
            mShown = true;
        }
        mChanged.notify_all();
        mWatcher.join();
    }
    StopEndsBox(const StopEndsBox&) = delete;
    StopEndsBox& operator=(const StopEndsBox&) = delete;

private:
    void Watch()
    {
        std::unique_lock lock(mLock);
        while (!mShown)
        {
            if (sessionEnding())
                for (pid_t child : childrenOf(mAsking))
                    if (mEarlier.count(child) == 0)
                        ::kill(child, SIGKILL);
            // The request arrives as a signal, which cannot wake this wait;
            // the box's own end does.
            mChanged.wait_for(lock, std::chrono::milliseconds(50));
        }
    }

    const pid_t mAsking;
    const std::set<pid_t> mEarlier;
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mShown = false;
    std::thread mWatcher;
};

bool canShowBoxes()
{
    if (getEnv("ORVELLAN_TEST"))
        return false;
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver)
        return !videoDriverShowsNothing(driver);
    const auto env = getEnv("SDL_VIDEODRIVER");
    if (env && videoDriverShowsNothing(*env))
        return false;
    return getEnv("DISPLAY").has_value() || getEnv("WAYLAND_DISPLAY").has_value();
}

} // namespace

int escapeMessageBoxAnswer(uint32_t flags)
{
    return buttonsFor(flags).escapeAnswer;
}

void setMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard lock(gHookLock);
    gHook = std::move(hook);
}

int showMessageBox(const Window* owner, std::string_view text, std::string_view caption, uint32_t flags)
{
    MessageBoxHook hook;
    {
        std::lock_guard lock(gHookLock);
        hook = gHook;
    }
    if (hook)
    {
        StopEndsBox stopEndsBox;
        return hook({std::string(text), std::string(caption), flags, owner != nullptr && owner->isOpen()});
    }

    const ButtonSet set = buttonsFor(flags);
    const std::string utf8Text = windows1252ToUtf8(text);
    const std::string utf8Caption = windows1252ToUtf8(caption);
    if (!canShowBoxes())
    {
        std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
        return set.escapeAnswer;
    }

    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < set.buttons.size(); ++i)
    {
        uint32_t buttonFlags = 0;
        if (i == 0)
            buttonFlags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (set.buttons[i].first == set.escapeAnswer)
            buttonFlags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({buttonFlags, set.buttons[i].first, set.buttons[i].second});
    }
    uint32_t boxFlags = SDL_MESSAGEBOX_INFORMATION;
    const uint32_t icon = flags & MB_ICONMASK;
    if (icon == MB_ICONERROR)
        boxFlags = SDL_MESSAGEBOX_ERROR;
    else if (icon == MB_ICONWARNING)
        boxFlags = SDL_MESSAGEBOX_WARNING;
    const SDL_MessageBoxData data{boxFlags,         owner ? owner->sdlWindow() : nullptr, utf8Caption.c_str(),
                                  utf8Text.c_str(), static_cast<int>(buttons.size()),     buttons.data(),
                                  nullptr};
    int answer = -1;
    int shown = 0;
    {
        StopEndsBox stopEndsBox;
        shown = SDL_ShowMessageBox(&data, &answer);
    }
    if (shown != 0)
    {
        std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
        return set.escapeAnswer;
    }
    return answer < 0 ? set.escapeAnswer : answer;
}

} // namespace platform
