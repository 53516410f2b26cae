/*
 * Draws triangles in software into a caller's pixel buffer. RasterizeTriangleList moves each
 * listed triangle by an offset and hands it to RasterizeTriangle, which reads a vertex array as a
 * strip. For each strip triangle, ClipPolygonToRect cuts it against the clip edges, one ClipStage
 * per edge, and Crossing writes the new points into the per-thread pool. The clipped polygon is
 * then turned into 16.16 fixed point and split into a fan, and DrawTriangleSpans draws each fan
 * triangle with the routine SpanRoutineIndex picks. Pointers into the pool are valid only until
 * the next ClipPolygonToRect call on the same thread, which resets it.
 */
#include "framework/graphics/TriangleRasterizer.h"

#include "framework/foundation/Color.h"
#include "framework/foundation/Matrix3.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Quib
{
namespace
{

// A triangle gains at most one vertex per clip stage (3 + 4) and each stage adds at
// most two crossing points. Per thread, so that images drawn on the loading thread
// never share it with the main thread.
constexpr int32_t kMaxClipped = 7;
thread_local TriVertex tClipPool[8];
// Next free pool slot. Each ClipPolygonToRect call sets it back to zero, so the previous
// triangle's crossings are overwritten.
thread_local int32_t tClipPoolCount = 0;

// Interpolates one byte channel as ca + t x (cb - ca), with the int cast truncating: t = 0.5, ca =
// 10, cb = 21 gives 15.5, stored as 15.
uint8_t LerpByte(float t, uint32_t a, uint32_t b, int shift)
{
    const int ca = int((a >> shift) & 0xFF);
    const int cb = int((b >> shift) & 0xFF);
    return uint8_t(int(t * float(cb - ca) + float(ca)));
}

// Each of the four bytes is interpolated on its own and packed back at the same shift.
uint32_t LerpColor(float t, uint32_t a, uint32_t b)
{
    return (uint32_t(LerpByte(t, a, b, 24)) << 24) | (uint32_t(LerpByte(t, a, b, 16)) << 16) |
           (uint32_t(LerpByte(t, a, b, 8)) << 8) | LerpByte(t, a, b, 0);
}

// The crossing is always computed from the vertex outside towards the one inside, so
// that an edge two triangles share is cut at the very same point in both.
const TriVertex* Crossing(const TriVertex& a, const TriVertex& b, float edge, bool vertical)
{
    // The point lives in the thread's pool. It stays valid only until ClipPolygonToRect resets the
    // pool.
    TriVertex& c = tClipPool[tClipPoolCount++];
    float t;
    if (vertical)
    {
        // The position is recomputed through t rather than set to edge, so rounding can leave it a
        // hair outside. RasterizeTriangle clamps positions again before the fixed-point cast.
        t = (edge - a.x) / (b.x - a.x);
        c.x = (b.x - a.x) * t + a.x;
        c.y = a.y + t * (b.y - a.y);
    }
    else
    {
        t = (edge - a.y) / (b.y - a.y);
        c.y = (b.y - a.y) * t + a.y;
        c.x = a.x + t * (b.x - a.x);
    }
    // A crossing lies between its end points; non-finite input collapses onto the first.
    t = t >= 0.0f ? (t <= 1.0f ? t : 1.0f) : 0.0f;
    // Texture position and colour use the clamped t, so they stay between the two end points'
    // values.
    c.u = a.u + t * (b.u - a.u);
    c.v = a.v + t * (b.v - a.v);
    c.color = LerpColor(t, a.color, b.color);
    return &c;
}

// Keeps the inside part of a polygon for one edge. For each edge s to p: both inside keeps s,
// entering adds the crossing, leaving adds s and the crossing, and both outside adds nothing. A
// triangle with one corner cut off this way comes out with 4 vertices.
template <class Inside>
int32_t ClipStage(const TriVertex* const* in, int32_t n, const TriVertex** out, float edge, bool vertical,
                  Inside inside)
{
    int32_t count = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        const TriVertex* s = in[i];
        // The modulo wraps around, so the closing edge from the last vertex back to the first is
        // clipped too.
        const TriVertex* p = in[(i + 1) % n];
        const bool sIn = inside(*s);
        const bool pIn = inside(*p);
        if (sIn && pIn)
            out[count++] = s;
        else if (!sIn && pIn)
            out[count++] = Crossing(*s, *p, edge, vertical);
        else if (sIn && !pIn)
        {
            out[count++] = s;
            out[count++] = Crossing(*p, *s, edge, vertical);
        }
    }
    return count;
}

// NaN lands on the low edge, so nothing outside the range reaches the fixed-point cast.
float ClampFloat(float value, float low, float high)
{
    return value >= low ? (value <= high ? value : high) : low;
}

} // namespace

