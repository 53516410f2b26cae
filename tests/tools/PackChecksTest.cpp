/*
 * Exercises the content checker against the authored resource table and against small property,
 * diary and wallpaper files made on the spot. The numbering tests load content/resources.txt from
 * the source tree and then break a fresh copy by swapping, regrouping, retyping or dropping
 * entries. Each check appends its findings as text to a Problems list, and the tests look for
 * message fragments with mentions. The PropertyFolder fixture makes the working folder a
 * per-process scratch folder, because the checks open relative paths such as
 * properties/Strings.xml and Bonus/Wallpaper1.jpg. It restores the previous working folder before
 * deleting the scratch folder.
 */
#include "tools/contentcheck/PackChecks.h"

#include "framework/resources/ImageLib.h"
#include "platform/Files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

// This matches substrings, so a test can pin part of a message without its full wording.
bool mentions(const contentcheck::Problems& problems, const std::string& text)
{
    for (const std::string& problem : problems)
        if (problem.find(text) != std::string::npos)
            return true;
    return false;
}

contentgen::ResourceTable packTable()
{
    // ORVELLAN_SOURCE_DIR is supplied by the build, so the tests read the same table the pack is
    // built from.
    auto bytes = platform::readFile(std::string(ORVELLAN_SOURCE_DIR) + "/content/resources.txt");
    std::string error;
    auto table = contentgen::readResourceTable(std::string(bytes->begin(), bytes->end()), error);
    EXPECT_TRUE(table) << error;
    return *table;
}

TEST(PackChecksTest, TheAuthoredTableHasTheGameNumbering)
{
    contentcheck::Problems problems;
    contentcheck::checkNumbering(packTable(), problems);
    // Google Test streams the message only when the assertion fails, so front() is reached only
    // when problems is not empty.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(PackChecksTest, NumberingFaultsAreFound)
{
    {
        // Two typewriter keys swapped: the ids computed from letter codes would miss.
        contentgen::ResourceTable table = packTable();
        // An entry's position is its id. After the swap, IMAGE_MG_KEY_A_UP sits at index 136, and
        // the check reports it against the 135 it should have.
        std::swap(table.entries[135], table.entries[136]);
        contentcheck::Problems problems;
        contentcheck::checkNumbering(table, problems);
        EXPECT_TRUE(mentions(problems, "IMAGE_MG_KEY_A_UP has id 136, not 135"));
    }
    {
        // An ambient loop moved before its neighbours: the sound ids would shift.
        contentgen::ResourceTable table = packTable();
        // The same position rule applies here: AMBIENT_SOUND_1 moves to index 550 and is reported
        // there.
        std::swap(table.entries[549], table.entries[550]);
        contentcheck::Problems problems;
        contentcheck::checkNumbering(table, problems);
        EXPECT_TRUE(mentions(problems, "AMBIENT_SOUND_1 has id 550"));
    }
    {
        // A picture moved into the next group would be loaded and fetched with it.
        contentgen::ResourceTable table = packTable();
        table.entries[10].group = "IntroSequence";
        contentcheck::Problems problems;
        contentcheck::checkNumbering(table, problems);
        EXPECT_TRUE(mentions(problems, "IMAGE_LEGAL_PUBLISHER (id 10) lies in group IntroSequence"));
    }
    {
        contentgen::ResourceTable table = packTable();
        // Retyping one entry and dropping the last lets one table raise two separate problems. The
        // test looks for the kind fault by name and for the figure 570 in the count message.
        table.entries[520].kind = contentgen::ResourceKind::Image;
        table.entries.pop_back();
        contentcheck::Problems problems;
        contentcheck::checkNumbering(table, problems);
        EXPECT_TRUE(mentions(problems, "SFX_BUTTON_OVER is declared as the wrong kind"));
        EXPECT_TRUE(mentions(problems, "570 identifiers"));
    }
}

TEST(PackChecksTest, KeyPatternsExpand)
{
    // A {low-high} range is expanded inclusively in place. A one-value range gives one key, a key
    // without braces comes back unchanged, and a reversed range gives nothing.
    EXPECT_EQ(contentcheck::expandKeyPattern("Scene{1-3}_NAME"),
              (std::vector<std::string>{"Scene1_NAME", "Scene2_NAME", "Scene3_NAME"}));
    EXPECT_EQ(contentcheck::expandKeyPattern("ENTRY{7-7}"), (std::vector<std::string>{"ENTRY7"}));
    EXPECT_EQ(contentcheck::expandKeyPattern("LBL_PLAIN"), (std::vector<std::string>{"LBL_PLAIN"}));
    EXPECT_TRUE(contentcheck::expandKeyPattern("A{3-1}").empty());
}

// Property files in a scratch folder made the working folder, as the checker runs in the pack.
class PropertyFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = std::filesystem::temp_directory_path() / ("orvellan-props-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mRoot / "properties");
        // The previous working folder is saved so TearDown can return to it, and later tests do
        // not run inside a deleted folder.
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(mRoot);
    }
    void TearDown() override
    {
        std::filesystem::current_path(mPrevious);
        std::filesystem::remove_all(mRoot);
    }
    void write(const std::string& name, const std::string& text)
    {
        // Binary mode writes bytes such as 0xE9 and 0x81 unchanged and adds no line-ending
        // translation.
        std::ofstream(mRoot / "properties" / name, std::ios::binary) << text;
    }
    std::filesystem::path mRoot, mPrevious;
};

