/*
 * Builds the pictures of scene items from an art string. artPicture reads the art's words and
 * hands off to hintStrip, to emojiPicture, or to cutPiece applied to an emojiPicture.
 * withOutlineFilled runs outsideOutline's flood fill from the picture's border, then gives the
 * enclosed transparent pixels a faint alpha of their own. artCodePoint reads the same art format
 * but returns only the code point. Nothing is shared between calls except the PaintContext the
 * caller passes in.
 */
#include "tools/contentgen/ItemPictures.h"

#include "tools/contentgen/Materials.h"
#include "tools/contentgen/Painters.h"
#include "tools/contentgen/SceneAuthor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <vector>

namespace contentgen
{

namespace
{

// A hole's alpha: faint as glass, and still above 0 after the lossy alpha picture.
constexpr uint32_t kHoleAlpha = 80;
// Pixels at least this opaque make the outline: fainter than what the game's
// checks call solid, so that a narrow gap the lossy alpha picture may close
// counts as inside.
constexpr uint8_t kOutlineAlpha = 48;

} // namespace

Canvas emojiPicture(PaintContext& context, char32_t codePoint, int size, float turn)
{
    Canvas out(size, size);
    if (turn == 0)
    {
        context.drawEmoji(out, codePoint, 0, 0, float(size), float(size));
        return out;
    }
    // A square of side s turned by angle a needs s·(cos a + sin a) of width, so the emoji is drawn
    // that much smaller. For example, size 100 at 45° gives inner 70.7 and margin 14.6.
    const float a = std::fabs(turn) * 3.14159265f / 180.0f;
    const float inner = float(size) / (std::cos(a) + std::sin(a));
    const float margin = (float(size) - inner) / 2;
    context.drawEmoji(out, codePoint, margin, margin, inner, inner);
    return out.turned(turn);
}

Canvas cutPiece(const Canvas& whole, int k, int n, uint32_t seed)
{
    Canvas piece = whole;
    const float cx = float(whole.width()) / 2, cy = float(whole.height()) / 2;
    // The wedges start between 0.4 and 1.39 radians, chosen by the seed, so pieces of different
    // items are not cut along the same line.
    const float turn = 6.2831853f, start = 0.4f + float(seed % 100) / 100.0f;
    uint32_t* p = piece.pixels();
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
        {
            float a = std::atan2(float(y) + 0.5f - cy, float(x) + 0.5f - cx) - start;
            a += 0.25f * (valueNoise(float(x) / 5, float(y) / 5, seed) - 0.5f);
            // The inner fmod can return a negative value, so adding one full turn and taking fmod
            // again brings any angle into [0, 2π).
            a = std::fmod(std::fmod(a, turn) + turn, turn);
            // Each pixel's wedge index is floor(a/2π·n), and k counts from 1. For example, with n
            // = 4 and a = 3.5, the index is 2, so the pixel stays only in piece 3; every other
            // pixel is cleared to full transparency.
            if (int(a / turn * float(n)) != k - 1)
                p[y * whole.width() + x] = 0;
        }
    return piece;
}

std::vector<bool> outsideOutline(int w, int h, const std::vector<uint8_t>& alpha, uint8_t wall)
{
    std::vector<bool> outside(size_t(w) * size_t(h));
    std::deque<std::pair<int, int>> open;
    auto reach = [&](int x, int y)
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        // Each pixel is marked before it is queued, so it enters the queue at most once. Pixels at
        // least as opaque as `wall` stop the fill.
        if (outside[i] || alpha[i] >= wall)
            return;
        outside[i] = true;
        open.emplace_back(x, y);
    };
    // The fill starts from every border pixel and spreads to the four neighbours only, so a
    // diagonal gap in the outline does not let it through.
    for (int x = 0; x < w; ++x)
        reach(x, 0), reach(x, h - 1);
    for (int y = 0; y < h; ++y)
        reach(0, y), reach(w - 1, y);
    while (!open.empty())
    {
        auto [x, y] = open.front();
        open.pop_front();
        reach(x - 1, y), reach(x + 1, y), reach(x, y - 1), reach(x, y + 1);
    }
    return outside;
}

