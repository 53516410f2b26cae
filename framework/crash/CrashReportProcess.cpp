/*
 * Runs the separate report process. It reads the crash report the handler wrote, resolves its
 * symbols, takes the upload fields out, writes the result back over the file and prints it. It
 * then shows the report window and stays in its loop until that ends.
 */
#include "framework/crash/CrashReportLoop.h"
#include "framework/crash/CrashReportPlacement.h"
#include "framework/crash/CrashReportUpload.h"
#include "framework/crash/CrashReportWindow.h"
#include "framework/crash/CrashReporter.h"
#include "framework/crash/ReportSymbols.h"
#include "framework/foundation/DebugPrintf.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Window.h"

#include <string>

namespace Quib
{

int CrashReporter::RunReportProcess(const std::string& givenPath)
{
    // Whatever this process leaves behind at exit (the leak report) belongs
    // beside the report, not in the folder the crashed program ran in.
    std::string reportPath = givenPath;
    const size_t slash = reportPath.find_last_of('/');
    // If changing directory fails, the full path is kept, so the file is still read from where it
    // was given.
    if (slash != std::string::npos && platform::changeDirectory(reportPath.substr(0, slash + 1)))
        reportPath.erase(0, slash + 1);
    // At most 4 << 20 = 4,194,304 bytes are read.
    const auto bytes = platform::readFileNoFollow(reportPath, 4u << 20);
    if (!bytes)
    {
        DebugPrintf("No crash report at %s\n", reportPath.c_str());
        return 1;
    }
    std::string report = ResolveReportSymbols(std::string(bytes->begin(), bytes->end()),
                                              ResolveWithSystemTool, ListSymbolsWithSystemTool);
    const ReportUploadFields upload = UploadFieldsOfReport(report);
    // The file is written after UploadFieldsOfReport, so it holds the report without the lines
    // that call removed.
    platform::writeFileAtomic(reportPath, report.data(), report.size());
    DebugPrintf("%s", report.c_str());

    platform::Window window;
    const Rect first = CrashReportWindow::ClientAreaOf(CrashReportWindow::Page::Report);
    // With no window, or one no user sees, the process ends with 0, and the resolved report is
    // already on disk.
    if (!window.create(CrashReportWindow::CaptionOf(CrashReportWindow::Page::Report), first.mWidth,
                       first.mHeight, false) ||
        !window.isSeenByUser())
        return 0;
    CrashReportWindow reportWindow(report, upload.mErrorTitle, upload);
    PlaceCrashReportPage(window, reportWindow);
    window.show();
    // The clipboard gets the report before the loop, so it is there even if the user just closes
    // the window.
    platform::setClipboardText(report);
    RunCrashReportWindow(window, reportWindow, [] { return platform::tickCount(); });
    return 0;
}

} // namespace Quib
