#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quib
{

class MemoryImage;

// The formats in the order the developer outputs list them.
constexpr uint32_t kListedTextureFormats[4] = {1, 2, 4, 8};

// "A8R8G8B8", "A4R4G4B4", "R5G6B5" or "Palette8"; "" for no format.
std::string TextureFormatName(uint32_t format);

// Bytes the image's hardware textures take and their format's name; 0 and ""
// for an image without textures.
void MeasureImageTextures(const MemoryImage& image, int64_t& bytes, std::string& format);

// Texture memory of a set of images, all together and by listed format.
struct TextureTotals
{
    int64_t mBytes = 0;
    int mFormatImages[4] = {};
    int64_t mFormatBytes[4] = {};
};
TextureTotals SumImageTextures(const std::vector<MemoryImage*>& images);

} // namespace Quib
