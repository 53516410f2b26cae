/*
 * Hands the input, saved as a .jpg file, to the JPEG reader.
 */
#include "FuzzFile.h"
#include "framework/resources/ImageLib.h"
#include "fuzz/FuzzTarget.h"

ORVELLAN_FUZZ_TARGET(jpeg)
{
    ImageLib::ReadJpegImage(WriteFuzzInput(data, size, ".jpg"));
    return 0;
}