TEST_F(PropertyFolder, OnlyEntriesDirectlyInsideStringsCount)
{
    // Only direct children of Strings count. LBL_DEEP inside Group is skipped, Group itself is
    // listed with an empty value because it has no value attribute, and LBL_OUTSIDE after the
    // closing tag is ignored. The entity &cr; becomes a newline.
    write("Strings.xml",
          "<Strings>\n <LBL_A value=\"x\" />\n <Group>\n  <LBL_DEEP value=\"y\" />\n </Group>\n"
          " <LBL_LINES value=\"one&cr;two\" />\n</Strings>\n<LBL_OUTSIDE value=\"z\" />\n");
    contentcheck::Problems problems;
    auto entries = contentcheck::readPropertyFile("properties/Strings.xml", "value", problems);
    std::vector<std::pair<std::string, std::string>> expected = {
        {"LBL_A", "x"}, {"Group", ""}, {"LBL_LINES", "one\ntwo"}};
    EXPECT_EQ(entries, expected);
}

TEST_F(PropertyFolder, MissingKeysBadBytesAndAmbientIndexesAreFound)
{
    // Byte 0xE9 is a valid Windows-1252 character and must pass. Byte 0x81 is undefined in that
    // code page and must be reported.
    write("Strings.xml", "<Strings>\n <LBL_A value=\"caf\xE9\" />\n <LBL_B value=\"bad \x81 byte\" />\n"
                         " <Scene2_NAME value=\"Hall\" />\n</Strings>\n");
    write("Diary.xml", "<Strings>\n <ENTRY1 value=\"Day one.\" />\n</Strings>\n");
    std::string sfx = "<Strings>\n";
    for (int scene = 1; scene <= 31; ++scene)
        sfx += " <Scene" + std::to_string(scene) + " value=\"" + (scene == 4 ? "19" : "0") + "\" />\n";
    write("SFX.xml", sfx + "</Strings>\n");
    contentcheck::Problems problems;
    // Each [file attribute] header starts a section of key patterns, and the line starting with #
    // is a comment. Scene{1-2}_NAME expands to two keys, and only Scene2_NAME was written.
    contentcheck::checkProperties(
        "# keys\n[Strings.xml value]\nLBL_A\nScene{1-2}_NAME\n[Diary.xml value]\nENTRY{1-2}\n", problems);
    EXPECT_TRUE(mentions(problems, "Strings.xml lacks the key Scene1_NAME"));
    EXPECT_FALSE(mentions(problems, "Scene2_NAME"));
    EXPECT_TRUE(mentions(problems, "LBL_B holds a byte that is no Windows-1252 character"));
    EXPECT_FALSE(mentions(problems, "LBL_A"));
    EXPECT_TRUE(mentions(problems, "Diary.xml lacks the key ENTRY2"));
    EXPECT_TRUE(mentions(problems, "Scene4 names ambient loop 19"));
    // Exactly four problems are expected: missing Scene1_NAME, the bad byte in LBL_B, missing
    // ENTRY2, and ambient loop 19 in Scene4.
    EXPECT_EQ(problems.size(), 4u);
}

