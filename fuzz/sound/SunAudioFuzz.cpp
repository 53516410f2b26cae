/*
 * Reads arbitrary bytes as Sun audio from memory; success needs a playable format and no more than
 * two output bytes per input byte, and a failure must put "fuzz.au: " first in its message.
 */
#include "framework/resources/SunAudio.h"
#include "fuzz/FuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

ORVELLAN_FUZZ_TARGET(sunaudio)
{
    platform::MemoryAudioSource source(std::vector<uint8_t>(data, data + size));
    Quib::DecodedSound sound;
    std::string error;
    if (Quib::ReadSunAudio(source, "fuzz.au", sound, error))
    {
        // At most two output bytes per input byte.
        if (!sound.format.isPlayable() || sound.bytes.size() > 2 * size)
            std::abort();
    }
    else if (error.rfind("fuzz.au: ", 0) != 0)
        std::abort();
    return 0;
}
