/*
 * Checks platform::oggPageChecksum against a slow reference that runs each byte, high bit first,
 * through polynomial 0x04C11DB7 from a zero start. Random pages of many lengths must give the same
 * sum as the reference, and rewriting only the page's own checksum bytes must not change it.
 */
#include "platform/OggPages.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{

// The checksum bit by bit, as the format defines it.
uint32_t BitwiseOggChecksum(const std::vector<uint8_t>& page)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i)
    {
        // Bytes 22 to 25 count as zero, so a page can be summed with its checksum already written
        // in.
        crc ^= uint32_t(i >= 22 && i < 26 ? 0 : page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

} // namespace

TEST(OggPages, ChecksumMatchesTheBitwiseDefinitionAtEveryLength)
{
    // Lengths around the checksum field and the eight-byte steps, and a whole page.
    const size_t lengths[] = {0,  1,  7,  8,  9,  21, 22, 23,  24,
                              25, 26, 27, 28, 33, 34, 35, 255, 27 + 255 + 65025};
    std::mt19937 random(7);
    for (size_t length : lengths)
    {
        std::vector<uint8_t> page(length);
        for (uint8_t& byte : page)
            byte = uint8_t(random());
        SCOPED_TRACE(length);
        EXPECT_EQ(platform::oggPageChecksum(page.data(), page.size()), BitwiseOggChecksum(page));
    }
}

TEST(OggPages, ChecksumIgnoresItsOwnField)
{
    std::vector<uint8_t> page(60, 0x5A);
    const uint32_t sum = platform::oggPageChecksum(page.data(), page.size());
    for (size_t i = 22; i < 26; ++i)
        page[i] = uint8_t(i * 37);
    EXPECT_EQ(platform::oggPageChecksum(page.data(), page.size()), sum);
    // Byte 26, just past the field, is covered by the sum.
    page[26] ^= 1;
    EXPECT_NE(platform::oggPageChecksum(page.data(), page.size()), sum);
}
