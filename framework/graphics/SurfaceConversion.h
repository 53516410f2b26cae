#pragma once

#include <cstddef>
#include <cstdint>

// Pixels between the 32-bit straight-alpha form and a display surface's form, whole
// rows at a time: a surface image converts its whole picture whenever its surface is
// made or read back.
namespace Quib::SurfaceConversion
{

// A surface's channel layout, worked out once from its masks.
class Channels
{
public:
    Channels(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

    // A pixel in the surface's format: each channel's top bits at its place.
    uint32_t ToSurface(uint32_t p) const { return mBlue.Place(p) | mGreen.Place(p) | mRed.Place(p); }
    // A surface value as an opaque pixel.
    uint32_t FromSurface(uint32_t s) const
    {
        return 0xFF000000 | mRed.Byte(s) << 16 | mGreen.Byte(s) << 8 | mBlue.Byte(s);
    }

    struct Channel
    {
        // from: the bit above the channel's byte in the pixel.
        Channel(uint32_t mask, int32_t from);
        uint32_t Place(uint32_t p) const { return (p >> placeDown) << shift & mask; }
        uint32_t Byte(uint32_t s) const { return ((s >> shift) << byteUp) & 0xFF; }

        uint32_t mask;
        uint32_t shift;
        uint32_t placeDown;
        uint32_t byteUp;
    };

    // The usual 32-bit layout, where a pixel's colour bytes are the surface value's.
    bool KeepsBytes() const { return mKeepsBytes; }

    Channel mRed;
    Channel mGreen;
    Channel mBlue;

private:
    bool mKeepsBytes;
};

// width pixels as 32-bit surface values at to, which need not be aligned; when
// clearAsKey is set, pixels below full alpha become the key instead.
void ToSurfaceRow(const uint32_t* from, uint8_t* to, int32_t width, const Channels& channels, bool clearAsKey,
                  uint32_t key);

// width surface values of 16 or 32 bits back to opaque pixels; the key's value, when
// there is one, reads as transparent black.
void FromSurfaceRow16(const uint8_t* row, uint32_t* to, int32_t width, const Channels& channels, bool keyed,
                      uint32_t key);
void FromSurfaceRow32(const uint8_t* row, uint32_t* to, int32_t width, const Channels& channels, bool keyed,
                      uint32_t key);

// Whether a pixel of full alpha among count has the surface value.
bool OpaqueHasValue(const uint32_t* pixels, size_t count, const Channels& channels, uint32_t value);

// The lowest surface value below valueCount (a multiple of 32) that no pixel above
// alpha 0 converts to; false, with value left alone, when every value is in use.
bool LowestUnusedValue(const uint32_t* pixels, size_t count, const Channels& channels, size_t valueCount,
                       uint32_t& value);

} // namespace Quib::SurfaceConversion
