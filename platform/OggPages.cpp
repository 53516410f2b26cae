/*
 * Finds where each later link of a chained Ogg stream begins, and computes the page checksum that
 * decides which bytes count as pages. laterOggLinks reads the source in 64 KiB chunks into a
 * pending buffer, finds each capture pattern, and measures the page from its header and segment
 * table. A page counts only when oggPageChecksum matches its stored field; a counted page with its
 * beginning-of-stream flag set, and a serial that differs from the previous counted page, marks a
 * link.
 */
#include "platform/OggPages.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace platform
{
namespace
{

constexpr size_t kPageHeader = 27;
constexpr size_t kChunk = 64 * 1024;
constexpr uint8_t kBeginningOfStream = 0x02;

uint32_t serialOf(const uint8_t* page)
{
    return uint32_t(page[14]) | uint32_t(page[15]) << 8 | uint32_t(page[16]) << 16 | uint32_t(page[17]) << 24;
}

// CRC-32 with polynomial 0x04C11DB7, most significant bit first, eight bytes a
// step: every music track is read through at start, and a byte a step made
// the checksums most of the time the music took to open.
class PageCrc
{
public:
    // Table 0 holds each byte's remainder, shifted in at the top; for i = 1 the first seven shifts
    // bring the bit to the top and the eighth folds in the polynomial, giving 0x04C11DB7.
    PageCrc()
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
            mTables[0][i] = r;
        }
        // Table t holds the remainder of a byte followed by t zero bytes, so Update can look up
        // eight bytes at once and XOR the results.
        for (size_t t = 1; t < 8; ++t)
            for (uint32_t i = 0; i < 256; ++i)
                mTables[t][i] = (mTables[t - 1][i] << 8) ^ mTables[0][mTables[t - 1][i] >> 24];
    }

    uint32_t Update(uint32_t crc, const uint8_t* bytes, size_t length) const
    {
        const auto& t = mTables;
        for (; length >= 8; bytes += 8, length -= 8)
        {
            // The first four bytes are folded into the running CRC and looked up through the
            // tables with the most trailing zeros; the last four need no folding, since the CRC
            // spans only four bytes.
            const uint32_t high = crc ^ (uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 |
                                         uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]));
            crc = t[7][high >> 24] ^ t[6][(high >> 16) & 0xFF] ^ t[5][(high >> 8) & 0xFF] ^
                  t[4][high & 0xFF] ^ t[3][bytes[4]] ^ t[2][bytes[5]] ^ t[1][bytes[6]] ^ t[0][bytes[7]];
        }
        for (; length > 0; ++bytes, --length)
            crc = (crc << 8) ^ t[0][((crc >> 24) ^ *bytes) & 0xFF];
        return crc;
    }

private:
    std::array<std::array<uint32_t, 256>, 8> mTables{};
};

bool checksumHolds(const uint8_t* page, size_t length)
{
    const uint32_t stored =
        uint32_t(page[22]) | uint32_t(page[23]) << 8 | uint32_t(page[24]) << 16 | uint32_t(page[25]) << 24;
    return oggPageChecksum(page, length) == stored;
}

} // namespace

uint32_t oggPageChecksum(const uint8_t* page, size_t length)
{
    static const PageCrc crc;
    constexpr size_t kChecksumField = 22;
    constexpr uint8_t kZeros[4] = {};
    if (length <= kChecksumField)
        return crc.Update(0, page, length);
    uint32_t sum = crc.Update(0, page, kChecksumField);
    // Zeros stand in for the stored field, fewer when the length cuts it short: for length 24 two
    // zero bytes are added and the sum is returned as is.
    sum = crc.Update(sum, kZeros, std::min<size_t>(length - kChecksumField, 4));
    return length > kChecksumField + 4
               ? crc.Update(sum, page + kChecksumField + 4, length - kChecksumField - 4)
               : sum;
}

std::vector<int64_t> laterOggLinks(AudioByteSource& source)
{
    std::vector<int64_t> links;
    if (!source.seek(0, SEEK_SET))
        return links;
    static constexpr char kCapture[] = "OggS";
    std::vector<uint8_t> chunk(kChunk);
    std::vector<uint8_t> pending; // bytes not yet looked at, from offset `start` on
    int64_t start = 0;
    bool seenPage = false;
    uint32_t lastSerial = 0;
    for (size_t got; (got = source.read(chunk.data(), chunk.size())) > 0;)
    {
        pending.insert(pending.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(got));
        size_t at = 0;
        for (;;)
        {
            const auto found =
                std::search(pending.begin() + std::ptrdiff_t(at), pending.end(), kCapture, kCapture + 4);
            if (found == pending.end())
            {
                // Keep what may be the start of a capture pattern cut by the chunk's end.
                at = std::max(at, pending.size() - std::min<size_t>(pending.size(), 3));
                break;
            }
            at = size_t(found - pending.begin());
            const uint8_t* page = pending.data() + at;
            const size_t available = pending.size() - at;
            // An incomplete header or segment table waits for the next chunk; the bytes before
            // this page are still dropped below.
            if (available < kPageHeader || available < kPageHeader + page[26])
                break;
            const size_t segments = page[26];
            // Page length is the header, the segment table and every lacing value: two segments of
            // 255 and 10 give 27 + 2 + 265 = 294 bytes.
            size_t length = kPageHeader + segments;
            for (size_t i = 0; i < segments; ++i)
                length += page[kPageHeader + i];
            if (available < length)
                break;
            // A page that fails its checksum is no page: the search goes on
            // from the next byte, as the decoder's does.
            if (!checksumHolds(page, length))
            {
                ++at;
                continue;
            }
            const uint32_t serial = serialOf(page);
            // The first counted page never starts a link, and neither does a beginning-of-stream
            // page with the same serial as the page before it.
            if ((page[5] & kBeginningOfStream) != 0 && seenPage && serial != lastSerial)
                links.push_back(start + int64_t(at));
            seenPage = true;
            lastSerial = serial;
            at += length;
        }
        // Drop what was consumed and move start by the same amount, so offsets stay true across
        // chunks.
        pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(at));
        start += int64_t(at);
    }
    source.seek(0, SEEK_SET);
    return links;
}

} // namespace platform
