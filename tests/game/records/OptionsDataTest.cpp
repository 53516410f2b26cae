/*
 * Tests for the options record. Load reads the options file, writes the defaults when the file is
 * missing, and reports an unreadable file through the host. Read and Write convert the record to
 * and from bytes. ApplyScreenMode asks the host to switch only when the windowed state differs.
 * FakeHost keeps each error text and each requested mode for the checks.
 */
#include "game/records/OptionsData.h"

#include "game/records/DataFolder.h"
#include "game/records/OptionsHost.h"
#include "tests/game/records/RecordsTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

class FakeHost : public OptionsHost
{
public:
    void ShowOptionsError(const std::string& text) override { mErrors.push_back(text); }
    bool IsWindowedMode() const override { return mWindowed; }
    void SwitchScreenMode(bool windowed, bool is3D, bool force) override
    {
        mSwitches.push_back(windowed);
        // Every switch these tests trigger is expected with both is3D and force set.
        EXPECT_TRUE(is3D && force);
    }

    std::vector<std::string> mErrors;
    std::vector<bool> mSwitches;
    bool mWindowed = false;
};

// The golden file was worked out by hand from the file layout.
TEST(OptionsFile, FirstStartWritesTheDefaults)
{
    TempDataFolder folder;
    ASSERT_TRUE(CreateDataFolder());
    FakeHost host;
    OptionsData options;
    options.Load(&host);
    EXPECT_TRUE(host.mErrors.empty());
    EXPECT_EQ(FileBytes(GetOptionsFilePath()), RecordsFixture("options-first-start.dat"));
    // Checked by its path under the data root as well: the defaults record is 14 bytes.
    EXPECT_EQ(FileBytes(folder.Root() + "/Quennivar/options.dat").size(), 14u);

    OptionsData again;
    // Set against the file's value, so the check below shows Load read fullscreen back rather than
    // keeping it.
    again.mFullscreen = false;
    again.Load(&host);
    EXPECT_TRUE(again.mFullscreen);
    // 0.6591796875 is 675/1024 and 0.3291015625 is 337/1024, both exact in a double, so exact
    // equality holds.
    EXPECT_EQ(again.mMusicVolume, 0.6591796875);
    EXPECT_EQ(again.mSoundVolume, 0.5);
    EXPECT_EQ(again.mAmbientVolume, 0.3291015625);
}

TEST(OptionsFile, ReadsVolumesWithinRange)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        OptionsData expected;
    };
    // By the test's name, volumes read back within range; short and empty files give the values
    // shown rather than an error.
    const Case cases[] = {
        {"full", {0, 0, 4, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}, {0.0, 1.0 / 1024, 1.0, false, true}},
        {"too loud and negative",
         {7, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0x10, 0, 0, 0},
         {0.0, 1.0, 1.0, true, false}},
        {"short file", {1, 0, 2}, {0.0, 0.0, 0.5, true, false}},
        {"empty file", {}, {0.0, 0.0, 0.0, false, false}},
    };
    for (const Case& c : cases)
    {
        Quib::Buffer buffer = BufferOf(c.bytes);
        OptionsData options;
        options.Read(buffer);
        EXPECT_EQ(options, c.expected) << c.name;
    }
}

TEST(OptionsFile, StoresVolumesAsTruncatedThousandTwentyFourths)
{
    OptionsData options;
    options.mMusicVolume = 1.0;
    // By the test's name, each volume is kept as truncated 1024ths: 0.999 × 1024 = 1022.976 gives
    // 1022, and 0.0005 × 1024 = 0.512 gives 0.
    options.mSoundVolume = 0.0005;
    options.mAmbientVolume = 0.999;
    Quib::Buffer buffer;
    options.Write(buffer);
    EXPECT_EQ(BytesOf(buffer), (std::vector<uint8_t>{1, 0, 4, 0, 0, 0, 0, 0, 0, 0xFE, 3, 0, 0, 0}));
}

TEST(OptionsFile, AnUnreadableFileKeepsTheDefaultsAndSaysSo)
{
    TempDataFolder folder;
    ASSERT_TRUE(CreateDataFolder());
    // A folder in the file's place cannot be read as one.
    std::filesystem::create_directories(GetOptionsFilePath());
    FakeHost host;
    OptionsData options;
    options.Load(&host);
    EXPECT_EQ(host.mErrors, std::vector<std::string>{"Could not read contents of options.dat"});
    // A failed read leaves the whole record at its defaults.
    EXPECT_EQ(options, OptionsData());
}

// However large the file has grown, its start is the record; nothing past it is read.
TEST(OptionsFile, AGrownFileIsReadByItsRecord)
{
    TempDataFolder folder;
    ASSERT_TRUE(CreateDataFolder());
    const std::string path = GetOptionsFilePath();
    WriteBytes(path, {0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 1});
    // Sparse: larger than any file the reads take whole, without its bytes on the disk.
    std::filesystem::resize_file(path, uint64_t(300) << 20);
    FakeHost host;
    OptionsData options;
    options.Load(&host);
    EXPECT_TRUE(host.mErrors.empty());
    EXPECT_EQ(options, (OptionsData{0.25, 1.0, 0.5, false, true}));
}

TEST(OptionsData, SwitchesTheScreenOnlyWhenTheModeDiffers)
{
    FakeHost host;
    OptionsData options;
    host.mWindowed = false;
    // The host is not windowed and a fresh record is fullscreen, so no switch is asked for.
    options.ApplyScreenMode(host);
    EXPECT_TRUE(host.mSwitches.empty());
    options.mFullscreen = false;
    options.ApplyScreenMode(host);
    // The recorded true is the windowed argument.
    EXPECT_EQ(host.mSwitches, std::vector<bool>{true});
}

} // namespace
