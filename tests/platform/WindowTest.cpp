#include "platform/Window.h"

#include "platform/Environment.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using ::testing::HasSubstr;

namespace
{

// Sets an environment variable (empty: unsets it) for a scope, then puts back
// what was there.
class WindowTestEnv
{
public:
    WindowTestEnv(std::string name, const std::string& value) : mName(std::move(name)), mOld(getEnv(mName))
    {
        setEnv(mName, value);
    }
    ~WindowTestEnv() { setEnv(mName, mOld.value_or("")); }
    WindowTestEnv(const WindowTestEnv&) = delete;
    WindowTestEnv& operator=(const WindowTestEnv&) = delete;

private:
    std::string mName;
    std::optional<std::string> mOld;
};

// An empty folder of its own, removed with everything in it at the end.
struct WindowTestFolder
{
    WindowTestFolder()
    {
        std::string path = (std::filesystem::temp_directory_path() / "orvellan-window-XXXXXX").string();
        if (::mkdtemp(path.data()) != nullptr)
            mPath = path;
    }
    ~WindowTestFolder()
    {
        if (!mPath.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(mPath, ignored);
        }
    }
    WindowTestFolder(const WindowTestFolder&) = delete;
    WindowTestFolder& operator=(const WindowTestFolder&) = delete;
    std::string mPath;
};

} // namespace

