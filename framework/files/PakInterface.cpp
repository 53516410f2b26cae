/*
 * Serves files from mounted archives or from the disk behind one set of file calls. MountArchive
 * reads an archive's scrambled header and directory through ScrambledReader and files each entry
 * in mEntries under an upper-case key. OpenFile looks a name up by NormalizePath and returns a
 * PakFile that the other calls read through. Archive entries are read with positioned reads on the
 * archive's open file and unscrambled byte by byte, with a read-ahead window in the PakFile for
 * characters, lines and short blocks. Disk files go straight to PakDiskFile.
 */
#include "framework/files/PakInterface.h"

#include "framework/files/PakFileHandle.h"
#include "framework/files/PakFormat.h"
#include "framework/foundation/Strings.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace
{

// Set by the first PakInterface built while it is empty and cleared only by that same one;
// SetSharedPakInterface may replace it at any time.
std::atomic<PakInterfaceBase*> gSharedPakInterface{nullptr};

// The archive file is read in pieces of this size: the directory while
// mounting, and each open file's bytes ahead of where it is read by
// characters, lines or small blocks.
constexpr size_t kReadAhead = 16 * 1024;

// Reads the unscrambled values of an archive's header and directory, never past
// the end of the file.
class ScrambledReader
{
public:
    explicit ScrambledReader(const platform::File& file) : mFile(file) {}

    // Refills the piece whenever it runs out, starting where the last piece ended; a refill that
    // yields no bytes, at the end of the file or on a failed read, returns false with out partly
    // written.
    bool Bytes(void* out, size_t count)
    {
        auto* bytes = static_cast<uint8_t*>(out);
        for (size_t i = 0; i < count; ++i)
        {
            if (mAt == mPiece.size())
            {
                mPieceStart += mPiece.size();
                mPiece.resize(kReadAhead);
                mPiece.resize(mFile.readAt(mPieceStart, mPiece.data(), mPiece.size()));
                mAt = 0;
                if (mPiece.empty())
                    return false;
            }
            bytes[i] = mPiece[mAt++] ^ PAK_SCRAMBLE_KEY;
        }
        return true;
    }

    // Builds T least significant byte first: unscrambled bytes 0x34 then 0x12 give a uint16_t of
    // 0x1234.
    template <typename T> bool Value(T& value)
    {
        uint8_t bytes[sizeof(T)];
        if (!Bytes(bytes, sizeof(T)))
            return false;
        value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(bytes[i]) << (8 * i);
        return true;
    }

    uint64_t Position() const { return mPieceStart + mAt; }

private:
    const platform::File& mFile;
    std::vector<uint8_t> mPiece;
    uint64_t mPieceStart = 0;
    size_t mAt = 0;
};

// Unscrambled bytes of an archive file's entry from `at` on; fewer where the
// archive file now ends sooner or the read fails.
size_t ReadEntryBytes(const PakFile& file, uint64_t at, uint8_t* out, size_t count)
{
    // Offsets are relative to the entry, so the entry's start in the archive file is added; only
    // the bytes actually read are unscrambled.
    const size_t got = file.mArchive->mFile.readAt(file.mStart + at, out, count);
    for (size_t i = 0; i < got; ++i)
        out[i] ^= PAK_SCRAMBLE_KEY;
    return got;
}

bool InWindow(const PakFile& file)
{
    // Subtracting only after checking mPos >= mWindowPos keeps the unsigned difference from
    // wrapping; an empty window holds nothing.
    return file.mPos >= file.mWindowPos && file.mPos - file.mWindowPos < file.mWindow.size();
}

// The byte at the file's position (which lies before its end), read ahead
// into the window when the window does not hold it; -1 when it cannot be read.
int ByteAtPosition(PakFile& file)
{
    if (!InWindow(file))
    {
        // The window never reaches past the entry's end: with mSize 20000 and mPos 16384 it asks
        // for 3616 bytes, not kReadAhead.
        file.mWindow.resize(static_cast<size_t>(std::min<uint64_t>(kReadAhead, file.mSize - file.mPos)));
        file.mWindow.resize(ReadEntryBytes(file, file.mPos, file.mWindow.data(), file.mWindow.size()));
        file.mWindowPos = file.mPos;
        if (file.mWindow.empty())
            return -1;
    }
    return file.mWindow[static_cast<size_t>(file.mPos - file.mWindowPos)];
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool SameFolderChar(char a, char b)
{
    return (IsSeparator(a) && IsSeparator(b)) || Quib::ToUpperAscii(a) == Quib::ToUpperAscii(b);
}

bool IsAbsolute(std::string_view path)
{
    if (path.empty())
        return false;
    if (IsSeparator(path[0]))
        return true;
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

// The part of an absolute path below the working folder, or the path itself
// when it does not lie there.
std::string_view BelowWorkingFolder(std::string_view path)
{
    if (!IsAbsolute(path))
        return path;
    std::string folder = platform::currentDirectory();
    while (!folder.empty() && IsSeparator(folder.back()))
        folder.pop_back();
    // The path must go on past the folder with a separator, so "C:\GameData\x" does not lie below
    // "C:\Game".
    if (path.size() <= folder.size() || !IsSeparator(path[folder.size()]))
        return path;
    for (size_t i = 0; i < folder.size(); ++i)
        if (!SameFolderChar(path[i], folder[i]))
            return path;
    // With the working folder "C:\Game\", "c:/game/data/a.png" gives "data/a.png"; the result
    // views the caller's path, not the local copy of the folder.
    return path.substr(folder.size() + 1);
}

bool IsReadMode(std::string_view mode)
{
    std::string upper = PakInterface::ToUpperCase(mode);
    return upper == "R" || upper == "RB" || upper == "RT";
}

} // namespace

PakInterfaceBase* GetSharedPakInterface()
{
    return gSharedPakInterface.load();
}

void SetSharedPakInterface(PakInterfaceBase* pakInterface)
{
    gSharedPakInterface.store(pakInterface);
}

PakInterface* gPakInterface = new PakInterface();

// Publishes this instance only when none is published; an existing one is left in place.
PakInterface::PakInterface()
{
    PakInterfaceBase* none = nullptr;
    gSharedPakInterface.compare_exchange_strong(none, this);
}

PakInterface::~PakInterface()
{
    // Clears the shared pointer only if it still points here, so destroying an unpublished
    // instance leaves the published one alone.
    PakInterfaceBase* self = this;
    gSharedPakInterface.compare_exchange_strong(self, nullptr);
}

std::string PakInterface::ToUpperCase(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), Quib::ToUpperAscii);
    return upper;
}

