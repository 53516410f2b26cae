/*
 * Rewrites a crash report's stack so that each "SSSS:OOOOOOOO module" place reads as a function
 * name, source file and line. ResolveReportSymbols first maps module file names to full paths from
 * the "Modules:" section, then gathers the stack places of each module. For each module it asks
 * the resolver once for all its places and reads the module's symbol listing. LineStarts then asks
 * the resolver again, in widening rounds, about the addresses just below each place, to find where
 * the code of its source line starts. Each place's 13 characters are replaced in its report line,
 * and the lines are joined again with "\r\n".
 */
#include "framework/crash/ReportSymbols.h"

#include "platform/CommandOutput.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace Quib
{

namespace
{

// Splits at '\n' and drops one trailing '\r', so both kinds of line end give the same lines; a
// final line end adds no empty line, and empty text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// True only when all count characters from at exist and are hex digits; a count of 0 is true
// whenever at is within the text's size.
bool IsHex(const std::string& text, size_t at, size_t count)
{
    if (at + count > text.size())
        return false;
    for (size_t i = at; i < at + count; ++i)
        if (!isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

struct Place
{
    // Index into the report's lines; that line's text is rewritten in place.
    size_t mLine;
    size_t mAt;            // where "SSSS:OOOOOOOO" starts
    unsigned long mOffset; // the place looked up
    unsigned long mPc;     // the address the line shows
};

// A module's code symbols by start address.
using SymbolStarts = std::map<unsigned long, std::string>;

// Keeps only code symbols (types T, t, W and w) from "ADDRESS TYPE NAME" lines whose address has 1
// to 16 hex digits and whose name is not empty; "0000000000401130 T main" gives 0x401130 → "main".
// When two symbols share an address, the later one is kept.
SymbolStarts ReadSymbols(const std::string& listing)
{
    SymbolStarts symbols;
    for (const std::string& line : Lines(listing))
    {
        // "ADDRESS TYPE NAME", the name running to the line's end.
        const size_t first = line.find(' ');
        if (first == std::string::npos || first == 0 || first > 16 || !IsHex(line, 0, first) ||
            line.size() < first + 4 || line[first + 2] != ' ')
            continue;
        const char type = line[first + 1];
        if (type != 'T' && type != 't' && type != 'W' && type != 'w')
            continue;
        symbols[std::stoul(line.substr(0, first), nullptr, 16)] = line.substr(first + 3);
    }
    return symbols;
}

// "name+0x4" for the symbol that holds the place; empty when none does.
std::string SymbolWithDisplacement(const SymbolStarts& symbols, const Place& place)
{
    // The lookup uses mOffset, which for a return address is one below it, so a call that ends its
    // function is still named by that function. The distance is then taken from mPc, as the line
    // shows it: foo at 0x1000 and a return address 0x1008 (offset 0x1007) give "foo+0x8".
    auto after = symbols.upper_bound(place.mOffset);
    if (after == symbols.begin())
        return "";
    const auto& [start, name] = *std::prev(after);
    if (place.mPc == start)
        return name;
    char distance[32];
    std::snprintf(distance, sizeof distance, "+0x%lX", place.mPc - start);
    return name + distance;
}

// "file:line" of a resolver's answer, without a discriminator; empty when the
// line is unknown.
std::string SourceLine(const std::string& where)
{
    const size_t colon = where.rfind(':');
    if (where.rfind("??", 0) == 0 || colon == std::string::npos)
        return "";
    const std::string number = where.substr(colon + 1, where.find(' ', colon) - colon - 1);
    if (number == "?" || number == "0")
        return "";
    return where.substr(0, colon + 1) + number;
}

// How far below a place the first look for the start of its line record goes;
// each further look goes four times as far, up to the function's start or kLineSearchLimit.
constexpr unsigned long kLineSearchStep = 64;
// 64 KiB below a place is the lowest address ever searched; a place lower than that may be
// searched down to 0. The asked counts grow 64, 256, 1024 and so on, each counted from where the
// round before stopped.
constexpr unsigned long kLineSearchLimit = 64 * 1024;

// Where the line record of each place starts: the lowest address of the run of
// addresses up to the place that the resolver gives the place's line. A place
// without a known line keeps its own address.
std::vector<unsigned long> LineStarts(const std::string& module, const std::vector<Place>& places,
                                      const std::vector<std::string>& lines, const SymbolStarts& symbols,
                                      const AddressResolver& resolve)
{
    // starts[k] falls from the place's offset toward floors[k], the lowest address it may reach;
    // open[k] holds while every address asked so far still gave the place's line.
    std::vector<unsigned long> starts;
    std::vector<unsigned long> floors;
    std::vector<bool> open;
    for (size_t k = 0; k < places.size(); ++k)
    {
        starts.push_back(places[k].mOffset);
        // A function's first line record starts with it.
        const unsigned long limit =
            places[k].mOffset > kLineSearchLimit ? places[k].mOffset - kLineSearchLimit : 0;
        const auto after = symbols.upper_bound(places[k].mOffset);
        floors.push_back(after == symbols.begin() ? limit : std::max(std::prev(after)->first, limit));
        // A place with an unknown line, or one already sitting on its floor, is never searched.
        open.push_back(!lines[k].empty() && floors[k] < starts[k]);
    }
    // Each round asks one resolver call for all open places together. The loop ends when no place
    // is open or when the resolver fails, which leaves the starts found so far.
    for (unsigned long step = kLineSearchStep; std::find(open.begin(), open.end(), true) != open.end();
         step *= 4)
    {
        std::vector<unsigned long> asked;
        std::vector<std::pair<size_t, size_t>> spans; // per place: first asked, count
        for (size_t k = 0; k < places.size(); ++k)
        {
            // Asks about the count addresses just below the current start, nearest first, and
            // never below the floor.
            const size_t count = open[k] ? std::min(step, starts[k] - floors[k]) : 0;
            spans.emplace_back(asked.size(), count);
            for (size_t i = 1; i <= count; ++i)
                asked.push_back(starts[k] - i);
        }
        std::string output;
        if (!resolve(module, asked, output))
            break;
        const std::vector<std::string> answers = Lines(output);
        for (size_t k = 0; k < places.size(); ++k)
        {
            const auto [first, count] = spans[k];
            size_t i = 0;
            // Answers come in pairs, and the line is the second of each. The walk stops at the
            // first address with another line, or when the answers run short. Offset 0x1010 with
            // its function at 0x1000 asks 16 addresses; 0x100F..0x1008 match and 0x1007 does not,
            // so the start becomes 0x1008 and the place closes.
            for (; i < count && 2 * (first + i) + 1 < answers.size(); ++i)
            {
                if (SourceLine(answers[2 * (first + i) + 1]) != lines[k])
                    break;
                starts[k] = asked[first + i];
            }
            // A place stays open only if every asked address matched and its floor is still below
            // its start.
            open[k] = open[k] && i == count && starts[k] > floors[k];
        }
    }
    return starts;
}

// Stack lines name modules by this part after the last '/', so module paths are keyed by it.
std::string FileName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string ResolveReportSymbols(const std::string& report, const AddressResolver& resolve,
                                 const SymbolLister& list)
{
    std::vector<std::string> lines = Lines(report);
    std::map<std::string, std::string> modulePaths; // file name -> full path
    bool inModules = false;
    // Once a "Modules:" line is seen, each later line longer than nine characters that has a space
    // counts as a module: the text after the first space is its path. When two paths share a file
    // name, the first one is kept.
    for (const std::string& line : lines)
    {
        if (line == "Modules:")
            inModules = true;
        else if (inModules && line.size() > 9 && line.find(' ') != std::string::npos)
        {
            const std::string path = line.substr(line.find(' ') + 1);
            modulePaths.emplace(FileName(path), path);
        }
    }

    // Stack lines: "PC  FRAME  SSSS:OOOOOOOO module"; the first is the faulting
    // instruction itself, the others return addresses (one past their call).
    std::map<std::string, std::vector<Place>> placesByModule;
    // The first stack line of a known module is taken as the faulting instruction and looked up at
    // its own address; every later one is looked up one below, inside its call instruction. A
    // first line whose module isn't listed leaves first set.
    bool first = true;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        const size_t colon = line.find(':');
        // A stack line needs four hex digits, ':', eight hex digits and a space, and a double
        // space somewhere in the line; the module name runs to the line's end.
        if (colon == std::string::npos || colon < 4 || !IsHex(line, colon - 4, 4) ||
            !IsHex(line, colon + 1, 8) || line.size() < colon + 10 || line[colon + 9] != ' ' ||
            line.find("  ") == std::string::npos)
            continue;
        const std::string module = line.substr(colon + 10);
        auto path = modulePaths.find(module);
        if (path == modulePaths.end())
            continue;
        const unsigned long pc = std::stoul(line.substr(colon + 1, 8), nullptr, 16);
        // An address of 0 is kept as it is rather than wrapping below zero.
        const unsigned long offset = !first && pc > 0 ? pc - 1 : pc;
        first = false;
        placesByModule[path->second].push_back({i, colon - 4, offset, pc});
    }

    // Grouping by module path lets each module be resolved with one call. A module whose resolver
    // call fails keeps its lines unchanged; without a symbol listing, names come from the resolver
    // alone.
    for (const auto& [module, places] : placesByModule)
    {
        std::vector<unsigned long> offsets;
        for (const Place& place : places)
            offsets.push_back(place.mOffset);
        std::string output;
        if (!resolve(module, offsets, output))
            continue;
        std::string listing;
        const SymbolStarts symbols = list(module, listing) ? ReadSymbols(listing) : SymbolStarts();
        const std::vector<std::string> answers = Lines(output);
        std::vector<std::string> sourceLines;
        for (size_t k = 0; k < places.size(); ++k)
            sourceLines.push_back(2 * k + 1 < answers.size() ? SourceLine(answers[2 * k + 1]) : "");
        const std::vector<unsigned long> lineStarts =
            LineStarts(module, places, sourceLines, symbols, resolve);
        for (size_t k = 0; k < places.size() && 2 * k + 1 < answers.size(); ++k)
        {
            const std::string& function = answers[2 * k];
            const std::string& where = answers[2 * k + 1];
            std::string text = SymbolWithDisplacement(symbols, places[k]);
            if (text.empty() && function == "??")
                continue;
            if (text.empty())
                text = function;
            const size_t lineColon = where.rfind(':');
            if (where.rfind("??", 0) != 0 && lineColon != std::string::npos)
            {
                // Without line tables the tool knows the file only.
                text += "\r\n    " + where.substr(0, lineColon);
                if (!sourceLines[k].empty())
                {
                    char distance[32];
                    std::snprintf(distance, sizeof distance, " +0x%lX", places[k].mPc - lineStarts[k]);
                    text += " line " + sourceLines[k].substr(lineColon + 1) + distance;
                }
            }
            std::string& line = lines[places[k].mLine];
            // Replaces exactly the 13 characters of "SSSS:OOOOOOOO", and the module name stays
            // after the new text; the "\r\n" inside text splits the report line when the lines are
            // joined.
            line.replace(places[k].mAt, 13, text);
        }
    }

    // Every line ends with "\r\n", the last one included.
    std::string result;
    for (const std::string& line : lines)
        result += line + "\r\n";
    return result;
}

// For each address, addr2line prints the function name (-f, demangled by -C) and then "file:line";
// callers read these pairs at 2k and 2k+1. The addresses are passed in hex.
bool ResolveWithSystemTool(const std::string& module, const std::vector<unsigned long>& offsets,
                           std::string& output)
{
    std::vector<std::string> argv = {"addr2line", "-f", "-C", "-e", module};
    for (unsigned long offset : offsets)
    {
        char text[32];
        std::snprintf(text, sizeof text, "0x%lx", offset);
        argv.push_back(text);
    }
    return platform::runForOutput(argv, output);
}

// nm -n sorts symbols by address, -C demangles them and --defined-only drops undefined ones; 64 <<
// 20 is 64 MiB, the bound passed for the output.
bool ListSymbolsWithSystemTool(const std::string& module, std::string& output)
{
    return platform::runForOutput({"nm", "-n", "-C", "--defined-only", module}, output, size_t(64) << 20);
}

// Falls back to "Exception" when the address isn't well formed. Only the two hex runs are checked,
// and the character between them is copied as it stands.
std::string ErrorTitleOf(const std::string& report)
{
    const std::string key = "Logical Address: ";
    const size_t at = report.find(key);
    if (at == std::string::npos || !IsHex(report, at + key.size(), 4) ||
        !IsHex(report, at + key.size() + 5, 8))
        return "Exception";
    return "Exception at " + report.substr(at + key.size(), 13);
}

} // namespace Quib
