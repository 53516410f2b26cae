/*
 * Shows fixed-size frames of 0xAARRGGBB pixels in the window, letterboxed in black, in one of two
 * ways: the FrameScaler writes them into the window's own surface, or they are uploaded to a
 * streaming texture and drawn with an SDL renderer. present, presentChanged and
 * presentAgainstShown all lead into presentFrame, which tries the surface first and falls back to
 * a renderer. Once a renderer exists, every later frame takes that path. The event watch and
 * failed updates set mRepaint, and the next frame consumes it to repaint everything; otherwise
 * only the changed areas, or the rows found to differ from the surface, are handed to the desktop.
 * mCounts tallies frames shown, frames skipped and pixels written.
 */
#include "platform/FrameChanges.h"
#include "platform/SdlRenderDevice.h"
#include "platform/Window.h"

#include <SDL.h>
#include <algorithm>

namespace platform
{
namespace
{

bool isXrgb(uint32_t format)
{
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// Paints black the four strips of the surface around the image: above it, below it, and left and
// right of it within its rows. Example: a 1000x600 surface with an 800-wide image at x=100 gets a
// 100x600 strip on each side; the top and bottom strips have no height and are skipped.
void fillBars(SDL_Surface* surface, const WindowRect& image)
{
    const SDL_Rect bars[] = {
        {0, 0, surface->w, image.y},
        {0, image.y + image.height, surface->w, surface->h - image.y - image.height},
        {0, image.y, image.x, image.height},
        {image.x + image.width, image.y, surface->w - image.x - image.width, image.height},
    };
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0));
}

} // namespace

int Window::watchEvents(void* window, SDL_Event* event)
{
    auto* self = static_cast<Window*>(window);
    // Non-window events and events for other windows are left alone, and returning 1 never holds
    // an event back.
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != self->mId)
        return 1;
    // Each of these can leave the desktop without the picture, or with a window of another size,
    // so the next present repaints everything.
    switch (event->window.event)
    {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        self->mRepaint = true;
        break;
    default:
        break;
    }
    return 1;
}

bool Window::present(const uint32_t* pixels, int width, int height, int pitchBytes)
{
    const WindowRect whole{0, 0, width, height};
    // The whole frame is given as the one changed area, so every pixel is rescaled; the span
    // points at a local that lives through the call.
    return presentChanged(pixels, width, height, pitchBytes, {&whole, 1});
}

bool Window::presentChanged(const uint32_t* pixels, int width, int height, int pitchBytes,
                            std::span<const WindowRect> changed)
{
    return presentFrame(pixels, width, height, pitchBytes, changed, std::nullopt);
}

bool Window::presentAgainstShown(const uint32_t* pixels, int width, int height, int pitchBytes,
                                 FrameAreas within)
{
    const WindowRect whole{0, 0, width, height};
    // With no `within`, the whole frame is compared with what the window shows. `changed` is the
    // whole frame so that the renderer path, which cannot compare, uploads all of it.
    return presentFrame(pixels, width, height, pitchBytes, {&whole, 1},
                        within.value_or(std::span(&whole, 1)));
}

bool Window::presentsToOwnPixels() const
{
    // Only a renderer of the card can wait for the vertical blank; frames put in
    // the window's own pixels (as software frames are, where there is no card)
    // are shown the moment they come.
    const bool waitForBlank = syncsToVerticalBlank() && !mSoftwarePresent;
    // Once a renderer is made, frames stay on it. Frames also go to a renderer (made in
    // presentFrame) when waiting for the vertical blank is wanted and software present is off.
    return mRenderer == nullptr && !waitForBlank;
}

bool Window::showsOneToOne(int width, int height)
{
    if (!mWindow || !presentsToOwnPixels())
        return false;
    const SDL_Surface* surface = SDL_GetWindowSurface(mWindow);
    if (surface == nullptr || !isXrgb(surface->format->format))
        return false;
    // The frame is 1:1 only when fitRect leaves it at its own size. An 800x600 frame in an 800x600
    // client area qualifies; in a 1024x768 one it is scaled up, and the surface no longer holds
    // the frame's pixels.
    const WindowRect target = fitRect(width, height, {0, 0, surface->w, surface->h});
    return target.width == width && target.height == height;
}

