#pragma once

// Which stretches of the long runs (the scripted player's levels, the liveness
// check, the soak) draw and present every frame the game would, with each held
// or partial frame checked against the same frame drawn whole. Flow tests
// mostly pause drawing on their way in and demos jump to their end, so these
// runs are where a find, an item's flight or a mini-game is drawn in CI.

namespace gameharness
{

// The long runs that play whole levels.
enum class LongRun
{
    ScriptedPlayer, // the nineteen levels to the finale
    Liveness,       // the first levels, left and entered again by every way out
};

// True on the optimised tree. The sanitizer trees run several times slower
// and take a share of the long runs and sweeps.
bool IsOptimisedTree();
// True when the optimised tree is running: it draws every level. The
// sanitizer trees draw one level of each run, and run the others undrawn to
// stay within their time.
bool DrawsEveryLevel();
// Whether the run draws and presents while the player is on the map level (1 to 19).
bool DrawsLevel(LongRun run, int level);

// True on the optimised tree, where the harness checks every frame held back
// or drawn in part against the same frame drawn whole, in every test. The
// check compares pixels, which no sanitizer changes, and doubles what a drawn
// frame costs: the sanitizer trees draw the same frames through the recording
// without it.
bool ChecksFrames();
// Of the frames a long run draws, the frames of one update step in this many
// are checked (see HarnessOptions::verifyEvery). The scripted player checks a
// share of its nineteen levels' frames, enough to find a frame drawn wrong
// (which stays wrong on the screen until its area is drawn again) at a third
// of the cost; the liveness check, which draws fewer levels and changes screens
// at every way out, checks them all.
int FramesPerCheck(LongRun run);

} // namespace gameharness
