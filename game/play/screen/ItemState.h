#pragma once

#include <cstdint>

// Where a scene item stands in its life: resting, pulsing for a hint, or on
// one of the legs of its collection.
enum ItemState : int32_t
{
    ItemIdle = 0,
    ItemPulsing = 1,
    ItemFlying = 2,
    PieceToCentre = 3,
    ItemGrowing = 4,
    ItemVanishing = 5,
    ItemDone = 6,
    PieceAim = 7,
    PieceToSlot = 8
};
