// The diary against the order of play. The profile gains a page with the
// diary page of the first room and with every visit it finishes after that;
// the diary shows the first entries, as many as pages were found. Within a
// level the player opens the rooms in any order (on the first level the
// first room comes first), so the n-th entry may name only the rooms that
// every order has opened by the time the n-th page is found.

#include "game/play/SceneFile.h"
#include "game/records/LevelMapTable.h"
#include "tools/contentcheck/PackChecks.h"
#include "tools/contentcheck/PackFonts.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace contentcheck
{

namespace
{

constexpr int kFirstScene = 1;

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The name a text calls a room by: its name less a leading "The".
std::string spokenName(const std::string& name)
{
    const std::string lower = lowered(name);
    return lower.rfind("the ", 0) == 0 ? lower.substr(4) : lower;
}

bool wordAt(const std::string& text, size_t at, size_t length)
{
    auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    return (at == 0 || !letter(text[at - 1])) && (at + length == text.size() || !letter(text[at + length]));
}

// The scenes whose rooms the text names, the longest names first so that
// "Butler's Pantry" is not also read as "Pantry".
std::set<int> roomsNamed(std::string text, const std::vector<std::pair<std::string, int>>& names)
{
    std::set<int> named;
    text = lowered(text);
    for (const auto& [name, scene] : names)
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            if (wordAt(text, at, name.size()))
            {
                named.insert(scene);
                std::fill(text.begin() + long(at), text.begin() + long(at + name.size()), '#');
            }
    return named;
}

bool hasDiaryPage(int scene)
{
    std::vector<SceneItemRecord> records;
    if (!ReadSceneFile("content/scenes/Scene" + std::to_string(scene) + "/" + SceneFileName(kFullListMode),
                       records))
        return false;
    return std::any_of(records.begin(), records.end(),
                       [](const SceneItemRecord& r) { return r.mTypeId == kDiaryPageTypeId; });
}

} // namespace

void checkDiaryPages(Problems& problems)
{
    const std::map<std::string, std::string> strings = readStringTable(problems);
    std::vector<std::pair<std::string, int>> names;
    for (int scene = 1; scene <= kScenes; ++scene)
        if (auto name = strings.find("Scene" + std::to_string(scene) + "_NAME"); name != strings.end())
            names.emplace_back(spokenName(name->second), scene);
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::map<std::string, std::string> entries;
    for (const auto& [key, text] : readPropertyFile("properties/Diary.xml", "value", problems))
        entries[key] = text;

    // The rooms every order of play has opened when each page is found.
    std::vector<std::set<int>> openedAtPage;
    std::set<int> opened;
    for (const LevelMapEntry& level : LevelMapTable::GetInstance()->mLevels)
    {
        std::vector<int> scenes;
        for (int i = 0; i < level.GetMarkerCount(); ++i)
            scenes.push_back(level.GetMarker(i)->mSceneId);
        const bool revisit = level.GetMarkerCount() > 0 && level.GetMarker(0)->mRevisit;
        std::vector<int> free = scenes;
        if (!revisit && std::find(scenes.begin(), scenes.end(), kFirstScene) != scenes.end())
        {
            // The first room opens alone; its page is found there, and its
            // first visit ends without one.
            opened.insert(kFirstScene);
            free.erase(std::find(free.begin(), free.end(), kFirstScene));
            if (hasDiaryPage(kFirstScene))
                openedAtPage.push_back(opened);
        }
        for (size_t k = 1; k <= free.size(); ++k)
        {
            if (k == free.size())
                opened.insert(free.begin(), free.end());
            openedAtPage.push_back(opened);
        }
    }

    for (size_t page = 1; page <= openedAtPage.size(); ++page)
    {
        const std::string key = "ENTRY" + std::to_string(page);
        auto entry = entries.find(key);
        if (entry == entries.end())
        {
            problems.push_back("properties/Diary.xml: no " + key + " for the diary's page " +
                               std::to_string(page));
            continue;
        }
        for (int scene : roomsNamed(entry->second, names))
            if (!openedAtPage[page - 1].count(scene))
                problems.push_back("properties/Diary.xml: " + key + " names Scene" + std::to_string(scene) +
                                   ", which some order of play has not opened by the time page " +
                                   std::to_string(page) + " is found");
    }
}

} // namespace contentcheck
