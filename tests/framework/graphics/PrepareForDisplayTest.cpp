/*
 * Checks that PrepareForDisplay changes nothing a draw shows, and that it builds ahead of time
 * exactly the copies that later draws would otherwise build. MakePicture builds one of five kinds
 * of picture from seeded random pixels. MakeScreen builds an opaque random screen on the same fake
 * display, DrawOnto applies one of four draw calls, and ScreenPixels reads the result back. The
 * first test compares a prepared and an unprepared twin on each format AllFormats lists. The
 * second inspects the surface, native alpha and run-length alpha members left by preparing, and
 * checks that later draws replace none of them.
 */
#include "framework/foundation/Color.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/DDImage.h"
#include "tests/framework/graphics/SurfaceTestDisplay.h"
#include "tests/support/RandomImage.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Quib;
using surfacetest::FakeDisplay;
using testsupport::AlphaMix;

namespace
{
// Named apart from the other test files of the folder, which are compiled in batches with this one.
namespace preparing
{

// The picture is smaller than the screen in both directions, so a blit at (7, 1) lands whole: 7 +
// 23 = 30 of 37 columns and 1 + 9 = 10 of 11 rows.
constexpr int32_t kPictureWidth = 23;
constexpr int32_t kPictureHeight = 9;
constexpr int32_t kScreenWidth = 37;
constexpr int32_t kScreenHeight = 11;

enum class Picture
{
    OpaqueSurfaceImage,
    KeyedSurfaceImage,
    TranslucentSurfaceImage,
    TranslucentMemoryImage,
    MemoryImageWithoutApplication,
};

// Surface kinds become DDImages and the others plain MemoryImages, with or without the display.
// The first test calls this twice with one seed to get twin pictures.
std::unique_ptr<MemoryImage> MakePicture(Picture kind, FakeDisplay& display, uint64_t seed)
{
    std::unique_ptr<MemoryImage> image;
    if (kind == Picture::TranslucentMemoryImage)
        image = std::make_unique<MemoryImage>(&display);
    else if (kind == Picture::MemoryImageWithoutApplication)
        image = std::make_unique<MemoryImage>(nullptr);
    else
        image = std::make_unique<DDImage>(&display);
    const AlphaMix mix = kind == Picture::OpaqueSurfaceImage  ? AlphaMix::Opaque
                         : kind == Picture::KeyedSurfaceImage ? AlphaMix::Extremes
                                                              : AlphaMix::Runs;
    auto pixels = testsupport::RandomPixels(seed, kPictureWidth, kPictureHeight, mix);
    // Keyed pixels become all or nothing: alpha below 128 turns the whole pixel to 0, and anything
    // else is forced to alpha 255. So 0x7F123456 becomes 0 and 0x80123456 becomes 0xFF123456.
    if (kind == Picture::KeyedSurfaceImage)
        for (uint32_t& p : pixels)
            p = (p >> 24) < 128 ? 0 : p | 0xFF000000;
    image->SetBits(pixels.data(), kPictureWidth, kPictureHeight, true);
    return image;
}

enum class Draw
{
    Blit,
    TintedBlit,
    UnfilteredStretch,
    FilteredStretch,
};

// Every draw uses the whole picture. The two stretches squeeze its 23 x 9 pixels into a 31 x 7
// rectangle at (2, 1), widening and shortening it at once, and they differ only in their final
// argument.
void DrawOnto(DDImage& screen, Image* picture, Draw draw)
{
    const Rect whole(0, 0, kPictureWidth, kPictureHeight);
    const Rect clip(0, 0, kScreenWidth, kScreenHeight);
    switch (draw)
    {
    case Draw::Blit:
        screen.Blit(picture, 7, 1, whole, Color::White, DRAW_MODE_NORMAL);
        break;
    case Draw::TintedBlit:
        screen.Blit(picture, 7, 1, whole, Color(230, 140, 60, 170), DRAW_MODE_NORMAL);
        break;
    case Draw::UnfilteredStretch:
        screen.BlitStretched(picture, Rect(2, 1, 31, 7), whole, clip, Color::White, DRAW_MODE_NORMAL, true);
        break;
    case Draw::FilteredStretch:
        screen.BlitStretched(picture, Rect(2, 1, 31, 7), whole, clip, Color::White, DRAW_MODE_NORMAL, false);
        break;
    }
}

// Every screen comes from seed 3 with an opaque mix, so the two screens of a comparison start out
// pixel for pixel the same and any difference comes from the draw. The check fails the test if
// SetBits left the DDImage without a surface.
std::unique_ptr<DDImage> MakeScreen(FakeDisplay& display)
{
    auto screen = std::make_unique<DDImage>(&display);
    const auto background = testsupport::RandomPixels(3, kScreenWidth, kScreenHeight, AlphaMix::Opaque);
    screen->SetBits(background.data(), kScreenWidth, kScreenHeight, true);
    EXPECT_NE(screen->GetSurface(), nullptr);
    return screen;
}

// An unreadable screen gives an empty vector. Callers assert that the result is non-empty so that
// two unreadable screens cannot compare equal and pass.
std::vector<uint32_t> ScreenPixels(DDImage& screen)
{
    const uint32_t* bits = screen.GetBits();
    return bits != nullptr ? std::vector<uint32_t>(bits, bits + screen.PixelCount())
                           : std::vector<uint32_t>{};
}

const char* Name(Picture kind)
{
    switch (kind)
    {
    case Picture::OpaqueSurfaceImage:
        return "opaque surface image";
    case Picture::KeyedSurfaceImage:
        return "keyed surface image";
    case Picture::TranslucentSurfaceImage:
        return "translucent surface image";
    case Picture::TranslucentMemoryImage:
        return "translucent memory image";
    case Picture::MemoryImageWithoutApplication:
        return "memory image without application";
    }
    return "";
}

const char* Name(Draw draw)
{
    switch (draw)
    {
    case Draw::Blit:
        return "blit";
    case Draw::TintedBlit:
        return "tinted blit";
    case Draw::UnfilteredStretch:
        return "unfiltered stretch";
    case Draw::FilteredStretch:
        return "filtered stretch";
    }
    return "";
}

// Preparing only moves work to an earlier moment: every draw shows exactly what the
// same draw of the unprepared picture shows.
TEST(PrepareForDisplayTest, APreparedPictureDrawsExactlyWhatItDrawsUnprepared)
{
    const Picture pictures[] = {Picture::OpaqueSurfaceImage, Picture::KeyedSurfaceImage,
                                Picture::TranslucentSurfaceImage, Picture::TranslucentMemoryImage};
    const Draw draws[] = {Draw::Blit, Draw::TintedBlit, Draw::UnfilteredStretch, Draw::FilteredStretch};
    for (const auto& named : surfacetest::AllFormats())
    {
        FakeDisplay display(named.format);
        for (const Picture kind : pictures)
        {
            for (const Draw draw : draws)
            {
                SCOPED_TRACE(std::string(named.name) + " / " + Name(kind) + " / " + Name(draw));
                // Only one twin is prepared, and that happens before either screen is created;
                // both screens then receive the same draw.
                auto prepared = MakePicture(kind, display, 21);
                auto unprepared = MakePicture(kind, display, 21);
                prepared->PrepareForDisplay();
                auto expected = MakeScreen(display);
                auto actual = MakeScreen(display);
                DrawOnto(*expected, unprepared.get(), draw);
                DrawOnto(*actual, prepared.get(), draw);
                const auto actualPixels = ScreenPixels(*actual);
                ASSERT_FALSE(actualPixels.empty());
                EXPECT_EQ(actualPixels, ScreenPixels(*expected));
            }
        }
    }
}

struct PrepareCase
{
    Picture kind;
    bool threeD;
    // The copies the picture holds once prepared.
    bool surface;
    bool native;
    bool runs;
    // Draws that then find every copy they read made.
    std::vector<Draw> ready;
};

// Preparing makes the copies the picture's draws on this display read, and only
// those: the draws then build nothing. The 3D path draws from textures and a
// picture without an application has no display to build for.
TEST(PrepareForDisplayTest, PreparingMakesWhatThePicturesDrawsReadSoThatTheyBuildNothing)
{
    // Only the opaque surface image expects a surface, while the keyed and translucent kinds
    // expect native and run-length alpha data instead. Every 3D row and the image without an
    // application expect nothing built and replay no draws.
    const PrepareCase cases[] = {
        {Picture::OpaqueSurfaceImage, false, true, false, false, {Draw::Blit, Draw::UnfilteredStretch}},
        {Picture::KeyedSurfaceImage, false, false, true, true, {Draw::Blit, Draw::TintedBlit}},
        {Picture::TranslucentSurfaceImage, false, false, true, true, {Draw::Blit, Draw::TintedBlit}},
        {Picture::TranslucentMemoryImage, false, false, true, true, {Draw::Blit, Draw::TintedBlit}},
        {Picture::OpaqueSurfaceImage, true, false, false, false, {}},
        {Picture::TranslucentSurfaceImage, true, false, false, false, {}},
        {Picture::TranslucentMemoryImage, true, false, false, false, {}},
        {Picture::MemoryImageWithoutApplication, false, false, false, false, {}},
    };
    for (const PrepareCase& c : cases)
    {
        SCOPED_TRACE(std::string(Name(c.kind)) + (c.threeD ? " in 3D" : ""));
        FakeDisplay display(platform::PixelFormat::Rgb32());
        auto screen = MakeScreen(display);
        // This is switched after MakeScreen, so the screen is built on the non-3D path and only
        // the picture sees the 3D setting.
        display.m3D = c.threeD;
        auto picture = MakePicture(c.kind, display, 22);
        // Counted after the screen exists, so the difference counts only surfaces built by
        // preparing and by the later draws.
        const int surfacesBefore = display.mSurfacesCreated;
        picture->PrepareForDisplay();
        // MemoryImage kinds fail the cast, so their surface is taken as null and their surface
        // expectation must be false.
        const auto* surfaced = dynamic_cast<DDImage*>(picture.get());
        const platform::Surface* surface = surfaced != nullptr ? surfaced->mSurface.get() : nullptr;
        EXPECT_EQ(surface != nullptr, c.surface);
        EXPECT_EQ(display.mSurfacesCreated - surfacesBefore, c.surface ? 1 : 0);
        EXPECT_EQ(picture->mNativeAlphaData != nullptr, c.native);
        EXPECT_EQ(picture->mRLAlphaData != nullptr, c.runs);
        EXPECT_NE(picture->mBits, nullptr) << "the picture keeps its pixels";

        // These pointers are saved right after preparing; each replayed draw must leave these same
        // pointers in place.
        const uint32_t* native = picture->mNativeAlphaData.get();
        const uint8_t* runs = picture->mRLAlphaData.get();
        for (const Draw draw : c.ready)
        {
            SCOPED_TRACE(Name(draw));
            DrawOnto(*screen, picture.get(), draw);
            EXPECT_EQ(display.mSurfacesCreated - surfacesBefore, c.surface ? 1 : 0);
            EXPECT_EQ(surfaced != nullptr ? surfaced->mSurface.get() : nullptr, surface);
            EXPECT_EQ(picture->mNativeAlphaData.get(), native);
            EXPECT_EQ(picture->mRLAlphaData.get(), runs);
        }
    }
}

} // namespace preparing
} // namespace
