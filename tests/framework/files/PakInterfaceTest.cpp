/*
 * Tests PakInterface, the layer that serves files from mounted archives and falls back to the disk
 * for anything they lack. A fixture builds archives with PakArchiveWriter inside a PakTestFolder,
 * mounts them, and reads them back through FileHandle, a unique_ptr that closes each file through
 * the same layer. Each test checks one rule: how names become archive keys, how archives take
 * precedence over loose files and how later mounts replace earlier ones, and the stored byte
 * layout. Others cover reads and seeks clamped at a file's end, refusal of damaged archives with a
 * message, directory searches, and reads through handles whose archive shrinks after mounting.
 */
#include "framework/files/PakInterface.h"

#include "framework/files/PakArchiveWriter.h"
#include "framework/files/PakFileHandle.h"
#include "tests/framework/files/PakTestFolder.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Deleter for FileHandle. It hands the file back to the layer that opened it, so the layer must
// outlive every handle. std::unique_ptr never calls its deleter for a null pointer, so a failed
// open needs no extra check.
struct Closer
{
    PakInterface* mLayer;
    void operator()(PakFile* file) const { mLayer->CloseFile(file); }
};
using FileHandle = std::unique_ptr<PakFile, Closer>;

class PakInterfaceTest : public ::testing::Test
{
protected:
    // A failed open gives an empty handle, which tests check with EXPECT_TRUE or EXPECT_FALSE. The
    // default mode is binary read.
    FileHandle Open(const std::string& name, const std::string& mode = "rb")
    {
        return FileHandle(mLayer.OpenFile(name, mode), Closer{&mLayer});
    }

    // Returns at most the first 4096 bytes, which covers every file read this way. A failed open
    // records a failure and returns an empty string. With element size 1, the count ReadFile
    // returns is the byte count, so the resize trims the buffer to what was read.
    std::string ReadAll(const std::string& name)
    {
        FileHandle file = Open(name);
        EXPECT_TRUE(file) << name;
        if (!file)
            return std::string();
        std::string bytes(4096, '\0');
        bytes.resize(mLayer.ReadFile(bytes.data(), 1, bytes.size(), file.get()));
        return bytes;
    }

    // Each call mounts on top of the archives already mounted. On a refused mount, the layer's
    // error message is printed.
    void MountFiles(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& files)
    {
        PakArchiveWriter writer;
        for (const auto& [name, data] : files)
            ASSERT_TRUE(writer.AddFile(name, Bytes(data)));
        ASSERT_TRUE(writer.WriteTo(archive));
        ASSERT_TRUE(mLayer.MountArchive(archive)) << mLayer.GetErrorMessage();
    }

    // Declared before mLayer, so it is constructed first and destroyed last. The tests treat its
    // Root() as the working directory: relative names such as "main.pak" resolve inside it.
    PakTestFolder mFolder;
    PakInterface mLayer;
};

TEST_F(PakInterfaceTest, NormalizesPathsToTheArchiveKey)
{
    const std::string cwd = mFolder.Root().string();
    std::string upperCwd = PakInterface::ToUpperCase(cwd);
    const std::string longName(300, 'x');
    struct Case
    {
        std::string path;
        std::string key;
    };
    // Keys are upper-cased and use backslashes, with runs of separators collapsed and ".."
    // resolved against the part before it. A leading ".." stays. A prefix equal to the working
    // directory is dropped whatever its case, but only at a separator: cwd + "x/..." is not under
    // it, so the whole path is kept. A path elsewhere keeps its leading separator, and a
    // 300-character name is not cut.
    const Case cases[] = {
        {"images\\logo.png", "IMAGES\\LOGO.PNG"},
        {"Images/Logo.PNG", "IMAGES\\LOGO.PNG"},
        {"Images/../Sounds//a.ogg", "SOUNDS\\A.OGG"},
        {"a\\b\\..\\c", "A\\C"},
        {"a\\..\\c", "C"},
        {"a/b/../../c", "C"},
        {"..\\a", "..\\A"},
        {"a\\\\//b", "A\\B"},
        {cwd + "/images/logo.png", "IMAGES\\LOGO.PNG"},
        {upperCwd + "\\Images\\Logo.png", "IMAGES\\LOGO.PNG"},
        {cwd + "x/images/logo.png", PakInterface::ToUpperCase(cwd + "X\\IMAGES\\LOGO.PNG")},
        {"/elsewhere/a.png", "\\ELSEWHERE\\A.PNG"},
        {"dir/" + longName, "DIR\\" + PakInterface::ToUpperCase(longName)},
    };
    for (const Case& c : cases)
    {
        // Keys built from the real directory may hold '/', so every '/' becomes '\\' before
        // comparing.
        std::string expected = c.key;
        for (char& ch : expected)
            if (ch == '/')
                ch = '\\';
        EXPECT_EQ(PakInterface::NormalizePath(c.path), expected) << c.path;
    }
}

