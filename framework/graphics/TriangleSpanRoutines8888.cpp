/*
 * Fills the 32-entry span routine table for 8888 pixels, indexed by the five flag bits.
 */
#include "framework/graphics/TriangleSpanRoutine.h"

namespace Quib
{

const std::array<TriangleSpanRoutine, 32> gTriangleSpanRoutines8888 =
    spanroutine::MakeFormatTable<PIXEL_FORMAT_8888>();

} // namespace Quib
