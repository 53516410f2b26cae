/*
 * Turns a locked software surface into 0xFFRRGGBB pixels and hands them to a window with what
 * changed since the last frame. present uses the surface's memory directly when it already holds
 * Rgb32 pixels and otherwise widens each pixel into mConverted. It then lets the window compare
 * against its own pixels when it shows the frame 1:1, or against the frame kept in mChanges.
 * mWindow and mChanges carry state between calls, and a present the window refuses clears the kept
 * frame.
 */
#include "platform/Presenter.h"

#include "platform/Surface.h"
#include "platform/Window.h"

#include <SDL.h>
#include <cstring>

namespace platform
{
namespace
{

uint32_t widenChannel(uint32_t pixel, uint32_t mask)
{
    // A channel the format lacks reads as 0.
    if (mask == 0)
        return 0;
    const int32_t bits = MaskBits(mask);
    uint32_t value = (pixel & mask) >> MaskShift(mask);
    // Eight or more bits keep only their top eight.
    if (bits >= 8)
        return value >> (bits - 8);
    // Fewer bits are repeated until at least eight are filled, then cut to the top eight: with
    // bits 5 and value 31 the loop fills 10 bits, 1023, and the shift 12 / 5 * 5 - 8 = 2 gives
    // 255; value 16 gives 132.
    uint32_t wide = 0;
    for (int32_t filled = 0; filled < 8; filled += bits)
        wide = (wide << bits) | value;
    return (wide >> ((8 + bits - 1) / bits * bits - 8)) & 0xFF;
}

} // namespace

uint32_t toArgb(uint32_t pixel, const PixelFormat& format)
{
    return 0xFF000000u | widenChannel(pixel, format.redMask) << 16 |
           widenChannel(pixel, format.greenMask) << 8 | widenChannel(pixel, format.blueMask);
}

std::vector<uint32_t> readArgb(Surface& surface)
{
    LockedSurface locked;
    if (surface.Lock(locked) != SurfaceResult::Ok)
        return {};
    const PixelFormat& format = surface.Format();
    // Rows are packed at the surface width, whatever its pitch.
    std::vector<uint32_t> pixels(size_t(surface.Width()) * size_t(surface.Height()));
    for (int32_t y = 0; y < surface.Height(); ++y)
        for (int32_t x = 0; x < surface.Width(); ++x)
        {
            uint32_t pixel = 0;
            std::memcpy(&pixel,
                        locked.bits + ptrdiff_t(y) * locked.pitch + ptrdiff_t(x) * format.BytesPerPixel(),
                        size_t(format.BytesPerPixel()));
            pixels[size_t(y) * size_t(surface.Width()) + size_t(x)] = toArgb(pixel, format);
        }
    surface.Unlock();
    return pixels;
}

int desktopBitsPerPixel()
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    // A mode of 24 colour bits in four bytes is reported as 32.
    return SDL_BITSPERPIXEL(mode.format) == 24 && SDL_BYTESPERPIXEL(mode.format) == 4
               ? 32
               : int(SDL_BITSPERPIXEL(mode.format));
}

bool Presenter::present(Window& window, Surface& surface, FrameAreas within)
{
    LockedSurface locked;
    if (surface.Lock(locked) != SurfaceResult::Ok)
        return false;
    const int32_t width = surface.Width();
    const int32_t height = surface.Height();
    const PixelFormat& format = surface.Format();
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(locked.bits);
    int32_t pitch = locked.pitch;
    // Only 32-bit Rgb32 surfaces pass their memory through with its own pitch; the rest are
    // converted row by row, with a pitch of width * 4.
    if (!(format.bitCount == 32 && format == PixelFormat::Rgb32()))
    {
        mConverted.resize(size_t(width) * size_t(height));
        for (int32_t y = 0; y < height; ++y)
        {
            const uint8_t* row = locked.bits + ptrdiff_t(y) * locked.pitch;
            uint32_t* out = mConverted.data() + size_t(y) * size_t(width);
            for (int32_t x = 0; x < width; ++x)
            {
                uint32_t pixel = 0;
                std::memcpy(&pixel, row + ptrdiff_t(x) * format.BytesPerPixel(),
                            size_t(format.BytesPerPixel()));
                out[x] = toArgb(pixel, format);
            }
        }
        pixels = mConverted.data();
        pitch = width * 4;
    }
    // A new window never saw the last frame: the kept copy and the caller's areas both describe
    // another window.
    if (&window != mWindow)
    {
        mChanges.forget();
        within.reset();
    }
    mWindow = &window;
    bool shown = false;
    if (window.showsOneToOne(width, height))
    {
        // The window's own pixels are the frame last shown: a copy kept here
        // would only cost a second write of every change.
        mChanges.forget();
        shown = window.presentAgainstShown(pixels, width, height, pitch, within);
    }
    else
        shown = window.presentChanged(pixels, width, height, pitch,
                                      mChanges.compare(pixels, width, height, pitch, within));
    // What the window shows is no longer known: the next frame goes whole.
    if (!shown)
        mChanges.forget();
    // Unlocked only after the window has read the pixels, which may point straight into the
    // surface.
    surface.Unlock();
    return shown;
}

} // namespace platform
