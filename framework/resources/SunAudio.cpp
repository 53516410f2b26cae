/*
 * Decodes Sun audio files: after the ".snd" magic, a big-endian header gives the data offset, byte
 * count, encoding, rate and channels. Only encoding 1 (mu-law, expanded to 16-bit little-endian
 * PCM) and encoding 2 (8-bit linear, turned unsigned) are read.
 */
#include "framework/resources/SunAudio.h"

#include <cstdio>
#include <cstring>

namespace Quib
{

// The top bit gives the sign, the others pick a segment and a step: 0xFF gives 0, 0x80 gives 7904
// * 4 = 31616, and 0x00 gives -31616.
int16_t DecodeMuLaw(uint8_t byte)
{
    const int sign = byte >= 0x80 ? 1 : -1;
    const int w = byte | 0x80;
    int m;
    if (w >= 0xF0)
        m = 510 - 2 * w;
    else if (w >= 0xE0)
        m = 988 - 4 * w;
    else if (w >= 0xD0)
        m = 1880 - 8 * w;
    else if (w >= 0xC0)
        m = (221 - w) * 16;
    else if (w >= 0xB0)
        m = (206 - w) * 32;
    else if (w >= 0xA0)
        m = 12192 - 64 * w;
    else if (w >= 0x90)
        m = 22368 - 128 * w;
    else
        m = 40672 - 256 * w;
    return int16_t(sign * m * 4);
}

namespace
{

bool readBigEndian(platform::AudioByteSource& source, uint32_t& value)
{
    uint8_t b[4];
    if (source.read(b, 4) != 4)
        return false;
    value = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    return true;
}

} // namespace

bool ReadSunAudio(platform::AudioByteSource& source, const std::string& fileName, DecodedSound& sound,
                  std::string& error)
{
    char magic[4];
    if (source.read(magic, 4) != 4 || std::memcmp(magic, ".snd", 4) != 0)
        return FailSoundRead(error, fileName, "not a Sun audio file");
    uint32_t offset = 0, size = 0, encoding = 0, rate = 0, channels = 0;
    if (!readBigEndian(source, offset) || !readBigEndian(source, size) || !readBigEndian(source, encoding) ||
        !readBigEndian(source, rate) || !readBigEndian(source, channels))
        return FailSoundRead(error, fileName, "truncated header");
    if (encoding != 1 && encoding != 2)
        return FailSoundRead(error, fileName, "unsupported encoding");
    // The header itself takes 24 bytes, the magic plus five words, so data cannot start earlier.
    if (offset < 24 || !source.seek(offset, SEEK_SET))
        return FailSoundRead(error, fileName, "data offset out of range");

    const bool muLaw = encoding == 1;
    platform::AudioFormat format;
    // Counts above 0xFFFF become 0 instead of wrapping, where 0x10002 would otherwise read as 2.
    format.channels = uint16_t(channels > 0xFFFF ? 0 : channels);
    format.samplesPerSecond = rate;
    format.bitsPerSample = muLaw ? 16 : 8;
    if (!format.isPlayable())
        return FailSoundRead(error, fileName, "unsupported channel count or rate");

    // The claimed size is checked against the file before allocating, so a damaged header cannot
    // ask for more memory than the file holds.
    const int64_t remaining = RemainingBytes(source);
    if (remaining < 0 || uint64_t(remaining) < size)
        return FailSoundRead(error, fileName, "truncated data");
    // The limit applies to the output, which mu-law doubles.
    if (uint64_t(size) * (muLaw ? 2 : 1) > kMaxSoundBytes)
        return FailSoundRead(error, fileName, "sound too long");
    std::vector<uint8_t> raw(size);
    if (source.read(raw.data(), size) != size)
        return FailSoundRead(error, fileName, "truncated data");

    std::vector<uint8_t> pcm;
    if (muLaw)
    {
        pcm.resize(size_t(size) * 2);
        for (size_t i = 0; i < raw.size(); ++i)
        {
            const uint16_t sample = uint16_t(DecodeMuLaw(raw[i]));
            // Low byte first: the PCM is little-endian.
            pcm[2 * i] = uint8_t(sample);
            pcm[2 * i + 1] = uint8_t(sample >> 8);
        }
    }
    else
    {
        // Sun linear samples are signed; 8-bit PCM buffers are unsigned around 128.
        pcm = std::move(raw);
        for (uint8_t& b : pcm)
            b ^= 0x80;
    }
    sound.format = format;
    sound.bytes = std::move(pcm);
    return true;
}

} // namespace Quib