Canvas withOutlineFilled(Canvas picture)
{
    uint32_t* p = picture.pixels();
    std::vector<uint8_t> alpha(size_t(picture.width()) * size_t(picture.height()));
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = uint8_t(p[i] >> 24);
    const std::vector<bool> outside = outsideOutline(picture.width(), picture.height(), alpha, kOutlineAlpha);
    // Only pixels the fill did not reach and that are fainter than kHoleAlpha change. Fully
    // transparent ones get a pale colour; partly transparent ones keep their RGB and rise to alpha
    // 80.
    for (size_t i = 0; i < outside.size(); ++i)
        if (!outside[i] && alpha[i] < kHoleAlpha)
            p[i] = kHoleAlpha << 24 | (alpha[i] == 0 ? 0xdce6eeu : (p[i] & 0xFFFFFFu));
    return picture;
}

Canvas hintStrip(int size)
{
    Canvas strip(size * kHintFrames, size);
    for (int frame = 0; frame < kHintFrames; ++frame)
    {
        Canvas cell(size, size);
        float t = float(frame) / float(kHintFrames - 1);
        float s = float(size);
        // The coin grows by 35% over the strip. For example, at size 64 its radius goes from 21.8
        // to 29.4.
        float r = s * 0.34f * (1.0f + 0.35f * t);
        // fade reaches 0 once t passes 1/1.1, so the final frames come out empty.
        float fade = frame == 0 ? 1.0f : std::max(0.0f, 1.0f - t * 1.1f);
        cell.fillShape(ellipse(s / 2, s / 2, s * 0.48f, s * 0.48f),
                       rgb(0xffe9a0, 0.35f * fade + 0.4f * t * fade), s * 0.2f);
        Distance coin = ellipse(s / 2, s / 2, r, r);
        cell.fillShape(coin,
                       [&](float x, float y)
                       {
                           Rgba c = brassShader(s / 2 - r, 2 * r, 1.05f)(x, y);
                           c.a = fade;
                           return c;
                       });
        cell.strokeShape(coin, 1.5f, rgb(0x6a4a10, fade));
        int px = int(r * 1.3f);
        cell.text("?", "DejaVuSerif-Bold.ttf", std::max(8, px), s / 2, s / 2 - float(px) * 0.62f,
                  rgb(0x5a3a08, fade), true);
        strip.paste(cell, frame * size, 0);
    }
    return strip;
}

Canvas artPicture(PaintContext& context, const std::string& art, uint32_t pieceSeed, std::string& error)
{
    std::istringstream words(art);
    std::string kind;
    words >> kind;
    if (kind == "hint")
    {
        int size = 0;
        words >> size;
        if (size > 0 && size <= 256)
            return hintStrip(size);
        error = "bad hint art \"" + art + "\"";
        return Canvas();
    }
    if (kind != "emoji" && kind != "piece")
    {
        error = "unknown art \"" + art + "\"";
        return Canvas();
    }
    std::string code;
    int size = 0;
    words >> code >> size;
    // The code point is read as hex. Text that is not hex gives 0, and the emoji check below then
    // rejects it.
    char32_t cp = char32_t(std::strtoul(code.c_str(), nullptr, 16));
    if (context.emoji(cp).width() == 0 || size <= 0 || size > 256)
    {
        error = "no picture for \"" + art + "\"";
        return Canvas();
    }
    if (kind == "piece")
    {
        int k = 0, n = 0;
        words >> k >> n;
        // If k lies outside 1..n, no wedge matches it, so the piece comes out fully transparent.
        return cutPiece(emojiPicture(context, cp, size), k, std::max(1, n), pieceSeed);
    }
    float turn = 0;
    words >> turn;
    return emojiPicture(context, cp, size, turn);
}

char32_t artCodePoint(const std::string& art)
{
    std::istringstream words(art);
    std::string kind, code;
    words >> kind >> code;
    // "hint" and unknown kinds carry no code point.
    if (kind != "emoji" && kind != "piece")
        return 0;
    return char32_t(std::strtoul(code.c_str(), nullptr, 16));
}

} // namespace contentgen
