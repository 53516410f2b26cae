#include "tests/game/support/LongRunDrawing.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LONG_RUN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LONG_RUN_SANITIZED 1
#endif
#endif

namespace gameharness
{

namespace
{

// On the sanitizer trees the liveness check draws the first level: the
// tutorials, the first room's finds and flights, the hidden pieces, the first
// jigsaw, the chapter story and the first diary pages, each also left by its
// ways out. The scripted player draws the last: the final jigsaw, the bomb and
// the finale. Ordinary rooms, dialogs and the other mini-games are drawn there
// by the program's own test, which plays every recorded demo with every frame
// drawn.
int SanitizerLevel(LongRun run)
{
    return run == LongRun::Liveness ? 1 : 19;
}

} // namespace

bool IsOptimisedTree()
{
#if defined(LONG_RUN_SANITIZED)
    return false;
#else
    return true;
#endif
}

bool DrawsEveryLevel()
{
    return IsOptimisedTree();
}

bool ChecksFrames()
{
    return DrawsEveryLevel();
}

int FramesPerCheck(LongRun run)
{
    return run == LongRun::ScriptedPlayer ? 3 : 1;
}

bool DrawsLevel(LongRun run, int level)
{
    return DrawsEveryLevel() || level == SanitizerLevel(run);
}

} // namespace gameharness