std::string PakInterface::NormalizePath(std::string_view path)
{
    // Example: "data//Images\..\x.png" becomes "DATA\" after the double slash, "DATA\IMAGES\"
    // before "..", back to "DATA\" after it, and ends as "DATA\X.PNG".
    std::string_view rest = BelowWorkingFolder(path);
    std::string out;
    out.reserve(rest.size());
    size_t i = 0;
    while (i < rest.size())
    {
        char c = rest[i];
        if (IsSeparator(c))
        {
            if (out.empty() || out.back() != '\\')
                out += '\\';
            ++i;
        }
        else if (c == '.' && i + 1 < rest.size() && rest[i + 1] == '.' && !out.empty() && out.back() == '\\')
        {
            // ".." counts only straight after a separator: that separator and the folder name
            // before it are dropped, while a leading ".." stays as text.
            out.pop_back();
            while (!out.empty() && out.back() != '\\')
                out.pop_back();
            i += 2;
            if (i < rest.size() && IsSeparator(rest[i]))
                ++i;
        }
        else
        {
            out += Quib::ToUpperAscii(c);
            ++i;
        }
    }
    return out;
}

bool PakInterface::Refuse(std::string_view path, std::string_view reason)
{
    mError = "Archive ";
    mError += path;
    mError += ": ";
    mError += reason;
    return false;
}

