/*
 * Draws a matrix-transformed image and textured triangle lists into this memory image through the
 * triangle rasterizer. Each Blit entry point marks the source drawn and passes the call on to a
 * worker. Each worker keeps only memory-image sources and a target with bits, and cuts the clip to
 * this image's bounds. It then rasterizes into the bits with a row stride of four bytes per pixel
 * and marks changed the vertices' area within that clip.
 */
#include "framework/foundation/Color.h"
#include "framework/foundation/Matrix3.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>

namespace Quib
{
namespace
{

// Alpha need not be kept only in an image known to be opaque.
int32_t PixelFormatOf(const MemoryImage& image)
{
    // Example: an image that is forced, with neither alpha nor transparency set, uses 888; an
    // image with either flag set uses 8888.
    return image.mForced && !image.mHasAlpha && !image.mHasTrans ? PIXEL_FORMAT_888 : PIXEL_FORMAT_8888;
}

} // namespace

void MemoryImage::BlitTransformed(Image* source, float x, float y, const Matrix3& matrix, const Rect& clip,
                                  const Color& color, int32_t, const Rect& srcRect, bool linearFilter)
{
    source->mDrawn = true;
    TransformToTriangles(source, x, y, matrix, clip, color, srcRect, linearFilter);
}

void MemoryImage::TransformToTriangles(Image* source, float x, float y, const Matrix3& matrix,
                                       const Rect& clip, const Color& color, const Rect& srcRect,
                                       bool linearFilter)
{
    auto* src = dynamic_cast<MemoryImage*>(source);
    if (src == nullptr || src->mWidth <= 0 || src->mHeight <= 0)
        return;
    uint32_t* bits = FetchBits();
    if (bits == nullptr)
        return;
    // The vertices come from the source size, srcRect, the matrix and the position, and four of
    // them are rasterized.
    const auto strip = TransformedQuad(src->mWidth, src->mHeight, srcRect, matrix, x, y);
    // The clip may not reach beyond this image.
    const Rect area = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    // mWidth * 4 is the byte distance between rows of 32-bit pixels.
    RasterizeTriangle(area, color, strip.data(), 4, src, bits, mWidth * 4, PixelFormatOf(*this), linearFilter,
                      false);
    // Only the vertices' bounds within the clip are marked changed, not the whole image.
    MarkBitsChanged(VertexArea(strip.data(), int32_t(strip.size()), 0.0f, 0.0f, area));
}

void MemoryImage::BlitTexturedTriangles(Image* source, const TriVertex* vertices, int32_t triangleCount,
                                        const Rect& clip, const Color& color, int32_t, float offsetX,
                                        float offsetY, bool linearFilter)
{
    source->mDrawn = true;
    DrawTriangleList(source, vertices, triangleCount, clip, color, offsetX, offsetY, linearFilter);
}

void MemoryImage::DrawTriangleList(Image* source, const TriVertex* vertices, int32_t triangleCount,
                                   const Rect& clip, const Color& color, float offsetX, float offsetY,
                                   bool linearFilter)
{
    auto* src = dynamic_cast<MemoryImage*>(source);
    if (src == nullptr)
        return;
    uint32_t* bits = FetchBits();
    if (bits == nullptr)
        return;
    const Rect area = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    // triangleCount triangles take three vertices each, shifted by offsetX and offsetY, as the
    // changed-area count below also assumes.
    RasterizeTriangleList(area, color, vertices, triangleCount, offsetX, offsetY, src, bits, mWidth * 4,
                          PixelFormatOf(*this), linearFilter);
    MarkBitsChanged(VertexArea(vertices, triangleCount * 3, offsetX, offsetY, area));
}

} // namespace Quib
