/*
 * Implements the drawing context. Each call adds the context's translation to the caller's
 * coordinates and clips against mClipRect, which is kept in translated, absolute coordinates. It
 * then picks white or the tint colour and hands one operation to the destination image. Integer
 * image draws work out the visible part and shift the source rectangle to match, so the blitter
 * gets only pixels inside the clip; stretched, rotated, matrix and subpixel draws pass the clip
 * rectangle on instead. Nine-patch and cell drawing are built from DrawImage calls on copies of
 * the context whose clip is narrowed.
 */
#include "framework/graphics/Graphics.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/HardwareDrawTarget.h"

#include <cmath>
#include <utility>

namespace Quib
{

Image gNullImage;

Graphics::Graphics(Image* destination)
{
    // A null destination falls back to gNullImage, so mDestImage is never null; the clip starts as
    // the whole destination, e.g. (0, 0, 640, 480) for a 640 x 480 image.
    mDestImage = destination != nullptr ? destination : &gNullImage;
    mClipRect = Rect(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight());
}

Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics::~Graphics() = default;

Graphics* Graphics::CreateCopy() const
{
    // Allocated with new, so the caller owns and deletes the copy.
    return new Graphics(*this);
}

void Graphics::PushState()
{
    // Pushing *this slices to GraphicsState, so the saved entry holds translation, clip, colour
    // and modes but not the stack itself.
    mStateStack.push_back(*this);
}

void Graphics::PopState()
{
    if (mStateStack.empty())
        return;
    // Assigning through the base reference restores only the state fields and leaves mStateStack
    // alone, so the pop below still acts on this stack.
    static_cast<GraphicsState&>(*this) = mStateStack.back();
    mStateStack.pop_back();
}

void Graphics::Translate(int dx, int dy)
{
    Translate(float(dx), float(dy));
}

void Graphics::Translate(float dx, float dy)
{
    mTransX += dx;
    mTransY += dy;
}

void Graphics::ClipRect(int x, int y, int width, int height)
{
    // The rectangle is translated, then intersected. E.g. clip (0,0,100,100), translation (10,10)
    // and ClipRect(50,50,100,100) give (60,60,40,40).
    mClipRect = mClipRect.Intersection(Rect(TranslatedX(x), TranslatedY(y), width, height));
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    // A colour with alpha 0 never reaches the destination, whatever the draw mode.
    if (mColor.mAlpha == 0)
        return;
    // The clipped rectangle may be empty when the fill lies outside the clip; the destination
    // still gets the call.
    const Rect clipped = Rect(TranslatedX(x), TranslatedY(y), width, height).Intersection(mClipRect);
    mDestImage->FillRect(clipped, mColor, mDrawMode);
}

bool Graphics::FillCoversClip(int x, int y, int width, int height) const
{
    return Rect(TranslatedX(x), TranslatedY(y), width, height).Intersection(mClipRect) == mClipRect;
}

void Graphics::FillRect(const Rect& rect)
{
    FillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    if (mColor.mAlpha == 0)
        return;
    // The outline covers width + 1 by height + 1 pixels, its right and bottom edges lying at x +
    // width and y + height. When all of it is inside the clip, the destination draws it in one
    // call.
    const Rect outline(TranslatedX(x), TranslatedY(y), width + 1, height + 1);
    if (outline.Intersection(mClipRect) == outline)
    {
        mDestImage->DrawRect(Rect(outline.mX, outline.mY, width, height), mColor, mDrawMode);
        return;
    }
    // Otherwise four clipped fills in caller coordinates, since FillRect translates. The side
    // columns span only the height - 1 rows between the top and bottom rows, so no corner is
    // filled twice. E.g. (0,0,3,2) fills (0,0,4,1), (0,2,4,1), (0,1,1,1) and (3,1,1,1).
    FillRect(x, y, width + 1, 1);
    FillRect(x, y + height, width + 1, 1);
    FillRect(x, y + 1, 1, height - 1);
    FillRect(x + width, y + 1, 1, height - 1);
}

namespace
{

// Clips a segment to [low, low + size) along one axis (a), moving the other
// coordinate (b) with it; false when the segment lies wholly outside. The
// endpoints may come back swapped.
bool ClipLineAxis(double& a1, double& b1, double& a2, double& b2, double low, double size)
{
    // Ordering a1 <= a2 lets the two tests below handle only the low and high ends.
    if (a1 > a2)
    {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    if (a1 < low)
    {
        if (a2 < low)
            return false;
        // Interpolates b at a = low; a2 > a1 here, so the divisor is never 0. E.g. a from -10 to
        // 10 with b from 0 to 20 and low 0: b1 becomes 10.
        b1 += (low - a1) * (b2 - b1) / (a2 - a1);
        a1 = low;
    }
    if (a2 >= low + size)
    {
        if (a1 >= low + size)
            return false;
        // The end is clamped to the last pixel inside, low + size - 1, not to low + size.
        const double last = low + size - 1;
        b2 += (last - a2) * (b2 - b1) / (a2 - a1);
        a2 = last;
    }
    return true;
}

} // namespace

bool Graphics::ClipLine(double& x1, double& y1, double& x2, double& y2) const
{
    // The y pass runs only if the x pass kept something, and it clips the x values the x pass
    // already moved. Its reordering by y leaves the top end first.
    return ClipLineAxis(x1, y1, x2, y2, mClipRect.mX, mClipRect.mWidth) &&
           ClipLineAxis(y1, x1, y2, x2, mClipRect.mY, mClipRect.mHeight);
}

void Graphics::DrawClippedLine(int x1, int y1, int x2, int y2, LineDrawer draw)
{
    // Sums are taken in double, so a fractional translation survives until the destination's line
    // routine, reached through the member pointer.
    double ax = double(mTransX) + x1;
    double ay = double(mTransY) + y1;
    double bx = double(mTransX) + x2;
    double by = double(mTransY) + y2;
    if (ClipLine(ax, ay, bx, by))
        (mDestImage->*draw)(ax, ay, bx, by, mColor, mDrawMode);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    DrawClippedLine(x1, y1, x2, y2, &Image::DrawLine);
}

void Graphics::DrawAntialiasedLine(int x1, int y1, int x2, int y2)
{
    DrawClippedLine(x1, y1, x2, y2, &Image::DrawAntialiasedLine);
}

void Graphics::DrawString(const std::string& text, int x, int y)
{
    // Untranslated: the font draws through this context and gets the translation here.
    if (mFont != nullptr)
        mFont->DrawString(this, x, y, text, mColor, mClipRect);
}

void Graphics::DrawImage(Image* image, int x, int y)
{
    // The whole image is the source.
    DrawImage(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& srcRect)
{
    // A source reaching past the image's right or bottom edge is refused whole rather than cut.
    if (srcRect.Right() > image->GetWidth() || srcRect.Bottom() > image->GetHeight())
        return;
    // Scaling is honoured only on this path; scaled draws go to the stretching blitter, which gets
    // the clip.
    if (IsScaled())
    {
        DrawImageScaled(image, x, y, srcRect);
        return;
    }
    const int dx = TranslatedX(x);
    const int dy = TranslatedY(y);
    // E.g. dx = -5, width 20 and a clip starting at 0 give visible x 0, width 15; the source x
    // below moves right by visible.mX - dx = 5.
    const Rect visible = Rect(dx, dy, srcRect.mWidth, srcRect.mHeight).Intersection(mClipRect);
    if (visible.mWidth < 1 || visible.mHeight < 1)
        return;
    const Rect source(srcRect.mX + visible.mX - dx, srcRect.mY + visible.mY - dy, visible.mWidth,
                      visible.mHeight);
    mDestImage->Blit(image, visible.mX, visible.mY, source, ImageColor(), mDrawMode);
}

void Graphics::DrawImageScaled(Image* image, int x, int y, const Rect& srcRect)
{
    const int dx = TranslatedX(x);
    const int dy = TranslatedY(y);
    // Scales the position about the scale origin, flooring it, and rounds the size up. E.g. scale
    // 1.5, origin 0, dx 3 and width 5 give x 4 and width 8.
    const float productX = float((dx - mScaleOrigX) * mScaleX);
    const float productY = float((dy - mScaleOrigY) * mScaleY);
    const Rect dest(int(std::floor(productX) + mScaleOrigX), int(std::floor(productY) + mScaleOrigY),
                    int(std::ceil(float(srcRect.mWidth * mScaleX))),
                    int(std::ceil(float(srcRect.mHeight * mScaleY))));
    mDestImage->BlitStretched(image, dest, srcRect, mClipRect, ImageColor(), mDrawMode, mUnfilteredStretch);
}

void Graphics::DrawImageMirrored(Image* image, int x, int y, bool mirror)
{
    DrawImageMirrored(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()), mirror);
}

void Graphics::DrawImageMirrored(Image* image, int x, int y, const Rect& srcRect, bool mirror)
{
    if (!mirror)
    {
        DrawImage(image, x, y, srcRect);
        return;
    }
    if (srcRect.Right() > image->GetWidth() || srcRect.Bottom() > image->GetHeight())
        return;
    const int dx = TranslatedX(x);
    const int dy = TranslatedY(y);
    const Rect visible = Rect(dx, dy, srcRect.mWidth, srcRect.mHeight).Intersection(mClipRect);
    if (visible.mWidth < 1 || visible.mHeight < 1)
        return;
    // Columns cut at the left of the screen come off the right of the source.
    const Rect source(srcRect.mX + srcRect.mWidth - (visible.mX - dx) - visible.mWidth,
                      srcRect.mY + visible.mY - dy, visible.mWidth, visible.mHeight);
    mDestImage->BlitMirrored(image, visible.mX, visible.mY, source, ImageColor(), mDrawMode);
}

void Graphics::DrawImageMirrored(Image* image, const Rect& destRect, const Rect& srcRect, bool mirror)
{
    if (!mirror)
    {
        DrawImageStretched(image, destRect, srcRect);
        return;
    }
    // Stretched draws translate only the destination origin; the blitter clips against mClipRect.
    const Rect dest(TranslatedX(destRect.mX), TranslatedY(destRect.mY), destRect.mWidth, destRect.mHeight);
    mDestImage->BlitStretchedMirrored(image, dest, srcRect, mClipRect, ImageColor(), mDrawMode,
                                      mUnfilteredStretch);
}

void Graphics::DrawImageStretched(Image* image, const Rect& destRect, const Rect& srcRect)
{
    const Rect dest(TranslatedX(destRect.mX), TranslatedY(destRect.mY), destRect.mWidth, destRect.mHeight);
    mDestImage->BlitStretched(image, dest, srcRect, mClipRect, ImageColor(), mDrawMode, mUnfilteredStretch);
}

void Graphics::DrawImageSubpixel(Image* image, float x, float y)
{
    DrawImageSubpixel(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImageSubpixel(Image* image, float x, float y, const Rect& srcRect)
{
    // The float translation is added directly, with no rounding to whole pixels.
    mDestImage->BlitSubpixel(image, x + mTransX, y + mTransY, srcRect, mClipRect, ImageColor(), mDrawMode);
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY,
                                const Rect* srcRect)
{
    // A null source rectangle means the whole image.
    const Rect source = srcRect != nullptr ? *srcRect : Rect(0, 0, image->GetWidth(), image->GetHeight());
    mDestImage->BlitRotated(image, x + mTransX, y + mTransY, source, mClipRect, ImageColor(), mDrawMode,
                            angle, centerX, centerY);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, int centerX, int centerY,
                                const Rect* srcRect)
{
    DrawImageRotated(image, float(x), float(y), angle, float(centerX), float(centerY), srcRect);
}

void Graphics::DrawImageWithMatrix(Image* image, const Matrix3& matrix, float x, float y)
{
    DrawImageWithMatrix(image, matrix, Rect(0, 0, image->GetWidth(), image->GetHeight()), x, y);
}

void Graphics::DrawImageWithMatrix(Image* image, const Matrix3& matrix, const Rect& srcRect, float x, float y)
{
    mDestImage->BlitTransformed(image, x + mTransX, y + mTransY, matrix, mClipRect, ImageColor(), mDrawMode,
                                srcRect, mLinearFiltering);
}

void Graphics::DrawImageWithTransform(Image* image, Transform2D& transform, float x, float y)
{
    DrawImageWithTransform(image, transform, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()), false);
}

void Graphics::DrawImageWithTransformSubpixel(Image* image, Transform2D& transform, float x, float y)
{
    DrawImageWithTransform(image, transform, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()), true);
}

bool Graphics::DestinationDrawsThrough3D() const
{
    // Only a HardwareDrawTarget destination can report drawing through 3D; any other gives false.
    const auto* target = dynamic_cast<const HardwareDrawTarget*>(mDestImage);
    return target != nullptr && target->IsDrawnThrough3D();
}

void Graphics::DrawImageWithTransform(Image* image, Transform2D& transform, float x, float y,
                                      const Rect& srcRect, bool subpixel)
{
    const float halfW = float(srcRect.mWidth * 0.5);
    const float halfH = float(srcRect.mHeight * 0.5);
    const Transform2D& t = transform;

    // A composite transform, or a subpixel draw onto a 3D-drawn target, takes the full matrix;
    // otherwise the cheaper path is chosen by the one pending component.
    if (t.mComposite || (subpixel && DestinationDrawsThrough3D()))
    {
        DrawImageWithMatrix(image, transform.GetMatrix(), srcRect, x, y);
        return;
    }
    if (t.mRotationPending)
    {
        // The rotation centre is relative to the source rectangle. E.g. halfW 16, mTranslateX1 0,
        // x 100 and mTranslateX2 0 give cx 16 and px 84.5, drawn at 84 on the integer path.
        const float cx = halfW - t.mTranslateX1;
        const float cy = halfH - t.mTranslateY1;
        const float px = x + t.mTranslateX2 - cx + 0.5f;
        const float py = y + t.mTranslateY2 - cy + 0.5f;
        if (subpixel)
            DrawImageRotated(image, px, py, double(t.mAngle), cx, cy, &srcRect);
        else
            DrawImageRotated(image, int(px), int(py), double(t.mAngle), int(cx), int(cy), &srcRect);
        return;
    }
    if (t.mScalePending)
    {
        // A pure horizontal flip at scale 1 uses the unstretched mirrored blit; other scales
        // stretch.
        if (t.mScaleX == -1.0f && t.mScaleY == 1.0f)
        {
            DrawImageMirrored(image, int(t.mTranslateX1 + x + t.mTranslateX2 - halfW + 0.5f),
                              int(t.mTranslateY1 + y + t.mTranslateY2 - halfH + 0.5f), srcRect, true);
            return;
        }
        // The stretched destination is centred on x + mTranslateX2. E.g. halfW 16 at scale 2 gives
        // sw 32, left edge x + mTranslateX2 - 32 and width 64. It is mirrored only when mScaleX is
        // exactly -1.
        const float sw = float(t.mScaleX * halfW);
        const float sh = float(t.mScaleY * halfH);
        const Rect dest(int(float(x + t.mTranslateX2 - sw)), int(float(y + t.mTranslateY2 - sh)), int(2 * sw),
                        int(2 * sh));
        DrawImageMirrored(image, dest, srcRect, t.mScaleX == -1.0f);
        return;
    }
    // Centre minus half the size, with +0.5 so the integer cast rounds non-negative positions to
    // nearest.
    const float px = t.mTranslateX1 + x + t.mTranslateX2 - halfW + 0.5f;
    const float py = t.mTranslateY1 + y + t.mTranslateY2 - halfH + 0.5f;
    if (subpixel)
        DrawImageSubpixel(image, px, py, srcRect);
    else
        DrawImage(image, int(px), int(py), srcRect);
}

void Graphics::DrawNinePatch(const Rect& destRect, Image* image)
{
    DrawNinePatch(destRect, Rect(0, 0, image->GetWidth(), image->GetHeight()), image);
}

void Graphics::DrawNinePatch(const Rect& destRect, const Rect& srcRect, Image* image)
{
    const Rect& d = destRect;
    const Rect& s = srcRect;
    if (s.mWidth <= 0 || s.mHeight <= 0)
        return;
    // The source is split into thirds, with the middle taking the remainder: width 10 gives
    // corners of 3 and a middle of 4. A positive width keeps mw at least 1, so the divisions below
    // never divide by 0.
    const int cw = s.mWidth / 3;
    const int ch = s.mHeight / 3;
    const int mw = s.mWidth - 2 * cw;
    const int mh = s.mHeight - 2 * ch;
    // Tiles are rounded up to cover the middle span, the last cut by the clip. E.g. destination
    // width 20, cw 3 and mw 4 give a span of 14 and 4 tiles.
    const int columns = (d.mWidth - 2 * cw + mw - 1) / mw;
    const int rows = (d.mHeight - 2 * ch + mh - 1) / mh;
    const int right = d.mX + d.mWidth - cw;
    const int bottom = d.mY + d.mHeight - ch;

    DrawImage(image, d.mX, d.mY, Rect(s.mX, s.mY, cw, ch));
    DrawImage(image, right, d.mY, Rect(s.mX + cw + mw, s.mY, cw, ch));
    DrawImage(image, d.mX, bottom, Rect(s.mX, s.mY + ch + mh, cw, ch));
    DrawImage(image, right, bottom, Rect(s.mX + cw + mw, s.mY + ch + mh, cw, ch));

    // Each copy inherits translation and clip and narrows its clip to one band, so tiles cannot
    // spill over the corners; this context's clip is unchanged.
    Graphics horizontal(*this);
    horizontal.ClipRect(d.mX + cw, d.mY, d.mWidth - 2 * cw, d.mHeight);
    for (int i = 0; i < columns; ++i)
    {
        horizontal.DrawImage(image, d.mX + cw + i * mw, d.mY, Rect(s.mX + cw, s.mY, mw, ch));
        horizontal.DrawImage(image, d.mX + cw + i * mw, bottom, Rect(s.mX + cw, s.mY + ch + mh, mw, ch));
    }

    Graphics vertical(*this);
    vertical.ClipRect(d.mX, d.mY + ch, d.mWidth, d.mHeight - 2 * ch);
    for (int j = 0; j < rows; ++j)
    {
        vertical.DrawImage(image, d.mX, d.mY + ch + j * mh, Rect(s.mX, s.mY + ch, cw, mh));
        vertical.DrawImage(image, right, d.mY + ch + j * mh, Rect(s.mX + cw + mw, s.mY + ch, cw, mh));
    }

    Graphics centre(*this);
    centre.ClipRect(d.mX + cw, d.mY + ch, d.mWidth - 2 * cw, d.mHeight - 2 * ch);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            centre.DrawImage(image, d.mX + cw + i * mw, d.mY + ch + j * mh,
                             Rect(s.mX + cw, s.mY + ch, mw, mh));
}

void Graphics::DrawImageCell(Image* image, int x, int y, int cellIndex)
{
    const int columns = image->mColumns;
    // Without columns nothing is drawn, which also avoids dividing by 0. Cells run row by row:
    // index 7 with 3 columns is row 2, column 1.
    if (columns <= 0)
        return;
    DrawImageCell(image, x, y, cellIndex / columns, cellIndex % columns);
}

void Graphics::DrawImageCell(Image* image, int x, int y, int row, int column)
{
    // Passing this check implies mRows and mColumns exceed 0 before the divisions below.
    if (row < 0 || column < 0 || row >= image->mRows || column >= image->mColumns)
        return;
    // Integer cell sizes leave any remainder undrawn: width 100 over 3 columns gives cells of 33.
    const int cw = image->GetWidth() / image->mColumns;
    const int ch = image->GetHeight() / image->mRows;
    DrawImage(image, x, y, Rect(column * cw, row * ch, cw, ch));
}

} // namespace Quib
