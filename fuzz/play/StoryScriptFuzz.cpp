// A story script read as data: every block kept must hold numbers the story
// screen can use as they are.
#include "fuzz/FuzzTarget.h"
#include "fuzz/resources/FuzzScratchFolder.h"
#include "game/play/StoryScript.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>

namespace
{

// Inclusive at both ends: Within(5, 0, 5) is true and Within(-1, 0, 5) is false.
bool Within(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

bool Usable(const StoryBlock& block)
{
    // A block passes only if its type and arrow lie inside their enum spans, its position lies
    // within plus or minus the coordinate limit, its size and duration run from zero up to their
    // limits, and its character index runs from 0 to kStoryBlockLimit inclusive.
    return block.mType >= STORY_BLOCK_NONE && block.mType <= STORY_BLOCK_SHOW_THE_END &&
           Within(block.mX, -kStoryCoordinateLimit, kStoryCoordinateLimit) &&
           Within(block.mY, -kStoryCoordinateLimit, kStoryCoordinateLimit) &&
           Within(block.mW, 0, kStorySizeLimit) && Within(block.mH, 0, kStorySizeLimit) &&
           Within(block.mDuration, 0, kStoryDurationLimit) &&
           Within(block.mCharacter, 0, int32_t(kStoryBlockLimit)) &&
           Within(block.mArrow, STORY_ARROW_NONE, STORY_ARROW_RIGHT);
}

} // namespace

ORVELLAN_FUZZ_TARGET(storyscript)
{
    static const FuzzScratchFolder folder("storyscript");
    static const std::string document = folder.File("Story.xml");
    if (!platform::writeFile(document, data, size))
        return 0;
    StoryScript script = ReadStoryScript(document);
    // The reader must cap the block count itself, so one block over the limit traps.
    if (script.mBlocks.size() > kStoryBlockLimit)
        __builtin_trap();
    // Any kept block outside these ranges traps, so the reader must drop or bound such values
    // before storing them.
    for (const StoryBlock& block : script.mBlocks)
        if (!Usable(block))
            __builtin_trap();
    return 0;
}