bool Window::presentFrame(const uint32_t* pixels, int width, int height, int pitchBytes,
                          std::span<const WindowRect> changed, FrameAreas compareWithin)
{
    // A null frame or a non-positive size shows nothing and reports failure.
    if (!mWindow || !pixels || width <= 0 || height <= 0)
        return false;
    // presentToSurface fails when the window has no 4-byte surface. The renderer made next then
    // shows this frame and, now that mRenderer is set, every later one.
    if (presentsToOwnPixels() && presentToSurface(pixels, width, height, pitchBytes, changed, compareWithin))
        return true;
    // Some desktops give a window no pixels of its own: a renderer shows the frames there.
    if (!renderer())
        return false;
    return presentThroughRenderer(pixels, width, height, pitchBytes, changed);
}

bool Window::presentToSurface(const uint32_t* pixels, int width, int height, int pitchBytes,
                              std::span<const WindowRect> changed, FrameAreas compareWithin)
{
    SDL_Surface* surface = SDL_GetWindowSurface(mWindow);
    if (surface == nullptr || surface->format->BytesPerPixel != 4)
        return false;
    const WindowRect target = fitRect(width, height, {0, 0, surface->w, surface->h});
    const bool direct = isXrgb(surface->format->format);
    // The window's pixels equal the frame's only where they are a plain copy of it.
    const bool comparable = direct && target.width == width && target.height == height;
    // The frame is repainted whole when the event watch or a failed update asked for it, when the
    // frame's size or its place in the window changed since the last frame, or when comparing was
    // asked for but the surface is not a plain copy of the frame. The request flag is cleared here
    // whatever follows.
    const bool whole = mRepaint.exchange(false) || mScaler.imageWidth() != width ||
                       mScaler.imageHeight() != height || !(mScaler.target() == target) ||
                       (compareWithin && !comparable);
    // With nothing changed and nothing to compare, the surface already holds this frame, so
    // nothing is handed to the desktop.
    if (!whole && changed.empty() && !compareWithin)
    {
        ++mCounts.unchanged;
        return true;
    }
    // The size is set before scaling so that covered and scale use this frame's size and target.
    mScaler.setSize(width, height, target);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    std::vector<uint32_t> staged;
    std::vector<SDL_Rect> updated;
    const auto show = [&](const WindowRect& area)
    {
        // `out` is the surface rectangle that the scaled area touches; it is what gets converted,
        // listed for update and counted.
        const WindowRect out = mScaler.covered(area);
        if (out.width <= 0 || out.height <= 0)
            return;
        if (direct)
        {
            mScaler.scale(pixels, pitchBytes, area, static_cast<uint32_t*>(surface->pixels), surface->pitch);
        }
        else
        {
            // Scaled into a 32-bit copy of the window, then converted into its format.
            staged.resize(size_t(surface->w) * size_t(surface->h));
            // staged has the window's full size, so the scaler writes at the same coordinates as
            // on the surface, and only the `out` rectangle of it is converted.
            mScaler.scale(pixels, pitchBytes, area, staged.data(), surface->w * 4);
            uint8_t* to = static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(out.y) * surface->pitch +
                          ptrdiff_t(out.x) * 4;
            SDL_ConvertPixels(out.width, out.height, SDL_PIXELFORMAT_RGB888,
                              staged.data() + size_t(out.y) * size_t(surface->w) + size_t(out.x),
                              surface->w * 4, surface->format->format, to, surface->pitch);
        }
        updated.push_back({out.x, out.y, out.width, out.height});
        mCounts.pixels += uint64_t(out.width) * uint64_t(out.height);
    };
    if (whole)
    {
        // The bars are painted first and then the whole image, so every pixel of the surface is
        // rewritten.
        fillBars(surface, target);
        show({0, 0, width, height});
    }
    else if (compareWithin)
    {
        mFound.clear();
        // `comparable` holds here, since otherwise `whole` would be set. The surface from the
        // target's corner is therefore a plain copy of the frame, one 4-byte pixel per frame
        // pixel.
        auto* shown = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                  ptrdiff_t(target.y) * surface->pitch) +
                      target.x;
        // Each area is clipped to the frame; its rows that differ are copied onto the surface and
        // recorded in mFound as bands in frame coordinates.
        for (const WindowRect& area : *compareWithin)
            copyChangedRows(pixels, pitchBytes, shown, surface->pitch, clipToFrame(area, width, height),
                            mFound);
        for (const WindowRect& band : mFound)
        {
            // The target's corner moves the bands from frame coordinates onto the surface, which
            // holds the frame 1:1 here.
            updated.push_back({target.x + band.x, target.y + band.y, band.width, band.height});
            mCounts.pixels += uint64_t(band.width) * uint64_t(band.height);
        }
    }
    else
    {
        // Areas partly outside the frame are clipped; an area left empty is skipped inside show.
        for (const WindowRect& area : changed)
            show(clipToFrame(area, width, height));
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    // When comparing found no differing row, there is nothing to update and the frame counts as
    // unchanged.
    if (!whole && compareWithin && updated.empty())
    {
        ++mCounts.unchanged;
        return true;
    }
    const int result = whole ? SDL_UpdateWindowSurface(mWindow)
                             : SDL_UpdateWindowSurfaceRects(mWindow, updated.data(), int(updated.size()));
    // After a failed update, what the desktop shows is unknown, so the next frame repaints whole.
    if (result != 0)
    {
        mRepaint = true;
        return false;
    }
    ++mCounts.shown;
    return true;
}

