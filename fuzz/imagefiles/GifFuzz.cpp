/*
 * Hands the input, saved as a .gif file, to the GIF reader.
 */
#include "FuzzFile.h"
#include "framework/resources/ImageLib.h"
#include "fuzz/FuzzTarget.h"

ORVELLAN_FUZZ_TARGET(gif)
{
    ImageLib::ReadGifImage(WriteFuzzInput(data, size, ".gif"));
    return 0;
}