TEST(Window, FitRectKeepsTheAspectAndCentres)
{
    const struct
    {
        WindowRect area;
        WindowRect expected;
    } cases[] = {
        {{0, 0, 800, 600}, {0, 0, 800, 600}},
        {{0, 0, 1920, 1080}, {240, 0, 1440, 1080}},  // letterboxed at the sides
        {{0, 0, 1280, 1024}, {0, 32, 1280, 960}},    // and at the top and bottom
        {{100, 50, 400, 400}, {100, 100, 400, 300}}, // offset areas stay offset
        {{0, 0, 0, 600}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitRect(800, 600, c.area), c.expected);
    EXPECT_EQ(fitRect(0, 600, {0, 0, 10, 10}).width, 0);
}

// The desktop's size is asked before the first window opens (whether the
// screen can hold a window at all): the answer is the one a window gets, and
// the video layer is left down as it was found.
TEST(Window, TheDesktopIsKnownBeforeAnyWindowOpens)
{
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    const WindowRect desktop = desktopBounds();
    const WindowRect work = workArea();
    const WindowRect client = fullScreenClientArea();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ASSERT_GT(desktop.width, 0);
    ASSERT_GT(client.height, 0);
    EXPECT_EQ(client.width, work.width);
    EXPECT_LT(client.height, work.height);

    Window window;
    ASSERT_TRUE(window.create("Asked", 320, 240, false)) << SDL_GetError();
    EXPECT_EQ(desktopBounds(), desktop);
    EXPECT_EQ(workArea(), work);
    EXPECT_EQ(fullScreenClientArea(), client);
}

// A window shows the image at its own size, frame and title bar inside the
// work area; only an image the work area cannot hold is shown smaller.
TEST(Window, WindowedImageKeepsItsSizeUnlessTheWorkAreaIsTooSmall)
{
    const struct
    {
        int width, height;
        bool fits;
    } cases[] = {{800, 600, true}, {4000, 3000, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        Window window;
        ASSERT_TRUE(window.create("Sized \xE9", c.width, c.height, false)) << SDL_GetError();
        const WindowRect area = workArea();
        ASSERT_GT(area.width, 816);
        ASSERT_GT(area.height, 660);
        ASSERT_LT(area.width, 4000);
        const WindowRect client = window.clientRect();
        if (c.fits)
        {
            EXPECT_EQ(client.width, c.width);
            EXPECT_EQ(client.height, c.height);
        }
        else
            EXPECT_NEAR(client.width * double(c.height) / client.height, double(c.width), 2.0);
        const WindowRect outer = window.outerFrame();
        EXPECT_GE(outer.x, area.x);
        EXPECT_GE(outer.y, area.y);
        EXPECT_LE(outer.x + outer.width, area.x + area.width);
        EXPECT_LE(outer.y + outer.height, area.y + area.height);
        EXPECT_GT(outer.height, client.height) << "room for the title bar";
        EXPECT_EQ(window.presentationRect(), fitRect(c.width, c.height, client));
        EXPECT_STREQ(SDL_GetWindowTitle(window.sdlWindow()), "Sized \xC3\xA9");
    }
}

// A window whose image changes size takes it as its client area and stays
// where it was put; a window put by its client area's corner has that corner
// there within the frame, the frame's size being assumed until the desktop
// tells it (as the dummy driver never does).
TEST(Window, TheClientAreaTakesANewImageSizeAndPlace)
{
    Window window;
    ASSERT_TRUE(window.create("Pages", 400, 300, false)) << SDL_GetError();
    const struct
    {
        int width, height, x, y;
    } cases[] = {{400, 300, 64, 64}, {240, 64, 64, 64}, {400, 300, 80, 80}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        window.moveClientTo(c.x, c.y);
        window.setImageSize(c.width, c.height);
        const WindowRect client = window.clientRect();
        EXPECT_EQ(client, (WindowRect{0, 0, c.width, c.height}));
        EXPECT_EQ(window.presentationRect(), client);
        const WindowRect outer = window.outerFrame();
        EXPECT_GT(outer.height, client.height) << "room for the title bar";
        EXPECT_EQ(outer.x + (outer.width - client.width) / 2, c.x);
        EXPECT_EQ(outer.y + outer.height - client.height, c.y);
        std::vector<uint32_t> pixels(size_t(c.width * c.height), 0xFF336699);
        EXPECT_TRUE(window.present(pixels.data(), c.width, c.height, c.width * 4));
        const std::vector<uint32_t> shown = window.shownPixels();
        ASSERT_EQ(shown.size(), pixels.size());
        EXPECT_EQ(shown.back(), 0xFF336699);
    }
    // The title bar's corner is put where it is asked for as before.
    window.moveOuterTo(30, 40);
    EXPECT_EQ(window.outerFrame().x, 30);
    EXPECT_EQ(window.outerFrame().y, 40);
}

TEST(Window, FullScreenLetterboxesTheImageInTheDesktopMode)
{
    Window window;
    ASSERT_TRUE(window.create("Full", 800, 500, true)) << SDL_GetError();
    EXPECT_TRUE(window.isFullScreen());
    const WindowRect client = window.clientRect();
    const WindowRect desktop = desktopBounds();
    EXPECT_EQ(client.width, desktop.width);
    EXPECT_EQ(client.height, desktop.height);
    EXPECT_EQ(window.presentationRect(), fitRect(800, 500, client));
    ASSERT_TRUE(window.setFullScreen(false));
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_LT(window.clientRect().height, desktop.height); // back to a window that leaves room for its frame
    ASSERT_TRUE(window.setFullScreen(true));
    EXPECT_EQ(window.clientRect().width, desktop.width);
}

TEST(Window, ShowsHidesAndPresentsFrames)
{
    Window window;
    ASSERT_TRUE(window.create("Frames", 64, 48, false));
    EXPECT_FALSE(window.isShown());
    window.show();
    EXPECT_TRUE(window.isShown());
    std::vector<uint32_t> pixels(64 * 48, 0xFF336699);
    EXPECT_TRUE(window.present(pixels.data(), 64, 48, 64 * 4));
    EXPECT_FALSE(window.present(nullptr, 64, 48, 64 * 4));
    window.hide();
    EXPECT_FALSE(window.isShown());
    window.destroy();
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(window.present(pixels.data(), 64, 48, 64 * 4));
}

// Unless the user names a video driver, one that shows nothing is a display
// that did not open, said in words; a driver the user names is taken as it is,
// and one that shows something always.
TEST(Window, ADriverThatShowsNothingIsADisplayOnlyWhenNamed)
{
    EXPECT_TRUE(videoDriverShowsNothing("offscreen"));
    EXPECT_TRUE(videoDriverShowsNothing("dummy"));
    for (const char* shows : {"x11", "wayland", "KMSDRM", ""})
        EXPECT_FALSE(videoDriverShowsNothing(shows)) << shows;
    for (const char* chosen : {"offscreen", "dummy"})
    {
        SCOPED_TRACE(chosen);
        const std::string refusal = displayRefusal("", chosen);
        EXPECT_THAT(refusal, HasSubstr("no display could be opened"));
        EXPECT_THAT(refusal, HasSubstr(std::string(chosen) + " video driver"));
        EXPECT_THAT(refusal, HasSubstr("SDL_VIDEODRIVER"));
        EXPECT_EQ(displayRefusal(chosen, chosen), "");
        EXPECT_EQ(displayRefusal("x11,offscreen", chosen), "");
    }
    for (const char* chosen : {"x11", "wayland", "KMSDRM"})
    {
        EXPECT_EQ(displayRefusal("", chosen), "") << chosen;
        EXPECT_EQ(displayRefusal("x11", chosen), "") << chosen;
    }
}

// Where no desktop answers (no display named, or one with no server behind
// it) SDL falls back to its offscreen driver: with no driver named, no window
// opens there, and the window says why. Named, the same driver opens one.
TEST(Window, WithNoDisplayAndNoDriverNamedNoWindowOpens)
{
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // No Wayland desktop either: an empty run-time folder holds no socket to find.
    const WindowTestFolder folder;
    ASSERT_FALSE(folder.mPath.empty());
    const WindowTestEnv wayland("WAYLAND_DISPLAY", "");
    const WindowTestEnv runtime("XDG_RUNTIME_DIR", folder.mPath);
    for (const char* display : {"", ":64999"})
    {
        SCOPED_TRACE(display);
        const WindowTestEnv x11("DISPLAY", display);
        {
            const WindowTestEnv driver("SDL_VIDEODRIVER", "");
            Window window;
            if (window.create("Nowhere", 320, 240, false))
            {
                // Only a display that shows something may take it: a console's
                // own, on a machine that has one.
                const char* chosen = SDL_GetCurrentVideoDriver();
                ASSERT_NE(chosen, nullptr);
                EXPECT_FALSE(videoDriverShowsNothing(chosen)) << chosen;
            }
            else
            {
                EXPECT_FALSE(window.isOpen());
                EXPECT_THAT(window.openError(), HasSubstr("no display could be opened"));
                // The video layer is left down as it was found.
                EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
            }
        }
        for (const char* named : {"offscreen", "dummy"})
        {
            SCOPED_TRACE(named);
            const WindowTestEnv driver("SDL_VIDEODRIVER", named);
            Window window;
            ASSERT_TRUE(window.create("Named", 320, 240, false)) << window.openError();
            EXPECT_STREQ(SDL_GetCurrentVideoDriver(), named);
            EXPECT_EQ(window.openError(), "");
        }
    }
}
