#include "platform/FrameScaler.h"
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace
{

constexpr int kWindowWidth = 80;
constexpr int kWindowHeight = 60;

class WindowPresentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.create("Present", kWindowWidth, kWindowHeight, false)) << SDL_GetError();
        window.show();
        frame.assign(kWindowWidth * kWindowHeight, 0xFF204060u);
        for (int y = 0; y < kWindowHeight; ++y)
            for (int x = 0; x < kWindowWidth; ++x)
                frame[size_t(y * kWindowWidth + x)] =
                    0xFF000000u | uint32_t(x * 3) << 16 | uint32_t(y * 4) << 8;
    }

    // The client area as the frame should make it: black bars, the picture scaled.
    std::vector<uint32_t> expected() const
    {
        const WindowRect client = window.clientRect();
        std::vector<uint32_t> pixels(size_t(client.width) * size_t(client.height), 0xFF000000u);
        scaleNearestReference(frame.data(), kWindowWidth, kWindowHeight, kWindowWidth * 4,
                              window.presentationRect(), pixels.data(), client.width * 4);
        return pixels;
    }

    bool presentChanged(std::vector<WindowRect> changed)
    {
        return window.presentChanged(frame.data(), kWindowWidth, kWindowHeight, kWindowWidth * 4, changed);
    }

    bool presentAgainstShown(const WindowRect* within)
    {
        return window.presentAgainstShown(frame.data(), kWindowWidth, kWindowHeight, kWindowWidth * 4,
                                          within != nullptr ? FrameAreas(std::span(within, 1))
                                                            : std::nullopt);
    }

    void sendWindowEvent(uint8_t what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window.id();
        event.window.event = what;
        SDL_PushEvent(&event);
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }

    Window window;
    std::vector<uint32_t> frame;
};

} // namespace

TEST_F(WindowPresentTest, UnchangedFramesAreNotShownAndChangedPartsAlone)
{
    ASSERT_TRUE(presentChanged({{0, 0, kWindowWidth, kWindowHeight}}));
    EXPECT_EQ(window.shownPixels(), expected());
    const WindowRect client = window.clientRect();
    const PresentCounts first = window.presentCounts();
    EXPECT_EQ(first.shown, 1u);

    // Nothing changed: nothing is scaled or handed over.
    ASSERT_TRUE(presentChanged({}));
    EXPECT_EQ(window.presentCounts().shown, 1u);
    EXPECT_EQ(window.presentCounts().unchanged, 1u);
    EXPECT_EQ(window.presentCounts().pixels, first.pixels);

    // One pixel changed: only the window pixels that show it are written.
    frame[size_t(10 * kWindowWidth + 20)] = 0xFFFFFFFFu;
    ASSERT_TRUE(presentChanged({{20, 10, 1, 1}}));
    EXPECT_EQ(window.shownPixels(), expected());
    EXPECT_EQ(window.presentCounts().shown, 2u);
    const uint64_t perImagePixel =
        uint64_t(client.width / kWindowWidth + 1) * uint64_t(client.height / kWindowHeight + 1);
    EXPECT_LE(window.presentCounts().pixels - first.pixels, perImagePixel);
    EXPECT_GT(window.presentCounts().pixels, first.pixels);
}

// At 1:1 the window finds what changed by comparing the frame with its own
// pixels: only the rows that differ within the area given are written and handed
// over, the bands as tight as with a kept copy of the last frame.
TEST_F(WindowPresentTest, AFrameShownOneToOneIsComparedWithTheWindowsOwnPixels)
{
    ASSERT_TRUE(window.showsOneToOne(kWindowWidth, kWindowHeight));
    const WindowRect area{10, 5, 40, 30};
    ASSERT_TRUE(presentAgainstShown(&area)) << "a new window is shown whole whatever the area";
    EXPECT_EQ(window.shownPixels(), expected());
    const PresentCounts first = window.presentCounts();
    EXPECT_EQ(first.pixels, uint64_t(kWindowWidth) * kWindowHeight);

    ASSERT_TRUE(presentAgainstShown(&area));
    EXPECT_EQ(window.presentCounts().shown, first.shown);
    EXPECT_EQ(window.presentCounts().unchanged, first.unchanged + 1);

    // Changes in neighbouring rows make one band as wide as both, a lone one its
    // own; a pixel changed outside the area is not looked at until a present
    // compares the whole frame.
    frame[size_t(8 * kWindowWidth + 12)] = 0xFFFFFFFFu;
    frame[size_t(9 * kWindowWidth + 30)] = 0xFFFFFFFFu;
    frame[size_t(30 * kWindowWidth + 40)] = 0xFFFFFFFFu;
    frame[size_t(50 * kWindowWidth + 70)] = 0xFFFFFFFFu;
    ASSERT_TRUE(presentAgainstShown(&area));
    EXPECT_EQ(window.presentCounts().shown, first.shown + 1);
    EXPECT_EQ(window.presentCounts().pixels - first.pixels, uint64_t(19 * 2 + 1));
    std::vector<uint32_t> shown = window.shownPixels();
    EXPECT_NE(shown, expected());
    EXPECT_EQ(shown[size_t(50 * kWindowWidth + 70)], 0xFF000000u | uint32_t(70 * 3) << 16 | 50u * 4 << 8);
    shown[size_t(50 * kWindowWidth + 70)] = 0xFFFFFFFFu;
    EXPECT_EQ(shown, expected());

    ASSERT_TRUE(presentAgainstShown(nullptr));
    EXPECT_EQ(window.shownPixels(), expected());
    EXPECT_EQ(window.presentCounts().pixels - first.pixels, uint64_t(19 * 2 + 1 + 1));
}