TEST_F(PakInterfaceTest, FindsArchiveFilesWhateverTheSpellingOfTheirName)
{
    MountFiles("main.pak", {{"images\\logo.png", "LOGO-BYTES"}, {"properties/resources.xml", "<r/>"}});
    const std::string cwd = mFolder.Root().string();
    // Every spelling here reduces to IMAGES\LOGO.PNG, including the absolute form and the one that
    // climbs out of sounds.
    const std::string names[] = {"images\\logo.png", "Images/Logo.PNG", "IMAGES//LOGO.PNG",
                                 cwd + "/images/logo.png", "sounds/../images/logo.png"};
    for (const std::string& name : names)
        EXPECT_EQ(ReadAll(name), "LOGO-BYTES") << name;
    EXPECT_EQ(ReadAll("properties\\resources.xml"), "<r/>");
    // Text and binary read modes, in either case, all open archive files.
    for (const std::string mode : {"r", "rb", "rt", "RB"})
        EXPECT_TRUE(Open("images/logo.png", mode)) << mode;
    EXPECT_FALSE(Open("images/missing.png"));
}

TEST_F(PakInterfaceTest, ArchiveFilesComeBeforeLooseFilesWhichFillTheGaps)
{
    mFolder.Write("Images/Logo.png", "DISK-LOGO");
    mFolder.Write("Images/Loose.png", "DISK-LOOSE");
    MountFiles("main.pak", {{"images\\logo.png", "PAK-LOGO"}});

    // When a name exists in both places, the archive copy wins. The loose file, written as
    // "Images/Loose.png", is still found under lower- and upper-case spellings.
    EXPECT_EQ(ReadAll("images\\logo.png"), "PAK-LOGO");
    EXPECT_EQ(ReadAll("images\\loose.png"), "DISK-LOOSE");
    EXPECT_EQ(ReadAll("IMAGES/LOOSE.PNG"), "DISK-LOOSE");

    // A later archive replaces the files of the same name.
    MountFiles("patch.pak", {{"Images/Logo.png", "PATCH-LOGO"}});
    EXPECT_EQ(ReadAll("images\\logo.png"), "PATCH-LOGO");
}

TEST_F(PakInterfaceTest, OpeningForWritingGoesToTheDisk)
{
    MountFiles("main.pak", {{"save.dat", "PAK"}});
    {
        // Opening with "wb" creates an empty disk file and returns a handle not marked mInArchive;
        // it does not touch the archive.
        FileHandle file = Open("save.dat", "wb");
        ASSERT_TRUE(file);
        EXPECT_FALSE(file->mInArchive);
    }
    EXPECT_TRUE(std::filesystem::exists(mFolder.Root() / "save.dat"));
    EXPECT_EQ(mFolder.Read("save.dat"), "");
    // A later read still gets the archive's bytes, because archive entries come before the disk
    // copy just created.
    EXPECT_EQ(ReadAll("save.dat"), "PAK");
}

