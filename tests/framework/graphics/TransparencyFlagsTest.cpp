/*
 * Checks that MemoryImage and DDImage keep mHasTrans and mHasAlpha equal to what a scan of every
 * pixel gives, after each kind of draw. Draws lists named operations over the shared Sources. A
 * test paints a picture with PaintBackground, copies its pixels with PixelsNow, applies a draw and
 * calls ExpectExactFlags. That check requires every changed pixel to lie in a tile mAlphaTiles no
 * longer marks as known, then runs UpdateTransparencyFlags and compares the flags with WholeScan.
 */
#include "framework/foundation/Color.h"
#include "framework/foundation/Matrix3.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TriVertex.h"
#include "tests/framework/graphics/SurfaceTestDisplay.h"
#include "tests/support/RandomImage.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Quib;
using surfacetest::FakeDisplay;

namespace
{

// Several tiles across and down, neither side a whole number of them.
constexpr int32_t kPictureWidth = 200;
constexpr int32_t kPictureHeight = 70;
// Rows of the transparent band the pictures start with.
constexpr int32_t kBandTop = 40;
constexpr int32_t kBandHeight = 10;
// A clip rectangle far larger than any picture here, so the draws that take one are not cut by it.
const Rect kEverywhere(-1000, -1000, 3000, 3000);

// The two flags a whole scan finds, in the same sense as mHasTrans and mHasAlpha.
struct ScanFlags
{
    bool hasTrans = false;
    bool hasAlpha = false;
};

// What a scan of every pixel gives.
ScanFlags WholeScan(const uint32_t* pixels, size_t count)
{
    // Alpha is the top byte: 0 counts as transparent, 255 as neither, and anything between as
    // partial alpha. For example, 0x80CC3300 has alpha 128 and sets only hasAlpha. The loop never
    // stops early, so both flags come out whatever order the pixels are in.
    ScanFlags flags;
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t alpha = pixels[i] >> 24;
        flags.hasTrans |= alpha == 0;
        flags.hasAlpha |= alpha != 0 && alpha != 255;
    }
    return flags;
}

