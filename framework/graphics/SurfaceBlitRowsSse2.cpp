/*
 * SSE2 forms of the surface rows, each bit-identical to its reference. The 32-bit rows run the
 * shared lane templates at 128 bits and leave the last count - done pixels to the reference. The
 * 5-6-5 rows are written here in 16-bit lanes, eight pixels a step. The fewer than eight pixels
 * left over go to the reference.
 */
#include "framework/graphics/SurfaceBlitRows.h"
#include "framework/graphics/SurfaceBlitRowsLevels.h"
#include "framework/graphics/SurfaceBlitRowsVector.h"

#if defined(__x86_64__) || defined(__i386__)
namespace Quib::SurfaceBlitRows::Sse2
{
namespace
{

// Eight values' low halves in 16-bit lanes: each low half sign-extended to 32 bits
// packs back into itself, so the saturating pack keeps exactly the low halves.
inline __m128i LowHalves(const uint32_t* native)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(native));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(native + 4));
    // A low half of 0x8001 becomes 0xFFFF8001, which is -32767, inside the signed 16-bit range, so
    // the pack returns 0x8001 unchanged.
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16),
                           _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
}

} // namespace

void OverWhite32(uint8_t* dest, const uint32_t* native, int32_t count)
{
    const int32_t done = OverWhite32Lanes<SurfaceRowLanes::Lanes128>(dest, native, count);
    OverWhite32Reference(dest + 4 * done, native + done, count - done);
}

void AddWhite32(uint8_t* dest, const uint32_t* native, int32_t count)
{
    const int32_t done = AddWhite32Lanes<SurfaceRowLanes::Lanes128>(dest, native, count);
    AddWhite32Reference(dest + 4 * done, native + done, count - done);
}

void OverColor32(uint8_t* dest, const uint32_t* native, int32_t count, const uint32_t factor[3],
                 uint32_t colorAlpha)
{
    const int32_t done = OverColor32Lanes<SurfaceRowLanes::Lanes128>(dest, native, count, factor, colorAlpha);
    OverColor32Reference(dest + 4 * done, native + done, count - done, factor, colorAlpha);
}

// Each channel's sum fits a 16-bit lane, where a signed minimum cuts it.
void AddWhite565(uint8_t* dest, const uint32_t* native, int32_t count)
{
    const __m128i five = _mm_set1_epi16(0x1F);
    const __m128i six = _mm_set1_epi16(0x3F);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i n = LowHalves(native + i);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + 2 * i));
        // A logical shift by 11 leaves the 5-bit channel with no mask. Sums reach at most 62, so
        // the signed minimum cuts them correctly.
        const __m128i high = _mm_min_epi16(_mm_add_epi16(_mm_srli_epi16(d, 11), _mm_srli_epi16(n, 11)), five);
        const __m128i middle = _mm_min_epi16(
            _mm_add_epi16(_mm_and_si128(_mm_srli_epi16(d, 5), six), _mm_and_si128(_mm_srli_epi16(n, 5), six)),
            six);
        const __m128i low =
            _mm_min_epi16(_mm_add_epi16(_mm_and_si128(d, five), _mm_and_si128(n, five)), five);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(dest + 2 * i),
            _mm_or_si128(_mm_or_si128(_mm_slli_epi16(high, 11), _mm_slli_epi16(middle, 5)), low));
    }
    AddWhite565Reference(dest + 2 * i, native + i, count - i);
}