bool Window::presentThroughRenderer(const uint32_t* pixels, int width, int height, int pitchBytes,
                                    std::span<const WindowRect> changed)
{
    // This consumes the repaint request just as the surface path does.
    bool whole = mRepaint.exchange(false);
    // A new or resized texture holds no frame yet, so it is filled whole.
    if (!mTexture || mTextureWidth != width || mTextureHeight != height)
    {
        if (mTexture)
            SDL_DestroyTexture(mTexture);
        mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                     height);
        if (!mTexture)
            return false;
        mTextureWidth = width;
        mTextureHeight = height;
        whole = true;
    }
    if (!whole && changed.empty())
    {
        ++mCounts.unchanged;
        return true;
    }
    // Copies one clipped area of the frame into the same place in the texture, reading from the
    // area's first pixel with the frame's pitch.
    const auto upload = [&](const WindowRect& area)
    {
        if (area.width <= 0 || area.height <= 0)
            return true;
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        const auto* from =
            reinterpret_cast<const uint8_t*>(pixels) + ptrdiff_t(area.y) * pitchBytes + ptrdiff_t(area.x) * 4;
        mCounts.pixels += uint64_t(area.width) * uint64_t(area.height);
        return SDL_UpdateTexture(mTexture, &rect, from, pitchBytes) == 0;
    };
    bool uploaded = true;
    if (whole)
        uploaded = upload({0, 0, width, height});
    else
        for (const WindowRect& area : changed)
            uploaded = upload(clipToFrame(area, width, height)) && uploaded;
    if (!uploaded)
    {
        // Part of the texture may be stale, so the next frame uploads all of it.
        mRepaint = true;
        return false;
    }
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &outW, &outH) != 0)
        return false;
    // The letterbox comes from the renderer's output size. The whole texture is drawn again over a
    // black clear, which forms the bars, even when only parts of it were uploaded.
    const WindowRect target = fitRect(width, height, {0, 0, outW, outH});
    const SDL_Rect dst{target.x, target.y, target.width, target.height};
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    SDL_RenderCopy(mRenderer, mTexture, nullptr, &dst);
    SDL_RenderPresent(mRenderer);
    ++mCounts.shown;
    return true;
}

std::vector<uint32_t> Window::shownPixels()
{
    const WindowRect client = clientRect();
    if (!mWindow || client.width <= 0 || client.height <= 0)
        return {};
    std::vector<uint32_t> pixels(size_t(client.width) * size_t(client.height));
    // With a renderer, its default target (the window) is read back; without one, the surface must
    // match the client size.
    if (mRenderer != nullptr)
    {
        const SDL_Rect all{0, 0, client.width, client.height};
        if (SDL_SetRenderTarget(mRenderer, nullptr) != 0 ||
            SDL_RenderReadPixels(mRenderer, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 client.width * 4) != 0)
            return {};
    }
    else
    {
        SDL_Surface* surface = SDL_GetWindowSurface(mWindow);
        if (surface == nullptr || surface->w != client.width || surface->h != client.height)
            return {};
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return {};
        SDL_ConvertPixels(client.width, client.height, surface->format->format, surface->pixels,
                          surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels.data(), client.width * 4);
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
    }
    // XRGB sources leave the top byte unspecified, so it is forced to opaque, as the header
    // promises.
    for (uint32_t& pixel : pixels)
        pixel |= 0xFF000000u;
    return pixels;
}

void Window::releaseRenderer()
{
    // The device lets go of its renderer before the renderer is destroyed below. The texture is
    // destroyed before the renderer it was made with.
    if (mDevice)
        mDevice->forgetRenderer();
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    if (mRenderer)
        SDL_DestroyRenderer(mRenderer);
    mTexture = nullptr;
    mRenderer = nullptr;
    // The window's own pixels do not hold the last frame shown through the renderer, so the next
    // frame is shown whole.
    mRepaint = true;
}

} // namespace platform
