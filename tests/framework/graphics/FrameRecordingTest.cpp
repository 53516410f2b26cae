#include "framework/graphics/FrameRecording.h"

#include "framework/foundation/Color.h"
#include "framework/foundation/Matrix3.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "platform/Presenter.h"
#include "tests/framework/graphics/SurfaceTestDisplay.h"
#include "tests/support/RandomImage.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Quib;
using surfacetest::FakeDisplay;

namespace
{

constexpr int kWidth = 200;
constexpr int kHeight = 150;

using FrameDrawer = std::function<void(Graphics&, int frame)>;

// A screen image drawn through a frame recording beside one drawn the plain way,
// from the same pictures.
class FrameRecordingTest : public ::testing::TestWithParam<surfacetest::NamedFormat>
{
protected:
    FrameRecordingTest() : display(GetParam().format)
    {
        for (DDImage* screen : {&recorded, &plain})
        {
            std::shared_ptr<platform::Surface> surface;
            display.CreateSurface(kWidth, kHeight, platform::SurfaceMemory::System, surface);
            screen->SetSurface(surface);
        }
        recording.Attach(&recorded);
        const std::vector<uint32_t> back =
            testsupport::RandomPixels(1, kWidth, kHeight, testsupport::AlphaMix::Opaque);
        background.SetBits(back.data(), kWidth, kHeight, true);
        const std::vector<uint32_t> sprite =
            testsupport::RandomPixels(2, 40, 30, testsupport::AlphaMix::Runs);
        sprites.SetBits(sprite.data(), 40, 30, true);
        const std::vector<uint32_t> glass =
            testsupport::RandomPixels(3, 90, 60, testsupport::AlphaMix::Uniform);
        overlay.SetBits(glass.data(), 90, 60, true);
    }

    // The frame as the game draws one: an opaque background over the whole screen,
    // a translucent band, what the case draws, and a translucent picture over all.
    void Frame(const FrameDrawer& draw, int frame)
    {
        recording.Begin();
        DrawInto(recorded, draw, frame);
        recording.End();
        DrawInto(plain, draw, frame);
    }

    void DrawInto(DDImage& screen, const FrameDrawer& draw, int frame)
    {
        Graphics g(&screen);
        g.DrawImage(&background, 0, 0);
        g.SetColor(Color(20, 40, 200, 90));
        g.FillRect(0, 40, kWidth, 30);
        g.SetColor(Color(255, 255, 255, 255));
        draw(g, frame);
        g.SetDrawMode(DRAW_MODE_NORMAL);
        g.SetColor(Color(255, 255, 255, 255));
        g.DrawImage(&overlay, 100, 80);
    }

    std::vector<uint32_t> Pixels(DDImage& screen) { return platform::readArgb(*screen.mSurface); }

    FakeDisplay display;
    DDImage recorded{&display};
    DDImage plain{&display};
    FrameRecording recording;
    MemoryImage background{&display};
    MemoryImage sprites{&display};
    MemoryImage overlay{&display};
};

// How many pixels of two screens of one size differ.
size_t DifferentPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b.at(i) ? 1 : 0;
    return count;
}

struct DrawCase
{
    const char* name;
    // Whether a frame that moves the drawing is drawn only where it changed (a
    // transformed picture may reach anywhere in its clip, so it is drawn whole).
    bool inPart;
    std::function<void(Graphics&, MemoryImage& sprite, int x, int y)> draw;
};

