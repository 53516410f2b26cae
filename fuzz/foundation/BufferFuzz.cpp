// Reads arbitrary bytes through every reader of Quib::Buffer, in an order the
// input chooses, then writes what was read into a fresh buffer and checks that
// reading it back in the same order gives the same values.
//
// Input: one byte k (the number of reads, at most 64), k operations of two
// bytes each (the kind of read, then its argument), then the data the buffer holds.
#include "framework/foundation/Buffer.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Record of one read: kind 0 to 7 picks the reader, bits is the bit count for GetBits and the byte
// count for GetBytes, and value or text keeps the result.
struct Read
{
    int kind;
    int bits;
    bool signExtend;
    uint32_t value;
    std::string text;
};

// Aborts when a checked property fails, so the fuzzer reports it as a crash.
void holds(bool condition)
{
    if (!condition)
        std::abort();
}

Read readOne(Quib::Buffer& buffer, const uint8_t* op)
{
    // Both op bytes are reduced to ranges: op[0]=13 gives kind 5, and op[1]=0xA1 (161) gives bits
    // 29 with sign extension on, because bit 7 is set.
    Read read{op[0] % 8, op[1] % 33, (op[1] & 0x80) != 0, 0, {}};
    const int64_t before = buffer.ReadPosition();
    switch (read.kind)
    {
    case 0:
        read.value = buffer.GetU8();
        break;
    case 1:
        read.value = uint32_t(buffer.GetBits(read.bits, read.signExtend));
        // GetBits may advance the read position by no more than the bits asked for.
        holds(buffer.ReadPosition() - before <= read.bits);
        break;
    case 2:
        read.value = buffer.GetFlag();
        break;
    case 3:
        read.value = buffer.GetU16();
        break;
    case 4:
        read.value = buffer.GetU32();
        break;
    case 5:
        read.text = buffer.GetText();
        holds(read.text.size() <= Quib::Buffer::kMaxTextLength);
        break;
    case 6:
    {
        std::string bytes(size_t(read.bits), '\0');
        buffer.GetBytes(bytes.data(), bytes.size());
        read.text = bytes;
        break;
    }
    default:
        // Kind 7 reads nothing and rewinds, so later reads start again from the first bit.
        buffer.RewindRead();
        break;
    }
    // Whatever was read, the position stays inside the data's bits.
    holds(buffer.ReadPosition() >= 0);
    holds(buffer.ReadPosition() <= int64_t(buffer.ByteCount()) * 8);
    return read;
}

void writeBack(Quib::Buffer& buffer, const Read& read)
{
    switch (read.kind)
    {
    case 0:
        buffer.PutU8(uint8_t(read.value));
        break;
    case 1:
        buffer.PutBits(read.value, read.bits);
        break;
    case 2:
        buffer.PutFlag(read.value != 0);
        break;
    case 3:
        buffer.PutU16(uint16_t(read.value));
        break;
    case 4:
        buffer.PutU32(read.value);
        break;
    case 5:
        buffer.PutText(read.text);
        break;
    case 6:
        buffer.PutBytes(read.text.data(), read.text.size());
        break;
    default:
        break;
    }
}

bool sameValue(const Read& expected, const Read& actual)
{
    if (expected.kind == 1)
    {
        // Only the low bits are compared, e.g. bits 5 gives mask 0x1F; 32 is handled on its own
        // because shifting by the full width is undefined in C++.
        const uint32_t mask = expected.bits == 32 ? ~0u : (1u << expected.bits) - 1;
        return (expected.value & mask) == (actual.value & mask);
    }
    if (expected.kind == 2)
        return (expected.value != 0) == (actual.value != 0);
    return expected.value == actual.value && expected.text == actual.text;
}

} // namespace

ORVELLAN_FUZZ_TARGET(buffer)
{
    if (size == 0)
        return 0;
    // Each op takes two bytes, so count is also limited by the bytes after the first: size 9 with
    // data[0]=70 gives min(5, 4)=4 and an empty payload.
    const size_t count = std::min<size_t>(data[0] % 65, (size - 1) / 2);
    const uint8_t* ops = data + 1;
    const uint8_t* payload = ops + 2 * count;
    const size_t payloadSize = size - 1 - 2 * count;

    Quib::Buffer buffer;
    buffer.AssignBytes(payload, payloadSize);
    holds(buffer.ByteCount() == payloadSize);
    std::vector<Read> reads;
    for (size_t i = 0; i < count; ++i)
    {
        Read read = readOne(buffer, ops + 2 * i);
        if (read.kind != 7)
            reads.push_back(std::move(read));
    }

    Quib::Buffer written;
    for (const Read& read : reads)
        writeBack(written, read);
    written.RewindRead();
    for (size_t i = 0, r = 0; i < count; ++i)
    {
        // Rewinds are skipped on the way back because they wrote nothing; r advances through the
        // records in step with the other ops.
        if (ops[2 * i] % 8 == 7)
            continue;
        holds(sameValue(reads[r++], readOne(written, ops + 2 * i)));
    }
    // Every written value must have been read back, with nothing left over.
    holds(written.ReadExhausted());
    return 0;
}
