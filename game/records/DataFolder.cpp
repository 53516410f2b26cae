/*
 * Builds the paths of the data folder, the save folder and their files, and passes save-file reads
 * and writes to whatever access SaveFiles() returns. KeepUnreadableFileAside moves a damaged file
 * to a free name before it is written anew.
 */
#include "game/records/DataFolder.h"

#include "framework/foundation/DebugPrintf.h"
#include "game/records/SaveFileAccess.h"
#include "platform/Environment.h"
#include "platform/Files.h"

std::string GetAppDataPath()
{
    return platform::userDataFolder();
}

std::string GetDataFolder()
{
    return GetAppDataPath() + "Quennivar";
}

bool CreateDataFolder()
{
    const std::string folder = GetDataFolder();
    // Nothing is created when the installed access already reports the folder or does not change
    // files; the result then only tells whether the folder is on disk.
    if (!SaveFiles().FileExists(folder) && SaveFiles().ChangesFiles() && !platform::directoryExists(folder))
        platform::createDirectories(folder);
    return platform::directoryExists(folder);
}

std::string GetSaveFolder()
{
    return GetDataFolder() + "/Save";
}

std::string GetIndexFilePath()
{
    return GetSaveFolder() + "/" + kIndexFileName + ".omsg";
}

std::string GetProfileFilePath(const std::string& fileName)
{
    return GetSaveFolder() + "/" + fileName + ".omsg";
}

std::string GetOptionsFilePath()
{
    return GetDataFolder() + "/options.dat";
}

bool SaveFileExists(const std::string& path)
{
    return SaveFiles().FileExists(path);
}

std::optional<Quib::Buffer> ReadSaveFile(const std::string& path, bool doNotRecord, size_t maxBytes)
{
    Quib::Buffer buffer;
    if (!SaveFiles().ReadBufferFromFile(path, buffer, doNotRecord, maxBytes))
        return std::nullopt;
    return buffer;
}

bool WriteSaveFile(const std::string& path, const Quib::Buffer& buffer)
{
    if (!SaveFiles().WriteBufferToFile(path, buffer))
    {
        Quib::DebugPrintf("Could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool KeepUnreadableFileAside(const std::string& path, std::string& keptAs)
{
    keptAs.clear();
    // These cases return true with keptAs empty, as nothing has to move.
    if (!SaveFiles().ChangesFiles() || !platform::entryExists(path) || platform::directoryExists(path))
        return true;
    std::string kept = path + ".unreadable";
    // Tries path.unreadable, then path.unreadable1, path.unreadable2 and so on: with the first two
    // taken, the file becomes path.unreadable2.
    for (int number = 1; platform::entryExists(kept); ++number)
        kept = path + ".unreadable" + std::to_string(number);
    if (!platform::renameFile(path, kept))
    {
        Quib::DebugPrintf("Could not keep the unreadable %s aside; it is not written\n", path.c_str());
        return false;
    }
    Quib::DebugPrintf("The unreadable %s is kept as %s\n", path.c_str(), kept.c_str());
    keptAs = kept;
    return true;
}
