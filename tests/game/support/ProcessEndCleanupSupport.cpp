/*
 * Keeps a set of folders to delete when the process ends. A function-local static holds the set,
 * and its destructor removes each folder still listed, ignoring errors. Adding and dropping take
 * the same mutex as the destructor, so calls from several threads do not clash.
 */
#include "tests/game/support/ProcessEndCleanup.h"

#include <filesystem>
#include <mutex>
#include <set>

namespace gameharness
{

namespace
{

struct FoldersToRemove
{
    ~FoldersToRemove()
    {
        std::lock_guard lock(mLock);
        for (const std::string& folder : mFolders)
        {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

    std::mutex mLock;
    // A set, so a folder registered twice has one entry, and one KeepAtProcessEnd drops it.
    std::set<std::string> mFolders;
};

FoldersToRemove& Folders()
{
    static FoldersToRemove folders;
    return folders;
}

} // namespace

void RemoveAtProcessEnd(const std::string& folder)
{
    FoldersToRemove& folders = Folders();
    std::lock_guard lock(folders.mLock);
    folders.mFolders.insert(folder);
}

void KeepAtProcessEnd(const std::string& folder)
{
    FoldersToRemove& folders = Folders();
    std::lock_guard lock(folders.mLock);
    folders.mFolders.erase(folder);
}

} // namespace gameharness
