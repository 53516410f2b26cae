/*
 * Chooses a span routine from a packed index: bits 0x60 pick the pixel-format table, the low five
 * bits pick the entry, and any unmatched format bits fall to the 8888 table.
 */
#include "framework/graphics/TriangleRasterizer.h"

namespace Quib
{

TriangleSpanRoutine TriangleSpanRoutineAt(size_t index)
{
    const size_t flags = index & 31;
    switch (index & 0x60)
    {
    case SPAN_FORMAT_888:
        return gTriangleSpanRoutines888[flags];
    case SPAN_FORMAT_565:
        return gTriangleSpanRoutines565[flags];
    case SPAN_FORMAT_555:
        return gTriangleSpanRoutines555[flags];
    default:
        return gTriangleSpanRoutines8888[flags];
    }
}

} // namespace Quib
