/*
 * Forwards the records' existence checks, reads and writes to the application's demo-aware file
 * services, and turns save trouble into at most one warning box per run. A failed write is logged
 * and told with the platform's text for the demo layer's last write error, but only while files
 * are really changed. During playback the recorded failure is returned quietly. Unreadable files
 * go through the same TellOnce, so the two kinds of trouble share one flag.
 */
#include "game/shell/AppSaveFiles.h"

#include "framework/app/QuibAppBase.h"
#include "framework/foundation/DebugPrintf.h"
#include "platform/FileWriteErrors.h"
#include "platform/MessageBox.h"

bool AppSaveFiles::FileExists(const std::string& path)
{
    return mApp.FileExists(path);
}

bool AppSaveFiles::ReadBufferFromFile(const std::string& path, Quib::Buffer& buffer, bool doNotRecord,
                                      size_t maxBytes)
{
    return mApp.ReadBufferFromFile(path, buffer, doNotRecord, maxBytes);
}

bool AppSaveFiles::WriteBufferToFile(const std::string& path, const Quib::Buffer& buffer)
{
    if (mApp.WriteBufferToFile(path, buffer))
        return true;
    // A failure that playback hands back was the recording's, told then.
    if (!ChangesFiles())
        return false;
    // The reason comes from the demo layer's last write error, which is the error of the write
    // that just failed.
    const std::string reason = platform::errorText(mApp.mDemo.LastWriteError());
    Quib::DebugPrintf("Could not save %s: %s\n", path.c_str(), reason.c_str());
    TellOnce("The game could not save\n" + path + ":\n" + reason +
             "\n\nYou can go on playing, but what could not be saved is lost when the game closes.");
    return false;
}

void AppSaveFiles::ReportUnreadable(const std::string& path, const std::string& keptAs)
{
    // A box is as wide as its longest line: each path, which may be long, stands on a line of its own.
    if (!keptAs.empty())
        TellOnce("The game could not read\n" + path + ".\nIt is kept as\n" + keptAs +
                 ",\nand the game saves a new one in its place.");
    else
        TellOnce("The game could not read\n" + path +
                 ",\nnor move it aside, so it is left as it is.\n\nYou can go on playing, but what "
                 "could not be saved is lost when the game closes.");
}

void AppSaveFiles::TellOnce(const std::string& text)
{
    if (mFailureShown)
        return;
    // This flag is shared by write failures and unreadable files, so after the first box of either
    // kind no later box is shown.
    mFailureShown = true;
    mApp.ShowMessageBox(text, mApp.mTitle, platform::MB_OK | platform::MB_ICONWARNING);
}

bool AppSaveFiles::ChangesFiles() const
{
    // Only playback stands in for the files; a recording and a plain run both change them.
    return !mApp.mDemo.IsPlaying();
}
