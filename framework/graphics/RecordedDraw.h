#pragma once

#include "framework/foundation/Color.h"
#include "framework/foundation/Matrix3.h"
#include "framework/foundation/Rect.h"

#include <array>
#include <cstdint>

namespace Quib
{

class Image;

// One drawing operation asked of the screen image, with every argument it was
// given and enough of its source picture's state to tell whether the same
// operation drawn again would give the same pixels.
struct RecordedDraw
{
    enum class Kind : int32_t
    {
        FillRect,
        Blit,
        BlitMirrored,
        BlitSubpixel,
        BlitRotated,
        BlitStretched,
        BlitStretchedMirrored,
        BlitTransformed,
        DrawLine,
        DrawAntialiasedLine,
    };

    Kind mKind = Kind::FillRect;
    int32_t mDrawMode = 0;
    Image* mSource = nullptr;
    // The source's content stamp and transparency flags when the operation was asked for.
    uint64_t mSourceStamp = 0;
    int32_t mSourceFlags = 0;
    int32_t mX = 0;
    int32_t mY = 0;
    Rect mSrcRect{};
    Rect mDestRect{};
    Rect mClip{};
    Color mColor{};
    float mFloatX = 0.0f;
    float mFloatY = 0.0f;
    float mCenterX = 0.0f;
    float mCenterY = 0.0f;
    double mAngle = 0.0;
    std::array<double, 4> mLine{};
    std::array<float, 9> mMatrix{};
    bool mFilterFlag = false;

    bool operator==(const RecordedDraw& other) const = default;

    // The transformed picture's matrix.
    Matrix3 Matrix() const
    {
        Matrix3 matrix;
        float* cells[9] = {&matrix.m00, &matrix.m01, &matrix.m02, &matrix.m10, &matrix.m11,
                           &matrix.m12, &matrix.m20, &matrix.m21, &matrix.m22};
        for (size_t i = 0; i < 9; ++i)
            *cells[i] = mMatrix[i];
        return matrix;
    }

    // A picture put at a whole-pixel place, as it is or mirrored.
    static RecordedDraw Placed(Kind kind, Image* source, int32_t x, int32_t y, const Rect& srcRect,
                               const Color& color, int32_t drawMode)
    {
        return {.mKind = kind,
                .mDrawMode = drawMode,
                .mSource = source,
                .mX = x,
                .mY = y,
                .mSrcRect = srcRect,
                .mColor = color};
    }

    // A picture put at a fractional place within a clip; the kind's other
    // arguments (turn, matrix) are set on the result.
    static RecordedDraw Clipped(Kind kind, Image* source, float x, float y, const Rect& srcRect,
                                const Rect& clip, const Color& color, int32_t drawMode)
    {
        return {.mKind = kind,
                .mDrawMode = drawMode,
                .mSource = source,
                .mSrcRect = srcRect,
                .mClip = clip,
                .mColor = color,
                .mFloatX = x,
                .mFloatY = y};
    }
};

} // namespace Quib
