// The game's two property tables over one document.
#include "fuzz/FuzzTarget.h"
#include "fuzz/resources/FuzzScratchFolder.h"
#include "game/shell/SfxIndexTable.h"
#include "game/shell/StringTable.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>

ORVELLAN_FUZZ_TARGET(strings)
{
    static const FuzzScratchFolder folder("strings");
    static const std::string document = folder.File("Strings.xml");
    if (!platform::writeFile(document, data, size))
        return 0;

    StringTable strings;
    // Load must succeed on any bytes that were written; a failed load traps.
    if (!strings.Load(document))
        __builtin_trap();
    SfxIndexTable indexes;
    indexes.Load(document);
    // When the string table has no text for Scene1, the sound index table must give 0 for it too.
    if (strings.Lookup("Scene1").empty() && indexes.Lookup("Scene1") != 0)
        __builtin_trap();
    return 0;
}
