/*
 * Holds the items of each level, one LevelItems per level the map table counts, and reads and
 * writes them as a counted save record. LoadSceneFiles fills each scene's item and group lists
 * from its two XML files, reading the files of each scene name only once.
 */
#include "game/records/LevelItemTable.h"

#include "game/records/FindByName.h"
#include "game/records/LevelMapTable.h"
#include "game/records/SaveEncoding.h"

#include <map>

LevelItemTable::LevelItemTable()
{
    const int count = LevelMapTable::GetInstance()->GetLevelCount();
    for (int index = 0; index < count; ++index)
        mLevels.emplace_back(index);
}

LevelItems* LevelItemTable::FindLevel(const std::string& levelName)
{
    return FindByName(mLevels, levelName, &LevelItems::mName);
}

const LevelItems* LevelItemTable::FindLevel(const std::string& levelName) const
{
    return FindByName(mLevels, levelName, &LevelItems::mName);
}

void LevelItemTable::Read(Quib::Buffer& buffer)
{
    const size_t count = save::ReadCount(buffer);
    // A saved count larger than the table still reads the extra records, into a discarded surplus,
    // so the bytes after them stay in step; those extra reads stop once the buffer is exhausted. A
    // smaller count leaves the later levels as they were.
    for (size_t i = 0; i < count && (i < mLevels.size() || !buffer.ReadExhausted()); ++i)
    {
        LevelItems surplus;
        (i < mLevels.size() ? mLevels[i] : surplus).Read(buffer);
    }
}

void LevelItemTable::Write(Quib::Buffer& buffer) const
{
    // The loop runs to the count WriteCount returns, not to the table's size.
    const size_t count = save::WriteCount(buffer, mLevels.size());
    for (size_t i = 0; i < count; ++i)
        mLevels[i].Write(buffer);
}

void LevelItemTable::LoadSceneFiles(const std::string& contentRoot)
{
    // A scene that returns on a later level has the same two files: they are read
    // at its first level, and its returns take what that reading appended.
    struct Appended
    {
        std::vector<std::string> mItemNames;
        std::vector<SceneItems::GroupItem> mGroupItems;
    };
    std::map<std::string, Appended> read;
    for (LevelItems& level : mLevels)
    {
        for (SceneItems& scene : level.mScenes)
        {
            const std::string name = scene.mSceneName;
            if (const auto known = read.find(name); known != read.end())
            {
                scene.mItemNames.insert(scene.mItemNames.end(), known->second.mItemNames.begin(),
                                        known->second.mItemNames.end());
                scene.mGroupItems.insert(scene.mGroupItems.end(), known->second.mGroupItems.begin(),
                                         known->second.mGroupItems.end());
                continue;
            }
            const size_t names = scene.mItemNames.size();
            const size_t groups = scene.mGroupItems.size();
            scene.LoadFromXml(name, SceneItems::kPlainItems, contentRoot);
            scene.LoadFromXml(name, SceneItems::kTenItemsGroup, contentRoot);
            // Only what the two readings appended is cached: if a scene's list held 2 names and
            // reading took it to 5, each later level with that scene gets those 3.
            read[name] = {std::vector<std::string>(scene.mItemNames.begin() + std::ptrdiff_t(names),
                                                   scene.mItemNames.end()),
                          std::vector<SceneItems::GroupItem>(
                              scene.mGroupItems.begin() + std::ptrdiff_t(groups), scene.mGroupItems.end())};
        }
    }
}
