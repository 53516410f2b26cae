/*
 * Routes save-file work through one SaveFileAccess: the one a ScopedSaveFileAccess installed, or
 * else a static DirectSaveFiles working on disk. Each scope restores the access before it when
 * destroyed, so nested scopes unwind in reverse order.
 */
#include "game/records/SaveFileAccess.h"

#include "framework/foundation/Paths.h"
#include "game/records/DataFolder.h"
#include "platform/Files.h"

namespace
{

SaveFileAccess* gInstalled = nullptr;

} // namespace

bool DirectSaveFiles::FileExists(const std::string& path)
{
    return platform::entryExists(path);
}

bool DirectSaveFiles::ReadBufferFromFile(const std::string& path, Quib::Buffer& buffer, bool, size_t maxBytes)
{
    // A limit below the cap reads only the file's first maxBytes; otherwise the whole file is read
    // with the cap as its limit.
    std::optional<std::vector<uint8_t>> bytes = maxBytes < kMaxSaveFileBytes
                                                    ? platform::readFileStart(path, maxBytes)
                                                    : platform::readFile(path, kMaxSaveFileBytes);
    if (!bytes)
        return false;
    buffer.Reset();
    buffer.AssignBytes(bytes->data(), bytes->size());
    return true;
}

bool DirectSaveFiles::WriteBufferToFile(const std::string& path, const Quib::Buffer& buffer)
{
    // A path with no folder part needs no folder created.
    const std::string folder = Quib::DirectoryOfPath(path);
    if (!folder.empty() && !platform::directoryExists(folder))
        platform::createDirectories(folder);
    return platform::writeFileAtomic(path, buffer.Bytes(), buffer.ByteCount());
}

SaveFileAccess& SaveFiles()
{
    static DirectSaveFiles direct;
    return gInstalled != nullptr ? *gInstalled : direct;
}

ScopedSaveFileAccess::ScopedSaveFileAccess(SaveFileAccess& access) : mPrevious(gInstalled)
{
    gInstalled = &access;
}

ScopedSaveFileAccess::~ScopedSaveFileAccess()
{
    gInstalled = mPrevious;
}
