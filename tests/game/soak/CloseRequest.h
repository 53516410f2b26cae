#pragma once

// The window's close box among the soak's inputs, and the quit question it
// asks answered as players answer it: mostly No, at once or after a few
// seconds of reading with the mouse and keys wandering meanwhile; rarely Yes,
// which ends the program. Screens under the question go on running (a slide
// ends, a fade adds an overlay, a dialog comes), so the soak checks on the way
// that nothing takes the question off or covers it.

#include "tests/game/support/GameHarness.h"

#include <random>
#include <string>

namespace soak
{

// What became of one close request.
struct CloseAnswered
{
    // Updates run from the request to the answer.
    int updates = 0;
    // The question was answered Yes and the program has ended.
    bool quit = false;
    // What went wrong: a close that asked nothing, a question taken off or
    // covered before its answer, an input that reached a screen under it, a
    // No that no click reaches, or a question that stands after its No;
    // empty when nothing did.
    std::string fault;
};

// Sends the close request and answers the question it asks; only No unless `mayQuit`.
CloseAnswered SendCloseRequest(gameharness::GameHarness& game, std::mt19937& random, bool mayQuit);

} // namespace soak
