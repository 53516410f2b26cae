/*
 * Drives the crash report window. Each pass drains the platform's waiting messages into the
 * report's widgets, ticks the report with the time from `now`, draws the widgets and copies the
 * image into the platform window, then sleeps 10 ms. The two lambdas share `shownPage`, so a page
 * change that a message causes is placed and shown before the next message or tick reaches it.
 */
#include "framework/crash/CrashReportLoop.h"

#include "framework/crash/CrashReportPlacement.h"
#include "framework/crash/CrashReportWindow.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WindowInput.h"
#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "platform/Window.h"

namespace Quib
{

void RunCrashReportWindow(platform::Window& window, CrashReportWindow& report,
                          const std::function<uint32_t()>& now)
{
    const auto showFrame = [&]
    {
        report.Draw();
        MemoryImage& screen = report.Screen();
        // The pitch passed is the width times 4, so the image is taken as four bytes per pixel.
        window.present(screen.GetBits(), screen.GetWidth(), screen.GetHeight(), screen.GetWidth() * 4);
    };
    CrashReportWindow::Page shownPage = report.GetPage();
    const auto followPage = [&]
    {
        if (shownPage == report.GetPage())
            return;
        shownPage = report.GetPage();
        PlaceCrashReportPage(window, report);
        // Shown before the next tick: the progress page's first poll may
        // bring up a box, which would otherwise stand over what the resized
        // window still held of the page before.
        showFrame();
    };
    while (!report.IsClosed())
    {
        platform::Message message;
        while (platform::peekMessage(message))
        {
            // When the session ends, the loop leaves at once on any page, without aborting an
            // upload.
            if (message.message == platform::WM_ENDSESSION)
                return;
            if (message.message == platform::WM_CLOSE || message.message == platform::WM_DESTROY)
            {
                // On the progress page a close only aborts the upload, and the message still goes
                // on to the widgets. Tick then closes the report once the transfer stops being
                // busy.
                if (report.GetPage() == CrashReportWindow::Page::Progress)
                    report.AbortUpload();
                else
                    return;
            }
            const Rect area = report.ClientArea();
            DispatchWindowInput(report.Manager(), message, window, area.mWidth, area.mHeight);
            followPage();
        }
        report.Tick(now());
        showFrame();
        platform::sleep(10);
    }
}

} // namespace Quib