int32_t ClipPolygonToRect(const TriVertex* const triangle[3], const TriVertex** out, float left, float right,
                          float top, float bottom)
{
    // Crossings from the previous triangle are dropped here, so pointers an earlier call put in
    // out must no longer be used.
    tClipPoolCount = 0;
    // The two arrays take turns as input and output of the four stages. The last stage writes
    // straight into out.
    const TriVertex* a[kMaxClipped + 1];
    const TriVertex* b[kMaxClipped + 1];
    // Stages run left, right, top, bottom, each test inclusive. Once fewer than 3 vertices
    // survive, the polygon has no area and nothing is drawn.
    int32_t n = ClipStage(triangle, 3, a, left, true, [&](const TriVertex& v) { return v.x >= left; });
    if (n < 3)
        return 0;
    n = ClipStage(a, n, b, right, true, [&](const TriVertex& v) { return v.x <= right; });
    if (n < 3)
        return 0;
    n = ClipStage(b, n, a, top, false, [&](const TriVertex& v) { return v.y >= top; });
    if (n < 3)
        return 0;
    n = ClipStage(a, n, out, bottom, false, [&](const TriVertex& v) { return v.y <= bottom; });
    return n < 3 ? 0 : n;
}

// Flag bits use 1 to 16 and the format adds 0x20, 0x40 or 0x60. For example, textured, blended and
// linear in 565 gives 16 | 8 | 1 | 0x40 = 89. PIXEL_FORMAT_8888, or any other format, adds no
// format bits.
int32_t SpanRoutineIndex(bool textured, bool vertexColors, bool colorNotWhite, bool blended, int32_t format,
                         bool linear)
{
    int32_t index = (textured ? SPAN_TEXTURED : 0) | (blended ? SPAN_BLENDED : 0) |
                    (vertexColors ? SPAN_VERTEX_COLORS : 0) | (colorNotWhite ? SPAN_TINTED : 0) |
                    (linear ? SPAN_LINEAR : 0);
    if (format == PIXEL_FORMAT_555)
        index |= SPAN_FORMAT_555;
    else if (format == PIXEL_FORMAT_565)
        index |= SPAN_FORMAT_565;
    else if (format == PIXEL_FORMAT_888)
        index |= SPAN_FORMAT_888;
    return index;
}

void DrawTriangleSpans(bool textured, bool vertexColors, bool colorNotWhite, bool blended,
                       const FixedVertex* vertices, void* dest, int32_t pitch,
                       const TextureDescription* texture, const ColorRecord* color, int32_t format,
                       bool linear)
{
    const TriangleSpanRoutine routine = TriangleSpanRoutineAt(
        size_t(SpanRoutineIndex(textured, vertexColors, colorNotWhite, blended, format, linear)));
    // A null table entry draws nothing.
    if (routine != nullptr)
        routine(vertices, dest, pitch, texture, color);
}

