#pragma once

#include "framework/crash/ReportUpload.h"

#include <string>

namespace Quib
{

// What the upload of a crash report carries, taken from the report as the
// handler wrote it: the product's lines, the application's own fields (whose
// lines leave the report), and the demo to attach: the one the application
// names, else the recording the crash cut short, which is closed now.
ReportUploadFields UploadFieldsOfReport(std::string& report);

} // namespace Quib
