#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace Quib
{

// What the application answers the crash report's hooks, carried in the
// report as lines that the report's process reads back: one line per upload
// field (name and value with line ends, "\" and the name's "=" escaped) and
// one naming a demo file to attach.
constexpr const char* kReportFieldKey = "Upload Field: ";
constexpr const char* kReportDemoFileKey = "Attached Demo: ";

// The lines, as many whole ones as fit in `capacity` bytes.
std::string CrashReportHookLines(const std::map<std::string, std::string>& fields,
                                 const std::string& demoFile, size_t capacity);

// Takes the field lines out of a report and gives their fields.
std::map<std::string, std::string> TakeReportFields(std::string& report);
// The demo file the report names for attaching; "" for none.
std::string ReportDemoFile(const std::string& report);

} // namespace Quib