// u0 to v1 are the source rectangle's edges as fractions of the image. With an image 64 wide and
// srcRect spanning x 10 to 30, u0 = 0.15625 and u1 = 0.46875.
std::array<TriVertex, 4> TransformedQuad(int32_t sourceWidth, int32_t sourceHeight, const Rect& srcRect,
                                         const Matrix3& matrix, float x, float y)
{
    const float w = float(srcRect.mWidth);
    const float h = float(srcRect.mHeight);
    const float u0 = float(srcRect.mX) / float(sourceWidth);
    const float u1 = float(srcRect.mX + srcRect.mWidth) / float(sourceWidth);
    const float v0 = float(srcRect.mY) / float(sourceHeight);
    const float v1 = float(srcRect.mY + srcRect.mHeight) / float(sourceHeight);
    // The corner order top-left, top-right, bottom-left, bottom-right is the strip order, so
    // RasterizeTriangle's two triangles (0, 1, 2) and (1, 3, 2) cover the quad.
    const float corners[4][4] = {
        {-w / 2, -h / 2, u0, v0}, {w / 2, -h / 2, u1, v0}, {-w / 2, h / 2, u0, v1}, {w / 2, h / 2, u1, v1}};
    std::array<TriVertex, 4> strip;
    for (size_t i = 0; i < 4; ++i)
    {
        const FloatPoint p = matrix.TransformPoint(FloatPoint(corners[i][0], corners[i][1]));
        strip[i] = TriVertex{p.mX + x - 0.5f, p.mY + y - 0.5f, corners[i][2], corners[i][3], 0xFFFFFFFFu};
    }
    return strip;
}

void RasterizeTriangleList(const Rect& clip, const Color& color, const TriVertex* vertices,
                           int32_t triangleCount, float offsetX, float offsetY, MemoryImage* texture,
                           void* dest, int32_t pitch, int32_t format, bool linear)
{
    for (int32_t t = 0; t < triangleCount; ++t)
    {
        TriVertex triangle[3];
        bool vertexColors = false;
        for (size_t k = 0; k < 3; ++k)
        {
            // Each triangle is copied, so the offset never changes the caller's vertices.
            triangle[k] = vertices[size_t(t) * 3 + k];
            triangle[k].x += offsetX;
            triangle[k].y += offsetY;
            vertexColors = vertexColors || triangle[k].color != 0;
        }
        // A strip of 3 vertices is exactly one triangle.
        RasterizeTriangle(clip, color, triangle, 3, texture, dest, pitch, format, linear, vertexColors);
    }
}

