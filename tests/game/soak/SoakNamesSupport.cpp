/*
 * Readable names for the soak's reports: a type's demangled class name, and the game-state stack
 * from bottom to top, joined by " > ".
 */
#include "tests/game/soak/SoakNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace soak
{

std::string ClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // A failed demangle, or a null result, falls back to the mangled name from type_info.
    return status == 0 && name ? name.get() : type.name();
}

std::string StackText(gameharness::GameHarness& game)
{
    std::string text;
    for (const GameStateInterface* state : game.States())
        text += (text.empty() ? "" : " > ") + ClassName(typeid(*state));
    return text.empty() ? "an empty stack" : text;
}

} // namespace soak