// Channels taken down to bit 0 keep the formula: ((c << s) x w >> 8) & (M << s) is
// ((c x w) >> 8 & M) << s, and every product and sum of a channel fits a 16-bit lane
// (63 x 256 + 63 x 255 < 2^15). A x colorAlpha / 255 is (x + 1 + (x >> 8)) >> 8.
void OverColor565(uint8_t* dest, const uint32_t* native, int32_t count, const uint32_t factor[3],
                  uint32_t colorAlpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i opaque = _mm_set1_epi16(255);
    const __m128i paintAlpha = _mm_set1_epi16(int16_t(colorAlpha));
    const __m128i five = _mm_set1_epi16(0x1F);
    const __m128i six = _mm_set1_epi16(0x3F);
    const __m128i lowFactor = _mm_set1_epi16(int16_t(factor[0]));
    const __m128i middleFactor = _mm_set1_epi16(int16_t(factor[1]));
    const __m128i highFactor = _mm_set1_epi16(int16_t(factor[2]));
    const bool solid = colorAlpha == 255;
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(native + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(native + i + 4));
        // Alphas of 0 to 255 pack without saturation.
        const __m128i alpha = _mm_packs_epi32(_mm_srli_epi32(a, 24), _mm_srli_epi32(b, 24));
        const __m128i skip = _mm_cmpeq_epi16(alpha, zero);
        // A group of eight fully transparent values is left as it is.
        if (_mm_movemask_epi8(skip) == 0xFFFF)
            continue;
        // x reaches 255 * 255 = 65025, kept unsigned in the 16-bit lane. x + 1 + (x >> 8) peaks at
        // 65280, so it does not wrap. For x = 255 * 128 = 32640: (32640 + 1 + 127) >> 8 = 128, the
        // same as 32640 / 255.
        const __m128i x = _mm_mullo_epi16(alpha, paintAlpha);
        const __m128i share = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        __m128i k = _mm_sub_epi16(full, share);
        // Matches the reference: with an opaque colour, fully opaque values get k = 0.
        if (solid)
            k = _mm_andnot_si128(_mm_cmpeq_epi16(alpha, opaque), k);
        const __m128i n = LowHalves(native + i);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + 2 * i));
        const auto channel = [&](__m128i dc, __m128i nc, __m128i f, __m128i mask)
        {
            return _mm_and_si128(
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(dc, k), _mm_mullo_epi16(nc, f)), 8), mask);
        };
        const __m128i low = channel(_mm_and_si128(d, five), _mm_and_si128(n, five), lowFactor, five);
        const __m128i middle = channel(_mm_and_si128(_mm_srli_epi16(d, 5), six),
                                       _mm_and_si128(_mm_srli_epi16(n, 5), six), middleFactor, six);
        // The shift alone isolates the top channel.
        const __m128i high = channel(_mm_srli_epi16(d, 11), _mm_srli_epi16(n, 11), highFactor, five);
        const __m128i blended =
            _mm_or_si128(_mm_or_si128(_mm_slli_epi16(high, 11), _mm_slli_epi16(middle, 5)), low);
        // Lanes of alpha 0 keep the destination, as the reference skips them.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 2 * i),
                         _mm_or_si128(_mm_and_si128(skip, d), _mm_andnot_si128(skip, blended)));
    }
    // Fewer than eight pixels remain here.
    OverColor565Reference(dest + 2 * i, native + i, count - i, factor, colorAlpha);
}

void FillOver32(uint8_t* dest, int32_t count, uint32_t premultiplied, uint32_t keep)
{
    const int32_t done = FillOver32Lanes<SurfaceRowLanes::Lanes128>(dest, count, premultiplied, keep);
    FillOver32Reference(dest + 4 * done, count - done, premultiplied, keep);
}

// Each channel taken down to bit 0 keeps the formula, as in OverColor565, and
// c x keep + M stays below 2^15; the sum with P wraps at 16 bits as the store cuts it.
void FillOver565(uint8_t* dest, int32_t count, uint32_t premultiplied, uint32_t keep)
{
    const __m128i five = _mm_set1_epi16(0x1F);
    const __m128i six = _mm_set1_epi16(0x3F);
    const __m128i weight = _mm_set1_epi16(int16_t(keep));
    // Only the low 16 bits of the premultiplied value can reach a 5-6-5 pixel.
    const __m128i value = _mm_set1_epi16(int16_t(uint16_t(premultiplied)));
    const auto channel = [&](__m128i c, __m128i mask)
    { return _mm_and_si128(_mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(c, weight), mask), 8), mask); };
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + 2 * i));
        const __m128i low = channel(_mm_and_si128(d, five), five);
        const __m128i middle = channel(_mm_and_si128(_mm_srli_epi16(d, 5), six), six);
        const __m128i high = channel(_mm_srli_epi16(d, 11), five);
        const __m128i kept =
            _mm_or_si128(_mm_or_si128(_mm_slli_epi16(high, 11), _mm_slli_epi16(middle, 5)), low);
        // The 16-bit add wraps just as the reference's store cuts its sum.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 2 * i), _mm_add_epi16(kept, value));
    }
    FillOver565Reference(dest + 2 * i, count - i, premultiplied, keep);
}

void Narrow16(uint8_t* dest, const uint32_t* native, int32_t count)
{
    int32_t i = 0;
    // Each step stores eight low halves straight into the 16-bit row.
    for (; i + 8 <= count; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 2 * i), LowHalves(native + i));
    Narrow16Reference(dest + 2 * i, native + i, count - i);
}

} // namespace Quib::SurfaceBlitRows::Sse2
#endif
