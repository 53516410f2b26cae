#include "framework/graphics/SurfaceConversion.h"

#include "platform/Surface.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quib::SurfaceConversion
{
namespace
{

uint32_t DownShift(int32_t bits, int32_t from)
{
    return uint32_t(std::clamp(from - bits, 0, 31));
}

#if defined(__SSE2__)
// The channel's shifts as four lanes take them: every lane moves by the same count.
struct Lanes
{
    explicit Lanes(const Channels::Channel& c)
        : mask(_mm_set1_epi32(int(c.mask))), shift(_mm_cvtsi32_si128(int(c.shift))),
          placeDown(_mm_cvtsi32_si128(int(c.placeDown))), byteUp(_mm_cvtsi32_si128(int(c.byteUp)))
    {
    }
    __m128i Place(__m128i p) const
    {
        return _mm_and_si128(_mm_sll_epi32(_mm_srl_epi32(p, placeDown), shift), mask);
    }
    __m128i Byte(__m128i s) const
    {
        return _mm_and_si128(_mm_sll_epi32(_mm_srl_epi32(s, shift), byteUp), _mm_set1_epi32(0xFF));
    }

    __m128i mask;
    __m128i shift;
    __m128i placeDown;
    __m128i byteUp;
};

// Any layout, channel by channel.
struct ShiftedChannels
{
    explicit ShiftedChannels(const Channels& c) : red(c.mRed), green(c.mGreen), blue(c.mBlue) {}
    __m128i ToSurface(__m128i p) const
    {
        return _mm_or_si128(_mm_or_si128(blue.Place(p), green.Place(p)), red.Place(p));
    }
    __m128i FromSurface(__m128i s) const
    {
        const __m128i rg = _mm_or_si128(_mm_slli_epi32(red.Byte(s), 16), _mm_slli_epi32(green.Byte(s), 8));
        return _mm_or_si128(_mm_or_si128(rg, blue.Byte(s)), _mm_set1_epi32(int(0xFF000000)));
    }

    Lanes red;
    Lanes green;
    Lanes blue;
};

// The usual 32-bit screen, whose colour bytes stay where they are.
struct KeptBytes
{
    __m128i ToSurface(__m128i p) const { return _mm_and_si128(p, _mm_set1_epi32(0xFFFFFF)); }
    __m128i FromSurface(__m128i s) const
    {
        return _mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(0xFFFFFF)), _mm_set1_epi32(int(0xFF000000)));
    }
};

// Runs body with the lanes that suit the layout; body returns how many pixels it did.
template <typename Body> auto WithLanes(const Channels& channels, Body body)
{
    return channels.KeepsBytes() ? body(KeptBytes{}) : body(ShiftedChannels(channels));
}

// Runs step on every four pixels of a row of width, with the lanes that suit the layout
// and the key in every lane; returns where single pixels take over.
template <typename Step> int32_t EachFour(const Channels& channels, int32_t width, uint32_t key, Step step)
{
    return WithLanes(channels,
                     [&](const auto& lanes)
                     {
                         const __m128i keys = _mm_set1_epi32(int(key));
                         int32_t i = 0;
                         for (; i + 4 <= width; i += 4)
                             step(lanes, keys, i);
                         return i;
                     });
}

// All ones in the lanes whose pixel has full alpha.
__m128i Opaque(__m128i p)
{
    return _mm_cmpeq_epi32(_mm_srli_epi32(p, 24), _mm_set1_epi32(255));
}

__m128i Load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

void Store(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// Surface values back to pixels, four at a time.
template <typename L> __m128i FromSurfaceLanes(const L& lanes, __m128i s, bool keyed, __m128i key)
{
    const __m128i pixels = lanes.FromSurface(s);
    return keyed ? _mm_andnot_si128(_mm_cmpeq_epi32(s, key), pixels) : pixels;
}
#endif

template <typename Pixel> uint32_t LoadValue(const uint8_t* row, int32_t x)
{
    Pixel value;
    std::memcpy(&value, row + std::ptrdiff_t(x) * std::ptrdiff_t(sizeof(Pixel)), sizeof(Pixel));
    return value;
}

#if defined(__SSE2__)
// Four surface values widened to a lane each.
template <typename Pixel> __m128i LoadValues(const uint8_t* row, int32_t x)
{
    if constexpr (sizeof(Pixel) == 2)
        return _mm_unpacklo_epi16(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + std::ptrdiff_t(x) * 2)),
            _mm_setzero_si128());
    else
        return Load(row + std::ptrdiff_t(x) * 4);
}
#endif

template <typename Pixel>
void FromSurfaceRow(const uint8_t* row, uint32_t* to, int32_t width, const Channels& channels, bool keyed,
                    uint32_t key)
{
    int32_t x = 0;
#if defined(__SSE2__)
    x = EachFour(channels, width, key,
                 [&](const auto& lanes, __m128i keys, int32_t i)
                 { Store(to + i, FromSurfaceLanes(lanes, LoadValues<Pixel>(row, i), keyed, keys)); });
#endif
    for (; x < width; ++x)
    {
        const uint32_t s = LoadValue<Pixel>(row, x);
        to[x] = keyed && s == key ? 0u : channels.FromSurface(s);
    }
}

