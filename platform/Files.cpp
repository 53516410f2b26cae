/*
 * Wraps POSIX file calls so that names written for a case-insensitive file system still work on
 * this one. Path-taking calls pass the name through nativePath, which turns backslashes into
 * slashes and, for a name that does not exist as written, looks each missing part up
 * case-insensitively through findNoCase. findNoCase keeps folded listings of folders, keyed by
 * device and inode and checked against the folder's modification time, under a mutex. File owns
 * one descriptor, opens it without blocking so that anything but a regular file can be refused,
 * and the whole-file readers are built on it. A test hook can make opens for reading fail with a
 * chosen error.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace platform
{
namespace
{

std::mutex gOpenFaultMutex;
OpenFaultHook gOpenFault;

// Returns the hook's error number for the path, or 0 when no hook is installed; the hook runs
// while the mutex is held.
int injectedOpenFault(std::string_view path)
{
    std::lock_guard lock(gOpenFaultMutex);
    return gOpenFault ? gOpenFault(path) : 0;
}

// Checks the name exactly as given, with no case lookup; stat follows links, so a dangling link
// counts as missing.
bool existsRaw(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0;
}

// Folds ASCII only: any byte outside A to Z, including UTF-8, passes unchanged, so "Data.PAK"
// becomes "data.pak".
std::string foldCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A folder's entries by case-folded name. Where two entries fold alike the
// smallest name wins, so the answer never depends on the directory's order.
using FoldedListing = std::unordered_map<std::string, std::string>;

// A folder that cannot be opened gives an empty listing, which reads as no match; "." and ".." are
// included like any other entry.
FoldedListing readFoldedListing(const std::string& folder)
{
    FoldedListing listing;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return listing;
    while (dirent* entry = ::readdir(dir))
    {
        std::string name(entry->d_name);
        // Example: "Readme" and "README" both fold to "readme"; "README" is the smaller in byte
        // order ('E' is below 'e'), so it is kept whichever order readdir gives.
        auto [it, inserted] = listing.emplace(foldCase(name), name);
        if (!inserted && name < it->second)
            it->second = std::move(name);
    }
    ::closedir(dir);
    return listing;
}

struct CachedListing
{
    // The folder's modification time when it was scanned; a difference in either field forces a
    // rescan.
    timespec modified{};
    FoldedListing entries;
};

// When a folder not yet cached arrives at the cap, the whole map is cleared instead of dropping a
// single entry.
constexpr size_t kMaxCachedFolders = 512;
// A folder changed this recently may change again within one tick of its
// time stamp, which a cached listing could not tell apart: scan it afresh.
constexpr time_t kSettledSeconds = 2;

// Paths are still looked up at process exit (the leak report is written then),
// after this file's static objects would be destroyed: these live for ever.
std::mutex& gListingMutex = *new std::mutex;
// Keyed by device and inode, so one folder reached by different spellings shares an entry, and a
// folder replaced under the same name gets a new one.
std::map<std::pair<dev_t, ino_t>, CachedListing>& gListings =
    *new std::map<std::pair<dev_t, ino_t>, CachedListing>;

// Finds the entry of folder whose name matches name ignoring case. Misses are
// common (optional files are probed by several names), so the listings of
// folders that have not changed lately are kept, keyed by the folder itself.
std::optional<std::string> findNoCase(const std::string& folder, std::string_view name)
{
    // An empty folder means the current directory.
    const std::string path = folder.empty() ? "." : folder;
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    const std::string key = foldCase(name);

    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Example: folder changed at 100 s, now 101 s: 1 is below 2, so it is scanned afresh and
    // nothing is cached; a clock set back gives a negative difference and also scans afresh.
    if (now.tv_sec - st.st_mtim.tv_sec < kSettledSeconds)
    {
        FoldedListing listing = readFoldedListing(path);
        auto it = listing.find(key);
        return it == listing.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    // The scan below runs with the lock held, so threads that miss at the same time wait for each
    // other instead of scanning twice.
    std::lock_guard<std::mutex> lock(gListingMutex);
    auto cached = gListings.find({st.st_dev, st.st_ino});
    if (cached == gListings.end() || cached->second.modified.tv_sec != st.st_mtim.tv_sec ||
        cached->second.modified.tv_nsec != st.st_mtim.tv_nsec)
    {
        // Only a new key can grow the map; refreshing a stale entry keeps its slot.
        if (cached == gListings.end() && gListings.size() >= kMaxCachedFolders)
            gListings.clear();
        CachedListing& entry = gListings[{st.st_dev, st.st_ino}];
        entry.modified = st.st_mtim;
        entry.entries = readFoldedListing(path);
        // Looked up again because the old iterator is end() or was invalidated by clear().
        cached = gListings.find({st.st_dev, st.st_ino});
    }
    auto it = cached->second.entries.find(key);
    return it == cached->second.entries.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// Repeats a read or write until all of it is done, the end is reached or a
// real error occurs; interrupted calls are retried.
template <typename Byte, typename Call> size_t transferAll(int fd, Byte* data, size_t size, Call call)
{
    // A closed File transfers nothing and makes no call.
    if (fd < 0)
        return 0;
    size_t total = 0;
    while (total < size)
    {
        ssize_t n = call(fd, data + total, size - total);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 means the end of the file or no progress, and a negative result other than EINTR is an
        // error; either way the partial total is returned for the caller to compare with size.
        if (n <= 0)
            break;
        total += static_cast<size_t>(n);
    }
    return total;
}

} // namespace

std::string slashPath(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string nativePath(std::string_view path)
{
    std::string fixed = slashPath(path);
    // The empty name and any name that exists as written come back without any listing being read.
    if (fixed.empty() || existsRaw(fixed))
        return fixed;

    // Most misses are a file probed under a name that is not there, in a
    // folder that is: then only the last name needs looking up.
    const size_t slash = fixed.find_last_of('/');
    // Takes the fast path only when there is a slash and something follows it; a name ending in a
    // slash uses the full walk.
    if (slash != std::string::npos && slash + 1 < fixed.size())
    {
        // For "/x" the slash is at 0, so the folder is "/" and not "".
        const std::string folder = slash == 0 ? std::string("/") : fixed.substr(0, slash);
        const std::string_view last(fixed.data() + slash + 1, fixed.size() - slash - 1);
        struct stat st
        {
        };
        // "." and ".." name the folder itself and are not looked up; the folder must exist exactly
        // as written, otherwise the walk below fixes its case as well.
        if (last != "." && last != ".." && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        {
            auto match = findNoCase(folder, last);
            // With no match the last part keeps its spelling, so a file about to be created is
            // made under the name given.
            return fixed.substr(0, slash + 1) + (match ? *match : std::string(last));
        }
    }

    // Walk the components, replacing each that does not exist by its
    // case-insensitive match. Once one has no match, the rest is kept as written.
    std::string result;
    size_t pos = 0;
    if (fixed[0] == '/')
    {
        result = "/";
        pos = 1;
    }
    bool matching = true;
    // Runs up to and including the size so the part after the last slash is handled; pos = size +
    // 1 then ends the loop.
    while (pos <= fixed.size())
    {
        size_t next = fixed.find('/', pos);
        if (next == std::string::npos)
            next = fixed.size();
        std::string_view part(fixed.data() + pos, next - pos);
        if (!part.empty())
        {
            std::string candidate = result;
            if (!candidate.empty() && candidate.back() != '/')
                candidate += '/';
            std::string exact = candidate + std::string(part);
            // Example: "data/Maps/level1" where only "Data/maps/Level1" exists becomes "Data",
            // then "Data/maps", then "Data/maps/Level1". After a part with no match, later parts
            // are not looked up, since their folder does not exist.
            if (matching && part != "." && part != ".." && !existsRaw(exact))
            {
                // For a relative first part the candidate is empty, which findNoCase reads as the
                // current directory.
                auto match = findNoCase(candidate.empty() ? std::string() : candidate, part);
                if (match)
                    exact = candidate + *match;
                else
                    matching = false;
            }
            result = exact;
        }
        else if (next < fixed.size() && !result.empty() && result.back() != '/')
        {
            result += '/';
        }
        pos = next + 1;
    }
    // A trailing slash in the input is kept on the result.
    if (!fixed.empty() && fixed.back() == '/' && (result.empty() || result.back() != '/'))
        result += '/';
    return result;
}

std::optional<FileInfo> fileInfo(std::string_view path)
{
    struct stat st
    {
    };
    // stat follows links, so a link is described by its target.
    if (::stat(nativePath(path).c_str(), &st) != 0)
        return std::nullopt;
    FileInfo info;
    info.size = static_cast<uint64_t>(st.st_size);
    info.modifiedSeconds = st.st_mtim.tv_sec;
    info.modifiedNanoseconds = st.st_mtim.tv_nsec;
    info.isDirectory = S_ISDIR(st.st_mode);
    info.isRegular = S_ISREG(st.st_mode);
    return info;
}

bool fileExists(std::string_view path)
{
    auto info = fileInfo(path);
    return info && info->isRegular;
}

bool directoryExists(std::string_view path)
{
    auto info = fileInfo(path);
    return info && info->isDirectory;
}

void setOpenFaultHook(OpenFaultHook hook)
{
    std::lock_guard lock(gOpenFaultMutex);
    gOpenFault = std::move(hook);
}

bool entryExists(std::string_view path)
{
    struct stat st
    {
    };
    // lstat sees the link itself, so a dangling link counts. Only ENOENT and ENOTDIR mean surely
    // absent; any other error, such as EACCES or EIO, counts as present.
    if (::lstat(nativePath(path).c_str(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

namespace
{

// startOnly: a larger file gives its first maxBytes instead of nothing.
std::optional<std::vector<uint8_t>> readWhole(std::string_view path, uint64_t maxBytes, File::Links links,
                                              bool startOnly = false)
{
    File file;
    if (!file.open(path, File::Mode::Read, links))
        return std::nullopt;
    // -1 when fstat fails.
    int64_t size = file.size();
    // Example: a 10 MB file with maxBytes 4096 gives its first 4096 bytes here, where readFile
    // would give nullopt.
    if (size >= 0 && startOnly)
        size = int64_t(std::min(uint64_t(size), maxBytes));
    if (size < 0 || uint64_t(size) > maxBytes)
        return std::nullopt;
    std::vector<uint8_t> data(static_cast<size_t>(size));
    // An empty file gives an empty vector without a read; a file cut shorter than fstat said fails
    // instead of returning short data.
    size_t got = data.empty() ? 0 : file.read(data.data(), data.size());
    if (got != data.size())
        return std::nullopt;
    return data;
}

} // namespace

std::optional<std::vector<uint8_t>> readFile(std::string_view path, uint64_t maxBytes)
{
    return readWhole(path, maxBytes, File::Links::Follow);
}

std::optional<std::vector<uint8_t>> readFileNoFollow(std::string_view path, uint64_t maxBytes)
{
    return readWhole(path, maxBytes, File::Links::Refuse);
}

std::optional<std::vector<uint8_t>> readFileStart(std::string_view path, uint64_t maxBytes)
{
    return readWhole(path, maxBytes, File::Links::Follow, true);
}

bool writeFile(std::string_view path, const void* data, size_t size)
{
    File file;
    // Mode::Write truncates first, so a failed or partial write leaves the file cut or incomplete.
    if (!file.open(path, File::Mode::Write))
        return false;
    return file.write(data, size) == size;
}

bool createDirectories(std::string_view path)
{
    std::string fixed = nativePath(path);
    if (fixed.empty())
        return false;
    // Starts at 1 so a leading "/" never yields an empty prefix; "/a/b" makes "/a" then "/a/b".
    // EEXIST is accepted even for a non-folder, which the final directoryExists check turns into
    // false.
    for (size_t pos = 1; pos <= fixed.size(); ++pos)
    {
        if (pos == fixed.size() || fixed[pos] == '/')
        {
            std::string prefix = fixed.substr(0, pos);
            if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    return directoryExists(fixed);
}

bool removeFile(std::string_view path)
{
    return ::unlink(nativePath(path).c_str()) == 0;
}

bool removeDirectory(std::string_view path)
{
    return ::rmdir(nativePath(path).c_str()) == 0;
}

bool renameFile(std::string_view from, std::string_view to)
{
    return ::rename(nativePath(from).c_str(), nativePath(to).c_str()) == 0;
}

std::vector<DirectoryEntry> listDirectory(std::string_view path)
{
    std::vector<DirectoryEntry> entries;
    std::string folder = nativePath(path);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return entries;
    while (dirent* entry = ::readdir(dir))
    {
        std::string name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat st
        {
        };
        // stat follows links, so a link to a folder is listed as a folder.
        bool isDir = ::stat((folder + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back({name, isDir});
    }
    ::closedir(dir);
    // Byte order, so uppercase names sort before lowercase ones.
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return entries;
}

std::string currentDirectory()
{
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        return std::string();
    return buffer;
}

bool changeDirectory(std::string_view path)
{
    return ::chdir(nativePath(path).c_str()) == 0;
}

std::string executablePath()
{
    char buffer[PATH_MAX];
    // readlink adds no terminator; the returned length bounds the string.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n <= 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
}

std::string executableFolder()
{
    const std::string path = executablePath();
    if (path.empty())
        return "./";
    // Keeps everything up to and including the last slash.
    return path.substr(0, path.find_last_of('/') + 1);
}

File::~File()
{
    close();
}

// The source is left at -1 so its destructor closes nothing.
File::File(File&& other) noexcept : mFd(other.mFd)
{
    other.mFd = -1;
}

File& File::operator=(File&& other) noexcept
{
    // Without this check a self-move would close the descriptor it is about to keep.
    if (this != &other)
    {
        close();
        mFd = other.mFd;
        other.mFd = -1;
    }
    return *this;
}

bool File::open(std::string_view path, Mode mode, Links links)
{
    // Any descriptor already held is closed first, even when this open then fails.
    close();
    // Opening a pipe waits for its other end; not waiting lets the check below
    // refuse it.
    int flags = O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    std::string name;
    switch (mode)
    {
    case Mode::Read:
        flags |= O_RDONLY;
        name = nativePath(path);
        break;
    case Mode::ReadWrite:
        flags |= O_RDWR;
        name = nativePath(path);
        break;
    case Mode::Write:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        name = nativePath(path);
        break;
    case Mode::Append:
        flags |= O_WRONLY | O_CREAT | O_APPEND;
        name = nativePath(path);
        break;
    case Mode::CreateNew:
        flags |= O_WRONLY | O_CREAT | O_EXCL;
        name = nativePath(path);
        break;
    }
    // Only opens for reading consult the hook, and it sees the fixed-up name.
    if (const int fault = mode == Mode::Read ? injectedOpenFault(name) : 0; fault != 0)
    {
        errno = fault;
        return false;
    }
    // 0644 matters only when O_CREAT creates the file, and the process umask still applies.
    mFd = ::open(name.c_str(), flags, 0644);
    if (mFd < 0)
        return false;
    struct stat st
    {
    };
    const int status = ::fcntl(mFd, F_GETFL);
    // A pipe, device, folder or other non-regular file is closed here, as is the descriptor when
    // either fcntl fails; a regular file has O_NONBLOCK cleared so that later reads and writes
    // block as usual.
    if (::fstat(mFd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 ||
        ::fcntl(mFd, F_SETFL, status & ~O_NONBLOCK) != 0)
        close();
    return mFd >= 0;
}

void File::close()
{
    if (mFd >= 0)
    {
        ::close(mFd);
        mFd = -1;
    }
}

size_t File::read(void* buffer, size_t size)
{
    return transferAll(mFd, static_cast<uint8_t*>(buffer), size,
                       [](int fd, uint8_t* at, size_t n) { return ::read(fd, at, n); });
}

size_t File::write(const void* buffer, size_t size)
{
    return transferAll(mFd, static_cast<const uint8_t*>(buffer), size,
                       [](int fd, const uint8_t* at, size_t n) { return ::write(fd, at, n); });
}

size_t File::readAt(uint64_t offset, void* buffer, size_t size) const
{
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (mFd >= 0 && done < size)
    {
        // pread leaves the shared position alone, which is why this can be const.
        const ssize_t got = ::pread(mFd, out + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool File::seek(int64_t offset, int whence)
{
    // Reports success only; use tell() for the new position.
    return mFd >= 0 && ::lseek(mFd, static_cast<off_t>(offset), whence) >= 0;
}

int64_t File::tell() const
{
    return mFd >= 0 ? ::lseek(mFd, 0, SEEK_CUR) : -1;
}

int64_t File::size() const
{
    struct stat st
    {
    };
    if (mFd < 0 || ::fstat(mFd, &st) != 0)
        return -1;
    return st.st_size;
}

bool File::flush()
{
    // fsync pushes the data past the system's cache to the device, which a plain write does not.
    return mFd >= 0 && ::fsync(mFd) == 0;
}

} // namespace platform
