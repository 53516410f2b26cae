#pragma once

#include "tools/contentgen/Canvas.h"

#include <string>

namespace contentgen
{

// How far the alpha the game reads back may stray from the one drawn where
// the picture is neither fully transparent nor fully opaque.
constexpr int kAlphaEdgeTolerance = 4;

// Writes the picture's alpha as the grey JPEG the game takes an item's alpha
// from. The playfield gives a click to any pixel whose alpha is not 0, so a
// plain lossy encoding, whose ringing leaves faint noise all over the
// transparent box, would take clicks meant for the items below. The blocks
// are coded here so that the game's reader gives back exactly 0 where the
// picture is fully transparent, exactly 255 where it is fully opaque, and
// within kAlphaEdgeTolerance between. The file is read
// back to prove it; false, with the reason in `error`, when it cannot be
// written or does not read back so.
bool writeAlphaJpeg(const Canvas& picture, const std::string& path, std::string& error);

} // namespace contentgen
