#include "framework/graphics/SurfaceConversion.h"

#include "platform/Surface.h"
#include "tests/support/RandomImage.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace Quib;
using SurfaceConversion::Channels;

namespace
{

struct Layout
{
    const char* name;
    platform::PixelFormat format;
};

// The display formats, and a 32-bit one whose channels lie the other way round.
const Layout kLayouts[] = {
    {"32", platform::PixelFormat::Rgb32()},
    {"565", platform::PixelFormat::Rgb565()},
    {"555", platform::PixelFormat::Rgb555()},
    {"32 reversed", {32, 0x000000FF, 0x0000FF00, 0x00FF0000}},
};

Channels ChannelsOf(const platform::PixelFormat& f)
{
    return Channels(f.redMask, f.greenMask, f.blueMask);
}

// Widths around the rows' four-pixel steps.
const int32_t kWidths[] = {1, 3, 4, 5, 8, 37};

// The rows go several pixels a step; every pixel must come out as the one-pixel
// conversion gives it, tails included.
TEST(SurfaceConversion, RowsMatchThePixelConversion)
{
    const std::vector<uint32_t> pixels = testsupport::RandomPixels(3, 37, 1, testsupport::AlphaMix::Extremes);
    for (const Layout& layout : kLayouts)
        for (int32_t width : kWidths)
        {
            SCOPED_TRACE(std::string(layout.name) + " width " + std::to_string(width));
            const Channels channels = ChannelsOf(layout.format);
            const uint32_t key = channels.ToSurface(pixels[5]);
            for (bool clearAsKey : {false, true})
            {
                // One byte in, as a surface row need not start on a word.
                std::vector<uint8_t> row(size_t(width) * 4 + 1, 0xAB);
                SurfaceConversion::ToSurfaceRow(pixels.data(), row.data() + 1, width, channels, clearAsKey,
                                                key);
                for (int32_t x = 0; x < width; ++x)
                {
                    const uint32_t p = pixels[size_t(x)];
                    uint32_t value;
                    std::memcpy(&value, row.data() + 1 + size_t(x) * 4, 4);
                    EXPECT_EQ(value, clearAsKey && (p >> 24) < 255 ? key : channels.ToSurface(p)) << x;
                }
                EXPECT_EQ(row[0], 0xAB);
            }
            // Back from the surface: the key's value, wherever it is, reads as transparent black.
            const bool narrow = layout.format.bitCount == 16;
            std::vector<uint8_t> surface(size_t(width) * (narrow ? 2 : 4));
            std::vector<uint32_t> values(static_cast<size_t>(width));
            for (int32_t x = 0; x < width; ++x)
            {
                values[size_t(x)] = x % 3 == 1 ? key : channels.ToSurface(pixels[size_t(x)]);
                if (narrow)
                {
                    const uint16_t v = uint16_t(values[size_t(x)]);
                    std::memcpy(surface.data() + size_t(x) * 2, &v, 2);
                }
                else
                {
                    std::memcpy(surface.data() + size_t(x) * 4, &values[size_t(x)], 4);
                }
            }
            for (bool keyed : {false, true})
            {
                std::vector<uint32_t> read(size_t(width), 0xDEADBEEF);
                if (narrow)
                    SurfaceConversion::FromSurfaceRow16(surface.data(), read.data(), width, channels, keyed,
                                                        key);
                else
                    SurfaceConversion::FromSurfaceRow32(surface.data(), read.data(), width, channels, keyed,
                                                        key);
                for (int32_t x = 0; x < width; ++x)
                {
                    const uint32_t s = values[size_t(x)];
                    EXPECT_EQ(read[size_t(x)], keyed && s == key ? 0u : channels.FromSurface(s)) << x;
                }
            }
        }
}

// A single opaque pixel with the value is found wherever it lies, block ends and the
// tail included; the same colour below full alpha does not count.
TEST(SurfaceConversion, OpaquePixelWithTheValueIsFoundAnywhere)
{
    const Channels channels = ChannelsOf(platform::PixelFormat::Rgb565());
    const uint32_t value = channels.ToSurface(0xFF102030);
    for (size_t count : {1u, 3u, 4u, 7u, 1023u, 1024u, 1025u, 2051u})
    {
        std::vector<uint32_t> pixels(count, 0xFFFFFFFF);
        EXPECT_FALSE(SurfaceConversion::OpaqueHasValue(pixels.data(), count, channels, value));
        for (size_t at = 0; at < count; at += (count > 64 ? 61 : 1))
        {
            pixels[at] = 0xFE102030;
            EXPECT_FALSE(SurfaceConversion::OpaqueHasValue(pixels.data(), count, channels, value)) << at;
            pixels[at] = 0xFF102030;
            EXPECT_TRUE(SurfaceConversion::OpaqueHasValue(pixels.data(), count, channels, value)) << at;
            pixels[at] = 0xFFFFFFFF;
        }
        pixels[count - 1] = 0xFF102030;
        EXPECT_TRUE(SurfaceConversion::OpaqueHasValue(pixels.data(), count, channels, value)) << count;
    }
}

// The lowest value no visible pixel converts to, as a set of every value would give it.
TEST(SurfaceConversion, LowestUnusedValueMatchesASetOfAllValues)
{
    const auto reference =
        [](const std::vector<uint32_t>& pixels, const Channels& channels, size_t valueCount, uint32_t& value)
    {
        std::vector<bool> used(valueCount);
        for (uint32_t p : pixels)
            if ((p >> 24) != 0)
                used[channels.ToSurface(p) & (valueCount - 1)] = true;
        for (size_t v = 0; v < valueCount; ++v)
            if (!used[v])
            {
                value = uint32_t(v);
                return true;
            }
        return false;
    };
    const Channels rgb32 = ChannelsOf(platform::PixelFormat::Rgb32());
    const Channels rgb565 = ChannelsOf(platform::PixelFormat::Rgb565());
    // The first n values taken in turn, so that the answer is n itself: the largest it can be.
    const auto firstValues = [](size_t n, uint32_t alpha)
    {
        std::vector<uint32_t> pixels;
        for (size_t v = 0; v < n; ++v)
            pixels.push_back(alpha << 24 | uint32_t(v));
        return pixels;
    };
    std::vector<uint32_t> dark = testsupport::RandomPixels(5, 64, 64, testsupport::AlphaMix::Extremes);
    for (uint32_t& p : dark)
        p &= 0xFF00000F;
    // Every 5-6-5 value, each from the pixel whose top bits give it.
    std::vector<uint32_t> every565;
    for (uint32_t v = 0; v < 65536; ++v)
        every565.push_back(0xFF000000 | (v >> 11) << 19 | ((v >> 5) & 63) << 10 | (v & 31) << 3);
    struct Case
    {
        const char* name;
        std::vector<uint32_t> pixels;
        const Channels* channels;
        size_t valueCount;
    };
    const Case cases[] = {
        {"dark pixels", dark, &rgb32, size_t(1) << 24},
        {"dark pixels at 565", dark, &rgb565, size_t(1) << 16},
        {"first 37 values in use", firstValues(37, 255), &rgb32, size_t(1) << 24},
        {"first 4096 values in use", firstValues(4096, 1), &rgb32, size_t(1) << 24},
        {"clear pixels use no value", firstValues(40, 0), &rgb32, size_t(1) << 24},
        {"every value in use", every565, &rgb565, size_t(1) << 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uint32_t expected = 12345;
        uint32_t got = 12345;
        const bool expectedFound = reference(c.pixels, *c.channels, c.valueCount, expected);
        EXPECT_EQ(SurfaceConversion::LowestUnusedValue(c.pixels.data(), c.pixels.size(), *c.channels,
                                                       c.valueCount, got),
                  expectedFound);
        EXPECT_EQ(got, expected);
    }
}

} // namespace
