#pragma once

#include <cstdint>
#include <functional>

namespace platform
{
class Window;
}

namespace Quib
{

class CrashReportWindow;

// Runs the report's pages in the desktop's window until the report closes,
// the user closes the window on a page that sends nothing, or the session
// ends. Each pass hands the waiting messages to the page, ticks it with the
// time `now` gives (the progress page polls its upload then, and a failure
// asks in a box) and shows a frame. A page that has changed is placed, drawn
// and shown as a window of its own before anything more reaches it, so the
// upload's first poll, and any box it brings up, finds the progress page
// already on the screen rather than what the window held of the page before.
void RunCrashReportWindow(platform::Window& window, CrashReportWindow& report,
                          const std::function<uint32_t()>& now);

} // namespace Quib
