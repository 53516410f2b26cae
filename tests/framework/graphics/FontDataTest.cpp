/*
 * Loads font descriptors written to temporary files into FontData and checks the layers, defines,
 * colours, character maps and error reports that the parser produces. Most tests go through
 * Loaded, which writes the text, loads it with a FakeFontHost that collects error strings, and
 * exposes the layer map and the bare error message. Commands and layer names match without regard
 * to case, and layers are looked up by their upper-case names. Error cases check that the first
 * reported message matches and that mInitialized stays false. The last test builds a single layer
 * from a widths file and an image held in memory.
 */
#include "framework/graphics/FontData.h"

#include "tests/framework/graphics/FontTestHost.h"

#include <gtest/gtest.h>
#include <string>

using Quib::Color;
using Quib::FontData;
using Quib::FontLayer;
using Quib::Rect;

namespace
{

// The image is 32 by 16 pixels, so image-map rectangles must fit within x 0..32 and y 0..16.
const std::string kLayerImage = std::string(ORVELLAN_FIXTURES_DIR) + "/fonts/layer32x16.png";

// A descriptor with one layer "Main" on the 32 x 16 fixture image, then the text.
std::string WithMainLayer(const std::string& text)
{
    // These two lines come before the text, so a failing command in the text is reported two lines
    // further down than in the text alone.
    return "CreateLayer Main;\nLayerSetImage Main '" + kLayerImage + "';\n" + text;
}

// Owns one FontData for a test case; construction already loads the descriptor, so any errors are
// in host.errors before the test reads them.
struct Loaded
{
    FakeFontHost host;
    FontData* data = new FontData();

    explicit Loaded(const std::string& text, const std::string& name = "desc.txt")
    {
        // The reference taken here is the one given back by Release in the destructor.
        data->AddReference();
        data->Load(&host, WriteTempFile(name, text));
    }
    ~Loaded() { data->Release(); }

