/*
 * Keeps the loaded profiles, the current index and the high scores, and maps them to the index
 * file and one file per profile. LoadSaveData reads the index, loads each named profile and
 * remembers names whose files exist but cannot be read; WriteIndex writes those names back after
 * the loaded ones. A current player among the unreadable is remembered by name until another
 * profile is made current. An unreadable index is flagged and moved aside by the next SaveIndex.
 */
#include "game/records/ProfileList.h"

#include "framework/foundation/DebugPrintf.h"
#include "game/records/DataFolder.h"
#include "game/records/ProfileFileNames.h"
#include "game/records/SaveEncoding.h"
#include "game/records/SaveFileAccess.h"
#include "platform/Files.h"

#include <algorithm>

ProfileList::ProfileList(const std::string& defaultScoreName) : mHighScores(defaultScoreName) {}

PlayerProfile* ProfileList::GetProfile(int index) const
{
    if (index < 0 || index >= GetProfileCount())
        return nullptr;
    return mProfiles[size_t(index)].get();
}

void ProfileList::AddProfile(std::unique_ptr<PlayerProfile> profile)
{
    // Two profiles saved to one file would leave one of them lost at the next start.
    if (IsFileNameTaken(profile->mFileName))
        profile->mFileName = MakeNewFileName(profile->mName);
    mProfiles.push_back(std::move(profile));
    SetCurrentProfileIndex(GetProfileCount() - 1);
}

void ProfileList::DeleteProfile(int index)
{
    if (index < 0 || index >= GetProfileCount())
        return;
    mProfiles.erase(mProfiles.begin() + index);
    // Deleting index 0 keeps 0 current; deleting the only profile leaves 0 with an empty list, so
    // GetCurrentProfile returns null.
    SetCurrentProfileIndex(std::max(index - 1, 0));
}

std::vector<std::string> ProfileList::GetProfileNames() const
{
    std::vector<std::string> names;
    for (const auto& profile : mProfiles)
        names.push_back(profile->mName);
    return names;
}

bool ProfileList::IsFileNameTaken(const std::string& fileName) const
{
    const auto same = [&](const std::string& name) { return SameFileName(name, fileName); };
    // Unreadable names count as taken, so a new profile never takes a file that may become
    // readable later.
    return std::any_of(mProfiles.begin(), mProfiles.end(),
                       [&](const auto& profile) { return same(profile->mFileName); }) ||
           std::any_of(mUnreadableFileNames.begin(), mUnreadableFileNames.end(), same);
}

std::string ProfileList::MakeNewFileName(const std::string& playerName) const
{
    std::vector<std::string> taken = mUnreadableFileNames;
    int sameName = 0;
    for (const auto& profile : mProfiles)
    {
        taken.push_back(profile->mFileName);
        // The count of profiles with the same player name is the first number tried: with two
        // "Ann" profiles, a third starts at Ann2.
        sameName += profile->mName == playerName ? 1 : 0;
    }
    return MakeProfileFileName(playerName, sameName, taken);
}

void ProfileList::LoadSaveData()
{
    const std::string path = GetIndexFilePath();
    if (!SaveFileExists(path))
        return;
    std::optional<Quib::Buffer> buffer = ReadSaveFile(path, true);
    std::vector<std::string> fileNames;
    const std::optional<int32_t> savedCurrent = buffer ? ReadIndex(*buffer, fileNames) : std::nullopt;
    if (!savedCurrent)
    {
        // Returns before the high scores or profiles are read, so the list stays empty.
        Quib::DebugPrintf("Could not read %s; it is kept aside at the next save\n", path.c_str());
        mIndexUnreadable = true;
        return;
    }
    ReadHighScores(*buffer);

    const std::vector<int> loadedFrom = LoadProfiles(fileNames);
    // The saved index counts entries of the index file and is mapped to the loaded list: with a,
    // b, c named, b unreadable and 2 saved, loadedFrom is [0, 2] and profile 1 becomes current. No
    // match gives -1.
    auto current = std::find(loadedFrom.begin(), loadedFrom.end(), *savedCurrent);
    mCurrentProfileIndex = current == loadedFrom.end() ? -1 : int32_t(current - loadedFrom.begin());
    // The current player whose file could not be read now is still the
    // current player at the start that can read it.
    if (current == loadedFrom.end() && *savedCurrent >= 0 && size_t(*savedCurrent) < fileNames.size() &&
        std::count(mUnreadableFileNames.begin(), mUnreadableFileNames.end(),
                   fileNames[size_t(*savedCurrent)]) != 0)
        mUnreadableCurrentFileName = fileNames[size_t(*savedCurrent)];
}

void ProfileList::SetCurrentProfileIndex(int index)
{
    mCurrentProfileIndex = index;
    mUnreadableCurrentFileName.clear();
}

