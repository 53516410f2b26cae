#include "framework/display/DDInterface.h"
#include "framework/foundation/Color.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/FrameRecording.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/FrameScaler.h"
#include "platform/Presenter.h"
#include "platform/Window.h"
#include "tests/framework/display/DisplayHostSupport.h"
#include "tests/framework/display/FakeRenderDevice.h"

#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace Quib;

namespace
{

class DDInterfacePresentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.create("Display", 800, 600, false));
        host.mDisplay = &display;
        // The fake device stands for a card's; the tests of a machine without one say so.
        display.mGraphicsCardProbe = [] { return true; };
    }
    void TearDown() override { display.ReleaseSurfaces(); }

    // What the window should show for the screen as presented: the primary scaled.
    std::vector<uint32_t> expectedWindow()
    {
        return windowShowing(platform::readArgb(*display.mPrimarySurface));
    }

    // What the window should show for the frame drawn with an opaque white
    // pointer of 16 x 16 centred on (x, y): worked out from the drawn frame, not
    // from what the present left in the primary.
    std::vector<uint32_t> expectedWindowWithPointer(int x, int y)
    {
        std::vector<uint32_t> screen = platform::readArgb(*display.mDrawSurface);
        for (int row = std::max(y - 8, 0); row < std::min(y + 8, 600); ++row)
            for (int column = std::max(x - 8, 0); column < std::min(x + 8, 800); ++column)
                screen[size_t(row) * 800 + size_t(column)] = 0xFFFFFFFFu;
        return windowShowing(screen);
    }

    // The window's pixels for an 800 x 600 screen scaled into it.
    std::vector<uint32_t> windowShowing(const std::vector<uint32_t>& screen)
    {
        const platform::WindowRect client = window.clientRect();
        std::vector<uint32_t> pixels(size_t(client.width) * size_t(client.height), 0xFF000000u);
        platform::scaleNearestReference(screen.data(), 800, 600, 800 * 4, window.presentationRect(),
                                        pixels.data(), client.width * 4);
        return pixels;
    }

    platform::Window window;
    testsupport::FakeDisplayHost host;
    // Outlives the display, which lets go of its textures when it ends.
    testsupport::FakeRenderDevice device;
    DDInterface display{&host};
};

} // namespace

// A renderer made before (by the acceleration test, or an earlier hardware
// set-up) does not keep the software frames from the window's own pixels, and
// a frame that equals the last one shown is not shown again.
TEST_F(DDInterfacePresentTest, SoftwareFramesShowOnlyWhatChanged)
{
    ASSERT_NE(window.renderDevice(), nullptr);
    ASSERT_EQ(display.InitDisplay(&window, true), DDInterface::RESULT_OK) << display.mErrorString;
    EXPECT_FALSE(window.presentsThroughRenderer());
    DDImage* screen = display.GetDrawSurfaceImage();
    screen->FillRect(Rect(0, 0, 800, 600), Color(0, 0, 200), 0);
    ASSERT_TRUE(display.Redraw());
    EXPECT_EQ(window.shownPixels(), expectedWindow());
    const platform::PresentCounts whole = window.presentCounts();

    // The whole tree is drawn again, the same: nothing reaches the window.
    screen->FillRect(Rect(0, 0, 800, 600), Color(0, 0, 200), 0);
    ASSERT_TRUE(display.Redraw());
    EXPECT_EQ(window.presentCounts().shown, whole.shown);
    EXPECT_EQ(window.presentCounts().pixels, whole.pixels);

    // The pointer moves: its old and new places alone are shown.
    std::vector<uint32_t> white(16 * 16, 0xFFFFFFFFu);
    MemoryImage pointer(nullptr);
    pointer.SetBits(white.data(), 16, 16, true);
    display.ChangeCursorImage(&pointer);
    display.mDrawSoftwareCursor = true;
    for (const int x : {100, 300})
    {
        display.SetWantedCursorPosition(x, 200);
        screen->FillRect(Rect(0, 0, 800, 600), Color(0, 0, 200), 0);
        const uint64_t before = window.presentCounts().pixels;
        ASSERT_TRUE(display.Redraw());
        EXPECT_EQ(window.shownPixels(), expectedWindow()) << x;
        const uint64_t written = window.presentCounts().pixels - before;
        EXPECT_GT(written, 0u) << x;
        EXPECT_LT(written, whole.pixels / 10) << x;
    }
}