TEST_F(PakInterfaceTest, WriterAndReaderAgreeOnTheStoredLayout)
{
    // Header, one record (flags, name length, name, size, time), end flag, data.
    using namespace std::string_literals;
    // Byte by byte: 4 header bytes, a version of 0 in 4 bytes, flag 0x00, name length 5 in one
    // byte, the name with '/' turned to '\\', size 3 and the time both little-endian, end flag
    // 0x80, then the data. That makes 31 bytes in all.
    const std::string plain = "\xC0\x4A\xC0\xBA"s + "\0\0\0\0"s + "\x00\x05"s + "a\\b.c" + "\x03\0\0\0"s +
                              "\x08\x07\x06\x05\x04\x03\x02\x01"s + "\x80"s + "xyz";
    PakArchiveWriter writer;
    ASSERT_TRUE(writer.AddFile("a/b.c", Bytes("xyz"), 0x0102030405060708ull));
    EXPECT_EQ(Unscrambled(writer.GetBytes()), plain);

    // The hand-built bytes mount and read back, so the reader accepts exactly the layout the
    // writer produces.
    mFolder.Write("hand.pak", Scrambled(plain));
    ASSERT_TRUE(mLayer.MountArchive("hand.pak")) << mLayer.GetErrorMessage();
    EXPECT_EQ(ReadAll("a\\b.c"), "xyz");
}

TEST_F(PakInterfaceTest, ReadsWholeElementsAndStopsAtTheEnd)
{
    MountFiles("main.pak", {{"ten", "0123456789"}, {"next", "NEXT"}});
    FileHandle file = Open("ten");
    char buffer[12] = {};
    // Asking for 3 elements of 4 bytes from a 10-byte file returns 2 whole elements. All 10 bytes
    // still land in the buffer and the position ends at 10. The zeroed 12-byte buffer keeps the
    // string terminated.
    EXPECT_EQ(mLayer.ReadFile(buffer, 4, 3, file.get()), 2u);
    EXPECT_EQ(std::string(buffer), "0123456789");
    EXPECT_EQ(mLayer.TellFile(file.get()), 10);
    EXPECT_TRUE(mLayer.AtEndOfFile(file.get()));
    EXPECT_EQ(mLayer.ReadFile(buffer, 1, 1, file.get()), 0u);
    // At the end of the file, ReadChar gives -1.
    EXPECT_EQ(mLayer.ReadChar(file.get()), -1);

    // A count whose byte total overflows is cut to what is left, not wrapped.
    mLayer.SeekFile(file.get(), 6, 0);
    // From position 6, 4 bytes remain. 2 * (SIZE_MAX / 2 + 2) equals SIZE_MAX + 3, which wraps to
    // 2 and would allow only 1 element. The layer instead reads the 2 elements left and stops at
    // 10.
    EXPECT_EQ(mLayer.ReadFile(buffer, 2, SIZE_MAX / 2 + 2, file.get()), 2u);
    EXPECT_EQ(mLayer.TellFile(file.get()), 10);
    // An element size of 0 reads nothing.
    EXPECT_EQ(mLayer.ReadFile(buffer, 0, 5, file.get()), 0u);
}

TEST_F(PakInterfaceTest, SeeksClampToTheFile)
{
    MountFiles("main.pak", {{"ten", "0123456789"}});
    FileHandle file = Open("ten");
    struct Case
    {
        long start;
        long offset;
        int origin;
        long position;
    };
    // Origins follow fseek: 0 is the start, 1 the current position, 2 the end. Targets clamp into
    // [0, 10]: end - 3 gives 7, 20 gives 10, -5 gives 0, and 4 + 9 gives 10. The start 12 itself
    // clamps to 10, and origin 9 leaves the position there. Every seek returns 0, clamped or not.
    const Case cases[] = {
        {0, -3, 2, 7}, {0, 20, 0, 10}, {0, -5, 0, 0},  {4, 3, 1, 7},
        {4, -9, 1, 0}, {4, 9, 1, 10},  {12, 0, 9, 10},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(mLayer.SeekFile(file.get(), c.start, 0), 0);
        EXPECT_EQ(mLayer.SeekFile(file.get(), c.offset, c.origin), 0);
        EXPECT_EQ(mLayer.TellFile(file.get()), c.position) << c.start << " " << c.offset << " " << c.origin;
    }
    mLayer.SeekFile(file.get(), 7, 0);
    // After all the clamping, reads still come from the position set.
    EXPECT_EQ(mLayer.ReadChar(file.get()), '7');
}

