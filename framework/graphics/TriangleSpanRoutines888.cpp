/*
 * Fills the 32-entry span routine table for 888 pixels, indexed by the five flag bits.
 */
#include "framework/graphics/TriangleSpanRoutine.h"

namespace Quib
{

const std::array<TriangleSpanRoutine, 32> gTriangleSpanRoutines888 =
    spanroutine::MakeFormatTable<PIXEL_FORMAT_888>();

} // namespace Quib