// With the screen's frames held back and drawn in part, a present copies and
// compares only what was drawn since the frame last shown, and shows nothing when
// nothing was; a window that lost its picture gets it whole again, and a pointer
// laid over the frame takes only its last and new places along.
TEST_F(DDInterfacePresentTest, PresentsTakeOnlyWhatWasDrawnSinceTheLastFrameShown)
{
    ASSERT_EQ(display.InitDisplay(&window, true), DDInterface::RESULT_OK) << display.mErrorString;
    DDImage* screen = display.GetDrawSurfaceImage();
    FrameRecording frames;
    frames.Attach(screen);
    const auto frame = [&](int squareX, int lowSquareX = 60)
    {
        frames.Begin();
        screen->FillRect(Rect(0, 0, 800, 600), Color(0, 0, 200), 0);
        screen->FillRect(Rect(squareX, 100, 20, 20), Color(250, 250, 0), 0);
        screen->FillRect(Rect(lowSquareX, 500, 20, 20), Color(0, 250, 0), 0);
        frames.End();
    };
    frame(100);
    ASSERT_TRUE(display.Redraw());
    EXPECT_EQ(window.shownPixels(), expectedWindow());
    const platform::PresentCounts first = window.presentCounts();

    frame(100);
    ASSERT_TRUE(display.Redraw());
    EXPECT_EQ(window.presentCounts().shown, first.shown);
    EXPECT_EQ(window.presentCounts().unchanged, first.unchanged) << "nothing was even compared";

    frame(400);
    ASSERT_TRUE(display.Redraw());
    EXPECT_EQ(window.shownPixels(), expectedWindow());
    EXPECT_EQ(window.presentCounts().shown, first.shown + 1);
    EXPECT_LT(window.presentCounts().pixels - first.pixels, first.pixels / 20);

    // The window was covered and shown again.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = window.id();
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    const platform::PresentCounts beforeExpose = window.presentCounts();
    frame(400);
    ASSERT_TRUE(display.Redraw());
    EXPECT_EQ(window.presentCounts().shown, beforeExpose.shown + 1);
    EXPECT_EQ(window.shownPixels(), expectedWindow());

    // Full screen scales the frame; back in the window it is 1:1 again. Each switch
    // shows the frame whole, and the frames after it show only what they drew.
    for (const bool fullScreen : {true, false})
    {
        ASSERT_TRUE(window.setFullScreen(fullScreen));
        ASSERT_NE(window.showsOneToOne(800, 600), fullScreen);
        frame(400);
        ASSERT_TRUE(display.Redraw());
        EXPECT_EQ(window.shownPixels(), expectedWindow()) << fullScreen;
        const platform::PresentCounts switched = window.presentCounts();
        frame(500);
        ASSERT_TRUE(display.Redraw());
        EXPECT_EQ(window.shownPixels(), expectedWindow()) << fullScreen;
        EXPECT_EQ(window.presentCounts().shown, switched.shown + 1) << fullScreen;
        EXPECT_LT(window.presentCounts().pixels - switched.pixels, first.pixels / 10) << fullScreen;
        // Changes far apart are each shown on their own, not with all between them.
        const platform::PresentCounts apart = window.presentCounts();
        frame(400, 700);
        ASSERT_TRUE(display.Redraw());
        EXPECT_EQ(window.shownPixels(), expectedWindow()) << fullScreen;
        EXPECT_LT(window.presentCounts().pixels - apart.pixels, first.pixels / 50) << fullScreen;
        frame(400);
        ASSERT_TRUE(display.Redraw());
        EXPECT_EQ(window.shownPixels(), expectedWindow()) << fullScreen;
    }

    // A pointer drawn over the frames (as demo playback draws the recorded one):
    // its last and new places are copied and compared with what was drawn, and
    // taken away, its last place shows the frame again.
    std::vector<uint32_t> white(16 * 16, 0xFFFFFFFFu);
    MemoryImage pointer(nullptr);
    pointer.SetBits(white.data(), 16, 16, true);
    display.ChangeCursorImage(&pointer);
    display.mDrawSoftwareCursor = true;
    display.SetWantedCursorPosition(300, 300);
    frame(400);
    ASSERT_TRUE(display.Redraw());
    EXPECT_EQ(window.shownPixels(), expectedWindowWithPointer(300, 300));
    struct Step
    {
        int x, y, squareX;
    };
    // Moved a little, far, onto a square that moves, half off the screen, still.
    for (const Step step :
         {Step{306, 302, 400}, Step{600, 80, 400}, Step{100, 105, 100}, Step{795, 2, 100}, Step{795, 2, 100}})
    {
        const platform::PresentCounts before = window.presentCounts();
        display.SetWantedCursorPosition(step.x, step.y);
        frame(step.squareX);
        ASSERT_TRUE(display.Redraw());
        EXPECT_EQ(window.shownPixels(), expectedWindowWithPointer(step.x, step.y)) << step.x;
        EXPECT_LT(window.presentCounts().pixels - before.pixels, first.pixels / 100) << step.x;
    }
    display.mDrawSoftwareCursor = false;
    frame(100);
    ASSERT_TRUE(display.Redraw());
    EXPECT_EQ(window.shownPixels(), expectedWindow()) << "the pointer is gone from the window";
    frames.Attach(nullptr);
}

// Demo playback on the hardware path: the recorded pointer is handed to the
// device to lay over the frame it shows; nothing is read back for it.
TEST_F(DDInterfacePresentTest, PlaybackPointerIsLaidOverTheHardwareFrame)
{
    display.mRenderDeviceSource = [&] { return &device; };
    display.mIs3D = true;
    host.mTextureDisplay = &display;
    ASSERT_EQ(display.InitDisplay(&window, true), DDInterface::RESULT_OK) << display.mErrorString;
    std::vector<uint32_t> white(10 * 6, 0xFFFFFFFFu);
    MemoryImage pointer(&host); // its textures go when it does
    pointer.SetBits(white.data(), 10, 6, true);
    display.ChangeCursorImage(&pointer);
    display.mDrawSoftwareCursor = true;
    display.SetWantedCursorPosition(100, 80);
    display.GetDrawSurfaceImage()->FillRect(Rect(0, 0, 800, 600), Color(200, 0, 0), 0);
    const int readsBefore = device.mReads;
    ASSERT_TRUE(display.Redraw()) << display.mErrorString;
    EXPECT_EQ(device.mReads, readsBefore);
    ASSERT_EQ(device.mLastOverlays.size(), 1u);
    const platform::PresentOverlay& shown = device.mLastOverlays[0];
    EXPECT_EQ(shown.x, 95.0f);
    EXPECT_EQ(shown.y, 77.0f);
    EXPECT_EQ(shown.width, 10.0f);
    EXPECT_EQ(shown.height, 6.0f);

    // Without the recorded pointer, frames are shown alone.
    display.mDrawSoftwareCursor = false;
    ASSERT_TRUE(display.Redraw());
    EXPECT_TRUE(device.mLastOverlays.empty());
}
