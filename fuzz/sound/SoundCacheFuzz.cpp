/*
 * Runs one round trip through the sound cache. The first read uses a check that accepts any header
 * and records the name and time it carries. The sound is rebuilt with those values and read again
 * with a check that accepts only them, so the builder must store them exactly. Sample bytes,
 * channels, rate and bit depth must all match.
 */
#include "framework/resources/SoundCache.h"
#include "framework/resources/WavReader.h"
#include "fuzz/FuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the input as a decoded-sound cache file; whatever it accepts must
// survive a write and a second read unchanged.
ORVELLAN_FUZZ_TARGET(soundcache)
{
    std::string recordedName;
    uint64_t recordedTime = 0;
    // Accepts every header and keeps its name and time for the rebuilt file.
    const auto trust = [&](const std::string& name, uint64_t time)
    {
        recordedName = name;
        recordedTime = time;
        return true;
    };
    platform::MemoryAudioSource source(std::vector<uint8_t>(data, data + size));
    Quib::DecodedSound sound;
    std::string error;
    if (!Quib::ReadRiffWave(source, "fuzz.wav", trust, sound, error))
        return 0;

    const auto rewritten = Quib::BuildSoundCacheFile(sound.format, sound.bytes, recordedName, recordedTime);
    platform::MemoryAudioSource again(rewritten);
    Quib::DecodedSound second;
    const auto exact = [&](const std::string& name, uint64_t time)
    { return name == recordedName && time == recordedTime; };
    if (!Quib::ReadRiffWave(again, "fuzz.wav", exact, second, error) || second.bytes != sound.bytes ||
        second.format.channels != sound.format.channels ||
        second.format.samplesPerSecond != sound.format.samplesPerSecond ||
        second.format.bitsPerSample != sound.format.bitsPerSample)
        std::abort();
    return 0;
}
