/*
 * Reports how much hardware texture memory images use, for one image or summed over a list with a
 * split by format. Both functions read the size and format kept in an image's textures record. The
 * order of kListedTextureFormats decides which slot of TextureTotals each format fills.
 */
#include "framework/display/TextureFigures.h"

#include "framework/display/ImageTextures.h"
#include "framework/display/TextureFormat.h"
#include "framework/graphics/MemoryImage.h"

namespace Quib
{

// Slot i of TextureTotals belongs to kListedTextureFormats[i], so the table must keep the order of
// these constants.
static_assert(kListedTextureFormats[0] == TEXTURE_A8R8G8B8 && kListedTextureFormats[1] == TEXTURE_A4R4G4B4 &&
              kListedTextureFormats[2] == TEXTURE_R5G6B5 && kListedTextureFormats[3] == TEXTURE_PALETTE8);

std::string TextureFormatName(uint32_t format)
{
    switch (format)
    {
    case TEXTURE_A8R8G8B8:
        return "A8R8G8B8";
    case TEXTURE_A4R4G4B4:
        return "A4R4G4B4";
    case TEXTURE_R5G6B5:
        return "R5G6B5";
    case TEXTURE_PALETTE8:
        return "Palette8";
    default:
        return "";
    }
}

void MeasureImageTextures(const MemoryImage& image, int64_t& bytes, std::string& format)
{
    bytes = 0;
    format.clear();
    if (image.mTextures == nullptr)
        return;
    bytes = image.mTextures->mTexMemSize;
    format = TextureFormatName(image.mTextures->mFormat);
}

TextureTotals SumImageTextures(const std::vector<MemoryImage*>& images)
{
    TextureTotals totals;
    for (const MemoryImage* image : images)
    {
        if (image == nullptr || image->mTextures == nullptr)
            continue;
        const ImageTextures& textures = *image->mTextures;
        totals.mBytes += textures.mTexMemSize;
        // A format outside the table adds to mBytes only, not to any per-format slot.
        for (int i = 0; i < 4; ++i)
            if (textures.mFormat == kListedTextureFormats[i])
            {
                ++totals.mFormatImages[i];
                totals.mFormatBytes[i] += textures.mTexMemSize;
            }
    }
    return totals;
}

} // namespace Quib
