/*
 * Copies the caption and client rectangle of the report's current page onto the platform window,
 * sizing its image before moving its client area.
 */
#include "framework/crash/CrashReportPlacement.h"

#include "framework/crash/CrashReportWindow.h"
#include "platform/Window.h"

namespace Quib
{

void PlaceCrashReportPage(platform::Window& window, const CrashReportWindow& report)
{
    const Rect area = report.ClientArea();
    window.setTitle(report.Caption());
    window.setImageSize(area.mWidth, area.mHeight);
    window.moveClientTo(area.mX, area.mY);
}

} // namespace Quib