TEST_F(PakInterfaceTest, CharactersAndLinesSkipCarriageReturns)
{
    MountFiles("main.pak", {{"crlf", "a\r\nb"}, {"lines", "first\nsecond line\n\nlast"}});
    FileHandle file = Open("crlf", "r");
    // In "r" mode the carriage return before the line feed is dropped, so "a\r\nb" reads as 'a',
    // '\n', 'b'.
    EXPECT_EQ(mLayer.ReadChar(file.get()), 'a');
    EXPECT_EQ(mLayer.ReadChar(file.get()), '\n');
    EXPECT_EQ(mLayer.ReadChar(file.get()), 'b');
    EXPECT_EQ(mLayer.ReadChar(file.get()), -1);

    mLayer.SeekFile(file.get(), 0, 0);
    char line[16];
    // ReadLine returns the buffer while text remains and nullptr after that. Each line keeps its
    // '\n'; the last one has none.
    ASSERT_EQ(mLayer.ReadLine(line, sizeof line, file.get()), line);
    EXPECT_STREQ(line, "a\n");
    ASSERT_EQ(mLayer.ReadLine(line, sizeof line, file.get()), line);
    EXPECT_STREQ(line, "b");
    EXPECT_EQ(mLayer.ReadLine(line, sizeof line, file.get()), nullptr);

    // A line longer than the buffer comes in pieces of size - 1.
    FileHandle lines = Open("lines");
    std::vector<std::string> got;
    char small[7];
    // A 7-byte buffer holds 6 characters plus the terminator. So "second line\n" arrives as
    // "second" and then " line\n", and an empty line arrives as "\n".
    while (mLayer.ReadLine(small, sizeof small, lines.get()))
        got.push_back(small);
    EXPECT_EQ(got, (std::vector<std::string>{"first\n", "second", " line\n", "\n", "last"}));
}

TEST_F(PakInterfaceTest, UnreadCharStepsBackOverWhatWasRead)
{
    MountFiles("main.pak", {{"abc", "abc"}});
    FileHandle file = Open("abc");
    // Unreading at position 0 leaves the position at 0.
    mLayer.UnreadChar('x', file.get());
    EXPECT_EQ(mLayer.TellFile(file.get()), 0);
    for (int i = 0; i < 3; ++i)
        mLayer.ReadChar(file.get());
    for (int i = 0; i < 3; ++i)
        mLayer.UnreadChar('x', file.get());
    EXPECT_EQ(mLayer.ReadChar(file.get()), 'a');
}

