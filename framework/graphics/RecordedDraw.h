#pragma once

#include "framework/foundation/Color.h"
#include "framework/foundation/Matrix3.h"
#include "framework/foundation/Rect.h"

#include <array>
#include <cstdint>
#include <tuple>

namespace Quib
{

class Image;

// One drawing operation asked of the screen image, with every argument it was
// given and enough of its source picture's state to tell whether the same
// operation drawn again would give the same pixels. The picture itself is
// reached only while the frame the operation belongs to is drawn: what a later
// frame compares with and measures is taken when the operation is recorded.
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

    // What mSourceFlags holds of the picture.
    static constexpr int32_t kHasTrans = 1;
    static constexpr int32_t kHasAlpha = 2;
    static constexpr int32_t kForced = 4;
    static constexpr int32_t kFlagsStale = 8;
    static constexpr int32_t kFirstPixelColorKey = 16;
    static constexpr int32_t kVolatile = 32;
    // The source is a memory picture, whose flags the others say something of.
    static constexpr int32_t kMemoryPicture = 64;

    Kind mKind = Kind::FillRect;
    int32_t mDrawMode = 0;
    Image* mSource = nullptr;
    // The source's content stamp, unique over the process's life, its
    // transparency flags and its size when the operation was recorded.
    uint64_t mSourceStamp = 0;
    int32_t mSourceFlags = 0;
    int32_t mSourceWidth = 0;
    int32_t mSourceHeight = 0;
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

    // The picture is known by its stamp, never by its address: a picture freed
    // and another made where it lay must not pass for it.
    bool operator==(const RecordedDraw& other) const;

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

private:
    auto Drawn() const
    {
        return std::tie(mKind, mDrawMode, mSourceStamp, mSourceFlags, mSourceWidth, mSourceHeight, mX, mY,
                        mSrcRect, mDestRect, mClip, mColor, mFloatX, mFloatY, mCenterX, mCenterY, mAngle,
                        mLine, mMatrix, mFilterFlag);
    }
};

inline bool RecordedDraw::operator==(const RecordedDraw& other) const
{
    return Drawn() == other.Drawn();
}

} // namespace Quib
