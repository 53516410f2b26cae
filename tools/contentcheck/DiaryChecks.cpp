// The diary against the order of play. The profile gains a page with the
// diary page of the first room and with every visit it finishes after that;
// the diary shows the first entries, as many as pages were found. Within a
// level the player opens the rooms in any order (on the first level the
// first room comes first), so the n-th entry may name only the rooms that
// every order has opened by the time the n-th page is found.

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "game/play/SceneFile.h"
#include "game/play/diary/DiaryLayout.h"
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

// Where the diary writes a page: its lines' baselines start 46 below the
// book's top; the left page's text runs from x 79.
constexpr int kFirstBaseline = 46;
constexpr int kDiaryLineHeight = DiaryLayout::kLineHeight;
constexpr int kRuledLeft = 100;
constexpr int kRuledRight = 300;

// How many rows above the baseline the letters reach, drawn as the diary draws them.
int inkAboveBaseline(Quib::Font& font, const std::string& letters)
{
    const int baseline = 2 * kDiaryLineHeight;
    Quib::MemoryImage page;
    page.Create(std::max(1, font.GetStringWidth(letters)), 3 * kDiaryLineHeight);
    Quib::Graphics g(&page);
    g.SetFont(&font);
    g.SetColor(Quib::Color(0, 0, 0, 255));
    g.DrawString(letters, 0, baseline);
    const uint32_t* bits = page.GetBits();
    for (int y = 0; y < baseline; ++y)
        for (int x = 0; x < page.mWidth; ++x)
            if ((bits[y * page.mWidth + x] >> 24) != 0)
                return baseline - y;
    return 0;
}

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

void checkDiaryRuling(const contentgen::ResourceTable& table, Problems& problems)
{
    const contentgen::ResourceEntry* book = table.find("IMAGE_GUI_DIARY_ANIMATION");
    std::unique_ptr<ImageLib::Image> picture = book ? ImageLib::LoadImageFile(book->path) : nullptr;
    if (!picture || book->rows < 1 || picture->mWidth < kRuledRight)
    {
        problems.push_back("the diary's book (IMAGE_GUI_DIARY_ANIMATION) does not load");
        return;
    }
    // The open book is the last cell; its rules are the rows where the paper
    // turns blue across the left page's text.
    const int cellHeight = picture->mHeight / book->rows;
    const uint32_t* open =
        &picture->mBits[size_t(cellHeight) * size_t(book->rows - 1) * size_t(picture->mWidth)];
    std::vector<int> rules;
    for (int y = 0; y < cellHeight; ++y)
    {
        int blueOverRed = 0;
        for (int x = kRuledLeft; x < kRuledRight; ++x)
        {
            const uint32_t pixel = open[size_t(y) * size_t(picture->mWidth) + size_t(x)];
            blueOverRed += int(pixel & 0xFF) - int((pixel >> 16) & 0xFF);
        }
        if (blueOverRed > -20 * (kRuledRight - kRuledLeft))
            rules.push_back(y);
    }

    std::string letters;
    for (const auto& [key, text] : readPropertyFile("properties/Diary.xml", "value", problems))
        for (char c : text)
            if (letters.find(c) == std::string::npos)
                letters += c;
    PackFonts fonts({"Diary"});
    for (const char* id : {"FONT_DIARY_1", "FONT_DIARY_2"})
    {
        Quib::Font* font = fonts.Get(id);
        if (font == nullptr)
        {
            problems.push_back(std::string("the diary's font ") + id +
                               " does not load: " + fonts.GetErrorMessage());
            continue;
        }
        const int rise = inkAboveBaseline(*font, letters);
        for (int line = 1; line < DiaryLayout::kLinesPerPage; ++line)
        {
            const int baseline = kFirstBaseline + kDiaryLineHeight * line;
            const auto crossed = std::find_if(
                rules.begin(), rules.end(),
                [&](int rule) { return rule >= baseline - rise && rule < baseline - kDiaryLineHeight / 2; });
            if (crossed != rules.end())
            {
                problems.push_back(std::string("the diary's font ") + id + " rises " + std::to_string(rise) +
                                   " pixels above its baseline, through the rule " +
                                   std::to_string(baseline - *crossed) + " pixels above line " +
                                   std::to_string(line + 1) + " of a page");
                break;
            }
        }
    }
}

} // namespace contentcheck
