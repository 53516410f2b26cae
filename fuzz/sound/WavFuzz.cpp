/*
 * Reads arbitrary bytes as a RIFF wave from memory; success needs a playable format and no more
 * sample bytes than input bytes, and a failure message must start with the file name.
 */
#include "framework/resources/WavReader.h"
#include "fuzz/FuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

ORVELLAN_FUZZ_TARGET(wav)
{
    platform::MemoryAudioSource source(std::vector<uint8_t>(data, data + size));
    Quib::DecodedSound sound;
    std::string error;
    // Accepts a header only when the name length and the time share parity, for example a 4-letter
    // name with time 10, so both answers get exercised.
    const auto check = [](const std::string& name, uint64_t time) { return name.size() % 2 == time % 2; };
    if (Quib::ReadRiffWave(source, "fuzz.wav", check, sound, error))
    {
        if (!sound.format.isPlayable() || sound.bytes.size() > size)
            std::abort();
    }
    else if (error.rfind("fuzz.wav: ", 0) != 0)
        std::abort();
    return 0;
}
