/*
 * Checks that an item's alpha, written as a separate "_" JPEG next to its colour JPEG, comes back
 * through the game's decoder. For each of three painted shapes, the first test saves a blank
 * colour picture of the same size as item.jpg and writes the shape's alpha to _item.jpg. It then
 * decodes item.jpg and expects the loaded pixels to carry that alpha. Fully transparent and fully
 * opaque pixels must match exactly, and partial edge pixels must fall within kAlphaEdgeTolerance.
 * The second test checks that failed writes put the target path in the error text.
 */
#include "tools/contentgen/AlphaJpeg.h"

#include "framework/resources/ImageLib.h"
#include "platform/ColorGlyphs.h"
#include "tools/contentgen/ItemPictures.h"
#include "tools/contentgen/Painters.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

const char* const kAlphaTestEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

class AlphaScratch
{
public:
    // The process id in the folder name keeps concurrent test runs apart, and the folder is
    // removed first so files left by an earlier run with the same id cannot be read back.
    AlphaScratch()
        : mRoot(std::filesystem::temp_directory_path() / ("orvellan-alphajpeg-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
    }
    ~AlphaScratch() { std::filesystem::remove_all(mRoot); }
    std::string Path(const std::string& name) const { return (mRoot / name).string(); }

private:
    std::filesystem::path mRoot;
};

struct AlphaShape
{
    const char* name;
    std::function<contentgen::Canvas(contentgen::PaintContext&)> paint;
};

// The error text is dropped, so a shape that does not paint is stopped by the first test's width
// assertion instead.
contentgen::Canvas artOrEmpty(contentgen::PaintContext& context, const std::string& art)
{
    std::string error;
    return contentgen::artPicture(context, art, 7, error);
}

// A coin to find (its outline filled as the generator fills it), a light bulb
// of the clutter turned as the clutter is, and a ring whose hole must let
// clicks through, on a box that ends inside a coding block.
const AlphaShape kAlphaShapes[] = {
    {"emoji item", [](contentgen::PaintContext& context)
     { return contentgen::withOutlineFilled(artOrEmpty(context, "emoji 1FA99 34")); }},
    {"clutter thing",
     [](contentgen::PaintContext& context) { return artOrEmpty(context, "emoji 1F4A1 24 30"); }},
    {"ring with a hole",
     [](contentgen::PaintContext&)
     {
         contentgen::Canvas ring(45, 37);
         ring.strokeShape(contentgen::ellipse(22.5f, 18.5f, 20, 16), 5, contentgen::rgb(0x8a6a3a));
         return ring;
     }},
};

// The alpha of each shape as the game loads the item: its colour picture with
// the "_" picture beside it, read by the game's own reader.
TEST(AlphaJpegTest, GameReadsTransparentAndOpaqueExactlyAndEdgesClose)
{
    contentgen::PaintContext context(platform::ColorGlyphFace::open(kAlphaTestEmojiFont));
    AlphaScratch folder;
    for (const AlphaShape& shape : kAlphaShapes)
    {
        SCOPED_TRACE(shape.name);
        const contentgen::Canvas picture = shape.paint(context);
        ASSERT_GT(picture.width(), 0);
        // Only the colour picture's size matters, since the test compares nothing but alpha.
        ImageLib::Image colour(picture.width(), picture.height());
        ASSERT_TRUE(ImageLib::SaveJpegFile(folder.Path("item.jpg"), colour));
        std::string error;
        ASSERT_TRUE(contentgen::writeAlphaJpeg(picture, folder.Path("_item.jpg"), error)) << error;

        // The alpha compared below must come from _item.jpg, because item.jpg was saved blank.
        std::unique_ptr<ImageLib::Image> loaded = ImageLib::DecodeImageFile(folder.Path("item.jpg"), true, 0);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->mWidth, picture.width());
        ASSERT_EQ(loaded->mHeight, picture.height());
        int transparent = 0, opaque = 0, edge = 0, worstEdge = 0;
        for (size_t i = 0; i < loaded->mBits.size(); ++i)
        {
            // Alpha is the top byte of each 32-bit pixel, and pixels are stored row by row, so
            // index i is at x = i % width and y = i / width.
            const int meant = int(picture.pixels()[i] >> 24), read = int(loaded->mBits[i] >> 24);
            if (meant == 0 || meant == 255)
            {
                ASSERT_EQ(read, meant)
                    << "at (" << i % size_t(picture.width()) << ", " << i / size_t(picture.width()) << ")";
                // The ternary picks which counter to increment.
                ++(meant == 0 ? transparent : opaque);
                continue;
            }
            ++edge;
            worstEdge = std::max(worstEdge, std::abs(read - meant));
        }
        EXPECT_LE(worstEdge, contentgen::kAlphaEdgeTolerance);
        // The minimum counts make each shape contain all three kinds of pixel, so a picture that
        // is blank or solid cannot pass.
        EXPECT_GT(transparent, 100);
        EXPECT_GT(opaque, 50);
        EXPECT_GT(edge, 20);
    }
}

TEST(AlphaJpegTest, FailureNamesTheFile)
{
    AlphaScratch folder;
    contentgen::Canvas picture(8, 8);
    std::string error;
    // The target folder "missing" does not exist, so the write must fail.
    EXPECT_FALSE(contentgen::writeAlphaJpeg(picture, folder.Path("missing/_item.jpg"), error));
    EXPECT_NE(error.find("missing/_item.jpg"), std::string::npos);
    // Clearing the error keeps the second check from passing on the first message.
    error.clear();
    EXPECT_FALSE(contentgen::writeAlphaJpeg(contentgen::Canvas(), folder.Path("_empty.jpg"), error));
    EXPECT_NE(error.find("_empty.jpg"), std::string::npos);
}

} // namespace
