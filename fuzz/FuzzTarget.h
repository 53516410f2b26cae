#pragma once

#include <cstddef>
#include <cstdint>

// ORVELLAN_FUZZ_TARGET(name) { ... } defines a fuzz target's entry, which sees
// the input as `data` and `size` and returns 0. A libFuzzer build makes one
// program of each target, entered through LLVMFuzzerTestOneInput. The corpus
// replayer is one program of every target (compiling them one by one was most
// of what the fuzz folder cost each tree), so there each entry is a function of
// its own, found by the target's name on the replayer's command line.
#ifdef ORVELLAN_FUZZ_REPLAYER

namespace fuzzreplay
{
using Entry = int (*)(const uint8_t* data, size_t size);

// Adds a target at start-up; the name is the one ctest passes (the corpus folder's).
bool AddTarget(const char* name, Entry entry);
} // namespace fuzzreplay

#define ORVELLAN_FUZZ_TARGET(name)                                                                           \
    static int FuzzEntry_##name(const uint8_t* data, size_t size);                                           \
    [[maybe_unused]] static const bool kFuzzTargetAdded_##name =                                             \
        fuzzreplay::AddTarget(#name, FuzzEntry_##name);                                                      \
    static int FuzzEntry_##name(const uint8_t* data, size_t size)

#else

#define ORVELLAN_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)

#endif