// The diary with the table's rooms by their names: the second page comes
// after the porch and one room of the front rooms in any order, the fourth
// after all four.
TEST_F(PropertyFolder, DiaryPagesNameOnlyRoomsEveryOrderHasOpened)
{
    // Scene n takes names[n - 1], so Scene3 is the Cloakroom, Scene12 the Butler's Pantry and
    // Scene31 The Study.
    const char* const names[] = {
        "Front Porch",   "Entrance Hall", "Cloakroom",     "Morning Room", "Library",       "Reading Nook",
        "Map Room",      "Kitchen",       "Pantry",        "Scullery",     "Dining Room",   "Butler's Pantry",
        "Silver Vault",  "Drawing Room",  "Music Room",    "Conservatory", "Billiard Room", "Master Bedroom",
        "Dressing Room", "Nursery",       "Guest Bedroom", "Attic Stairs", "Attic",         "Clock Tower",
        "Wine Cellar",   "Boiler Room",   "Old Well",      "Chapel",       "Crypt",         "Stables",
        "The Study"};
    std::string strings = "<Strings>\n";
    for (int scene = 1; scene <= 31; ++scene)
        strings += " <Scene" + std::to_string(scene) + "_NAME value=\"" + names[scene - 1] + "\" />\n";
    write("Strings.xml", strings + "</Strings>\n");
    std::filesystem::create_directories(mRoot / "content/scenes/Scene1");
    std::ofstream(mRoot / "content/scenes/Scene1/Scene.xml")
        << "<Scene>\n <Item name=\"Diary page\" majorGroupID=\"-1\" minorGroupID=\"-1\" type=\"1\" "
           "typeId=\"789\" />\n</Scene>\n";
    struct Case
    {
        int page;
        const char* text;
        // Each fragment ends in a comma so that a fault against Scene3 cannot be matched by one
        // against Scene31.
        const char* named; // the scene it is faulted for naming, or none
    };
    const Case cases[] = {
        {1, "The front porch at dusk.", nullptr},
        {2, "The cloakroom: seven hooks.", "ENTRY2 names Scene3,"},
        {3, "The pantry of the butler is no butler&apos;s pantry yet.", "ENTRY3 names Scene12,"},
        {4, "The cloakroom, the hall and the morning room.", nullptr},
        {5, "Back in the Morning Room; the study waits.", "ENTRY5 names Scene31,"},
        {7, "The library, the map room and the reading nook.", nullptr},
        {8, "The kitchen garden is no kitchen.", "ENTRY8 names Scene8,"},
        {61, "The study at last.", nullptr},
    };
    std::string diary = "<Strings>\n";
    for (const Case& c : cases)
        diary += " <ENTRY" + std::to_string(c.page) + " value=\"" + c.text + "\" />\n";
    write("Diary.xml", diary + "</Strings>\n");
    contentcheck::Problems problems;
    contentcheck::checkDiaryPages(problems);
    for (const Case& c : cases)
        EXPECT_TRUE(c.named == nullptr || mentions(problems, c.named)) << c.text;
    // The trailing space keeps these fragments from matching messages about ENTRY10, ENTRY40,
    // ENTRY70 or ENTRY610.
    EXPECT_FALSE(mentions(problems, "ENTRY1 "));
    EXPECT_FALSE(mentions(problems, "ENTRY4 "));
    EXPECT_FALSE(mentions(problems, "ENTRY7 "));
    EXPECT_FALSE(mentions(problems, "ENTRY61 "));
    // The pages without an entry: the sixth, and every one from the ninth to the sixtieth.
    EXPECT_TRUE(mentions(problems, "no ENTRY6 for the diary's page 6"));
    EXPECT_TRUE(mentions(problems, "no ENTRY60 for"));
    // Entries are written up to page 61, and no page after it may be reported missing.
    EXPECT_FALSE(mentions(problems, "no ENTRY62"));
}

// Every page must be exactly the size the gallery's fixed reduction fits into
// its frame; a larger desktop-sized picture would spill over it.
TEST_F(PropertyFolder, WallpapersOfAnotherSizeOrMissingAreFound)
{
    std::filesystem::create_directories(mRoot / "Bonus");
    const struct
    {
        int page, width, height;
    } pages[] = {{0, 768, 576}, {1, 1024, 768}, {2, 600, 450}, {3, 768, 600}};
    for (const auto& page : pages)
        ASSERT_TRUE(ImageLib::SaveJpegFile("Bonus/Wallpaper" + std::to_string(page.page) + ".jpg",
                                           ImageLib::Image(page.width, page.height)));
    contentcheck::Problems problems;
    contentcheck::checkWallpapers(problems);
    EXPECT_FALSE(mentions(problems, "Wallpaper0.jpg"));
    EXPECT_TRUE(mentions(problems, "Bonus/Wallpaper1.jpg: 1024 x 768 is not the 768 x 576"));
    EXPECT_TRUE(mentions(problems, "Bonus/Wallpaper2.jpg: 600 x 450 is not the 768 x 576"));
    EXPECT_TRUE(mentions(problems, "Bonus/Wallpaper3.jpg: 768 x 600 is not the 768 x 576"));
    EXPECT_TRUE(mentions(problems, "Bonus/Wallpaper4.jpg: no JPEG picture"));
    // Every page except page 0 must yield exactly one problem: pages 1 to 3 for their size, and
    // each page from 4 onward for having no picture.
    EXPECT_EQ(problems.size(), size_t(contentcheck::kWallpaperPages - 1));
}

} // namespace
