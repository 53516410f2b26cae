/*
 * Carries upload fields and a demo file path inside a crash report as lines that start with fixed
 * keys, and reads them back out. CrashReportHookLines escapes each field's name and value, then
 * adds whole lines only while they fit the capacity. TakeReportFields finds each field line at a
 * line start, unescapes it and cuts it out of the report. ReportDemoFile returns the rest of the
 * demo line without changing the report.
 */
#include "framework/app/CrashReportHooks.h"

#include <cstring>

namespace Quib
{

namespace
{

// Escaping keeps every field on one line. In a name, "=" is escaped too, so the reader's first
// bare "=" always splits the name from the value: the name "a=b" is written as "a\=b".
void AddEscaped(std::string& line, const std::string& text, bool inName)
{
    for (const char c : text)
    {
        if (c == '\r')
            line += "\\r";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\\' || (inName && c == '='))
            (line += '\\') += c;
        else
            line += c;
    }
}

// Where the line that begins with `key` at `from` or later starts; npos for none.
size_t FindLine(const std::string& report, const char* key, size_t from)
{
    const size_t keyLength = std::strlen(key);
    for (size_t at = from; at < report.size(); ++at)
    {
        at = report.find(key, at);
        if (at == std::string::npos)
            return at;
        // A match counts only at the report's start or right after a line feed, so the key inside
        // another line's text is passed over.
        if (at == 0 || report[at - 1] == '\n')
            return at;
        // Together with the loop's ++at, this moves the search just past the rejected match.
        at += keyLength - 1;
    }
    return std::string::npos;
}

} // namespace

std::string CrashReportHookLines(const std::map<std::string, std::string>& fields,
                                 const std::string& demoFile, size_t capacity)
{
    std::string lines;
    auto add = [&](const std::string& line)
    {
        // A line that does not fit is dropped whole, but a later, shorter one can still fit: with
        // capacity 100 and 90 bytes held, a 20-byte line is skipped and a 10-byte one is added.
        if (lines.size() + line.size() <= capacity)
            lines += line;
    };
    for (const auto& [name, value] : fields)
    {
        std::string line = kReportFieldKey;
        AddEscaped(line, name, true);
        line += '=';
        AddEscaped(line, value, false);
        add(line + "\r\n");
    }
    // A path with a line end in it could not be read back; it is left out.
    if (!demoFile.empty() && demoFile.find_first_of("\r\n") == std::string::npos)
        add(kReportDemoFileKey + demoFile + "\r\n");
    return lines;
}

std::map<std::string, std::string> TakeReportFields(std::string& report)
{
    std::map<std::string, std::string> fields;
    const size_t keyLength = std::strlen(kReportFieldKey);
    size_t at = 0;
    while ((at = FindLine(report, kReportFieldKey, at)) != std::string::npos)
    {
        size_t end = report.find('\n', at);
        // end is one past the line feed, or the report's end when the last line has none.
        end = end == std::string::npos ? report.size() : end + 1;
        std::string name, value;
        std::string* target = &name;
        for (size_t i = at + keyLength; i < end && report[i] != '\r' && report[i] != '\n'; ++i)
        {
            char c = report[i];
            // Only the first unescaped "=" switches to the value; any later "=" is kept in the
            // value.
            if (c == '=' && target == &name)
            {
                target = &value;
                continue;
            }
            // A backslash keeps the next character as it is, except "r" and "n", which become line
            // ends; a backslash at the very end stays as itself.
            if (c == '\\' && i + 1 < end)
            {
                c = report[++i];
                c = c == 'r' ? '\r' : c == 'n' ? '\n' : c;
            }
            *target += c;
        }
        // A line with no "=" is still removed but gives no field; with a duplicate name, the later
        // line's value wins.
        if (target == &value)
            fields[name] = value;
        // After the erase, the next line's text starts at `at`, so the next search resumes there.
        report.erase(at, end - at);
    }
    return fields;
}

std::string ReportDemoFile(const std::string& report)
{
    const size_t at = FindLine(report, kReportDemoFileKey, 0);
    if (at == std::string::npos)
        return "";
    const size_t start = at + std::strlen(kReportDemoFileKey);
    // With no line end after the path, find_first_of gives npos and substr takes the rest of the
    // report.
    return report.substr(start, report.find_first_of("\r\n", start) - start);
}

} // namespace Quib
