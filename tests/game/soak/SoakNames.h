#pragma once

// The names the soak's log and findings give to screens and widgets.

#include "tests/game/support/GameHarness.h"

#include <string>
#include <typeinfo>

namespace soak
{

// The class name, readable.
std::string ClassName(const std::type_info& type);
// The screens on the stack, bottom first: "MainMenu > PauseMenu".
std::string StackText(gameharness::GameHarness& game);

} // namespace soak
