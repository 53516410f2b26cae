/*
 * Checks that two developer outputs count the textures attached to images by format and byte size:
 * the video statistics box and the HTML image report. The fixture makes three 16 x 16 images and
 * gives each one a texture record it owns separately. The first test catches the statistics text
 * through a message box hook. The second writes the report under a temporary shared data folder
 * and reads it back.
 */
#include "framework/display/DDInterface.h"
#include "framework/display/ImageTextures.h"
#include "framework/display/TextureFormat.h"
#include "framework/foundation/Paths.h"
#include "framework/graphics/DDImage.h"
#include "platform/MessageBox.h"
#include "tests/framework/app/AppLifeSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace applife;

namespace
{

// Images drawn on the hardware path: their textures are what the developer
// outputs count, by format.
class TextureFiguresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.Init();
        // Two A8R8G8B8 textures total 32768 + 16384 = 49152 bytes, or 48 KB; with the 2048-byte
        // A4R4G4B4 one, 51200 bytes, or 50 KB.
        const struct
        {
            uint32_t mFormat;
            int32_t mBytes;
        } made[] = {
            {Quib::TEXTURE_A8R8G8B8, 32768}, {Quib::TEXTURE_A8R8G8B8, 16384}, {Quib::TEXTURE_A4R4G4B4, 2048}};
        for (const auto& m : made)
        {
            auto& image = mImages.emplace_back(std::make_unique<Quib::DDImage>(app.mDDInterface.get()));
            image->Create(16, 16);
            // The fixture owns the texture records; each image only gets a raw pointer to one.
            auto& textures = mTextures.emplace_back(std::make_unique<Quib::ImageTextures>());
            textures->mFormat = m.mFormat;
            textures->mTexMemSize = m.mBytes;
            image->mTextures = textures.get();
        }
    }
    // mTextures is declared after mImages, so it is destroyed first; clearing the pointers keeps
    // the images from pointing at freed records while they are destroyed.
    void TearDown() override
    {
        for (auto& image : mImages)
            image->mTextures = nullptr;
    }

    LifeApp app;
    std::vector<std::unique_ptr<Quib::DDImage>> mImages;
    std::vector<std::unique_ptr<Quib::ImageTextures>> mTextures;
};

TEST_F(TextureFiguresTest, TheVideoStatisticsCountTheImagesTextures)
{
    std::string shown;
    platform::ScopedMessageBoxHook hook(
        [&](const platform::MessageBoxRequest& request)
        {
            shown = request.text;
            return platform::IDOK;
        });
    app.ShowVideoStatistics();
    // Formats with no textures are still listed, with zero counts.
    EXPECT_NE(shown.find("Texture Memory: 50 KB\r\n"
                         "A8R8G8B8: 2 - 48 KB\r\n"
                         "A4R4G4B4: 1 - 2 KB\r\n"
                         "R5G6B5: 0 - 0 KB\r\n"
                         "Palette8: 0 - 0 KB\r\n"),
              std::string::npos)
        << shown;
}

TEST_F(TextureFiguresTest, TheImageReportHasTextureCellsAndTotals)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvellan-texture-report";
    std::filesystem::create_directories(folder);
    const std::string before = Quib::GetSharedDataFolder();
    // Set with a trailing slash and put back right after the report is written, before any
    // expectation can fail.
    Quib::SetSharedDataFolder(folder.string() + "/");
    app.WriteImageReport();
    Quib::SetSharedDataFolder(before);
    std::ifstream file(folder / "_dump" / "imagelist.html");
    std::stringstream html;
    html << file.rdbuf();
    // The whole file is already in memory, so the folder can go before the checks.
    std::filesystem::remove_all(folder);
    const std::string text = html.str();
    // Byte sizes appear with thousands separators: 32768 shows as 32,768.
    EXPECT_NE(text.find("<TD>Texture<BR>A8R8G8B8<BR>32,768</TD>"), std::string::npos) << text;
    EXPECT_NE(text.find("<TD>Texture<BR>A4R4G4B4<BR>2,048</TD>"), std::string::npos);
    // Pixels not made yet: the textures are all these images hold, and they count in the totals.
    EXPECT_NE(text.find("<TD ALIGN=RIGHT>16 x 16<BR>32,768 bytes</TD>"), std::string::npos) << text;
    EXPECT_NE(text.find("Total Image Allocation: 1,971,200 bytes<BR>"), std::string::npos)
        << "with the screen's";
    // 51,200 is the three textures' bytes together: 32768 + 16384 + 2048.
    EXPECT_NE(text.find("<TD>51,200</TD>\n<TD>&nbsp;</TD>"), std::string::npos) << "the textures total";
}

} // namespace