bool PakInterface::MountArchive(std::string_view path)
{
    // Nothing is added to mEntries or mArchives until the whole directory and the file size have
    // been checked, so a refused archive leaves earlier mounts as they were.
    mError.clear();
    auto archive = std::make_unique<PakArchive>();
    archive->mPath = std::string(path);
    if (!archive->mFile.open(path, platform::File::Mode::Read))
        return Refuse(path, "cannot be opened");

    ScrambledReader reader(archive->mFile);
    uint32_t magic = 0;
    uint32_t version = 0;
    if (!reader.Value(magic) || !reader.Value(version))
        return Refuse(path, "is too short to hold a header");
    if (magic != PAK_MAGIC)
        return Refuse(path, "is not an archive (wrong magic number)");
    if (version != PAK_VERSION)
        return Refuse(path, "has unsupported version " + std::to_string(version));

    std::vector<PakEntry> files;
    uint64_t dataSize = 0;
    // Each directory record starts with a flags byte, and the end-of-directory flag closes the
    // list. Any other record holds a name length byte, that many name bytes, a 32-bit size and a
    // 64-bit file time.
    for (;;)
    {
        uint8_t flags = 0;
        if (!reader.Value(flags))
            return Refuse(path, "is truncated: its directory has no end");
        if (flags & PAK_END_OF_DIRECTORY)
            break;
        size_t recordAt = reader.Position() - 1;
        PakEntry entry;
        entry.mArchive = archive.get();
        uint8_t nameLength = 0;
        uint32_t size = 0;
        bool complete = reader.Value(nameLength);
        if (complete)
        {
            entry.mName.resize(nameLength);
            complete = reader.Bytes(entry.mName.data(), nameLength) && reader.Value(size) &&
                       reader.Value(entry.mFileTime);
        }
        if (!complete)
            return Refuse(path, "is truncated: directory record at offset " + std::to_string(recordAt) +
                                    " is cut short");
        // Data follows the directory in record order, so each entry starts where the previous
        // one's data ended; the offsets are made absolute below, once the directory's end is
        // known.
        entry.mStart = dataSize;
        entry.mSize = size;
        dataSize += size;
        files.push_back(std::move(entry));
    }

    uint64_t dataStart = reader.Position();
    const int64_t fileSize = archive->mFile.size();
    if (fileSize < 0)
        return Refuse(path, "cannot be opened");
    const auto archiveSize = static_cast<uint64_t>(fileSize);
    if (dataStart > archiveSize)
        return Refuse(path, "is truncated: its directory has no end");
    // Written as a subtraction so that dataStart plus dataSize cannot overflow.
    if (dataSize > archiveSize - dataStart)
    {
        // The last entry ends at dataSize, so whenever this branch runs some entry is found past
        // the end.
        auto past = std::find_if(files.begin(), files.end(),
                                 [&](const PakEntry& entry)
                                 { return entry.mStart + entry.mSize > archiveSize - dataStart; });
        return Refuse(path, "is truncated: the data of '" + past->mName + "' lies past its end");
    }

    // The archive file itself is filed under its own normalised path, spanning the whole file from
    // offset 0, so it can be opened by name like an entry.
    PakEntry self;
    self.mArchive = archive.get();
    self.mName = std::string(path);
    self.mSize = archiveSize;
    mEntries[NormalizePath(path)] = std::move(self);
    for (PakEntry& entry : files)
    {
        entry.mStart += dataStart;
        // Entry keys are only upper-cased, since stored names already use "\" separators;
        // assigning replaces an earlier archive's entry with the same key.
        std::string key = ToUpperCase(entry.mName);
        mEntries[std::move(key)] = std::move(entry);
    }
    mArchives.push_back(std::move(archive));
    return true;
}

PakFile* PakInterface::OpenWide(std::wstring_view, std::wstring_view)
{
    return nullptr;
}

PakFile* PakInterface::OpenFile(std::string_view name, std::string_view mode)
{
    auto file = std::make_unique<PakFile>();
    // Archives are consulted only when something is mounted and the mode only reads; a name not
    // found there falls back to the disk.
    if (!mEntries.empty() && IsReadMode(mode))
    {
        auto found = mEntries.find(NormalizePath(name));
        if (found != mEntries.end())
        {
            const PakEntry& entry = found->second;
            file->mInArchive = true;
            file->mArchive = entry.mArchive;
            file->mStart = entry.mStart;
            file->mSize = entry.mSize;
            return file.release();
        }
    }
    if (!file->mDisk.open(name, mode))
        return nullptr;
    return file.release();
}

int PakInterface::CloseFile(PakFile* file)
{
    delete file;
    return 0;
}

int PakInterface::SeekFile(PakFile* file, long offset, int origin)
{
    if (!file)
        return -1;
    if (!file->mInArchive)
        return file->mDisk.seek(offset, origin);
    // Origin 0 counts from the start, 1 from the current position and 2 from the end; any other
    // origin keeps the position.
    const auto size = static_cast<int64_t>(file->mSize);
    auto position = static_cast<int64_t>(file->mPos);
    switch (origin)
    {
    case 0:
        position = offset;
        break;
    case 1:
        position += offset;
        break;
    case 2:
        position = size + offset;
        break;
    default:
        break;
    }
    // Clamped to the entry: with mSize 100 and mPos 40, seeking -50 from the current position
    // gives 0, and the call still succeeds.
    file->mPos = static_cast<uint64_t>(std::clamp<int64_t>(position, 0, size));
    return 0;
}