    // at() throws std::out_of_range for a name that is not in the map, rather than adding an
    // entry.
    FontLayer& Layer(const std::string& name) { return *data->mFontLayerMap.at(name); }
    // The message without the file header and the command that follows it.
    std::string Message(size_t i) const
    {
        const std::string& text = host.errors.at(i);
        size_t start = text.find("\r\n") + 2;
        size_t end = text.find(" on Line ");
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
};

} // namespace

TEST(FontDataTest, CommandErrorsTable)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Each text runs after a valid Main layer on the 32 x 16 image: (0 0 33 1) is one pixel too
    // wide, (0 -1 1 1) starts above the image, and (4 4 -2 1) has a negative width.
    const Case cases[] = {
        {"Frobnicate Main;", "Unknown Command"},
        {"LayerSetAscent Main;", "Invalid Number of Parameters"},
        {"LayerSetAscent Main 1 2;", "Invalid Number of Parameters"},
        {"LayerSetAscent Main x;", "Invalid Paramater Type"},
        {"LayerSetAscent Nowhere 1;", "Undefined Layer"},
        {"Define 5 x;", "Invalid Paramater Type"},
        {"Define W 5; SetDefaultPointSize W;", "Invalid Paramater Type"},
        {"LayerSetDrawMode Main 2;", "Invalid Paramater Type"},
        {"LayerSetColorMult Main (1, 1, 1);", "Invalid Paramater Type"},
        {"LayerSetOffset Main (1, 2, 3);", "Invalid Paramater Type"},
        {"LayerSetCharWidths Main ('a', 'b') (5);", "List Size Mismatch"},
        {"LayerSetImage Main 'missing.png';", "Failed to Load Image"},
        {"LayerSetImageMap Main ('a') ((0 0 33 1));", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('a') ((0 -1 1 1));", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('a') ((4 4 -2 1));", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('a') ((0 0 1));", "Invalid Paramater Type"},
        {"LayerSetKerningPairs Main ('abc') (1);", "Invalid Paramater Type"},
        {"LayerSetCharOffsets Main ('a') Nothing;", "Invalid Paramater Type"},
        {"LayerSetBaseOrder Main (1);", "Invalid Paramater Type"},
        {"SetCharMap ('a' 'b') ('c');", "List Size Mismatch"},
    };
    for (const Case& c : cases)
    {
        Loaded font(WithMainLayer(c.text));
        EXPECT_FALSE(font.data->mInitialized) << c.text;
        ASSERT_FALSE(font.host.errors.empty()) << c.text;
        EXPECT_EQ(font.Message(0), c.message) << c.text;
    }

    // Without WithMainLayer the layer has no image, and mapping glyphs onto it is an error of its
    // own.
    Loaded noImage("CreateLayer Main; LayerSetImageMap Main ('a') ((0 0 1 1));");
    EXPECT_FALSE(noImage.data->mInitialized);
    EXPECT_EQ(noImage.Message(0), "Layer image not set");
}

TEST(FontDataTest, ErrorNamesFileLineAndCommand)
{
    Loaded font("CreateLayer Main;\n\n# comment\nLayerSetAscent\n  Main 1 2;\nLayerSetAscent Main 3;",
                "bad.txt");
    // Only one error is reported because parsing stops at the first failing command, so the valid
    // command after it never runs.
    ASSERT_EQ(font.host.errors.size(), 1u);
    EXPECT_EQ(font.host.errors[0], "Font Descriptor Error in " + ::testing::TempDir() +
                                       "bad.txt\r\nInvalid Number of Parameters on Line 4:\r\n\r\n"
                                       "LayerSetAscent\nMain 1 2");
    EXPECT_FALSE(font.data->mInitialized);
    EXPECT_EQ(font.Layer("MAIN").mAscent, 0); // the parse stopped at the failing command

    FakeFontHost silentHost;
    FontData* silent = new FontData();
    silent->AddReference();
    // With no host the failed parse is reported nowhere, yet Load still returns true; only
    // mInitialized shows the failure.
    EXPECT_TRUE(silent->Load(nullptr, WriteTempFile("silent.txt", "Frobnicate;")));
    EXPECT_FALSE(silent->mInitialized);
    EXPECT_TRUE(silent->Load(&silentHost, WriteTempFile("good.txt", "SetDefaultPointSize 3;")));
    EXPECT_TRUE(silent->mInitialized);
    // A FontData that has loaded once refuses a second load: Load returns false, the earlier point
    // size stays, and nothing reaches the host.
    EXPECT_FALSE(silent->Load(&silentHost, WriteTempFile("silent.txt", "SetDefaultPointSize 4;")));
    EXPECT_EQ(silent->mDefaultPointSize, 3);
    EXPECT_TRUE(silentHost.errors.empty());
    silent->Release();
}

TEST(FontDataTest, LayersTakeTheirSettings)
{
    // Commands and layer names appear in mixed case and still apply, and defined names stand in
    // for literal values, lists included.
    Loaded font(WithMainLayer(R"(
        setdefaultpointsize 16;
        Define W 5; Define XY (W, -3);
        layersetoffset main XY;
        LayerSetAscent MAIN 12; LayerSetAscentPadding Main 2; LayerSetLineSpacingOffset Main -1;
        LayerSetHeight Main 15; LayerSetSpacing Main 1; LayerSetPointSize Main 16;
        LayerPointRange Main 10 20; LayerSetBaseOrder Main -1; LayerSetDrawMode Main 1;
        Define Tags ('bold', "Big"); LayerRequireTags Main Tags; LayerExcludeTags Main ('small');
        LayerSetColorMult Main (1, 0.5, 0, 1); LayerSetColorAdd Main 0x80FFFFFF;
        LayerSetCharOffsets Main ('a' 'b') ((1 2) (3 4));
        LayerSetImageMap Main ('a' "b") ((0 0 4 10) (4 0 5 12));
        LayerSetCharWidths Main ('a' 'b') (6 7);
        LayerSetCharOrders Main ('a') (300);
        LayerSetKerningPairs Main ('ab' 'ba') (200 -3);
        SetCharMap ('A') ('a');
        CreateLayerFrom Shadow Main; LayerSetColorMult Shadow 0xFF0000;
    )"));
    ASSERT_TRUE(font.data->mInitialized) << (font.host.errors.empty() ? "" : font.host.errors[0]);
    EXPECT_EQ(font.data->mDefaultPointSize, 16);
    // Characters without a SetCharMap entry map to themselves, as 'B' shows.
    EXPECT_EQ(font.data->mCharMap['A'], 'a');
    EXPECT_EQ(font.data->mCharMap['B'], 'B');

    const FontLayer& main = font.Layer("MAIN");
    EXPECT_EQ(main.mOffsetX, 5);
    EXPECT_EQ(main.mOffsetY, -3);
    EXPECT_EQ(main.mAscent, 12);
    EXPECT_EQ(main.mAscentPadding, 2);
    EXPECT_EQ(main.mLineSpacingOffset, -1);
    EXPECT_EQ(main.mHeight, 15);
    EXPECT_EQ(main.mDefaultHeight, 16); // 'b': 12 high at offset y 4
    EXPECT_EQ(main.mSpacing, 1);
    EXPECT_EQ(main.mMinPointSize, 10);
    EXPECT_EQ(main.mMaxPointSize, 20);
    EXPECT_EQ(main.mBaseOrder, -1);
    EXPECT_EQ(main.mDrawMode, 1);
    EXPECT_EQ(main.mRequiredTags, (std::vector<std::string>{"BOLD", "BIG"}));
    EXPECT_EQ(main.mExcludedTags, (std::vector<std::string>{"SMALL"}));
    // List components run from 0 to 1 and scale by 255 with the fraction dropped, so 0.5 gives
    // 127.5, read back as 127. A packed value holds alpha in its top byte, so 0x80FFFFFF has alpha
    // 128.
    EXPECT_EQ(main.mColorMult, Color(255, 127, 0, 255));
    EXPECT_EQ(main.mColorAdd, Color(255, 255, 255, 128));
    EXPECT_EQ(main.mCharData['b'].mImageRect, Rect(4, 0, 5, 12));
    EXPECT_EQ(main.mCharData['b'].mOffsetX, 3);
    EXPECT_EQ(main.mCharData['a'].mWidth, 6);
    EXPECT_EQ(main.mCharData['a'].mOrder, 300);
    // The pair 'ab' was given 200 and is read back as -56, which is 200 - 256.
    EXPECT_EQ(main.mCharData['a'].mKerningOffsets['b'], -56);
    EXPECT_EQ(main.mCharData['b'].mKerningOffsets['a'], -3);

    // CreateLayerFrom copies Main's glyph rectangles and shares its image; the later colour change
    // on Shadow leaves Main's colour as it was.
    const FontLayer& shadow = font.Layer("SHADOW");
    EXPECT_EQ(shadow.mColorMult, Color(255, 0, 0, 255));
    EXPECT_EQ(shadow.mCharData['b'].mImageRect, Rect(4, 0, 5, 12));
    EXPECT_EQ(shadow.mImage.GetImage(), main.mImage.GetImage());
    EXPECT_EQ(font.data->mFontLayerList.size(), 2u);
}

TEST(FontDataTest, PartialCommandsKeepWhatWentBefore)
{
    // 'bc' is not a single character, so that entry fails, yet the entries on either side of it
    // still take their widths.
    Loaded widths(WithMainLayer("LayerSetCharWidths Main ('a', 'bc', 'd') (5, 6, 7);"));
    EXPECT_FALSE(widths.data->mInitialized);
    EXPECT_EQ(widths.Message(0), "Invalid Paramater Type");
    EXPECT_EQ(widths.Layer("MAIN").mCharData['a'].mWidth, 5);
    EXPECT_EQ(widths.Layer("MAIN").mCharData['d'].mWidth, 7);

    // 'b' ends at x 33 on a 32-wide image. 'a' before it keeps its rectangle and 'c' after it
    // stays empty, so the map stops at the first bad rectangle.
    Loaded map(WithMainLayer("LayerSetImageMap Main ('a' 'b' 'c') ((0 0 2 2) (31 15 2 1) (0 0 3 3));"));
    EXPECT_EQ(map.Message(0), "Image rectangle out of bounds");
    EXPECT_EQ(map.Layer("MAIN").mCharData['a'].mImageRect, Rect(0, 0, 2, 2));
    EXPECT_EQ(map.Layer("MAIN").mCharData['c'].mImageRect, Rect());

    // Creating Main again reports an error but does not fail the load. A second layer is added,
    // while the name still finds the first layer, which takes the ascent.
    Loaded twice(WithMainLayer("CreateLayer main; LayerSetAscent Main 9;"));
    EXPECT_TRUE(twice.data->mInitialized);
    EXPECT_EQ(twice.Message(0), "Layer Already Exists");
    EXPECT_EQ(twice.data->mFontLayerList.size(), 2u);
    EXPECT_EQ(twice.data->mFontLayerList.front().mAscent, 9);
    EXPECT_EQ(twice.data->mFontLayerList.back().mAscent, 0);
}

TEST(FontDataTest, SpanRectListsAndDefines)
{
    // The span list cuts the band at y 10, height 20, into widths 5, 7 and 9 laid side by side
    // from x 0, giving x 0, 5 and 12; the band's width of 99 does not appear in the result.
    Loaded font("CreateHorzSpanRectList Row (0, 10, 99, 20) (5, 7, 9);"
                "Define A 1; Define B (A, 2); Define A 3; Define C B;");
    ASSERT_TRUE(font.data->mInitialized);
    EXPECT_EQ(FontData::ElementToText(font.data->FindDefine("row")),
              "((0, 10, 5, 20), (5, 10, 7, 20), (12, 10, 9, 20))");
    // A define takes the values of the defines it names when it is made: B stays (1, 2) after A
    // becomes 3, and C copies B.
    EXPECT_EQ(FontData::ElementToText(font.data->FindDefine("B")), "(1, 2)");
    EXPECT_EQ(FontData::ElementToText(font.data->FindDefine("C")), "(1, 2)");
}

TEST(FontDataTest, ColoursFromListsAndPackedValues)
{
    struct Case
    {
        const char* value;
        bool ok;
        Color color;
    };
    // A packed value of six hex digits comes out opaque, while a list needs all four components to
    // be numbers the parser accepts.
    const Case cases[] = {
        {"(1, 0.5, 0, 1)", true, Color(255, 127, 0, 255)},
        {"0xFF0000", true, Color(255, 0, 0, 255)},
        {"0x80FFFFFF", true, Color(255, 255, 255, 128)},
        {"(1, 1, 1)", false, {}},
        {"(1, 1, 1, x)", false, {}},
        {"(1e3, 1, 1, 1)", false, {}},
        {"(99999999999, 1, 1, 1)", false, {}},
        {"red", false, {}},
    };
    for (const Case& c : cases)
    {
        FontData data;
        Quib::ListDataElement tokens;
        size_t pos = 0;
        // The whole value lands as the first element of tokens, which ElementToColor then reads.
        ASSERT_TRUE(data.Tokenize(c.value, &tokens, false, pos));
        Color color;
        EXPECT_EQ(data.ElementToColor(tokens.mElementVector[0], color), c.ok) << c.value;
        if (c.ok)
        {
            EXPECT_EQ(color, c.color) << c.value;
        }
    }
}

TEST(FontDataTest, WidthsFileLaysGlyphsSideBySide)
{
    Quib::MemoryImage image;
    std::vector<uint32_t> pixels(20 * 8, 0xFFFFFFFF);
    image.SetBits(pixels.data(), 20, 8, true);

    FontData data;
    // The first line gives the space width 4 and the ascent 12; each later line is a character and
    // its width, with tabs and leading spaces allowed.
    ASSERT_TRUE(data.LoadFromWidthsFile(&image, WriteTempFile("widths.txt", "4 12\na 6\n b\t7\nC 2")));
    ASSERT_TRUE(data.mInitialized);
    const FontLayer& layer = data.mFontLayerList.front();
    EXPECT_EQ(layer.mCharData[' '].mWidth, 4);
    EXPECT_EQ(layer.mAscent, 12);
    EXPECT_EQ(layer.mDefaultHeight, 8);
    // Glyphs sit side by side from x 0 across the full 8-pixel height: a at 0 with width 6, b at 6
    // with width 7, and C at 13 with width 2, ending at x 15 of 20.
    EXPECT_EQ(layer.mCharData['a'].mImageRect, Rect(0, 0, 6, 8));
    EXPECT_EQ(layer.mCharData['b'].mImageRect, Rect(6, 0, 7, 8));
    EXPECT_EQ(layer.mCharData['C'].mImageRect, Rect(13, 0, 2, 8));
    EXPECT_EQ(layer.mCharData['b'].mWidth, 7);
    // A letter of the other case maps to the loaded glyph, and D, which has no glyph, maps to
    // itself.
    EXPECT_EQ(data.mCharMap['A'], 'a');
    EXPECT_EQ(data.mCharMap['B'], 'b');
    EXPECT_EQ(data.mCharMap['c'], 'C');
    EXPECT_EQ(data.mCharMap['C'], 'C');
    EXPECT_EQ(data.mCharMap['D'], 'D');
    EXPECT_EQ(layer.mImage.GetImage(), &image);
    EXPECT_FALSE(data.LoadFromWidthsFile(&image, WriteTempFile("widths.txt", "4 12")));

    FontData missing;
    EXPECT_FALSE(missing.LoadFromWidthsFile(&image, ::testing::TempDir() + "no-such-widths.txt"));
    EXPECT_FALSE(missing.mInitialized);

    // Glyphs that would reach past the image are refused, whatever their number.
    for (const char* text : {"4 12 a 6 b 15", "4 12 a -1", "4 12 a 2147483647 b 2147483647"})
    {
        // Widths 6 and 15 end at x 21 on the 20-wide image, -1 is negative, and two widths of
        // 2147483647 add up past the range of int; each of these must be refused.
        FontData tooWide;
        EXPECT_FALSE(tooWide.LoadFromWidthsFile(&image, WriteTempFile("wide.txt", text))) << text;
        EXPECT_FALSE(tooWide.mInitialized) << text;
    }
}