TEST_F(PakInterfaceTest, TheArchiveItselfReadsUnscrambled)
{
    MountFiles("main.pak", {{"a", "A"}});
    // Opening the archive's own name gives bytes that begin with the same four header bytes as the
    // plain layout above.
    EXPECT_EQ(ReadAll("main.pak").substr(0, 4), std::string("\xC0\x4A\xC0\xBA", 4));
    // Mounted by a full path, it is found by that path too.
    PakInterface other;
    // A separate layer mounts by absolute path. Opening that same path then comes from the archive
    // (mInArchive is true).
    ASSERT_TRUE(other.MountArchive((mFolder.Root() / "main.pak").string())) << other.GetErrorMessage();
    PakFile* file = other.OpenFile((mFolder.Root() / "main.pak").string(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->mInArchive);
    other.CloseFile(file);
}

TEST_F(PakInterfaceTest, KeepsLongNamesAndEmptyFiles)
{
    // "data\\" plus 250 characters is 255, the most a one-byte name length holds; the writer
    // refuses 256. The empty file sits between two others, so it must not shift where "after"
    // finds its data.
    const std::string longName = "data\\" + std::string(250, 'n');
    MountFiles("main.pak", {{longName, "LONG"}, {"empty", ""}, {"after", "AFTER"}});
    EXPECT_EQ(ReadAll(longName), "LONG");
    EXPECT_EQ(ReadAll("empty"), "");
    EXPECT_EQ(ReadAll("after"), "AFTER");

    PakArchiveWriter writer;
    EXPECT_FALSE(writer.AddFile(std::string(256, 'n'), Bytes("x")));
}

TEST_F(PakInterfaceTest, RefusesDamagedArchivesWhole)
{
    PakArchiveWriter writer;
    ASSERT_TRUE(writer.AddFile("images\\a.png", Bytes("AAAA")));
    ASSERT_TRUE(writer.AddFile("images\\b.png", Bytes("BBBBBBBB")));
    const std::string good = Unscrambled(writer.GetBytes());
    // Header 8 bytes; record: flags, length, 12-byte name, size, time = 26 bytes each.
    const size_t endFlag = 8 + 2 * 26;
    // After the records come the end flag and 4 + 8 data bytes: 8 + 52 + 1 + 12 = 73.
    ASSERT_EQ(good.size(), endFlag + 1 + 12);

    std::string badMagic = good;
    badMagic[0] = 0x00;
    std::string badVersion = good;
    badVersion[4] = 0x01;
    std::string hugeSize = good;
    // Offset 25 is the top byte of the first record's little-endian size (record at 8, then flags,
    // length and the 12-byte name). Setting it makes the size run far past the file.
    hugeSize[8 + 2 + 12 + 3] = '\x7F';
    std::string wrappingSize = good;
    // Bytes 48 to 51 are the second record's size. 0xFFFFFFFF plus the first file's 4 bytes is 3
    // modulo 2^32, yet the mount must still refuse the archive.
    for (int i = 0; i < 4; ++i)
        wrappingSize[8 + 26 + 2 + 12 + i] = '\xFF';

    struct Case
    {
        const char* what;
        std::string plain;
        const char* reason;
    };
    // Worked cuts: at 60 the end flag is gone. At 15 the first record's name is 7 bytes short,
    // reported by the record's offset 8. At 54 the second record, starting at 34, lacks 6 bytes of
    // its time. At 72 the last byte of b's data is missing.
    const Case cases[] = {
        {"empty", "", "too short"},
        {"half a header", good.substr(0, 7), "too short"},
        {"wrong magic", badMagic, "wrong magic"},
        {"wrong version", badVersion, "version 1"},
        {"no directory end", good.substr(0, endFlag), "directory has no end"},
        {"name cut short", good.substr(0, 8 + 2 + 5), "offset 8"},
        {"time cut short", good.substr(0, 8 + 26 + 20), "offset 34"},
        {"data cut short", good.substr(0, good.size() - 1), "'images\\b.png' lies past its end"},
        {"size past the end", hugeSize, "'images\\a.png' lies past its end"},
        {"sizes that wrap 32 bits", wrappingSize, "'images\\b.png' lies past its end"},
    };
    for (const Case& c : cases)
    {
        mFolder.Write("bad.pak", Scrambled(c.plain));
        // A fresh layer for each case, so no earlier mount hides a refusal. After refusal nothing
        // from the archive is reachable, and bad.pak itself opens only as a plain disk file.
        PakInterface layer;
        EXPECT_FALSE(layer.MountArchive("bad.pak")) << c.what;
        EXPECT_NE(layer.GetErrorMessage().find("Archive bad.pak: "), std::string::npos) << c.what;
        EXPECT_NE(layer.GetErrorMessage().find(c.reason), std::string::npos)
            << c.what << ": " << layer.GetErrorMessage();
        EXPECT_EQ(layer.OpenFile("images\\a.png", "rb"), nullptr) << c.what;
        PakFile* raw = layer.OpenFile("bad.pak", "rb");
        ASSERT_NE(raw, nullptr);
        EXPECT_FALSE(raw->mInArchive) << c.what;
        layer.CloseFile(raw);
    }

    PakInterface layer;
    EXPECT_FALSE(layer.MountArchive("missing.pak"));
    EXPECT_EQ(layer.GetErrorMessage(), "Archive missing.pak: cannot be opened");
    // A refused archive leaves what was mounted before untouched.
    MountFiles("main.pak", {{"images\\a.png", "MAIN"}});
    mFolder.Write("bad.pak", Scrambled(good.substr(0, good.size() - 1)));
    EXPECT_FALSE(mLayer.MountArchive("bad.pak"));
    EXPECT_EQ(ReadAll("images\\a.png"), "MAIN");

    // Bytes after the last file's data are tolerated.
    mFolder.Write("trailing.pak", Scrambled(good + "junk"));
    // This successful mount also clears the message left on the same layer by the failed mount of
    // missing.pak.
    EXPECT_TRUE(layer.MountArchive("trailing.pak")) << layer.GetErrorMessage();
    EXPECT_TRUE(layer.GetErrorMessage().empty());
}

TEST_F(PakInterfaceTest, FindsArchiveEntriesBeforeFilesOnDisk)
{
    MountFiles(
        "main.pak",
        {{"images\\b.png", "BB"}, {"images\\a.png", "A"}, {"images\\c.jpg", "CCC"}, {"sounds\\a.ogg", "S"}});
    mFolder.Write("images/disk.png", "D");

    // Gathers every name one search yields and tags disk results, which report a nonzero
    // mAttributes, with "@disk". EndFind runs only when FindFirstEntry returned a search.
    auto names = [&](const std::string& pattern)
    {
        std::vector<std::string> found;
        PakFindData data;
        PakSearch* search = mLayer.FindFirstEntry(pattern, &data);
        if (!search)
            return found;
        do
            found.push_back(data.mFileName + (data.mAttributes == 0 ? "" : "@disk"));
        while (mLayer.FindNextEntry(search, &data));
        EXPECT_TRUE(mLayer.EndFind(search));
        return found;
    };
    using Names = std::vector<std::string>;
    // Archive entries come first, in name order whatever the order they were added (b before a),
    // and disk entries follow. "*.*" and "*" match the same names. An exact name finds only the
    // disk file, and a directory with no match gives no search at all.
    EXPECT_EQ(names("images/*.png"), (Names{"a.png", "b.png", "disk.png@disk"}));
    EXPECT_EQ(names("images\\*.*"), (Names{"a.png", "b.png", "c.jpg", "disk.png@disk"}));
    EXPECT_EQ(names("images\\*"), (Names{"a.png", "b.png", "c.jpg", "disk.png@disk"}));
    EXPECT_EQ(names("sounds\\*"), (Names{"a.ogg"}));
    EXPECT_EQ(names("images\\disk.png"), (Names{"disk.png@disk"}));
    EXPECT_EQ(names("nothing\\*"), Names{});

    PakFindData data;
    PakSearch* search = mLayer.FindFirstEntry("images\\c.*", &data);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(data.mFileName, "c.jpg");
    EXPECT_EQ(data.mFileSize, 3u);
    mLayer.EndFind(search);
}

TEST_F(PakInterfaceTest, ReportsStoredFileTimes)
{
    PakArchiveWriter writer;
    ASSERT_TRUE(writer.AddFile("a", Bytes("A"), 0x01D2345678ABCDEFull));
    ASSERT_TRUE(writer.WriteTo("main.pak"));
    ASSERT_TRUE(mLayer.MountArchive("main.pak"));
    PakFindData data;
    PakSearch* search = mLayer.FindFirstEntry("*", &data);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(data.mFileName, "a");
    // The single stored 64-bit time is reported as both the write time and the creation time.
    EXPECT_EQ(data.mLastWriteTime, 0x01D2345678ABCDEFull);
    EXPECT_EQ(data.mCreationTime, 0x01D2345678ABCDEFull);
    mLayer.EndFind(search);
}

} // namespace

