/*
 * Draws aliased and antialiased lines straight into the pixels. DrawLine turns horizontal and
 * vertical lines into one-pixel-wide FillRect calls. It dispatches other lines by draw mode to
 * DrawLineNormal or DrawLineAdditive, which step along the line with LineSteps::Plain and write
 * each pixel that lies inside the image. DrawAntialiasedLine sends axis-aligned lines to DrawLine
 * and, in normal mode only, blends the others with per-pixel coverage through CoverPixel.
 * Afterwards the end points' box widened by a margin is marked changed, or an empty rectangle when
 * LineSteps::Drawable rejects the line.
 */
#include "framework/graphics/BlitArea.h"
#include "framework/graphics/BlitKernels.h"
#include "framework/graphics/LineSteps.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>

namespace Quib
{

namespace
{

using LineSteps::Drawable;
using LineSteps::Trunc;

// Coverage v of the antialiased line composited over d.
uint32_t CoverPixel(uint32_t d, const BlitColor& c, uint32_t v)
{
    // The colour's alpha scales the coverage. Example: c.a 127 and v 255 give (128 * 255) >> 8 =
    // 127.
    const uint32_t a = c.a == 255 ? v : ((c.a + 1) * v) >> 8;
    const uint32_t da = d >> 24;
    // Alpha composites over the destination: da 0 and a 127 give outA 127, while da 255 stays at
    // 255.
    const uint32_t outA = da + (255 - da) * a / 255;
    if (outA == 0)
        return d;
    // f is the new colour's share of the result on a 0..255 scale. Over a transparent pixel outA
    // equals a, so f is 255. Over an opaque pixel f equals a.
    const uint32_t f = a * 255 / outA;
    const uint32_t r = (((d >> 16) & 0xFF) * (256 - f) + c.r * f) >> 8;
    const uint32_t g = (((d >> 8) & 0xFF) * (256 - f) + c.g * f) >> 8;
    const uint32_t b = ((d & 0xFF) * (256 - f) + c.b * f) >> 8;
    return BlitReference::Pack(outA, r, g, b);
}

// Every pixel a line between the end points may touch, its antialiasing included.
Rect LineArea(double x1, double y1, double x2, double y2)
{
    constexpr int32_t kMargin = 2;
    const int32_t left = int32_t(std::floor(std::min(x1, x2))) - kMargin;
    const int32_t top = int32_t(std::floor(std::min(y1, y2))) - kMargin;
    const int32_t right = int32_t(std::floor(std::max(x1, x2))) + kMargin;
    const int32_t bottom = int32_t(std::floor(std::max(y1, y2))) + kMargin;
    // The rectangle is inclusive, hence the +1. Example: ends (3.5, 1) and (10.2, 6) give left 1,
    // top -1, width 12 and height 10.
    return Rect(left, top, right - left + 1, bottom - top + 1);
}

} // namespace

void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode)
{
    if (!Drawable(x1, y1, x2, y2))
    {
        MarkBitsChanged(Rect());
        return;
    }
    if (y1 == y2)
    {
        const int32_t left = Trunc(std::min(x1, x2));
        // The qualified call bypasses any override. FillRect marks its own area changed, so this
        // path returns without a second mark.
        MemoryImage::FillRect(Rect(left, Trunc(y1), Trunc(std::max(x1, x2)) - left + 1, 1), color, drawMode);
        return;
    }
    if (x1 == x2)
    {
        const int32_t top = Trunc(std::min(y1, y2));
        MemoryImage::FillRect(Rect(Trunc(x1), top, 1, Trunc(std::max(y1, y2)) - top + 1), color, drawMode);
        return;
    }
    if (drawMode == DRAW_MODE_NORMAL)
        DrawLineNormal(x1, y1, x2, y2, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        DrawLineAdditive(x1, y1, x2, y2, color);
    MarkBitsChanged(LineArea(x1, y1, x2, y2));
}

void MemoryImage::DrawAntialiasedLine(double x1, double y1, double x2, double y2, const Color& color,
                                      int32_t drawMode)
{
    if (!Drawable(x1, y1, x2, y2))
    {
        MarkBitsChanged(Rect());
        return;
    }
    if (y1 == y2 || x1 == x2)
    {
        // Axis-aligned lines have no partial coverage, so the aliased fill draws them in either
        // mode.
        DrawLine(x1, y1, x2, y2, color, drawMode);
        return;
    }
    // Only normal mode draws an antialiased diagonal, but the area is marked changed in every
    // mode.
    if (drawMode == DRAW_MODE_NORMAL)
        DrawAntialiasedLineNormal(x1, y1, x2, y2, color);
    MarkBitsChanged(LineArea(x1, y1, x2, y2));
}

void MemoryImage::DrawLineNormal(double x1, double y1, double x2, double y2, const Color& color)
{
    uint32_t* bits = FetchBits();
    if (bits == nullptr)
        return;
    const BlitColor c = ToBlitColor(color);
    uint32_t solid = 0xFF000000;
    uint32_t r2 = 0;
    uint32_t g2 = 0;
    uint32_t b2 = 0;
    if (c.a == 255)
    {
        // An opaque colour is written as is, each channel scaled by 255/256 with rounding.
        // Example: 255 gives (255 * 255 + 127) >> 8 = 254.
        solid |= ((c.r * 255 + 127) >> 8) << 16 | ((c.g * 255 + 127) >> 8) << 8 | ((c.b * 255 + 127) >> 8);
    }
    else
    {
        const auto weigh = [&](uint32_t channel)
        { return ((((channel * c.a + 128) >> 8) * 255) + 127) >> 8; };
        r2 = weigh(c.r);
        g2 = weigh(c.g);
        b2 = weigh(c.b);
    }
    // The destination keeps 256 - alpha of its value. mix clamps at 255, and every written pixel
    // ends opaque.
    const uint32_t keep = 256 - c.a;
    LineSteps::Plain(x1, y1, x2, y2, true,
                     [&](int32_t x, int32_t y)
                     {
                         if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
                             return;
                         uint32_t& pixel = bits[size_t(y) * size_t(mWidth) + size_t(x)];
                         if (c.a == 255)
                         {
                             pixel = solid;
                             return;
                         }
                         const auto mix = [&](uint32_t d, uint32_t add)
                         { return std::min<uint32_t>(((d * keep + 127) >> 8) + add, 255); };
                         pixel = BlitReference::Pack(255, mix((pixel >> 16) & 0xFF, r2),
                                                     mix((pixel >> 8) & 0xFF, g2), mix(pixel & 0xFF, b2));
                     });
}

void MemoryImage::DrawLineAdditive(double x1, double y1, double x2, double y2, const Color& color)
{
    uint32_t* bits = FetchBits();
    if (bits == nullptr)
        return;
    const BlitColor c = ToBlitColor(color);
    const uint32_t mr = c.a * c.r / 255;
    const uint32_t mg = c.a * c.g / 255;
    const uint32_t mb = c.a * c.b / 255;
    LineSteps::Plain(x1, y1, x2, y2, false,
                     [&](int32_t x, int32_t y)
                     {
                         if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
                             return;
                         uint32_t& pixel = bits[size_t(y) * size_t(mWidth) + size_t(x)];
                         // Each pixel inside the image gets the alpha-weighted colour added per
                         // channel, and its alpha is forced to 255.
                         pixel = BlitReference::AddChannels(pixel, mr, mg, mb) | 0xFF000000;
                     });
}

void MemoryImage::DrawAntialiasedLineNormal(double x1, double y1, double x2, double y2, const Color& color)
{
    uint32_t* bits = FetchBits();
    if (bits == nullptr)
        return;
    const BlitColor c = ToBlitColor(color);
    const auto plot = [&](int32_t x, int32_t y, int64_t coverage)
    {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return;
        uint32_t& pixel = bits[size_t(y) * size_t(mWidth) + size_t(x)];
        // Coverage outside 0..255 is clamped before blending.
        pixel = CoverPixel(pixel, c, uint32_t(std::clamp<int64_t>(coverage, 0, 255)));
    };

    // Antialiased is given the image size, but plot still bounds-checks each pixel.
    LineSteps::Antialiased(x1, y1, x2, y2, mWidth, mHeight, plot);
}

} // namespace Quib
