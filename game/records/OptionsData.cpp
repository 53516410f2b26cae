/*
 * Loads and saves the user's options file as one fixed 14-byte record, 1 + 4 + 4 + 4 + 1. A file
 * that is there but unreadable is flagged on load, so the next Save moves it aside before writing.
 */
#include "game/records/OptionsData.h"

#include "game/records/DataFolder.h"
#include "game/records/OptionsHost.h"
#include "game/records/SaveEncoding.h"

#include <algorithm>

namespace
{

constexpr double kVolumeScale = 1024.0;

double ReadVolume(Quib::Buffer& buffer)
{
    return std::clamp(save::ReadLong(buffer) / kVolumeScale, 0.0, 1.0);
}

void WriteVolume(Quib::Buffer& buffer, double volume)
{
    // Clamps to 0 to 1 before scaling; a NaN fails the >= test and is written as 0. A volume of
    // 0.66 becomes int32(675.84) = 675, which reads back as about 0.659.
    const double kept = volume >= 0.0 ? std::min(volume, 1.0) : 0.0;
    save::WriteLong(buffer, int32_t(kept * kVolumeScale));
}

} // namespace

void OptionsData::Load(OptionsHost* host)
{
    const std::string path = GetOptionsFilePath();
    if (!SaveFileExists(path))
    {
        Save();
        return;
    }
    // Whatever has grown the file, the record is its start.
    std::optional<Quib::Buffer> buffer = ReadSaveFile(path, false, kFileBytes);
    if (!buffer)
    {
        mFileUnreadable = true;
        if (host != nullptr)
            host->ShowOptionsError("Could not read contents of options.dat");
        return;
    }
    Read(*buffer);
}

bool OptionsData::Save()
{
    const std::string path = GetOptionsFilePath();
    if (mFileUnreadable)
    {
        // The player was told when it was read.
        std::string keptAs;
        // When the file cannot be moved nothing is written and the flag stays set, so a later Save
        // tries again.
        if (!KeepUnreadableFileAside(path, keptAs))
            return false;
        mFileUnreadable = false;
    }
    Quib::Buffer buffer;
    Write(buffer);
    return WriteSaveFile(path, buffer);
}

void OptionsData::ApplyScreenMode(OptionsHost& host) const
{
    // Equal values mean the window disagrees with the setting: full screen wanted while windowed,
    // or windowed wanted while full screen.
    if (mFullscreen == host.IsWindowedMode())
        host.SwitchScreenMode(!mFullscreen, true, true);
}

void OptionsData::Read(Quib::Buffer& buffer)
{
    mFullscreen = save::ReadFlag(buffer);
    mMusicVolume = ReadVolume(buffer);
    mSoundVolume = ReadVolume(buffer);
    mAmbientVolume = ReadVolume(buffer);
    mGameCompleted = save::ReadFlag(buffer);
}

void OptionsData::Write(Quib::Buffer& buffer) const
{
    save::WriteFlag(buffer, mFullscreen);
    WriteVolume(buffer, mMusicVolume);
    WriteVolume(buffer, mSoundVolume);
    WriteVolume(buffer, mAmbientVolume);
    save::WriteFlag(buffer, mGameCompleted);
}
