#pragma once

namespace platform
{
class Window;
}

namespace Quib
{

class CrashReportWindow;

// Gives the platform window the caption, size and place of the report's page
// shown now, so that each page looks like the window of its own it stands for.
void PlaceCrashReportPage(platform::Window& window, const CrashReportWindow& report);

} // namespace Quib