std::vector<DrawCase> DrawCases()
{
    return {
        {"Blit", true, [](Graphics& g, MemoryImage& s, int x, int y) { g.DrawImage(&s, x, y); }},
        {"BlitCut", true,
         [](Graphics& g, MemoryImage& s, int x, int y) { g.DrawImage(&s, x, y, Rect(3, 5, 31, 17)); }},
        {"Tinted", true,
         [](Graphics& g, MemoryImage& s, int x, int y)
         {
             g.SetColor(Color(200, 120, 60, 150));
             g.SetTintImages(true);
             g.DrawImage(&s, x, y);
             g.SetTintImages(false);
         }},
        {"Additive", true,
         [](Graphics& g, MemoryImage& s, int x, int y)
         {
             g.SetDrawMode(DRAW_MODE_ADDITIVE);
             g.DrawImage(&s, x, y);
             g.SetColor(Color(40, 30, 20, 255));
             g.FillRect(x + 5, y + 40, 50, 20);
         }},
        {"Mirrored", true,
         [](Graphics& g, MemoryImage& s, int x, int y) { g.DrawImageMirrored(&s, x, y, true); }},
        {"Subpixel", true,
         [](Graphics& g, MemoryImage& s, int x, int y)
         { g.DrawImageSubpixel(&s, float(x) + 0.37f, float(y) + 0.61f); }},
        {"Rotated", true,
         [](Graphics& g, MemoryImage& s, int x, int y)
         { g.DrawImageRotated(&s, float(x) + 0.5f, float(y), 0.7 + x * 0.01, 20.0f, 15.0f); }},
        {"Stretched", true,
         [](Graphics& g, MemoryImage& s, int x, int y)
         { g.DrawImageStretched(&s, Rect(x, y, 97, 61), Rect(0, 0, 40, 30)); }},
        {"StretchedUnfiltered", true,
         [](Graphics& g, MemoryImage& s, int x, int y)
         {
             g.SetUnfilteredStretch(true);
             g.DrawImageStretched(&s, Rect(x, y, 97, 61), Rect(0, 0, 40, 30));
             g.DrawImageStretched(&s, Rect(x + 50, y + 7, 31, 23), Rect(0, 0, 40, 30));
             g.SetUnfilteredStretch(false);
         }},
        {"StretchedMirrored", true,
         [](Graphics& g, MemoryImage& s, int x, int y)
         { g.DrawImageMirrored(&s, Rect(x, y, 83, 45), Rect(2, 1, 37, 28), true); }},
        {"Transformed", false,
         [](Graphics& g, MemoryImage& s, int x, int y)
         {
             Matrix3 m;
             m.RotateRad(0.4f);
             m.Scale(1.6f, 1.2f);
             g.DrawImageWithMatrix(&s, m, float(x) + 0.25f, float(y));
         }},
        {"Lines", true,
         [](Graphics& g, MemoryImage&, int x, int y)
         {
             g.SetColor(Color(250, 250, 0, 180));
             g.DrawLine(x, y, x + 60, y + 35);
             g.DrawAntialiasedLine(x + 3, y + 40, x + 70, y + 2);
         }},
    };
}

// Frames 1 and 2 move the drawing, frame 3 repeats frame 2, frame 4 moves it back;
// after every frame the screen must hold what the plain screen holds.
TEST_P(FrameRecordingTest, TheScreenHoldsWhatEveryFrameDraws)
{
    for (const DrawCase& c : DrawCases())
    {
        SCOPED_TRACE(c.name);
        const int placesX[] = {10, 14, 37, 37, 10};
        const int placesY[] = {30, 31, 52, 52, 30};
        const FrameDrawer draw = [&](Graphics& g, int frame)
        { c.draw(g, sprites, placesX[frame], placesY[frame]); };
        const int inPart = recording.mFramesInPart;
        const int unchanged = recording.mFramesUnchanged;
        for (int frame = 0; frame < 5; ++frame)
        {
            Frame(draw, frame);
            if (Pixels(recorded) != Pixels(plain))
            {
                ADD_FAILURE() << "the screen differs after frame " << frame;
                break;
            }
        }
        EXPECT_EQ(recording.mFramesUnchanged - unchanged, 1);
        if (c.inPart)
        {
            EXPECT_GE(recording.mFramesInPart - inPart, 2);
        }
    }
}

// A frame that draws nothing opaque over the whole screen depends on what the
// screen held: each is drawn, also when it asks for what the last one did.
TEST_P(FrameRecordingTest, FramesWithoutAnOpaqueCoverAreAlwaysDrawn)
{
    const auto translucent = [&](DDImage& screen)
    {
        Graphics g(&screen);
        g.SetColor(Color(200, 20, 20, 60));
        g.FillRect(0, 0, kWidth, kHeight);
        g.SetColor(Color(255, 255, 255, 255));
        g.DrawImage(&sprites, 20, 20);
    };
    for (int frame = 0; frame < 3; ++frame)
    {
        recording.Begin();
        translucent(recorded);
        recording.End();
        translucent(plain);
        ASSERT_EQ(Pixels(recorded), Pixels(plain)) << "frame " << frame;
    }
    EXPECT_EQ(recording.mFramesUnchanged, 0);
    EXPECT_EQ(recording.mFramesInPart, 0);
}