// The lowest value below limit that no pixel above alpha 0 converts to.
bool LowestUnusedBelow(const uint32_t* pixels, size_t count, const Channels& channels, size_t valueCount,
                       size_t limit, uint32_t& value)
{
    std::vector<uint32_t> used((limit + 31) / 32);
    const uint32_t valueMask = uint32_t(valueCount - 1);
    const auto mark = [&](uint32_t p)
    {
        const uint32_t v = channels.ToSurface(p) & valueMask;
        if ((p >> 24) != 0 && v < limit)
            used[v / 32] |= 1u << (v % 32);
    };
    size_t i = 0;
#if defined(__SSE2__)
    // Most pixels convert to values above the limit: four are ruled out at a time.
    i = WithLanes(channels,
                  [&](const auto& lanes)
                  {
                      const __m128i masks = _mm_set1_epi32(int(valueMask));
                      const __m128i limits = _mm_set1_epi32(int(limit));
                      size_t k = 0;
                      for (; k + 4 <= count; k += 4)
                      {
                          const __m128i p = Load(pixels + k);
                          const __m128i v = _mm_and_si128(lanes.ToSurface(p), masks);
                          const __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(p, 24), _mm_setzero_si128());
                          if (_mm_movemask_epi8(_mm_andnot_si128(clear, _mm_cmplt_epi32(v, limits))) == 0)
                              continue;
                          for (size_t j = k; j < k + 4; ++j)
                              mark(pixels[j]);
                      }
                      return k;
                  });
#endif
    for (; i < count; ++i)
        mark(pixels[i]);
    for (size_t word = 0; word < used.size(); ++word)
    {
        if (used[word] != 0xFFFFFFFF)
        {
            const uint32_t lowest = uint32_t(word * 32) + uint32_t(std::countr_one(used[word]));
            if (lowest >= limit)
                return false;
            value = lowest;
            return true;
        }
    }
    return false;
}

} // namespace

Channels::Channel::Channel(uint32_t mask, int32_t from)
    : mask(mask), shift(uint32_t(platform::MaskShift(mask))),
      placeDown(DownShift(platform::MaskBits(mask), from)), byteUp(DownShift(platform::MaskBits(mask), 8))
{
}

Channels::Channels(uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
    : mRed(redMask, 24), mGreen(greenMask, 16), mBlue(blueMask, 8),
      mKeepsBytes(redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF)
{
}

void ToSurfaceRow(const uint32_t* from, uint8_t* to, int32_t width, const Channels& channels, bool clearAsKey,
                  uint32_t key)
{
    int32_t x = 0;
#if defined(__SSE2__)
    x = EachFour(channels, width, key,
                 [&](const auto& lanes, __m128i keys, int32_t i)
                 {
                     const __m128i p = Load(from + i);
                     __m128i converted = lanes.ToSurface(p);
                     if (clearAsKey)
                     {
                         const __m128i opaque = Opaque(p);
                         converted =
                             _mm_or_si128(_mm_and_si128(opaque, converted), _mm_andnot_si128(opaque, keys));
                     }
                     Store(to + std::ptrdiff_t(i) * 4, converted);
                 });
#endif
    for (; x < width; ++x)
    {
        const uint32_t value = clearAsKey && (from[x] >> 24) < 255 ? key : channels.ToSurface(from[x]);
        std::memcpy(to + std::ptrdiff_t(x) * 4, &value, 4);
    }
}

void FromSurfaceRow16(const uint8_t* row, uint32_t* to, int32_t width, const Channels& channels, bool keyed,
                      uint32_t key)
{
    FromSurfaceRow<uint16_t>(row, to, width, channels, keyed, key);
}

void FromSurfaceRow32(const uint8_t* row, uint32_t* to, int32_t width, const Channels& channels, bool keyed,
                      uint32_t key)
{
    FromSurfaceRow<uint32_t>(row, to, width, channels, keyed, key);
}

bool OpaqueHasValue(const uint32_t* pixels, size_t count, const Channels& channels, uint32_t value)
{
    size_t i = 0;
#if defined(__SSE2__)
    bool found = false;
    i = WithLanes(channels,
                  [&](const auto& lanes)
                  {
                      const __m128i values = _mm_set1_epi32(int(value));
                      // Blocks of pixels between looks at the lanes, so that a hit ends the search early.
                      constexpr size_t kBlock = 1024;
                      size_t k = 0;
                      while (k + 4 <= count && !found)
                      {
                          const size_t end = k + std::min(kBlock, (count - k) & ~size_t(3));
                          __m128i hits = _mm_setzero_si128();
                          for (; k < end; k += 4)
                          {
                              const __m128i p = Load(pixels + k);
                              hits = _mm_or_si128(
                                  hits,
                                  _mm_and_si128(Opaque(p), _mm_cmpeq_epi32(lanes.ToSurface(p), values)));
                          }
                          found = _mm_movemask_epi8(hits) != 0;
                      }
                      return k;
                  });
    if (found)
        return true;
#endif
    for (; i < count; ++i)
    {
        if ((pixels[i] >> 24) == 255 && channels.ToSurface(pixels[i]) == value)
            return true;
    }
    return false;
}

bool LowestUnusedValue(const uint32_t* pixels, size_t count, const Channels& channels, size_t valueCount,
                       uint32_t& value)
{
    // count pixels use at most count values, so one of the first count + 1 is free:
    // values above those need no bit, and the set stays small enough to stay in cache.
    // Pictures seldom use every one of the darkest values, so those are tried first:
    // few pixels convert to them, and the others are ruled out four at a time.
    const size_t limit = std::min(valueCount, count + 1);
    constexpr size_t kDarkest = 1024;
    return (limit > kDarkest && LowestUnusedBelow(pixels, count, channels, valueCount, kDarkest, value)) ||
           LowestUnusedBelow(pixels, count, channels, valueCount, limit, value);
}

} // namespace Quib::SurfaceConversion
