#pragma once

#include "platform/Messages.h"

#include <cstdint>

namespace platform
{

// The process's one message queue, fed from the desktop's events, window
// timers and posted messages. Called on the main thread only, except
// postMessage, which any thread may call.

// Takes the oldest waiting message; false when none is waiting.
bool peekMessage(Message& out);

// Appends a message behind those already waiting.
void postMessage(const Message& message);

// Waits until a message is waiting or the time is up; true when one is.
bool waitMessage(uint32_t timeoutMilliseconds);

// A window timer: a WM_TIMER with the id in wParam is delivered when the
// period has passed since the last one; like the desktop's timers they never
// pile up, a late timer is delivered once. Setting an existing id restarts it.
void setTimer(uint32_t window, uint32_t id, uint32_t periodMilliseconds);
void killTimer(uint32_t window, uint32_t id);

// A window is being destroyed: a button still held from a press made in it
// gets its button-up message now, addressed to that window, after whatever the
// desktop has already sent, since the desktop sends the release to the window
// pressed in and this one will be gone.
void endPressesIn(uint32_t window);

// Drops every waiting message, timer and translation state (for tests and
// for a window that is destroyed).
void resetMessagePump();

// The mouse position in client coordinates as the pump last saw it. Any
// thread may read it (the cursor thread follows the mouse with it).
void lastMousePosition(int& x, int& y);
// A count that moves on with every mouse position the pump takes in and with
// every wakeMouseWaiters. waitForMouseChange blocks while the count still equals
// `seen`: a thread that follows the mouse sleeps until there is something to follow.
uint64_t mouseChangeCount();
void waitForMouseChange(uint64_t seen);
// Releases every waiter, for one that must see a change of another kind (an end).
void wakeMouseWaiters();

// The window that receives session-end closes and display changes.
void setMainMessageWindow(uint32_t window);

} // namespace platform
