/*
 * Gathers every message the process handles into one queue, taken from three sources: messages
 * posted from any thread under a lock, desktop events turned into messages by a MessageTranslator,
 * and window timers checked against the tick count. peekMessage takes them in a fixed priority: a
 * pending session end, then posted messages, then translated events, then one due timer.
 * waitMessage sleeps until one of these could be taken. Mouse positions are also published through
 * atomics, so other threads can read and wait on them without touching the queues.
 */
#include "platform/MessagePump.h"

#include "platform/Clock.h"
#include "platform/MessageTranslator.h"
#include "platform/SessionEnd.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

namespace platform
{

namespace
{

// One window timer. last is the tick at which the timer was set or last delivered, so a late timer
// fires once and its next period starts from that delivery, with no catching up.
struct Timer
{
    uint32_t window;
    uint32_t id;
    uint32_t period;
    uint32_t last;
};

// Only posted is guarded by postedLock. translated, timers, translator and mainWindow are used by
// the main thread alone, and mouse and mouseChanges are atomics read from other threads.
struct Pump
{
    std::mutex postedLock;
    std::deque<Message> posted;
    std::deque<Message> translated;
    std::vector<Timer> timers;
    MessageTranslator translator;
    std::atomic<uint64_t> mouse{0};
    std::atomic<uint64_t> mouseChanges{0};
    uint32_t mainWindow = 0;
};

Pump& pump()
{
    // A function-local static is initialised once, even when postMessage on another thread gets
    // here first, so the session-end watch starts once, on first use.
    static Pump instance = []
    {
        // A stop request becomes a message instead of ending the process unsaved.
        watchSessionEnd();
        return Pump();
    }();
    return instance;
}

void drainEvents(Pump& p)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    SDL_Event event;
    std::vector<Message> out;
    while (SDL_PollEvent(&event))
    {
        out.clear();
        p.translator.translate(event, out);
        if (event.type == SDL_MOUSEMOTION)
        {
            // x fills the high half and y the low half. A negative coordinate keeps its 32-bit
            // pattern: x = -5 is stored as 0xFFFFFFFB and read back as -5 by lastMousePosition.
            p.mouse.store((uint64_t(uint32_t(event.motion.x)) << 32) | uint32_t(event.motion.y));
            p.mouseChanges.fetch_add(1);
            p.mouseChanges.notify_all();
        }
        p.translated.insert(p.translated.end(), out.begin(), out.end());
    }
}

bool takePosted(Pump& p, Message& out)
{
    std::lock_guard lock(p.postedLock);
    if (p.posted.empty())
        return false;
    out = p.posted.front();
    p.posted.pop_front();
    return true;
}

// Timers come last, as the desktop delivers them only when nothing else waits.
bool takeTimer(Pump& p, Message& out)
{
    const uint32_t now = tickCount();
    for (Timer& t : p.timers)
    {
        // Unsigned subtraction stays right when the tick count wraps: last = 0xFFFFFFF0 and now =
        // 0x10 give 0x20, that is 32 ms elapsed.
        if (now - t.last >= t.period)
        {
            t.last = now;
            out = {t.window, WM_TIMER, t.id, 0};
            return true;
        }
    }
    return false;
}

bool anythingWaiting(Pump& p)
{
    {
        std::lock_guard lock(p.postedLock);
        if (!p.posted.empty())
            return true;
    }
    if (!p.translated.empty())
        return true;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
            return true;
    }
    const uint32_t now = tickCount();
    return std::any_of(p.timers.begin(), p.timers.end(),
                       [&](const Timer& t) { return now - t.last >= t.period; });
}

} // namespace

bool peekMessage(Message& out)
{
    Pump& p = pump();
    if (takeSessionEnd())
    {
        out = {p.mainWindow, WM_ENDSESSION, 1, 0};
        return true;
    }
    if (takePosted(p, out))
        return true;
    drainEvents(p);
    if (!p.translated.empty())
    {
        out = p.translated.front();
        p.translated.pop_front();
        return true;
    }
    return takeTimer(p, out);
}

void postMessage(const Message& message)
{
    Pump& p = pump();
    std::lock_guard lock(p.postedLock);
    p.posted.push_back(message);
}

bool waitMessage(uint32_t timeoutMilliseconds)
{
    Pump& p = pump();
    if (anythingWaiting(p))
        return true;
    uint32_t wait = timeoutMilliseconds;
    const uint32_t now = tickCount();
    for (const Timer& t : p.timers)
        wait = std::min(wait, t.period - std::min(t.period, now - t.last));
    if (wait > 0)
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
            SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
        else
            sleep(wait);
    }
    return anythingWaiting(p);
}

void setTimer(uint32_t window, uint32_t id, uint32_t periodMilliseconds)
{
    killTimer(window, id);
    // Killing first keeps one timer per window and id. A zero period is raised to 1, since now -
    // last >= 0 would make it due on every peek.
    pump().timers.push_back({window, id, std::max<uint32_t>(periodMilliseconds, 1), tickCount()});
}

void killTimer(uint32_t window, uint32_t id)
{
    auto& timers = pump().timers;
    std::erase_if(timers, [&](const Timer& t) { return t.window == window && t.id == id; });
}

void endPressesIn(uint32_t window)
{
    Pump& p = pump();
    if (!p.translator.holdsPressIn(window))
        return;
    // A release among what waits ends the press as it happened.
    drainEvents(p);
    std::vector<Message> out;
    // This runs after the drain, so any button whose release was already queued has been cleared,
    // and only buttons still held get a made-up release.
    p.translator.endPressesIn(window, out);
    p.translated.insert(p.translated.end(), out.begin(), out.end());
}

void resetMessagePump()
{
    Pump& p = pump();
    {
        std::lock_guard lock(p.postedLock);
        p.posted.clear();
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    p.translated.clear();
    p.timers.clear();
    // A fresh translator would send session-end closes and display changes to window 0, so the
    // main window is set on it again.
    p.translator = MessageTranslator();
    p.translator.setMainWindow(p.mainWindow);
}

void lastMousePosition(int& x, int& y)
{
    const uint64_t packed = pump().mouse.load();
    x = static_cast<int32_t>(packed >> 32);
    y = static_cast<int32_t>(packed & 0xFFFFFFFF);
}

uint64_t mouseChangeCount()
{
    return pump().mouseChanges.load();
}

void waitForMouseChange(uint64_t seen)
{
    pump().mouseChanges.wait(seen);
}

void wakeMouseWaiters()
{
    pump().mouseChanges.fetch_add(1);
    pump().mouseChanges.notify_all();
}

void setMainMessageWindow(uint32_t window)
{
    pump().mainWindow = window;
    pump().translator.setMainWindow(window);
}

} // namespace platform
