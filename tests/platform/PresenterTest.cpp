#include "platform/Presenter.h"

#include "platform/FrameScaler.h"
#include "platform/Surface.h"
#include "platform/Window.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace platform;

namespace
{

constexpr int kPresentedWidth = 80;
constexpr int kPresentedHeight = 60;

class PresenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.create("Presenter", kPresentedWidth, kPresentedHeight, false)) << SDL_GetError();
        window.show();
    }

    void makeSurface(const PixelFormat& format)
    {
        surface = Surface::Create({kPresentedWidth, kPresentedHeight, format});
        ASSERT_NE(surface, nullptr);
        for (int y = 0; y < kPresentedHeight; ++y)
            for (int x = 0; x < kPresentedWidth; ++x)
                put(x, y, original(x, y));
    }

    static uint32_t original(int x, int y) { return uint32_t(x * 7 + y * 131) * 0x01030507u; }

    // Writes the low bytes of `value` that the surface's pixels hold.
    void put(int x, int y, uint32_t value)
    {
        LockedSurface locked;
        ASSERT_EQ(surface->Lock(locked), SurfaceResult::Ok);
        std::memcpy(locked.bits + ptrdiff_t(y) * locked.pitch +
                        ptrdiff_t(x) * surface->Format().BytesPerPixel(),
                    &value, size_t(surface->Format().BytesPerPixel()));
        surface->Unlock();
    }

    bool present(const WindowRect* within)
    {
        return presenter.present(window, *surface,
                                 within != nullptr ? FrameAreas(std::span(within, 1)) : std::nullopt);
    }

    // The client area as the surface should make it: black bars, the picture scaled.
    std::vector<uint32_t> expected()
    {
        const std::vector<uint32_t> picture = readArgb(*surface);
        const WindowRect client = window.clientRect();
        std::vector<uint32_t> pixels(size_t(client.width) * size_t(client.height), 0xFF000000u);
        scaleNearestReference(picture.data(), kPresentedWidth, kPresentedHeight, kPresentedWidth * 4,
                              window.presentationRect(), pixels.data(), client.width * 4);
        return pixels;
    }

    void resize(int width, int height)
    {
        SDL_SetWindowSize(window.sdlWindow(), width, height);
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }

    Window window;
    Presenter presenter;
    std::shared_ptr<Surface> surface;
};

} // namespace

// Each present is given the area the frame changed. The window goes from scaled to
// 1:1 and back, and so between being compared with a copy kept of the last frame
// and with its own pixels; after each step, whatever the pixels' format, it shows
// exactly the surface, and a frame that changed only inside the area given costs
// only its changed rows.
TEST_F(PresenterTest, FramesGivenTheirChangedAreaShowRightScaledAndOneToOne)
{
    for (const PixelFormat& format : {PixelFormat::Rgb32(), PixelFormat::Rgb565()})
    {
        SCOPED_TRACE(format.bitCount);
        makeSurface(format);
        const WindowRect nothing{0, 0, 0, 0};
        const WindowRect spot{30, 20, 1, 1};
        resize(kPresentedWidth * 2, kPresentedHeight * 2);
        ASSERT_FALSE(window.showsOneToOne(kPresentedWidth, kPresentedHeight));
        ASSERT_TRUE(present(nullptr));
        EXPECT_EQ(window.shownPixels(), expected());

        resize(kPresentedWidth, kPresentedHeight);
        ASSERT_TRUE(window.showsOneToOne(kPresentedWidth, kPresentedHeight));
        put(30, 20, 0xFFFFFFFFu);
        ASSERT_TRUE(present(&spot));
        EXPECT_EQ(window.shownPixels(), expected());
        put(35, 24, 0xFFFFFFFFu);
        const WindowRect area{32, 22, 8, 8};
        const PresentCounts before = window.presentCounts();
        ASSERT_TRUE(present(&area));
        EXPECT_EQ(window.shownPixels(), expected());
        EXPECT_EQ(window.presentCounts().pixels - before.pixels, 1u);

        // Back to scaled: the copy kept before the 1:1 frames must not be what the
        // next frames are compared with.
        resize(kPresentedWidth * 2, kPresentedHeight * 2);
        ASSERT_TRUE(present(&nothing));
        EXPECT_EQ(window.shownPixels(), expected());
        put(spot.x, spot.y, original(spot.x, spot.y));
        ASSERT_TRUE(present(&spot));
        EXPECT_EQ(window.shownPixels(), expected()) << "the spot is back to what it first was";
        resize(kPresentedWidth, kPresentedHeight);
        ASSERT_TRUE(present(nullptr));
    }
}

// A presenter's first frame, and its first in another window, are shown whole
// whatever area it is told, 1:1 or scaled.
TEST_F(PresenterTest, TheFirstFrameInAWindowIsShownWhole)
{
    makeSurface(PixelFormat::Rgb32());
    const WindowRect corner{0, 0, 4, 4};
    for (const int scale : {1, 2})
    {
        SCOPED_TRACE(scale);
        Window other;
        ASSERT_TRUE(other.create("Other", kPresentedWidth, kPresentedHeight, false));
        other.show();
        SDL_SetWindowSize(other.sdlWindow(), kPresentedWidth * scale, kPresentedHeight * scale);
        resize(kPresentedWidth * scale, kPresentedHeight * scale);
        Presenter fresh;
        ASSERT_TRUE(fresh.present(window, *surface, std::span(&corner, 1)));
        EXPECT_EQ(window.shownPixels(), expected());
        ASSERT_TRUE(fresh.present(other, *surface, std::span(&corner, 1)));
        EXPECT_EQ(other.shownPixels(), window.shownPixels());
    }
}
