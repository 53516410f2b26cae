/*
 * Feeds each input, stored under a .png suffix, to the PNG reader and ignores the result.
 */
#include "FuzzFile.h"
#include "framework/resources/ImageLib.h"
#include "fuzz/FuzzTarget.h"

ORVELLAN_FUZZ_TARGET(png)
{
    ImageLib::ReadPngImage(WriteFuzzInput(data, size, ".png"));
    return 0;
}
