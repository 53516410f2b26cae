/*
 * Gives a test its own writable copy of the content pack. The constructor mirrors the pack's
 * folders in a fresh temporary folder and links each file back to the original, so Write and
 * Remove change single files in the copy without touching the pack. The folder is registered for
 * removal at process end and taken off that list once the destructor has removed it.
 */
#include "tests/game/support/PackVariant.h"
#include "tests/game/support/ProcessEndCleanup.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace gameharness
{

PackVariant::PackVariant()
{
    static int counter = 0;
    // The process id and a counter kept across calls in the process keep folders of parallel
    // processes and of several variants apart.
    const fs::path folder = fs::temp_directory_path() /
                            ("orvellan-pack-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // Clears whatever an earlier process with the same id left there.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path pack = ORVELLAN_CONTENT_PACK_DIR;
    mFolder = folder.string();
    RemoveAtProcessEnd(mFolder);
    for (const auto& entry : fs::recursive_directory_iterator(pack))
    {
        const fs::path target = folder / fs::relative(entry.path(), pack);
        if (entry.is_directory())
            fs::create_directories(target);
        // The game writes its leak report into its folder as it ends: through
        // a link it would land in the pack itself.
        else if (entry.path().filename() != "mem_leaks.txt")
            fs::create_symlink(entry.path(), target);
    }
}

PackVariant::~PackVariant()
{
    std::error_code ignored;
    fs::remove_all(mFolder, ignored);
    KeepAtProcessEnd(mFolder);
}

void PackVariant::Remove(const std::string& path)
{
    // On a linked file this removes only the link in the copy; the pack's file stays.
    fs::remove(fs::path(mFolder) / path);
}

void PackVariant::Write(const std::string& path, const std::string& bytes)
{
    // Removing first makes the stream create a new file instead of writing through a link into the
    // pack.
    Remove(path);
    fs::create_directories((fs::path(mFolder) / path).parent_path());
    std::ofstream out(fs::path(mFolder) / path, std::ios::binary);
    out << bytes;
}

std::string PackVariant::Read(const std::string& path) const
{
    std::ifstream in(fs::path(mFolder) / path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace gameharness