// The desktop may lose what the window showed: after these events the whole
// picture is shown again even when the frame itself did not change, whether the
// present is told what changed or compares with the window's pixels.
TEST_F(WindowPresentTest, TheWholePictureReturnsAfterTheWindowIsExposedOrResized)
{
    const WindowRect nothing{0, 0, 0, 0};
    for (const bool compared : {false, true})
        for (const uint8_t event :
             {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED})
        {
            ASSERT_TRUE(presentChanged({{0, 0, kWindowWidth, kWindowHeight}}));
            ASSERT_TRUE(compared ? presentAgainstShown(&nothing) : presentChanged({}));
            const PresentCounts before = window.presentCounts();
            sendWindowEvent(event);
            ASSERT_TRUE(compared ? presentAgainstShown(&nothing) : presentChanged({}));
            EXPECT_EQ(window.presentCounts().shown, before.shown + 1) << int(event) << " " << compared;
            EXPECT_GE(window.presentCounts().pixels - before.pixels,
                      uint64_t(window.presentationRect().width) * uint64_t(window.presentationRect().height))
                << int(event) << " " << compared;
        }
}

// Where the window does not hold the frame 1:1 in its own pixels (scaled, or shown
// through a renderer), nothing can be compared there: the frame is shown whole.
TEST_F(WindowPresentTest, AFrameNotShownOneToOneIsShownWholeWhenComparedWithTheWindow)
{
    const WindowRect nothing{0, 0, 0, 0};
    ASSERT_TRUE(presentChanged({{0, 0, kWindowWidth, kWindowHeight}}));
    SDL_SetWindowSize(window.sdlWindow(), kWindowWidth * 2, kWindowHeight * 2);
    EXPECT_FALSE(window.showsOneToOne(kWindowWidth, kWindowHeight));
    frame[0] = 0xFFFFFFFFu;
    ASSERT_TRUE(presentAgainstShown(&nothing));
    EXPECT_EQ(window.shownPixels(), expected());
    frame[1] = 0xFFFFFFFFu;
    const PresentCounts before = window.presentCounts();
    ASSERT_TRUE(presentAgainstShown(&nothing));
    EXPECT_EQ(window.shownPixels(), expected());
    EXPECT_EQ(window.presentCounts().pixels - before.pixels, uint64_t(kWindowWidth * 2) * kWindowHeight * 2);

    SDL_SetWindowSize(window.sdlWindow(), kWindowWidth, kWindowHeight);
    ASSERT_TRUE(window.showsOneToOne(kWindowWidth, kWindowHeight));
    ASSERT_NE(window.renderDevice(), nullptr);
    EXPECT_FALSE(window.showsOneToOne(kWindowWidth, kWindowHeight));
    frame[2] = 0xFFFFFFFFu;
    ASSERT_TRUE(presentAgainstShown(&nothing));
    EXPECT_EQ(window.shownPixels(), expected());
}

// A renderer made for the hardware path keeps the window; once it is released
// the frames go to the window's own pixels again, whole at first.
TEST_F(WindowPresentTest, FramesShowThroughARendererAndAfterItIsReleased)
{
    ASSERT_NE(window.renderDevice(), nullptr);
    ASSERT_TRUE(presentChanged({{0, 0, kWindowWidth, kWindowHeight}}));
    ASSERT_TRUE(presentChanged({}));
    EXPECT_EQ(window.presentCounts().unchanged, 1u);
    window.releaseRenderer();
    frame[0] = 0xFFFFFFFFu;
    ASSERT_TRUE(presentChanged({}));
    EXPECT_EQ(window.shownPixels(), expected());
}
