#pragma once

namespace contentgen
{

// Whether two emoji show the same kind of thing to a player who looks for it
// by name at the size a room draws it: the same picture, or two of one kind
// (sheets of paper, books, shoes, clocks, keys and such).
bool showSameThing(char32_t a, char32_t b);

} // namespace contentgen
