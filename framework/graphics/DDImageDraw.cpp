/*
 * Routes each drawing call on a DDImage to one of three places: the display's 3D device when the
 * image is its draw surface, the locked surface through the image's own routines or the triangle
 * rasteriser, or the inherited memory-image code. Most calls first offer themselves to HoldBack,
 * which can record them for the end of the frame being drawn; a recorded call goes no further.
 * After drawing on the surface, DiscardMemoryCopies drops the memory forms, which would otherwise
 * keep the old picture. Horizontal and vertical lines become one-pixel-wide rectangle fills.
 */
#include "framework/foundation/Color.h"
#include "framework/foundation/Matrix3.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DisplayServices.h"
#include "framework/graphics/DoubleRect.h"
#include "framework/graphics/LineSteps.h"
#include "framework/graphics/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>

namespace Quib
{
namespace
{

using LineSteps::Drawable;
using LineSteps::Trunc;

// The rasteriser's format for the locked surface; 0 for layouts it has no spans for.
int32_t RasterFormat(const LockedSurfaceDesc& lock)
{
    // Only these three exact mask sets have a format: a 32-bit surface with red and blue swapped,
    // for instance, gets 0 and its callers draw in memory instead.
    if (lock.bitCount == 32 && lock.redMask == 0xFF0000 && lock.greenMask == 0xFF00 && lock.blueMask == 0xFF)
        return PIXEL_FORMAT_888;
    if (lock.bitCount == 16 && lock.redMask == 0xF800 && lock.greenMask == 0x7E0 && lock.blueMask == 0x1F)
        return PIXEL_FORMAT_565;
    if (lock.bitCount == 16 && lock.redMask == 0x7C00 && lock.greenMask == 0x3E0 && lock.blueMask == 0x1F)
        return PIXEL_FORMAT_555;
    return 0;
}

} // namespace

bool DDImage::FillPolygon(const int32_t* points, int32_t count, const Rect& clip, const Color& color,
                          int32_t drawMode, int32_t offsetX, int32_t offsetY)
{
    // Polygons are filled only on the 3D path; false tells the caller nothing was drawn, and
    // nothing is held back.
    if (!DrawsThrough3D())
        return false;
    mDDInterface->Get3D()->FillPolygon(points, count, clip, color, drawMode, offsetX, offsetY);
    return true;
}

void DDImage::FillRect(const Rect& rect, const Color& color, int32_t drawMode)
{
    // When recorded, nothing else happens now.
    if (HoldBack({.mKind = RecordedDraw::Kind::FillRect,
                  .mDrawMode = drawMode,
                  .mDestRect = rect,
                  .mColor = color}))
        return;
    if (DrawsThrough3D())
    {
        mDDInterface->Get3D()->FillRect(rect, color, drawMode);
        return;
    }
    UpdateTransparencyFlags();
    // A picture with transparency, or any picture while 3D mode is on, is filled in memory, and
    // only when its pixels can be had.
    if (!IsOpaque(true) || In3DMode())
    {
        if (CanDrawInMemory())
            MemoryImage::FillRect(rect, color, drawMode);
        return;
    }
    // Only the normal and additive modes have surface routines.
    if (drawMode == DRAW_MODE_NORMAL)
        FillRectNormal(rect, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        FillRectAdditive(rect, color);
    DiscardMemoryCopies();
}

void DDImage::Blit(Image* source, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
                   int32_t drawMode)
{
    // Recorded even when the source is null; the null test comes after.
    if (HoldBack(RecordedDraw::Placed(RecordedDraw::Kind::Blit, source, x, y, srcRect, color, drawMode)))
        return;
    if (source == nullptr)
        return;
    source->mDrawn = true;
    UpdateTransparencyFlags();
    if (DrawsThrough3D())
    {
        // Even an opaque surface goes through the device: the frame lives in its
        // texture, so a copy into the draw surface would be lost.
        mDDInterface->Get3D()->Blit(source, float(x), float(y), srcRect, color, drawMode, false);
        return;
    }
    // Opaque pictures blit on the surface; the cursor-area image does so even in 3D mode.
    if (IsOpaque(true) && (!In3DMode() || mDDInterface->IsCursorAreaImage(this)))
    {
        if (drawMode == DRAW_MODE_NORMAL)
            BlitNormal(source, x, y, srcRect, color);
        else if (drawMode == DRAW_MODE_ADDITIVE)
            BlitAdditive(source, x, y, srcRect, color);
        DiscardMemoryCopies();
        return;
    }
    // Transparent targets, and other images in 3D mode, blit in memory when their pixels can be
    // had.
    if (CanDrawInMemory())
        MemoryImage::Blit(source, x, y, srcRect, color, drawMode);
}

void DDImage::BlitMirrored(Image* source, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
                           int32_t drawMode)
{
    if (HoldBack(
            RecordedDraw::Placed(RecordedDraw::Kind::BlitMirrored, source, x, y, srcRect, color, drawMode)))
        return;
    if (source == nullptr)
        return;
    source->mDrawn = true;
    UpdateTransparencyFlags();
    if (DrawsThrough3D())
    {
        mDDInterface->Get3D()->BlitMirrored(srcRect, source, float(x), float(y), color, drawMode);
        return;
    }
    // Unlike Blit there is no opacity test: off the 3D draw surface, a mirrored blit always goes
    // to the surface routines.
    if (drawMode == DRAW_MODE_NORMAL)
        BlitMirroredNormal(source, x, y, srcRect, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        BlitMirroredAdditive(source, x, y, srcRect, color);
    DiscardMemoryCopies();
}

void DDImage::BlitSubpixel(Image* source, float x, float y, const Rect& srcRect, const Rect& clip,
                           const Color& color, int32_t drawMode)
{
    if (HoldBack(RecordedDraw::Clipped(RecordedDraw::Kind::BlitSubpixel, source, x, y, srcRect, clip, color,
                                       drawMode)))
        return;
    if (source == nullptr)
        return;
    source->mDrawn = true;
    if (!DrawsThrough3D())
    {
        // Without 3D the fractional position goes through BlitRotated with angle 0 about the
        // origin.
        BlitRotated(source, x, y, srcRect, clip, color, drawMode, 0.0, 0.0f, 0.0f);
        return;
    }
    const DoubleRect area(x, y, srcRect.mWidth, srcRect.mHeight);
    const DoubleRect clipped = area.Intersection(DoubleRect(clip.mX, clip.mY, clip.mWidth, clip.mHeight));
    // A source wholly inside the clip takes the plain 3D blit; one partly inside is clipped; one
    // wholly outside draws nothing. A 40x40 source at (90,10) in a 0,0,100,100 clip keeps 10x40
    // and goes to BlitSubpixel.
    if (clipped == area)
        mDDInterface->Get3D()->Blit(source, x, y, srcRect, color, drawMode, true);
    else if (clipped.mWidth > 0.0 && clipped.mHeight > 0.0)
        mDDInterface->Get3D()->BlitSubpixel(source, x, y, srcRect, clip, color, drawMode);
}

void DDImage::BlitTransformed(Image* source, float x, float y, const Matrix3& matrix, const Rect& clip,
                              const Color& color, int32_t drawMode, const Rect& srcRect, bool linearFilter)
{
    RecordedDraw transformed = RecordedDraw::Clipped(RecordedDraw::Kind::BlitTransformed, source, x, y,
                                                     srcRect, clip, color, drawMode);
    // The matrix is copied element by element so the record can replay the same transform.
    transformed.mMatrix = {matrix.m00, matrix.m01, matrix.m02, matrix.m10, matrix.m11,
                           matrix.m12, matrix.m20, matrix.m21, matrix.m22};
    transformed.mFilterFlag = linearFilter;
    if (HoldBack(transformed))
        return;
    if (source == nullptr)
        return;
    source->mDrawn = true;
    if (DrawsThrough3D())
    {
        mDDInterface->Get3D()->BlitTransformed(source, clip, color, drawMode, srcRect, matrix, linearFilter,
                                               x, y, true);
        return;
    }
    auto* src = dynamic_cast<MemoryImage*>(source);
    // Only memory-image sources of positive size are rasterised; others draw nothing.
    if (src == nullptr || src->mWidth <= 0 || src->mHeight <= 0 || !LockSurface())
        return;
    const int32_t format = RasterFormat(mLockedDesc);
    if (format == 0)
    {
        // The rasteriser has no spans for this layout: the picture is drawn in memory
        // and the surface follows it.
        UnlockSurface();
        MemoryImage::BlitTransformed(source, x, y, matrix, clip, color, drawMode, srcRect, linearFilter);
        return;
    }
    // The same quad as the memory image's, so that both paths place the picture alike.
    const auto strip = TransformedQuad(src->mWidth, src->mHeight, srcRect, matrix, x, y);
    // The clip is cut to the image's bounds so the rasteriser writes only inside the locked rows.
    RasterizeTriangle(clip.Intersection(Rect(0, 0, mWidth, mHeight)), color, strip.data(), 4, src,
                      mLockedDesc.bits, mLockedDesc.pitch, format, linearFilter, false);
    UnlockSurface();
    // The surface now holds the only current picture.
    DiscardMemoryCopies();
}

void DDImage::BlitTexturedTriangles(Image* source, const TriVertex* vertices, int32_t triangleCount,
                                    const Rect& clip, const Color& color, int32_t drawMode, float offsetX,
                                    float offsetY, bool linearFilter)
{
    // Not offered for holding back; BeforeDirectAccess is called first, as in GetBits and
    // GetSurface.
    BeforeDirectAccess();
    if (source == nullptr)
        return;
    source->mDrawn = true;
    if (DrawsThrough3D())
    {
        mDDInterface->Get3D()->BlitTexturedTriangles(source, vertices, triangleCount, clip, color, drawMode,
                                                     offsetX, offsetY, linearFilter);
        return;
    }
    auto* src = dynamic_cast<MemoryImage*>(source);
    // Unlike BlitTransformed, an empty source is not rejected here.
    if (src == nullptr || !LockSurface())
        return;
    const int32_t format = RasterFormat(mLockedDesc);
    if (format == 0)
    {
        UnlockSurface();
        MemoryImage::BlitTexturedTriangles(source, vertices, triangleCount, clip, color, drawMode, offsetX,
                                           offsetY, linearFilter);
        return;
    }
    // The offsets shift every vertex; the clip is again cut to the image's bounds.
    RasterizeTriangleList(clip.Intersection(Rect(0, 0, mWidth, mHeight)), color, vertices, triangleCount,
                          offsetX, offsetY, src, mLockedDesc.bits, mLockedDesc.pitch, format, linearFilter);
    UnlockSurface();
    DiscardMemoryCopies();
}

bool DDImage::DrawLineOffSurface(double x1, double y1, double x2, double y2, const Color& color,
                                 int32_t drawMode)
{
    if (DrawsThrough3D())
    {
        mDDInterface->Get3D()->DrawLine(x1, y1, x2, y2, color, drawMode);
        return true;
    }
    // Any transparency, forced memory drawing or 3D mode keep lines off the surface; without
    // pixels the line is dropped yet still reported handled.
    if (mForceMemoryDraw || mHasAlpha || mHasTrans || In3DMode())
    {
        if (CanDrawInMemory())
            MemoryImage::DrawLine(x1, y1, x2, y2, color, drawMode);
        return true;
    }
    // False sends the caller on to the surface path.
    return false;
}

void DDImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode)
{
    if (HoldBack({.mKind = RecordedDraw::Kind::DrawLine,
                  .mDrawMode = drawMode,
                  .mColor = color,
                  .mLine = {x1, y1, x2, y2}}))
        return;
    // A line that Drawable rejects is not drawn at all.
    if (DrawLineOffSurface(x1, y1, x2, y2, color, drawMode) || !Drawable(x1, y1, x2, y2))
        return;
    // Both end pixels are included: endpoints at 3 and 10 on row 5 give a rect at x 3, 8 wide and
    // 1 high.
    if (y1 == y2)
    {
        const int32_t left = Trunc(std::min(x1, x2));
        FillRect(Rect(left, Trunc(y1), Trunc(std::max(x1, x2)) - left + 1, 1), color, drawMode);
        return;
    }
    if (x1 == x2)
    {
        const int32_t top = Trunc(std::min(y1, y2));
        FillRect(Rect(Trunc(x1), top, 1, Trunc(std::max(y1, y2)) - top + 1), color, drawMode);
        return;
    }
    UpdateTransparencyFlags();
    // Only the normal and additive modes have surface line routines.
    if (drawMode == DRAW_MODE_NORMAL)
        DrawLineNormal(x1, y1, x2, y2, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        DrawLineAdditive(x1, y1, x2, y2, color);
    DiscardMemoryCopies();
}

void DDImage::DrawAntialiasedLine(double x1, double y1, double x2, double y2, const Color& color,
                                  int32_t drawMode)
{
    if (HoldBack({.mKind = RecordedDraw::Kind::DrawAntialiasedLine,
                  .mDrawMode = drawMode,
                  .mColor = color,
                  .mLine = {x1, y1, x2, y2}}))
        return;
    if (DrawLineOffSurface(x1, y1, x2, y2, color, drawMode) || !Drawable(x1, y1, x2, y2))
        return;
    // Axis-aligned lines need no smoothing and take DrawLine's rectangle fills.
    if (y1 == y2 || x1 == x2)
    {
        DrawLine(x1, y1, x2, y2, color, drawMode);
        return;
    }
    UpdateTransparencyFlags();
    if (drawMode == DRAW_MODE_NORMAL)
        DrawAntialiasedLineNormal(x1, y1, x2, y2, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        DrawAntialiasedLineAdditive(x1, y1, x2, y2, color);
    DiscardMemoryCopies();
}

} // namespace Quib
