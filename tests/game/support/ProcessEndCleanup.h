#pragma once

#include <string>

namespace gameharness
{

// Folders a test makes in the temporary folder are removed when the process
// ends, if nothing removed them before: a death test's program ends inside the
// game, past the destructors that would have.
void RemoveAtProcessEnd(const std::string& folder);
// The folder was removed, or is to stay.
void KeepAtProcessEnd(const std::string& folder);

} // namespace gameharness
