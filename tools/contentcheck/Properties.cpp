/*
 * Checks the pack's property files against a key list and the ambient sound table. checkProperties
 * walks the key list line by line: each bracketed header loads one file through readPropertyFile,
 * and the key patterns below it are expanded by expandKeyPattern and looked up in that file.
 * SFX.xml is then read on its own, to check each scene's ambient loop index and that no scene is
 * missing.
 */
#include "framework/resources/XMLItem.h"
#include "framework/resources/XMLParser.h"
#include "framework/resources/XMLStartTags.h"
#include "tools/contentcheck/PackChecks.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace contentcheck
{

namespace
{

// Bytes that Windows-1252 leaves undefined.
bool definedInWindows1252(unsigned char c)
{
    return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

// The number of scenes and of ambient loops the game has.
constexpr int kAmbientLoops = 19;

} // namespace

// Example: "Scene{1-3}_NAME" finds open 5, dash 7 and close 9, so from is 1 and to is 3. Text
// without a brace, dash and closing brace in that order comes back as its only key.
std::vector<std::string> expandKeyPattern(const std::string& pattern)
{
    size_t open = pattern.find('{'), dash = pattern.find('-', open), close = pattern.find('}', open);
    if (open == std::string::npos || dash == std::string::npos || close == std::string::npos || dash > close)
        return {pattern};
    int from = std::atoi(pattern.substr(open + 1, dash - open - 1).c_str());
    int to = std::atoi(pattern.substr(dash + 1, close - dash - 1).c_str());
    std::vector<std::string> keys;
    // From above to gives no keys. A span of 10000 or more also gives no keys, because the cap is
    // tested before the first pass.
    for (int n = from; n <= to && to - from < 10000; ++n)
        keys.push_back(pattern.substr(0, open) + std::to_string(n) + pattern.substr(close + 1));
    return keys;
}

std::vector<std::pair<std::string, std::string>>
readPropertyFile(const std::string& path, const std::string& attribute, Problems& problems)
{
    std::vector<std::pair<std::string, std::string>> entries;
    Quib::XMLParser parser;
    if (!parser.OpenDocument(path))
    {
        problems.push_back(path + ": cannot be opened");
        return entries;
    }
    Quib::XMLItem item;
    // Only elements whose section path is exactly "Strings" count, so deeper elements and other
    // top-level sections are skipped. The element's name becomes the key.
    while (Quib::ReadStartTag(parser, item))
        if (item.mSectionPath == "Strings")
            entries.emplace_back(item.mValue, Quib::AttributeText(item, attribute));
    // A parse error is reported, but the entries read before it are still returned and checked.
    if (parser.HasFailed())
        problems.push_back(path + ": " + parser.GetErrorMessage());
    return entries;
}

void checkProperties(const std::string& keyList, Problems& problems)
{
    std::map<std::string, std::map<std::string, std::string>> files; // file -> key -> text
    std::istringstream lines(keyList);
    std::string line, file;
    // Blank lines and lines starting with '#' are skipped. A "[file attribute]" line loads that
    // file and makes it current for the key lines that follow.
    while (std::getline(lines, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[')
        {
            // Without a ']' the whole rest of the line is read as the file and attribute.
            std::istringstream words(line.substr(1, line.find(']') - 1));
            std::string attribute;
            words >> file >> attribute;
            // The entry is made even when the file cannot be opened, so every key listed under it
            // is then reported as missing. A repeated header for the same file adds to its keys.
            std::map<std::string, std::string>& texts = files[file];
            for (auto& [key, text] : readPropertyFile("properties/" + file, attribute, problems))
            {
                for (unsigned char c : text)
                    if (!definedInWindows1252(c))
                        problems.push_back(file + ": " + key +
                                           " holds a byte that is no Windows-1252 character");
                if (text.empty())
                    problems.push_back(file + ": " + key + " has no text");
                texts[key] = text;
            }
            continue;
        }
        if (file.empty())
        {
            problems.push_back("the key list names a key before its file: " + line);
            continue;
        }
        for (const std::string& key : expandKeyPattern(line))
            if (files[file].count(key) == 0)
                problems.push_back(file + " lacks the key " + key);
    }

    auto sfx = readPropertyFile("properties/SFX.xml", "value", problems);
    std::set<std::string> scenes;
    for (const auto& [key, value] : sfx)
    {
        // A value that is not a number reads as 0 and passes the range check.
        int index = std::atoi(value.c_str());
        if (index < 0 || index >= kAmbientLoops)
            problems.push_back("SFX.xml: " + key + " names ambient loop " + value + ", beyond the " +
                               std::to_string(kAmbientLoops) + " loops");
        scenes.insert(key);
    }
    // Each scene from 1 to kScenes must appear as an element named "SceneN".
    for (int scene = 1; scene <= kScenes; ++scene)
        if (scenes.count("Scene" + std::to_string(scene)) == 0)
            problems.push_back("SFX.xml lacks Scene" + std::to_string(scene));
}

} // namespace contentcheck
