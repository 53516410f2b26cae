/*
 * Fills the 32-entry span routine table for 565 pixels, indexed by the five flag bits.
 */
#include "framework/graphics/TriangleSpanRoutine.h"

namespace Quib
{

const std::array<TriangleSpanRoutine, 32> gTriangleSpanRoutines565 =
    spanroutine::MakeFormatTable<PIXEL_FORMAT_565>();

} // namespace Quib
