/*
 * Checks that arbitrary bytes either fail to open as a tracker module with a message, or open as
 * 16-bit stereo at 44100 Hz and never return more frames than asked for, before and after changes
 * to looping, loudness, order and position.
 */
#include "fuzz/FuzzTarget.h"
#include "platform/ModuleSource.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A tracker module opened from memory, rendered a little from its start,
// from an order, looping and at another loudness.
ORVELLAN_FUZZ_TARGET(module)
{
    std::string error;
    auto module = platform::ModulePcmSource::open(std::vector<uint8_t>(data, data + size), 44100, error);
    if (!module)
    {
        // A failed open must explain itself; an empty error aborts.
        if (error.empty())
            std::abort();
        return 0;
    }
    const platform::AudioFormat format = module->format();
    if (format.channels != 2 || format.bitsPerSample != 16 || format.samplesPerSecond != 44100)
        std::abort();
    // Holds 2048 stereo frames, and each read asks for 2048, so any larger count would be an
    // overrun.
    std::vector<int16_t> block(2048 * 2);
    const auto renderSome = [&]
    {
        for (int i = 0; i < 4; ++i)
            if (module->read(block.data(), 2048) > 2048)
                std::abort();
    };
    renderSome();
    module->setLooping(true);
    // The input size picks the amplification, from 0 to 149.
    module->setAmplification(size % 150);
    // Seeking must succeed exactly when the order index (size mod 4, from 0 to 3) is below the
    // order count, so with two orders index 3 must fail.
    if (module->seekOrder(int(size % 4)) != (int(size % 4) < module->orderCount()))
        std::abort();
    renderSome();
    module->seek(44100);
    renderSome();
    return 0;
}
