/*
 * Fills the 32-entry span routine table for 555 pixels, indexed by the five flag bits.
 */
#include "framework/graphics/TriangleSpanRoutine.h"

namespace Quib
{

const std::array<TriangleSpanRoutine, 32> gTriangleSpanRoutines555 =
    spanroutine::MakeFormatTable<PIXEL_FORMAT_555>();

} // namespace Quib