std::optional<int32_t> ProfileList::ReadIndex(Quib::Buffer& buffer, std::vector<std::string>& fileNames)
{
    // A negative count is no list at all. A list cut short reads the names
    // that are there; past the end every name reads empty, which no profile has.
    const int32_t count = save::ReadShort(buffer);
    if (count < 0)
        return std::nullopt;
    // Stops at the end of the buffer, so a large count in a short file adds no run of empty names.
    for (int32_t i = 0; i < count && !buffer.ReadExhausted(); ++i)
        fileNames.push_back(save::ReadText(buffer));
    return save::ReadShort(buffer);
}

std::vector<int> ProfileList::LoadProfiles(const std::vector<std::string>& fileNames)
{
    std::vector<int> loadedFrom;
    for (size_t i = 0; i < fileNames.size(); ++i)
    {
        const std::string& fileName = fileNames[i];
        if (!IsSafeProfileFileName(fileName))
        {
            Quib::DebugPrintf("Profile file name \"%s\" in the index is not a plain file name; skipped\n",
                              fileName.c_str());
            continue;
        }
        // Also skips a name equal, in any ASCII case, to a loaded or unreadable one.
        if (IsFileNameTaken(fileName))
        {
            Quib::DebugPrintf("Profile file \"%s\" is named twice in the index; skipped\n", fileName.c_str());
            continue;
        }
        const std::string path = GetProfileFilePath(fileName);
        std::optional<Quib::Buffer> buffer = ReadSaveFile(path);
        if (!buffer)
        {
            // A file that is gone leaves the index at the next save; one that
            // is there but cannot be read now may be readable at a later start.
            if (!SaveFileExists(path))
            {
                Quib::DebugPrintf("The profile file \"%s\" is gone; it leaves the index\n", fileName.c_str());
                continue;
            }
            Quib::DebugPrintf("Could not read the profile file \"%s\"; it stays in the index\n",
                              fileName.c_str());
            mUnreadableFileNames.push_back(fileName);
            continue;
        }
        auto profile = std::make_unique<PlayerProfile>();
        profile->Load(*buffer);
        // The profile is saved where it was read from, whatever name its own file claims.
        profile->mFileName = fileName;
        mProfiles.push_back(std::move(profile));
        loadedFrom.push_back(int(i));
    }
    return loadedFrom;
}

void ProfileList::ReadHighScores(Quib::Buffer& buffer)
{
    mHighScores.Read(buffer);
}

bool ProfileList::SaveProfiles()
{
    bool written = true;
    for (const auto& profile : mProfiles)
    {
        if (!IsSafeProfileFileName(profile->mFileName))
        {
            Quib::DebugPrintf("Profile \"%s\" has no usable file name; not saved\n", profile->mName.c_str());
            written = false;
            continue;
        }
        // A failure does not stop the loop, so every profile is tried.
        written = WriteSaveFile(GetProfileFilePath(profile->mFileName), profile->Save()) && written;
    }
    // SaveIndex is evaluated first, so the index is written even when a profile failed.
    return SaveIndex() && written;
}

bool ProfileList::SaveIndex()
{
    const std::string path = GetIndexFilePath();
    if (mIndexUnreadable)
    {
        std::string keptAs;
        const bool free = KeepUnreadableFileAside(path, keptAs);
        // Reported when the move failed or a file was actually moved, not when nothing was there.
        if (!free || !keptAs.empty())
            SaveFiles().ReportUnreadable(path, keptAs);
        if (!free)
            return false;
        // Cleared only after a move, so a failed one is tried again at the next save.
        mIndexUnreadable = false;
    }
    return WriteSaveFile(path, WriteIndex());
}

Quib::Buffer ProfileList::WriteIndex() const
{
    // The names whose files could not be read follow the profiles, so that the
    // saved current index still counts the loaded ones.
    std::vector<std::string> fileNames;
    for (const auto& profile : mProfiles)
        fileNames.push_back(profile->mFileName);
    fileNames.insert(fileNames.end(), mUnreadableFileNames.begin(), mUnreadableFileNames.end());
    int32_t current = mCurrentProfileIndex;
    const auto unreadableCurrent =
        std::find(mUnreadableFileNames.begin(), mUnreadableFileNames.end(), mUnreadableCurrentFileName);
    if (!mUnreadableCurrentFileName.empty() && unreadableCurrent != mUnreadableFileNames.end())
        current = int32_t(mProfiles.size() + size_t(unreadableCurrent - mUnreadableFileNames.begin()));
    Quib::Buffer buffer;
    save::WriteTextList(buffer, fileNames);
    save::WriteShort(buffer, current);
    mHighScores.Write(buffer);
    return buffer;
}

void ProfileList::DeleteProfileFile(const std::string& fileName)
{
    // Only plain names are removed, and only when the access changes files.
    if (IsSafeProfileFileName(fileName) && SaveFiles().ChangesFiles())
        platform::removeFile(GetProfileFilePath(fileName));
}