void RasterizeTriangle(const Rect& clip, const Color& color, const TriVertex* vertices, int32_t count,
                       MemoryImage* texture, void* dest, int32_t pitch, int32_t format, bool linear,
                       bool vertexColors)
{
    if (count < 3 || clip.mWidth <= 0 || clip.mHeight <= 0)
        return;

    // The right and bottom edges are those of the last pixel's far side: with pixel
    // centres on whole coordinates and half-open spans, the last column and row of
    // the clip rectangle are drawn and nothing beyond it.
    constexpr float kLimit = 32767.0f;
    // Edges are kept within ±32767 so that times 65536 they still fit an int32: 32767 x 65536 =
    // 2147418112.
    const float left = ClampFloat(float(clip.mX), -kLimit, kLimit);
    const float top = ClampFloat(float(clip.mY), -kLimit, kLimit);
    const float right = ClampFloat(float(clip.Right()), -kLimit, kLimit);
    const float bottom = ClampFloat(float(clip.Bottom()), -kLimit, kLimit);

    bool blended = false;
    TextureDescription tex;
    if (texture != nullptr)
    {
        texture->UpdateTransparencyFlags();
        // Blending is chosen when the texture has alpha or transparent pixels, or when filtering
        // is linear.
        blended = texture->mHasAlpha || texture->mHasTrans || linear;
        tex.bits = texture->GetBits();
        tex.width = texture->GetWidth();
        tex.height = texture->GetHeight();
        if (tex.bits == nullptr || tex.width <= 0 || tex.height <= 0)
            return;
        // shift is 16 - floor(log2(width)). For width 64 or 100, countl_zero gives 25, so the
        // shift is 10.
        tex.shift = 16 - (31 - std::countl_zero(uint32_t(tex.width)));
        // The largest fixed-point texel position: width 64 gives 63 x 65536 = 4128768.
        tex.maxU = (tex.width - 1) * 65536;
        tex.maxV = (tex.height - 1) * 65536;
        tex.size = tex.width * tex.height;
    }
    const bool textured = texture != nullptr;
    const bool notWhite = color != Color::White;
    // Components are cut to a byte, the range the span routines' products are sized for.
    const auto cut = [](int value) { return std::clamp(value, 0, 255); };
    const ColorRecord record{cut(color.mAlpha), cut(color.mRed), cut(color.mGreen), cut(color.mBlue)};
    const float texW = float(tex.width);
    const float texH = float(tex.height);

    for (int32_t i = 2; i < count; ++i)
    {
        // Every second triangle swaps its last two corners to keep the winding:
        // (V0, V1, V2), (V1, V3, V2), (V2, V3, V4), ...
        const TriVertex* triangle[3] = {&vertices[i - 2], &vertices[i - 1], &vertices[i]};
        if ((i & 1) != 0)
            std::swap(triangle[1], triangle[2]);

        const TriVertex* polygon[kMaxClipped];
        // The polygon's pointers lead into vertices or into the clip pool, and they are used up
        // before the next triangle is clipped.
        const int32_t n = ClipPolygonToRect(triangle, polygon, left, right, top, bottom);
        if (n == 0)
            continue;

        FixedVertex fixed[kMaxClipped];
        for (int32_t k = 0; k < n; ++k)
        {
            const TriVertex& p = *polygon[k];
            FixedVertex& f = fixed[k];
            // Positions are clamped to the clip edges once more and put in 16.16, so x = 10.5
            // becomes 688128.
            f.x = int32_t(ClampFloat(p.x, left, right) * 65536.0f);
            f.y = int32_t(ClampFloat(p.y, top, bottom) * 65536.0f);
            if (vertexColors)
            {
                // Each colour byte becomes a 16.16 value, so 0x80 becomes 128 << 16 = 8388608.
                f.a = int32_t((p.color >> 24) & 0xFF) << 16;
                f.r = int32_t((p.color >> 16) & 0xFF) << 16;
                f.g = int32_t((p.color >> 8) & 0xFF) << 16;
                f.b = int32_t(p.color & 0xFF) << 16;
            }
            if (textured)
            {
                // Fractional u and v are scaled to texels and then put in 16.16: u = 0.5 on a
                // texture 64 wide is texel 32, which is 2097152.
                f.u = int32_t(ClampFloat(p.u * texW, -kLimit, kLimit) * 65536.0f);
                f.v = int32_t(ClampFloat(p.v * texH, -kLimit, kLimit) * 65536.0f);
            }
        }
        // The clipped polygon is convex, so a fan from vertex 0 covers it. With 5 vertices the fan
        // is (0,1,2), (0,2,3), (0,3,4).
        for (int32_t k = 1; k + 1 < n; ++k)
        {
            const FixedVertex fan[3] = {fixed[0], fixed[k], fixed[k + 1]};
            DrawTriangleSpans(textured, vertexColors, notWhite, blended, fan, dest, pitch, &tex, &record,
                              format, linear);
        }
    }
}

// The bounding box of the moved vertices, widened by the margin and cut to the clip. For x from
// 10.2 to 20.7, it runs from 8 to 23, a width of 15.
Rect VertexArea(const TriVertex* vertices, int32_t count, float offsetX, float offsetY, const Rect& clip)
{
    constexpr float kLimit = float(1 << 30);
    float left = kLimit, top = kLimit, right = -kLimit, bottom = -kLimit;
    for (int32_t i = 0; i < count; ++i)
    {
        const float x = vertices[i].x + offsetX;
        const float y = vertices[i].y + offsetY;
        // Written as a negated less-than, so a NaN fails the test and returns the whole clip.
        if (!(std::fabs(x) < kLimit && std::fabs(y) < kLimit))
            return clip;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (count <= 0)
        return Rect();
    // A pixel beside an edge may still take filtered texels.
    constexpr int32_t kMargin = 2;
    // Every coordinate here is below 2^30, so the margins and the widths stay within int32.
    const int32_t x0 = int32_t(std::floor(left)) - kMargin;
    const int32_t y0 = int32_t(std::floor(top)) - kMargin;
    const int32_t x1 = int32_t(std::ceil(right)) + kMargin;
    const int32_t y1 = int32_t(std::ceil(bottom)) + kMargin;
    return clip.Intersection(Rect(x0, y0, x1 - x0, y1 - y0));
}

} // namespace Quib
