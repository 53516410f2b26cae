/*
 * Runs arbitrary bytes through both MP3 paths. The whole-sound reader must give a playable format
 * with a non-empty byte count that divides evenly into blocks, or fail with a message naming the
 * file. Every input then also goes through the streaming decoder, whatever the first reader
 * decided.
 */
#include "framework/resources/Mp3Sound.h"
#include "fuzz/FuzzTarget.h"
#include "platform/Mp3Decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

// The streamed path: a few blocks from the start, then again after seeks.
void streamSome(const uint8_t* data, size_t size)
{
    auto decoder = std::make_unique<platform::Mp3Decoder>();
    std::string error;
    if (!decoder->open(std::make_unique<platform::MemoryAudioSource>(std::vector<uint8_t>(data, data + size)),
                       error))
        return;
    platform::Mp3PcmSource source(std::move(decoder));
    const platform::AudioFormat format = source.format();
    if (format.channels < 1 || format.channels > 2 || format.bitsPerSample != 16)
        std::abort();
    std::vector<int16_t> block(4096 * 2);
    // Seeks to frame 0, to a frame equal to the input size (often past the end) and to 1152,
    // reading four blocks after each seek.
    for (const uint64_t frame : {uint64_t(0), uint64_t(size), uint64_t(1152)})
    {
        source.seek(frame);
        for (int i = 0; i < 4; ++i)
            if (source.read(block.data(), 4096) > 4096)
                std::abort();
    }
}

} // namespace

ORVELLAN_FUZZ_TARGET(mp3)
{
    Quib::DecodedSound sound;
    std::string error;
    if (Quib::ReadMp3Sound(
            std::make_unique<platform::MemoryAudioSource>(std::vector<uint8_t>(data, data + size)),
            "fuzz.mp3", sound, error))
    {
        // The byte count must be whole blocks; with a block align of 4, for example, 10 bytes
        // would abort.
        if (!sound.format.isPlayable() || sound.bytes.empty() ||
            sound.bytes.size() % sound.format.blockAlign())
            std::abort();
    }
    else if (error.rfind("fuzz.mp3: ", 0) != 0)
        std::abort();
    streamSome(data, size);
    return 0;
}