// Whatever reaches the screen's or a held-back picture's pixels other than through
// the frame's drawing operations: the frame still shows every step in its order.
TEST_P(FrameRecordingTest, PixelsTouchedOutsideTheOperationsKeepTheFramesOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(DDImage& screen, MemoryImage& picture)> during;
        std::function<void(DDImage& screen)> between;
    };
    const uint32_t red = 0xFFFF0000u;
    const std::vector<Case> cases = {
        // The picture drawn is changed after it was drawn, then drawn again.
        {"picture changed in the frame",
         [&](DDImage&, MemoryImage& picture)
         {
             std::vector<uint32_t> pixels(40 * 30, red);
             picture.SetBits(pixels.data(), 40, 30, true);
         },
         nullptr},
        // The picture drawn is drawn into.
        {"picture drawn into in the frame",
         [&](DDImage&, MemoryImage& picture)
         {
             Graphics into(&picture);
             into.SetColor(Color(0, 255, 0, 255));
             into.FillRect(0, 0, 20, 20);
         },
         nullptr},
        // Pixels written into the screen directly mid-frame.
        {"screen written directly",
         [&](DDImage& screen, MemoryImage&)
         {
             ASSERT_TRUE(screen.LockSurface());
             platform::LockedSurface locked;
             ASSERT_EQ(screen.GetSurface()->Lock(locked), platform::SurfaceResult::Ok);
             std::fill_n(reinterpret_cast<uint8_t*>(locked.bits), 64, uint8_t(0x7F));
             screen.GetSurface()->Unlock();
             screen.UnlockSurface();
         },
         nullptr},
        // Something draws over the screen between two frames that ask for the same.
        {"screen drawn between frames", nullptr,
         [&](DDImage& screen)
         {
             Graphics g(&screen);
             g.SetColor(Color(0, 0, 0, 255));
             g.FillRect(0, 0, kWidth, kHeight);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        recording.Forget();
        for (int frame = 0; frame < 3; ++frame)
        {
            std::vector<uint32_t> pixels = testsupport::RandomPixels(7, 40, 30, testsupport::AlphaMix::Runs);
            MemoryImage recordedPicture(&display);
            MemoryImage plainPicture(&display);
            recordedPicture.SetBits(pixels.data(), 40, 30, true);
            plainPicture.SetBits(pixels.data(), 40, 30, true);
            const auto drawFrame = [&](DDImage& screen, MemoryImage& picture)
            {
                Graphics g(&screen);
                g.DrawImage(&background, 0, 0);
                g.DrawImage(&picture, 10, 10);
                if (c.during && frame == 1)
                    c.during(screen, picture);
                g.DrawImage(&picture, 60, 40);
            };
            recording.Begin();
            drawFrame(recorded, recordedPicture);
            recording.End();
            drawFrame(plain, plainPicture);
            ASSERT_EQ(Pixels(recorded), Pixels(plain)) << "frame " << frame;
            if (c.between && frame == 1)
            {
                c.between(recorded);
                c.between(plain);
            }
        }
    }
}

// The same pictures with new pixels under the same pointers, and a picture deleted
// while its frame is held back.
TEST_P(FrameRecordingTest, NewPixelsInAPictureAndAPictureGoneMidFrameAreDrawn)
{
    const FrameDrawer draw = [&](Graphics& g, int) { g.DrawImage(&sprites, 30, 30); };
    Frame(draw, 0);
    Frame(draw, 0);
    const std::vector<uint32_t> other = testsupport::RandomPixels(9, 40, 30, testsupport::AlphaMix::Runs);
    const std::vector<uint32_t> back = testsupport::RandomPixels(10, 60, 20, testsupport::AlphaMix::Opaque);
    sprites.SetBits(other.data(), 40, 30, true);
    Frame(draw, 0);
    ASSERT_EQ(Pixels(recorded), Pixels(plain));

    // A display picture whose only copy is its surface, as after software drew into it.
    const auto withTemporary = [&](DDImage& screen)
    {
        Graphics g(&screen);
        g.DrawImage(&background, 0, 0);
        auto temporary = std::make_unique<MemoryImage>(&display);
        temporary->SetBits(other.data(), 40, 30, true);
        g.DrawImage(temporary.get(), 50, 50);
        temporary.reset();
        auto surfaced = std::make_unique<DDImage>(&display);
        surfaced->SetBits(back.data(), 60, 20, true);
        ASSERT_NE(surfaced->GetSurface(), nullptr);
        surfaced->DiscardMemoryCopies();
        g.DrawImage(surfaced.get(), 5, 100);
        surfaced.reset();
        g.DrawImage(&sprites, 70, 60);
    };
    recording.Begin();
    withTemporary(recorded);
    recording.End();
    withTemporary(plain);
    EXPECT_EQ(Pixels(recorded), Pixels(plain));
    // The display picture was drawn: its pixels show where nothing else was drawn over it.
    if (GetParam().format.bitCount == 32)
    {
        EXPECT_EQ(Pixels(plain)[size_t(105 * kWidth + 10)] & 0xFFFFFF, back[size_t(5 * 60 + 5)] & 0xFFFFFF);
    }
}

// What changes under an opaque picture or fill that both frames draw after it
// cannot show: only what changes outside it is drawn again. A translucent or
// moving picture over the change hides nothing.
TEST_P(FrameRecordingTest, ChangesUnderAnOpaqueOperationDrawnLaterAreNotDrawnAgain)
{
    enum class Over
    {
        OpaquePicture,
        OpaqueFill,
        TranslucentPicture,
        MovingPicture,
    };
    struct Case
    {
        const char* name;
        Over over;
        int spriteX; // the sprite's place in the second frame; it starts at 60
        // The leftmost column drawn again must lie at or right of this, at or left
        // of the second; nothing at all is drawn again when both are missing.
        std::optional<int> drawnFrom;
        std::optional<int> drawnTo;
    };
    const std::vector<Case> cases = {
        {"moved under an opaque picture", Over::OpaquePicture, 70, std::nullopt, std::nullopt},
        {"moved under an opaque fill", Over::OpaqueFill, 70, std::nullopt, std::nullopt},
        {"moved partly out of an opaque picture", Over::OpaquePicture, 140, 160, std::nullopt},
        {"moved under a translucent picture", Over::TranslucentPicture, 70, std::nullopt, 60},
        {"moved under a picture that moves too", Over::MovingPicture, 70, std::nullopt, 60},
    };
    const std::vector<uint32_t> board = testsupport::RandomPixels(11, 120, 90, testsupport::AlphaMix::Opaque);
    const std::vector<uint32_t> glass =
        testsupport::RandomPixels(12, 120, 90, testsupport::AlphaMix::Uniform);
    MemoryImage opaque(&display);
    opaque.SetBits(board.data(), 120, 90, true);
    MemoryImage translucent(&display);
    translucent.SetBits(glass.data(), 120, 90, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        recording.Forget();
        const FrameDrawer draw = [&](Graphics& g, int frame)
        {
            g.DrawImage(&sprites, frame == 0 ? 60 : c.spriteX, 50);
            switch (c.over)
            {
            case Over::OpaquePicture:
                g.DrawImage(&opaque, 40, 30);
                break;
            case Over::OpaqueFill:
                g.SetColor(Color(30, 60, 90, 255));
                g.FillRect(40, 30, 120, 90);
                break;
            case Over::TranslucentPicture:
                g.DrawImage(&translucent, 40, 30);
                break;
            case Over::MovingPicture:
                g.DrawImage(&opaque, 40 + frame, 30);
                break;
            }
        };
        Frame(draw, 0);
        Frame(draw, 0);
        recording.Shown();
        Frame(draw, 1);
        ASSERT_EQ(Pixels(recorded), Pixels(plain));
        const std::vector<Rect> drawn = recording.UnshownAreas();
        if (!c.drawnFrom && !c.drawnTo)
        {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_FALSE(drawn.empty());
        const int leftmost = std::min_element(drawn.begin(), drawn.end(),
                                              [](const Rect& a, const Rect& b) { return a.mX < b.mX; })
                                 ->mX;
        if (c.drawnFrom)
        {
            EXPECT_GE(leftmost, *c.drawnFrom);
        }
        if (c.drawnTo)
        {
            EXPECT_LE(leftmost, *c.drawnTo);
        }
    }
}

// A frame with as many operations as the one before, two of which moved, one
// early and one late, is drawn again only where those two were and are: not in
// between, where every operation drew as before. A transformed picture is drawn
// again only where it turns.
TEST_P(FrameRecordingTest, OnlyTheOperationsThatDifferFromTheirPlaceBeforeAreDrawnAgain)
{
    const auto inside = [](const std::vector<Rect>& areas, int x, int y)
    {
        return std::any_of(areas.begin(), areas.end(),
                           [&](const Rect& a)
                           { return x >= a.mX && x < a.mX + a.mWidth && y >= a.mY && y < a.mY + a.mHeight; });
    };
    const FrameDrawer draw = [&](Graphics& g, int frame)
    {
        g.DrawImage(&sprites, 10 + frame, 10);
        g.DrawImage(&overlay, 60, 60);
        g.SetColor(Color(200, 30, 30, 120));
        g.FillRect(70, 50, 60, 40);
        g.SetColor(Color(255, 255, 255, 255));
        Matrix3 m;
        m.RotateRad(0.3f * float(frame));
        g.DrawImageWithMatrix(&sprites, m, 170.0f, 30.0f);
        g.DrawImage(&sprites, 150 + frame, 110);
    };
    Frame(draw, 0);
    Frame(draw, 0);
    recording.Shown();
    const int inPart = recording.mFramesInPart;
    Frame(draw, 1);
    ASSERT_EQ(Pixels(recorded), Pixels(plain));
    EXPECT_EQ(recording.mFramesInPart, inPart + 1);
    const std::vector<Rect> drawn = recording.UnshownAreas();
    EXPECT_TRUE(inside(drawn, 12, 12));
    EXPECT_TRUE(inside(drawn, 160, 120));
    EXPECT_TRUE(inside(drawn, 170, 30));
    EXPECT_FALSE(inside(drawn, 90, 75)) << "nothing that changed reaches the middle";
    EXPECT_FALSE(inside(drawn, 20, 130)) << "nor the lower left";
    // Drawn back and forth before the next present: each place is kept once.
    Frame(draw, 0);
    Frame(draw, 1);
    ASSERT_EQ(Pixels(recorded), Pixels(plain));
    EXPECT_EQ(recording.UnshownAreas().size(), drawn.size());
}

// A picture that stays where it is while something moves across it: drawn again
// only where the change reaches, it must still give the pixels of the whole
// picture, wherever the area drawn again begins. An opaque picture made volatile
// blends with what lies below it, so a change below it shows through.
TEST_P(FrameRecordingTest, StillPicturesCutByAChangeLookAsDrawnWhole)
{
    MemoryImage opaque{&display};
    const std::vector<uint32_t> solid = testsupport::RandomPixels(4, 70, 50, testsupport::AlphaMix::Opaque);
    opaque.SetBits(solid.data(), 70, 50, true);
    struct Case
    {
        const char* name;
        std::function<void(Graphics&)> still;
    };
    const std::vector<Case> cases = {
        {"between pixels", [&](Graphics& g) { g.DrawImageSubpixel(&overlay, 40.37f, 30.61f); }},
        {"turned", [&](Graphics& g) { g.DrawImageRotated(&overlay, 40.0f, 30.0f, 0.2, 45.0f, 30.0f); }},
        {"turned between pixels",
         [&](Graphics& g) { g.DrawImageRotated(&overlay, 40.5f, 30.25f, -0.6, 10.0f, 50.0f); }},
        {"volatile over the change",
         [&](Graphics& g)
         {
             opaque.SetVolatile(true);
             g.DrawImage(&opaque, 45, 35);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        recording.Forget();
        const FrameDrawer draw = [&](Graphics& g, int frame)
        {
            g.DrawImage(&sprites, 30 + 7 * frame, 40 + 3 * frame);
            c.still(g);
        };
        for (int frame = 0; frame < 8; ++frame)
        {
            Frame(draw, frame);
            if (Pixels(recorded) != Pixels(plain))
            {
                ADD_FAILURE() << "the screen differs after frame " << frame;
                break;
            }
        }
    }
}

// A picture that keeps its pixels on a surface, drawn and then drawn into within
// one frame: the frame shows it as it was where it was drawn before the change.
TEST_P(FrameRecordingTest, APictureOnASurfaceDrawnIntoMidFrameShowsEachStateWhereItWasDrawn)
{
    const std::vector<uint32_t> pixels = testsupport::RandomPixels(11, 40, 30, testsupport::AlphaMix::Opaque);
    const auto frame = [&](DDImage& screen)
    {
        DDImage picture{&display};
        picture.SetBits(pixels.data(), 40, 30, true);
        ASSERT_NE(picture.GetSurface(), nullptr);
        picture.DiscardMemoryCopies();
        Graphics g(&screen);
        g.DrawImage(&background, 0, 0);
        g.DrawImage(&picture, 10, 10);
        Graphics into(&picture);
        into.SetColor(Color(250, 20, 20, 255));
        into.FillRect(0, 0, 40, 30);
        g.DrawImage(&picture, 100, 60);
    };
    for (int round = 0; round < 2; ++round)
    {
        recording.Begin();
        frame(recorded);
        recording.End();
        frame(plain);
        ASSERT_TRUE(Pixels(recorded) == Pixels(plain)) << "round " << round;
    }
}

// The long runs' frame check: a held or partly drawn screen that no longer
// shows what its frame draws is reported, one that does is not, and the check
// leaves the screen as the frame drew it.
TEST_P(FrameRecordingTest, TheFrameCheckReportsAScreenThatDiffersFromItsFrameDrawnWhole)
{
    struct CheckOn
    {
        CheckOn() { FrameRecording::SetVerify(true); }
        ~CheckOn() { FrameRecording::SetVerify(false); }
    } checkOn;
    // A pixel in the last row, changed behind the recording's back.
    const auto spoil = [&]
    {
        platform::Surface& surface = *recorded.mSurface;
        platform::LockedSurface locked;
        ASSERT_EQ(surface.Lock(locked), platform::SurfaceResult::Ok);
        uint8_t* last = locked.bits + std::ptrdiff_t(kHeight - 1) * locked.pitch + 7;
        *last = uint8_t(~*last);
        surface.Unlock();
    };
    for (const bool moving : {false, true})
    {
        SCOPED_TRACE(moving ? "drawn in part" : "held back");
        const FrameDrawer draw = [&](Graphics& g, int frame)
        { g.DrawImage(&sprites, moving ? 10 + frame * 3 : 10, 20); };
        const int before = FrameRecording::Mismatches();
        Frame(draw, 0);
        Frame(draw, 1);
        EXPECT_EQ(FrameRecording::Mismatches(), before);
        spoil();
        Frame(draw, 2);
        EXPECT_EQ(FrameRecording::Mismatches(), before + 1);
        EXPECT_TRUE(Pixels(recorded) == Pixels(plain));
    }
}

// An opaque picture on a surface of its own, drawn as it is and stretched in
// every frame: the stretch copies from the surface, which neither draw changes,
// so a frame that asks for what the last one did is held, and one that moves the
// stretch is drawn in part.
TEST_P(FrameRecordingTest, AStretchFromAPictureOnASurfaceDrawnBeforeKeepsTheFrameHeld)
{
    DDImage picture{&display};
    testsupport::FillRandom(picture, 12, 40, 30, testsupport::AlphaMix::Opaque);
    ASSERT_NE(picture.GetSurface(), nullptr);
    const int stretchX[] = {20, 20, 34};
    const FrameDrawer draw = [&](Graphics& g, int frame)
    {
        g.DrawImage(&picture, 10, 10);
        g.SetUnfilteredStretch(true);
        g.DrawImageStretched(&picture, Rect(stretchX[frame], 80, 70, 50), Rect(0, 0, 40, 30));
        g.SetUnfilteredStretch(false);
    };
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(draw, frame);
        ASSERT_TRUE(Pixels(recorded) == Pixels(plain)) << "frame " << frame;
    }
    EXPECT_EQ(recording.mFramesUnchanged, 1);
    EXPECT_EQ(recording.mFramesInPart, 1);
}

// A volatile picture blends straight from its pixels while it has no surface of
// its own; an unfiltered stretch makes it one, and its later draws copy from it.
// Through the recording it must draw as drawn whole: when the stretch lies under
// a later opaque cover, when the stretch comes after a plain draw of it in a
// frame drawn in part, and when its pixels are written through GetBits alone.
// The frame check finds all these frames as their frames drawn whole, and leaves
// them so.
TEST_P(FrameRecordingTest, AVolatilePictureDrawsAsDrawnWhole)
{
    struct Case
    {
        const char* name;
        std::function<void(Graphics&, DDImage& picture, int frame)> draw;
        std::function<void(DDImage& picture, int frame)> between;
    };
    const auto stretched = [](Graphics& g, DDImage& picture, int x, int y)
    {
        g.SetUnfilteredStretch(true);
        g.DrawImageStretched(&picture, Rect(x, y, 45, 30), Rect(0, 0, 30, 20));
        g.SetUnfilteredStretch(false);
    };
    const auto fill = [](Graphics& g, const Color& color, const Rect& area)
    {
        g.SetColor(color);
        g.FillRect(area.mX, area.mY, area.mWidth, area.mHeight);
        g.SetColor(Color(255, 255, 255, 255));
    };
    const auto dropCaches = [](DDImage& picture, int) { picture.DeleteAllCaches(); };
    const std::vector<Case> cases = {
        {"stretched under a cover",
         [&](Graphics& g, DDImage& picture, int)
         {
             stretched(g, picture, 20, 90);
             fill(g, Color(70, 20, 140, 255), Rect(0, 0, kWidth, kHeight));
             g.DrawImage(&picture, 40, 30);
         },
         dropCaches},
        {"stretched after it is drawn",
         [&](Graphics& g, DDImage& picture, int frame)
         {
             g.DrawImage(&picture, 40, 30);
             fill(g, Color(200, 200, 20, 255), Rect(10 + 3 * frame, 100, 20, 20));
             stretched(g, picture, 20, 90);
         },
         dropCaches},
        {"written through GetBits",
         [&](Graphics& g, DDImage& picture, int) { g.DrawImage(&picture, 40, 30); },
         [](DDImage& picture, int frame) { picture.GetBits()[size_t(frame) * 31] = 0xFF10E040u; }},
    };
    const std::vector<uint32_t> pixels = testsupport::RandomPixels(21, 30, 20, testsupport::AlphaMix::Opaque);
    struct CheckOff
    {
        ~CheckOff() { FrameRecording::SetVerify(false); }
    } checkOff;
    for (const bool check : {false, true})
    {
        FrameRecording::SetVerify(check);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (check ? ", checked" : ""));
            recording.Forget();
            const int mismatches = FrameRecording::Mismatches();
            DDImage recordedPicture{&display};
            DDImage plainPicture{&display};
            for (DDImage* picture : {&recordedPicture, &plainPicture})
            {
                picture->SetBits(pixels.data(), 30, 20, true);
                picture->SetVolatile(true);
            }
            const auto drawing = [&c](DDImage& picture) -> FrameDrawer
            { return [&c, target = &picture](Graphics& g, int frame) { c.draw(g, *target, frame); }; };
            for (int frame = 0; frame < 4; ++frame)
            {
                recording.Begin();
                DrawInto(recorded, drawing(recordedPicture), frame);
                recording.End();
                DrawInto(plain, drawing(plainPicture), frame);
                if (const size_t differ = DifferentPixels(Pixels(recorded), Pixels(plain)); differ != 0)
                {
                    ADD_FAILURE() << differ << " pixels differ after frame " << frame;
                    break;
                }
                c.between(recordedPicture, frame);
                c.between(plainPicture, frame);
            }
            EXPECT_EQ(FrameRecording::Mismatches(), mismatches);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FrameRecordingTest,
                         ::testing::Values(surfacetest::AllFormats()[0], surfacetest::AllFormats()[2]),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
