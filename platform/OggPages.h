#pragma once

#include "platform/AudioByteSource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform
{

// Where the links after the first begin in a chained Ogg stream: the offsets of
// the beginning-of-stream pages whose serial number differs from the page
// before them. Reads the source through once from its start and leaves it at
// its start again.
std::vector<int64_t> laterOggLinks(AudioByteSource& source);

// The checksum of an Ogg page of `length` bytes, taken with its own checksum
// field (bytes 22 to 25) as zero.
uint32_t oggPageChecksum(const uint8_t* page, size_t length);

} // namespace platform