// Builds a picture with MemoryImage(nullptr) and gives it its pixels through SetBits.
std::unique_ptr<MemoryImage> Picture(int32_t width, int32_t height, const std::vector<uint32_t>& pixels)
{
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

struct Sources
{
    // Three 23 by 9 sources: one fully opaque, one entirely at alpha 0x80, and one of seeded
    // random pixels with runs of alpha. Together they let the blits bring each kind of alpha into
    // the picture.
    std::unique_ptr<MemoryImage> opaque = Picture(23, 9, std::vector<uint32_t>(23 * 9, 0xFF336699));
    std::unique_ptr<MemoryImage> translucent = Picture(23, 9, std::vector<uint32_t>(23 * 9, 0x80CC3300));
    std::unique_ptr<MemoryImage> runs =
        Picture(23, 9, testsupport::RandomPixels(7, 23, 9, testsupport::AlphaMix::Runs));
};

const Rect kSourceRect(0, 0, 23, 9);

// A draw under a name; the name goes into SCOPED_TRACE so a failure says which draw broke the
// flags.
struct FlagDraw
{
    const char* name;
    std::function<void(MemoryImage&, Sources&)> apply;
};

std::vector<FlagDraw> Draws()
{
    // Each entry reaches the pixels by a different path, and many cross tile edges, the
    // transparent band or the picture's border. The cleared corner runs past the bottom right so
    // that only 2 by 2 pixels lie inside, the left blit starts at x = -5, and the blit of the
    // image onto itself reads the band it also writes over.
    return {
        {"translucent fill across tile edges", [](MemoryImage& t, Sources&)
         { t.FillRect(Rect(60, 12, 9, 7), Color(10, 20, 30, 128), DRAW_MODE_NORMAL); }},
        {"opaque fill over the whole band",
         [](MemoryImage& t, Sources&)
         {
             // Three columns beyond each side and two rows above and below the band, so the whole
             // band turns opaque and the picture loses its transparency.
             t.FillRect(Rect(-3, kBandTop - 2, kPictureWidth + 6, kBandHeight + 4), Color(1, 2, 3),
                        DRAW_MODE_NORMAL);
         }},
        {"cleared corner",
         [](MemoryImage& t, Sources&) { t.ClearRect(Rect(kPictureWidth - 2, kPictureHeight - 2, 5, 5)); }},
        {"translucent blit clipped at the left", [](MemoryImage& t, Sources& s)
         { t.Blit(s.translucent.get(), -5, 30, kSourceRect, Color::White, DRAW_MODE_NORMAL); }},
        {"opaque blit into the band", [](MemoryImage& t, Sources& s)
         { t.Blit(s.opaque.get(), 100, kBandTop + 1, kSourceRect, Color::White, DRAW_MODE_NORMAL); }},
        {"tinted blit of a sprite", [](MemoryImage& t, Sources& s)
         { t.Blit(s.runs.get(), 180, kBandTop + 3, kSourceRect, Color(255, 0, 0, 200), DRAW_MODE_NORMAL); }},
        {"additive blit", [](MemoryImage& t, Sources& s)
         { t.Blit(s.translucent.get(), 63, 15, kSourceRect, Color::White, DRAW_MODE_ADDITIVE); }},
        // The partly covered column and row beyond the whole pixels lie in the next tiles.
        {"sub-pixel blit over the band's edge",
         [](MemoryImage& t, Sources& s) {
             // A half-pixel position at (42.5, 40.5), just over the band's top row at kBandTop =
             // 40.
             t.BlitSubpixel(s.opaque.get(), 42.5f, 40.5f, kSourceRect, kEverywhere, Color::White,
                            DRAW_MODE_NORMAL);
         }},
        {"rotated blit",
         [](MemoryImage& t, Sources& s)
         {
             t.BlitRotated(s.runs.get(), 120.0f, 34.0f, kSourceRect, kEverywhere, Color::White,
                           DRAW_MODE_NORMAL, 0.6, 11.5f, 4.5f);
         }},
        {"unfiltered stretch",
         [](MemoryImage& t, Sources& s)
         {
             t.BlitStretched(s.runs.get(), Rect(5, 30, 61, 37), kSourceRect, kEverywhere, Color::White,
                             DRAW_MODE_NORMAL, true);
         }},
        {"filtered stretch",
         [](MemoryImage& t, Sources& s)
         {
             t.BlitStretched(s.translucent.get(), Rect(150, 20, 49, 29), kSourceRect, kEverywhere,
                             Color::White, DRAW_MODE_NORMAL, false);
         }},
        {"transformed blit",
         [](MemoryImage& t, Sources& s)
         {
             Matrix3 m;
             m.RotateDeg(33.0f);
             m.Scale(1.7f, 1.3f);
             t.BlitTransformed(s.runs.get(), 127.3f, 47.6f, m, kEverywhere, Color::White, DRAW_MODE_NORMAL,
                               kSourceRect, true);
         }},
        // A display image draws this on its surface; the fill reads the picture back.
        {"transformed blit, then a fill elsewhere",
         [](MemoryImage& t, Sources& s)
         {
             Matrix3 m;
             m.RotateDeg(-20.0f);
             t.BlitTransformed(s.opaque.get(), 30.0f, kBandTop + 4.0f, m, kEverywhere, Color::White,
                               DRAW_MODE_NORMAL, kSourceRect, false);
             t.FillRect(Rect(190, 0, 3, 3), Color(0, 0, 0, 50), DRAW_MODE_NORMAL);
         }},
        {"textured triangles",
         [](MemoryImage& t, Sources& s)
         {
             const TriVertex vertices[3] = {
                 {0.0f, 0.0f, 0.0f, 0.0f, 0}, {50.5f, 10.0f, 1.0f, 0.0f, 0}, {20.0f, 33.7f, 0.0f, 1.0f, 0}};
             // One triangle, moved by the offset (60, 30) given after the vertices.
             t.BlitTexturedTriangles(s.runs.get(), vertices, 1, kEverywhere, Color::White, DRAW_MODE_NORMAL,
                                     60.0f, 30.0f, true);
         }},
        {"translucent line", [](MemoryImage& t, Sources&)
         { t.DrawLine(10.3, 66.7, 130.2, 41.9, Color(200, 0, 0, 90), DRAW_MODE_NORMAL); }},
        {"antialiased line into the band", [](MemoryImage& t, Sources&)
         { t.DrawAntialiasedLine(70.6, 1.2, 129.4, 47.8, Color(0, 200, 0), DRAW_MODE_NORMAL); }},
        {"coverage spans",
         [](MemoryImage& t, Sources&)
         {
             const Span spans[] = {{kBandTop + 2, 62, 6}, {kBandTop + 8, -3, 9}, {15, 190, 20}};
             // Every pixel has coverage 140, so each span lays down a partly covered blue; one
             // span starts at x = -3, left of the picture.
             std::vector<uint8_t> coverage(size_t(kPictureWidth) * size_t(kPictureHeight), 140);
             t.FillSpansWithCoverage(spans, 3, Color(0, 0, 255), DRAW_MODE_NORMAL, coverage.data(), 0, 0,
                                     kPictureWidth);
         }},
        {"a write through GetBits marked as a whole",
         [](MemoryImage& t, Sources&)
         {
             // Pixel (150, 3) is written directly with alpha 0x40, and MarkBitsChanged then counts
             // the whole picture as changed.
             t.GetBits()[size_t(3) * kPictureWidth + 150] = 0x40FFFFFF;
             t.MarkBitsChanged();
         }},
        // The write is the caller's; the draw after it names only its own rectangle.
        {"a write through GetBits, then a draw elsewhere",
         [](MemoryImage& t, Sources&)
         {
             t.GetBits()[size_t(5) * kPictureWidth + 170] = 0x40FFFFFF;
             t.FillRect(Rect(0, 0, 2, 2), Color(9, 9, 9), DRAW_MODE_NORMAL);
         }},
        {"SetBits of another picture",
         [](MemoryImage& t, Sources&)
         {
             const auto pixels =
                 testsupport::RandomPixels(11, kPictureWidth, kPictureHeight, testsupport::AlphaMix::Runs);
             // Replaces every pixel with a different seeded picture of the same size, so no
             // earlier scan result still describes any tile.
             t.SetBits(pixels.data(), kPictureWidth, kPictureHeight, false);
         }},
        {"blit of the image onto itself", [](MemoryImage& t, Sources&)
         { t.Blit(&t, 70, 3, Rect(0, kBandTop - 5, 60, 20), Color::White, DRAW_MODE_NORMAL); }},
    };
}

// Opaque grey with a transparent band: a picture without partial alpha, so that its
// first scan looks at every tile.
void PaintBackground(MemoryImage& image)
{
    // Creates the picture, fills it opaque grey, clears rows 40 to 49, then calls
    // UpdateTransparencyFlags. Each test thus starts with mHasTrans set, mHasAlpha clear and a
    // first scan already done.
    image.Create(kPictureWidth, kPictureHeight);
    image.FillRect(Rect(0, 0, kPictureWidth, kPictureHeight), Color(90, 90, 90), DRAW_MODE_NORMAL);
    image.ClearRect(Rect(0, kBandTop, kPictureWidth, kBandHeight));
    image.UpdateTransparencyFlags();
}

std::vector<uint32_t> PixelsNow(const MemoryImage& image)
{
    // With no pixel array there is nothing to compare, and the empty vector makes ExpectExactFlags
    // skip its per-pixel check.
    if (!image.mBits)
        return {};
    return std::vector<uint32_t>(image.mBits.get(), image.mBits.get() + image.PixelCount());
}

// Every pixel the draw changed must lie in a tile it left to be scanned again, and the
// flags must come out as a scan of every pixel gives them.
void ExpectExactFlags(MemoryImage& image, const std::vector<uint32_t>& before)
{
    // The per-pixel check runs only while the picture still has the pixel count recorded before
    // the draw.
    if (image.mBits && before.size() == image.PixelCount())
    {
        for (int32_t y = 0; y < image.mHeight; ++y)
            for (int32_t x = 0; x < image.mWidth; ++x)
            {
                const size_t i = size_t(y) * size_t(image.mWidth) + size_t(x);
                if (image.mBits[i] != before[i])
                {
                    // A changed pixel in a tile still marked as known would let
                    // UpdateTransparencyFlags keep a stale result for that tile.
                    ASSERT_FALSE(image.mAlphaTiles.IsKnown(x, y))
                        << "pixel " << x << "," << y << " changed in a tile still taken as known";
                }
            }
    }
    // The flags are brought up to date before they are compared with the whole scan.
    image.UpdateTransparencyFlags();
    const auto* surfaced = dynamic_cast<const DDImage*>(&image);
    // A picture held only by its surface keeps the flags it had when the surface was made.
    if (!image.mBits || (surfaced != nullptr && surfaced->mSurface))
        return;
    const ScanFlags whole = WholeScan(image.mBits.get(), image.PixelCount());
    EXPECT_EQ(image.mHasTrans, whole.hasTrans);
    EXPECT_EQ(image.mHasAlpha, whole.hasAlpha);
}

class TransparencyFlags : public ::testing::Test
{
protected:
    // A plain memory image and a display image given a size by Create, the kind whose
    // drawing picks its path by the flags.
    std::vector<std::unique_ptr<MemoryImage>> Targets()
    {
        // Returns a fresh pair on each call, so every draw in the first test meets newly made
        // images. The display image is tied to mDisplay, which lives as long as the fixture.
        std::vector<std::unique_ptr<MemoryImage>> targets;
        targets.push_back(std::make_unique<MemoryImage>(nullptr));
        targets.push_back(std::make_unique<DDImage>(&mDisplay));
        return targets;
    }

    // A fake display with a 32-bit RGB pixel format, for the DDImage targets to be made against.
    FakeDisplay mDisplay{platform::PixelFormat::Rgb32()};
    Sources mSources;
};

TEST_F(TransparencyFlags, EachDrawIntoAFreshlyScannedPicture)
{
    for (const FlagDraw& draw : Draws())
        for (auto& target : Targets())
        {
            SCOPED_TRACE(std::string(draw.name) +
                         (dynamic_cast<DDImage*>(target.get()) ? " (display image)" : ""));
            // Both targets start with a transparent band and no partial alpha, as PaintBackground
            // leaves them.
            PaintBackground(*target);
            ASSERT_TRUE(target->mHasTrans);
            ASSERT_FALSE(target->mHasAlpha);
            const std::vector<uint32_t> before = PixelsNow(*target);
            draw.apply(*target, mSources);
            ExpectExactFlags(*target, before);
        }
}

// The same draws one after another on one picture, each finding what the ones before left.
TEST_F(TransparencyFlags, AllDrawsInTurnOnOnePicture)
{
    // The picture is painted only once here, so each later draw meets the pixels, flags and tiles
    // the earlier draws left.
    for (auto& target : Targets())
    {
        PaintBackground(*target);
        for (const FlagDraw& draw : Draws())
        {
            SCOPED_TRACE(std::string(draw.name) +
                         (dynamic_cast<DDImage*>(target.get()) ? " (display image)" : ""));
            const std::vector<uint32_t> before = PixelsNow(*target);
            draw.apply(*target, mSources);
            ExpectExactFlags(*target, before);
        }
    }
}

// A kind of alpha drawn over must leave the flags, also when the scan that found it
// stopped early because both kinds were there.
TEST_F(TransparencyFlags, KindsOfAlphaComeAndGo)
{
    // An opaque picture with one pixel at alpha 0x80 at (3, 2) and one fully transparent pixel at
    // (190, 60), so that SetBits finds both kinds.
    MemoryImage image(nullptr);
    std::vector<uint32_t> pixels(size_t(kPictureWidth) * size_t(kPictureHeight), 0xFF202020);
    pixels[size_t(2) * kPictureWidth + 3] = 0x80202020;
    pixels[size_t(60) * kPictureWidth + 190] = 0x00000000;
    image.SetBits(pixels.data(), kPictureWidth, kPictureHeight, true);
    ASSERT_TRUE(image.mHasTrans && image.mHasAlpha);

    const Color opaque(1, 1, 1);
    // Painting the partial pixel opaque must clear mHasAlpha, while the transparent pixel keeps
    // mHasTrans set.
    image.FillRect(Rect(3, 2, 1, 1), opaque, DRAW_MODE_NORMAL);
    image.UpdateTransparencyFlags();
    EXPECT_TRUE(image.mHasTrans);
    EXPECT_FALSE(image.mHasAlpha);

    // Once the transparent pixel is painted too, the picture is opaque and both flags are clear.
    image.FillRect(Rect(190, 60, 1, 1), opaque, DRAW_MODE_NORMAL);
    image.UpdateTransparencyFlags();
    EXPECT_FALSE(image.mHasTrans);
    EXPECT_FALSE(image.mHasAlpha);

    // The corner is cleared and then filled at alpha 7, so it ends partly transparent rather than
    // transparent, and only mHasAlpha comes back.
    image.ClearRect(Rect(199, 69, 1, 1));
    image.FillRect(Rect(199, 69, 1, 1), Color(1, 1, 1, 7), DRAW_MODE_NORMAL);
    image.UpdateTransparencyFlags();
    EXPECT_FALSE(image.mHasTrans);
    EXPECT_TRUE(image.mHasAlpha);
}

// A copy's flags follow its own pixels, and forced flags stay forced.
TEST_F(TransparencyFlags, CopiesAndForcedFlags)
{
    MemoryImage original(nullptr);
    PaintBackground(original);
    // A translucent 5 by 5 square inside the band, so the original has both transparent and
    // partial pixels.
    original.FillRect(Rect(70, kBandTop, 5, 5), Color(0, 0, 0, 100), DRAW_MODE_NORMAL);
    MemoryImage copy(original);
    // Painting the copy's band opaque also covers the translucent square, so the copy loses both
    // kinds while the original keeps them.
    copy.FillRect(Rect(0, kBandTop, kPictureWidth, kBandHeight), Color(4, 5, 6), DRAW_MODE_NORMAL);
    copy.UpdateTransparencyFlags();
    EXPECT_FALSE(copy.mHasTrans);
    EXPECT_FALSE(copy.mHasAlpha);
    original.UpdateTransparencyFlags();
    EXPECT_TRUE(original.mHasTrans);
    EXPECT_TRUE(original.mHasAlpha);

    // Once forced to false, the flags stay false even after ClearRect makes the pixels from (0, 0)
    // to (3, 3) transparent.
    original.ForceTransparencyFlags(false, false);
    original.ClearRect(Rect(0, 0, 4, 4));
    original.UpdateTransparencyFlags();
    EXPECT_FALSE(original.mHasTrans);
    EXPECT_FALSE(original.mHasAlpha);
}

} // namespace
