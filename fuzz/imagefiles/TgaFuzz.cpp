/*
 * Feeds each input, stored under a .tga suffix, to the TGA reader and ignores the result.
 */
#include "FuzzFile.h"
#include "framework/resources/ImageLib.h"
#include "fuzz/FuzzTarget.h"

ORVELLAN_FUZZ_TARGET(tga)
{
    ImageLib::ReadTgaImage(WriteFuzzInput(data, size, ".tga"));
    return 0;
}
