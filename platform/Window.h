#pragma once

#include "platform/FrameScaler.h"
#include "platform/WindowRect.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform
{

class RenderDevice;
class SdlRenderDevice;

// What the window's presents have done so far.
struct PresentCounts
{
    // Frames that reached the screen, and frames with nothing new that did not.
    uint64_t shown = 0;
    uint64_t unchanged = 0;
    // Window pixels written and handed to the desktop.
    uint64_t pixels = 0;
};

// The largest rectangle of the image's aspect that fits in `area`, centred in it.
WindowRect fitRect(int imageWidth, int imageHeight, const WindowRect& area);

// Whether a video driver shows nothing to anyone: SDL's dummy and offscreen
// drivers, which draw into memory only.
bool videoDriverShowsNothing(std::string_view driver);
// Why no window can be opened on the video driver SDL chose (`chosen`), or
// empty when one can. Unless the user names a video driver (`named`: the
// SDL_VIDEODRIVER setting, empty when unset), a driver that shows nothing is
// a display that did not open: SDL falls back to its offscreen driver where no
// desktop answers, and a window there would wait for a user who can never see it.
std::string displayRefusal(std::string_view named, std::string_view chosen);

// The desktop's usable area (without panels) of the first display, and its
// size; they may be asked before any window exists.
WindowRect workArea();
WindowRect desktopBounds();
// The client area of a window that fills the work area: the work area less a
// title bar. Empty when the desktop cannot tell.
WindowRect fullScreenClientArea();

// The program's window on the desktop. It shows an image of a fixed size
// (the application's screen): in a window scaled to the largest size that fits
// the screen, or full screen in the desktop's own mode with the image
// letterboxed; the monitor's mode is never changed. Main thread only.
class Window
{
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window hidden. Titles are Windows-1252 text. A window with a
    // maximise box can be maximised by the desktop (its messages then ask for
    // full screen). No window opens on a driver that shows nothing unless the
    // user named it (displayRefusal).
    bool create(std::string_view title, int imageWidth, int imageHeight, bool fullScreen,
                bool maximiseBox = false);
    // Why the last create failed; empty after one that succeeded.
    const std::string& openError() const { return mOpenError; }
    bool hasMaximiseBox() const;
    void destroy();
    bool isOpen() const { return mWindow != nullptr; }
    // The id that the window's messages carry.
    uint32_t id() const { return mId; }

    void show(bool activate = true);
    void hide();
    bool isShown() const;
    // False on a display no one looks at (the dummy and offscreen drivers),
    // where a window waiting for its user would wait for ever.
    bool isSeenByUser() const;
    // Tests stand in a display someone looks at, so that what is done for one
    // can be seen under a headless driver.
    static void assumeSeenByUser(bool on);
    void setTitle(std::string_view title);
    // The window's icon from 32-bit ARGB pixels; false when the desktop refuses it.
    bool setIcon(const uint32_t* argb, int width, int height);
    bool setFullScreen(bool fullScreen);
    bool isFullScreen() const { return mFullScreen; }
    void minimise();
    void restore();
    // Restores a minimised window and raises it above the others.
    void bringToFront();
    bool isMinimised() const;
    bool hasFocus() const;
    void setPosition(int x, int y);
    WindowRect frame() const; // position and size of the client area on the desktop
    // The whole window with its title bar and borders. Before the desktop has
    // shown the window it cannot tell their size; room for them is assumed.
    WindowRect outerFrame() const;
    // Puts the title bar's corner at (x, y); a window not shown yet is put
    // there again once the desktop tells the size of its frame.
    void moveOuterTo(int x, int y);
    // The same for the client area's corner.
    void moveClientTo(int x, int y);
    // The image the window shows takes another size: a window takes it as its
    // client area's size, as `create` gives it, and keeps its corner where it
    // is; full screen letterboxes it.
    void setImageSize(int width, int height);

    // The client area's size in pixels and where the image lies in it; mouse
    // positions map from this rectangle onto the image.
    WindowRect clientRect() const;
    WindowRect presentationRect() const;

    // The display's refresh rate as the desktop reports it; 0 when unknown.
    int refreshRate() const;
    // Frames are shown at the vertical blank, where the desktop's renderer can
    // wait for it. Whatever shows the frames reads it.
    void setWaitForVerticalBlank(bool on);
    bool waitsForVerticalBlank() const { return mWaitForVerticalBlank; }

    // Shows one frame of 32-bit 0xAARRGGBB pixels (alpha ignored) scaled into
    // the presentation rectangle, the rest of the client area black.
    bool present(const uint32_t* pixels, int width, int height, int pitchBytes);
    // The same, for a frame of which only the `changed` areas (image
    // coordinates) differ from the frame presented before it: only they are
    // scaled and handed to the desktop, and a frame without changes is not
    // shown at all, unless the window needs a whole repaint of its own (new,
    // exposed, resized, restored).
    bool presentChanged(const uint32_t* pixels, int width, int height, int pitchBytes,
                        std::span<const WindowRect> changed);
    // Whether a frame of this size goes 1:1 into the window's own 32-bit pixels.
    // Those pixels then hold the frame last shown, and presentAgainstShown can
    // find what changed by comparing with them.
    bool showsOneToOne(int width, int height);
    // For a frame of which nothing outside `within` (the whole frame without it)
    // differs from the frame presented before: the rows in it that differ from
    // what the window shows are copied in, and only they are handed to the
    // desktop. A window that needs a whole repaint, or does not show the frame
    // 1:1 in its own pixels, is given the whole frame.
    bool presentAgainstShown(const uint32_t* pixels, int width, int height, int pitchBytes,
                             FrameAreas within = std::nullopt);
    const PresentCounts& presentCounts() const { return mCounts; }
    // The window lost what it showed, or changed size: the next frame is shown whole.
    bool wantsWholePicture() const { return mRepaint; }
    // Whether frames go through a renderer rather than the window's own pixels.
    bool presentsThroughRenderer() const { return mRenderer != nullptr; }
    // What the client area shows, 0xFFRRGGBB rows of its width; empty when it cannot be read.
    std::vector<uint32_t> shownPixels();

    // The window's drawing device, made at the first call; null when the window
    // is closed or no renderer can be made. It lives as long as this object.
    RenderDevice* renderDevice();
    // Frames drawn in software are shown through a renderer of the processor's
    // own rather than the desktop's preferred one: where that one is a software
    // GL it costs far more for the same picture. Switching it on lets go of a
    // renderer made for the drawing device; the device makes its own again when
    // it is next asked for.
    void setSoftwarePresent(bool on);
    bool softwarePresent() const { return mSoftwarePresent; }
    // Whether the renderer made now is the processor's own.
    bool usesSoftwareRenderer() const;
    // Ends the renderer: frames are then shown through the window's own pixels,
    // scaled by our code. The device object stays and takes a new renderer when
    // it is asked for again.
    void releaseRenderer();

    // Whether the mouse is over this window's client area.
    bool mouseInside() const;
    // Puts the desktop's pointer at a point of the client area.
    void warpPointer(int x, int y);

    // Where the input method places its windows: the caret at (x, y) of the
    // image, in the window as it is shown now.
    void setTextInputCaret(int x, int y);
    WindowRect textInputCaret() const { return mTextInputCaret; }

    SDL_Window* sdlWindow() const { return mWindow; }

private:
    // Whether SDL is asked to show frames at the vertical blank.
    bool syncsToVerticalBlank() const;
    // The window at the image's own size, smaller only where the work area
    // cannot hold it with its frame; centred in the work area.
    void fitWindowed();
    // The client area's size that fitWindowed gives; empty when there is none.
    WindowRect windowedClientSize() const;
    // Puts the client area's corner (`client`) or the title bar's at (x, y).
    void place(int x, int y, bool client);
    struct Borders
    {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };
    // The frame's size as the desktop tells it, or room assumed for it.
    Borders borders() const;
    // False while the desktop has not told the frame's size (or has none).
    bool knownBorders(Borders& b) const;
    // The renderer frames are shown with, made on first use.
    SDL_Renderer* renderer();
    // Frames go to the window's own pixels rather than through a renderer.
    bool presentsToOwnPixels() const;
    bool presentFrame(const uint32_t* pixels, int width, int height, int pitchBytes,
                      std::span<const WindowRect> changed, FrameAreas compareWithin);
    // With compareWithin, what changed is found there by comparing the frame with
    // the window's own pixels instead of being told by `changed`.
    bool presentToSurface(const uint32_t* pixels, int width, int height, int pitchBytes,
                          std::span<const WindowRect> changed, FrameAreas compareWithin);
    bool presentThroughRenderer(const uint32_t* pixels, int width, int height, int pitchBytes,
                                std::span<const WindowRect> changed);
    // Notes the window events after which the desktop needs the whole picture again.
    static int watchEvents(void* window, SDL_Event* event);

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlRenderDevice> mDevice;
    SDL_Texture* mTexture = nullptr;
    int mTextureWidth = 0;
    int mTextureHeight = 0;
    FrameScaler mScaler;
    // The bands found by comparing a frame with the window's own pixels.
    std::vector<WindowRect> mFound;
    // Set by the event watch (on whichever thread pumps events).
    std::atomic<bool> mRepaint{true};
    PresentCounts mCounts;
    uint32_t mId = 0;
    int mImageWidth = 0;
    int mImageHeight = 0;
    bool mFullScreen = false;
    bool mSoftwarePresent = false;
    bool mWaitForVerticalBlank = false;
    // Where the window was put while its frame size was only assumed, and
    // whether that was the client area's corner or the title bar's.
    bool mPlacePending = false;
    bool mPlaceClient = false;
    int mPlaceX = 0;
    int mPlaceY = 0;
    WindowRect mTextInputCaret;
    std::string mOpenError;
};

} // namespace platform
