#pragma once

#include "framework/files/PakDiskFile.h"

#include <cstdint>
#include <vector>

// An open file: either an archive entry, read from the archive file, or a disk file.
struct PakArchive;

struct PakFile
{
    bool mInArchive = false;
    const PakArchive* mArchive = nullptr; // the archive the entry was found in
    uint64_t mStart = 0;                  // the entry's first byte within the archive file
    uint64_t mSize = 0;
    uint64_t mPos = 0;
    // Unscrambled bytes of the entry read ahead from mWindowPos on, so that
    // reading by characters and lines does not ask the system for each byte.
    std::vector<uint8_t> mWindow;
    uint64_t mWindowPos = 0;
    PakDiskFile mDisk;
};
