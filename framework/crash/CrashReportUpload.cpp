/*
 * Pulls the upload's contents out of the report text. The application's extra fields are taken out
 * first. Then the product and version are read from "Key: value" lines. The demo comes from the
 * recording the crash cut short, unless the report names a demo file.
 */
#include "framework/crash/CrashReportUpload.h"

#include "framework/app/CrashReportHooks.h"
#include "framework/crash/CrashedRecording.h"
#include "framework/crash/ReportSymbols.h"
#include "platform/Files.h"

namespace Quib
{

namespace
{

// "Product: NAME" and the like, from the application's lines in the report.
std::string ReportValue(const std::string& report, const std::string& key)
{
    // Only the first match counts, and the key must follow a newline, so a key on the report's
    // very first line is not found. For example, "\nVersion: 1.2\r\n" gives "1.2": the +3 skips
    // the newline and ": ".
    const size_t at = report.find("\n" + key + ": ");
    if (at == std::string::npos)
        return "";
    const size_t start = at + key.size() + 3;
    const size_t end = report.find_first_of("\r\n", start);
    return report.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

ReportUploadFields UploadFieldsOfReport(std::string& report)
{
    ReportUploadFields upload;
    upload.mExtraFields = TakeReportFields(report);
    upload.mProductName = ReportValue(report, "Product");
    upload.mProductVersion = ReportValue(report, "Version");
    upload.mErrorTitle = ErrorTitleOf(report);
    // Set after TakeReportFields, so the text sent lacks the lines it removed.
    upload.mErrorText = report;
    upload.mDemoBytes = CloseCrashedRecording(report, upload.mProductVersion);
    upload.mAttachDemo = !upload.mDemoBytes.empty();
    const std::string demoFile = ReportDemoFile(report);
    if (!demoFile.empty())
    {
        // Named, it is attached even when it cannot be read, as an empty file.
        constexpr uint64_t kMaxDemoBytes = uint64_t(1) << 28;
        const auto bytes = platform::readFile(platform::nativePath(demoFile), kMaxDemoBytes);
        upload.mDemoBytes = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        upload.mAttachDemo = true;
    }
    return upload;
}

} // namespace Quib