// Files are read ahead in pieces; reads of several open files in turn, across
// the pieces' edges and past a file's end, give each file's stored bytes.
TEST_F(PakInterfaceTest, InterleavedReadsOfOpenFilesGiveTheirStoredBytes)
{
    auto pattern = [](char seed, size_t size)
    {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
        return bytes;
    };
    // 41083 bytes.
    const std::string first = pattern('a', 40 * 1024 + 123);
    const std::string second = pattern('q', 5000);
    const std::string third = pattern('z', 77);
    MountFiles("pages.pak", {{"first.bin", first}, {"second.bin", second}, {"third.bin", third}});

    auto readSome = [&](PakFile* file, size_t count)
    {
        std::string bytes(count, '\0');
        bytes.resize(mLayer.ReadFile(bytes.data(), 1, count, file));
        return bytes;
    };
    FileHandle open = Open("first.bin");
    ASSERT_TRUE(open);
    std::string read = readSome(open.get(), 5000);
    // Each temporary handle from Open is closed at the end of its statement. Both short files are
    // read past their end (size + 1, and 100 for 77 bytes) while first.bin stays open at 5000.
    EXPECT_EQ(readSome(Open("second.bin").get(), second.size() + 1), second);
    EXPECT_EQ(readSome(Open("third.bin").get(), 100), third);
    read += readSome(open.get(), 4000);
    // 5000 + 4000 puts the position at 9000. ReadChar returns the byte as unsigned, hence the cast
    // of first[9000].
    EXPECT_EQ(mLayer.ReadChar(open.get()), static_cast<unsigned char>(first[9000]));
    // The unread steps back to 9000. The last read, asking for more than is left, then completes
    // first exactly.
    mLayer.UnreadChar(0, open.get());
    read += readSome(open.get(), first.size());
    EXPECT_EQ(read, first);
    // After closing, a fresh open starts again at 0.
    open.reset();
    EXPECT_EQ(readSome(Open("first.bin").get(), first.size() + 1), first);
    EXPECT_EQ(readSome(Open("second.bin").get(), second.size() + 1), second);
}