long PakInterface::TellFile(PakFile* file)
{
    if (!file)
        return -1;
    return file->mInArchive ? static_cast<long>(file->mPos) : file->mDisk.tell();
}

size_t PakInterface::ReadFile(void* buffer, size_t elementSize, size_t count, PakFile* file)
{
    if (!file || elementSize == 0 || count == 0)
        return 0;
    if (!file->mInArchive)
    {
        count = std::min(count, std::numeric_limits<size_t>::max() / elementSize);
        return file->mDisk.read(buffer, elementSize * count) / elementSize;
    }
    uint64_t left = file->mPos < file->mSize ? file->mSize - file->mPos : 0;
    // When fewer whole elements remain than were asked for, all remaining bytes are read: with 10
    // bytes left, elementSize 4 and count 5, 10 bytes are copied, the position moves by 10 and 2
    // elements are reported.
    uint64_t bytes = count > left / elementSize ? left : uint64_t(elementSize) * count;
    auto* out = static_cast<uint8_t*>(buffer);
    uint64_t done = 0;
    while (done < bytes)
    {
        // On each pass it copies what the window holds, or reads a large remainder straight into
        // the caller's buffer, or refills the window at the position and goes round again.
        if (InWindow(*file))
        {
            const auto from = static_cast<size_t>(file->mPos - file->mWindowPos);
            const auto take =
                static_cast<size_t>(std::min<uint64_t>(file->mWindow.size() - from, bytes - done));
            std::memcpy(out + done, file->mWindow.data() + from, take);
            done += take;
            file->mPos += take;
        }
        else if (bytes - done >= kReadAhead)
        {
            // A large block goes straight to the caller; a short read is as
            // far as the archive can be read.
            const size_t got =
                ReadEntryBytes(*file, file->mPos, out + done, static_cast<size_t>(bytes - done));
            done += got;
            file->mPos += got;
            break;
        }
        else if (ByteAtPosition(*file) < 0)
            break;
    }
    return static_cast<size_t>(done / elementSize);
}

int PakInterface::ReadChar(PakFile* file)
{
    if (!file)
        return -1;
    if (!file->mInArchive)
        return file->mDisk.getChar();
    // Carriage returns are skipped, so "\r\n" reads as '\n' and a tail of only '\r' bytes reads as
    // end of file.
    while (file->mPos < file->mSize)
    {
        const int byte = ByteAtPosition(*file);
        if (byte < 0)
            return -1;
        ++file->mPos;
        if (byte != '\r')
            return byte;
    }
    return -1;
}

int PakInterface::UnreadChar(int character, PakFile* file)
{
    if (!file)
        return -1;
    if (!file->mInArchive)
        return file->mDisk.ungetChar(character);
    // The byte stepped back over is the one read again, whatever the argument.
    if (file->mPos > 0)
        --file->mPos;
    return character;
}

wchar_t* PakInterface::ReadLineWide(wchar_t* buffer, int, PakFile*)
{
    return buffer;
}

char* PakInterface::ReadLine(char* buffer, int size, PakFile* file)
{
    if (!file || size <= 0)
        return nullptr;
    if (!file->mInArchive)
        return file->mDisk.readLine(buffer, size);
    if (file->mPos >= file->mSize)
        return nullptr;
    // Stores at most size - 1 bytes and the terminator, dropping '\r' and keeping '\n': with size
    // 4 and "ab\r\ncd" the buffer gets "ab\n", and the next call starts at "cd".
    int stored = 0;
    while (stored < size - 1 && file->mPos < file->mSize)
    {
        const int byte = ByteAtPosition(*file);
        if (byte < 0)
        {
            // What cannot be read ends the line; nothing read is no line.
            if (stored == 0)
                return nullptr;
            break;
        }
        ++file->mPos;
        const char c = static_cast<char>(byte);
        if (c == '\r')
            continue;
        buffer[stored++] = c;
        if (c == '\n')
            break;
    }
    buffer[stored] = '\0';
    return buffer;
}

int PakInterface::AtEndOfFile(PakFile* file)
{
    if (!file)
        return 1;
    return file->mInArchive ? file->mPos >= file->mSize : file->mDisk.atEnd();
}