// Replaced in place while the program runs, as a copy over it does, the
// archive is cut short under its open files: what now lies past its end
// fails to read like any other failed read; what is left reads as stored.
TEST_F(PakInterfaceTest, AnArchiveCutShortUnderOpenFilesFailsReadsPastItsNewEnd)
{
    const std::string big(100000, 'b');
    MountFiles("cut.pak", {{"head.txt", "line one\r\nline two\n"}, {"big.bin", big}, {"tail.txt", "x\ny\n"}});
    FileHandle bigFile = Open("big.bin");
    FileHandle tail = Open("tail.txt");
    ASSERT_TRUE(bigFile && tail);
    char start[10] = {};
    // The handle is 10 bytes into big.bin when the archive shrinks.
    ASSERT_EQ(mLayer.ReadFile(start, 1, sizeof start, bigFile.get()), sizeof start);

    // 30000 bytes keep the header, the directory, head.txt and the start of big.bin. The rest of
    // big.bin and all of tail.txt now lie past the end.
    std::filesystem::resize_file("cut.pak", 30000);
    std::string rest(big.size(), '\0');
    // The read comes back short, and the bytes it does return match what was stored.
    const size_t got = mLayer.ReadFile(rest.data(), 1, rest.size(), bigFile.get());
    EXPECT_LT(got, rest.size() - sizeof start);
    EXPECT_EQ(rest.substr(0, got), big.substr(0, got));
    char word[4] = {};
    // tail.txt lies wholly past the new end, so every kind of read fails: 0 elements, -1, and
    // nullptr.
    EXPECT_EQ(mLayer.ReadFile(word, 4, 1, tail.get()), 0u);
    EXPECT_EQ(mLayer.ReadChar(tail.get()), -1);
    EXPECT_EQ(mLayer.ReadLine(word, sizeof word, tail.get()), nullptr);
    // ReadAll opens in binary mode, so the "\r" stays.
    EXPECT_EQ(ReadAll("head.txt"), "line one\r\nline two\n");
    // The directory read at mount still lists big.bin, so it opens, but its reads stop short.
    FileHandle again = Open("big.bin");
    std::string whole(big.size(), '\0');
    EXPECT_LT(mLayer.ReadFile(whole.data(), 1, whole.size(), again.get()), big.size());
}
