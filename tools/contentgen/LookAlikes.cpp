#include "tools/contentgen/LookAlikes.h"

#include <algorithm>
#include <initializer_list>

namespace contentgen
{

namespace
{

// Kinds of things whose pictures a player takes for one another.
const std::initializer_list<char32_t> kKinds[] = {
    // Sheets and rolls of paper, letters and notes.
    {0x1F4C4, 0x1F4C3, 0x1F4DC, 0x1F5DE, 0x1F4F0, 0x1F4D1, 0x1F4CB, 0x1F4DD, 0x2709, 0x1F4E8, 0x1F4E9,
     0x1F48C, 0x1F5D2, 0x1F4C7},
    // Books and notebooks.
    {0x1F4DA, 0x1F4D5, 0x1F4D7, 0x1F4D8, 0x1F4D9, 0x1F4D3, 0x1F4D2, 0x1F4D4, 0x1F4D6},
    // Bottles.
    {0x1F37E, 0x1F376, 0x1F9F4, 0x1F37C},
    // Cups of tea and coffee.
    {0x2615, 0x1F375, 0x1F9C9},
    // Flames that light a room.
    {0x1F56F, 0x1FA94},
    // Yarn and thread.
    {0x1F9F6, 0x1F9F5},
    // Shoes and boots.
    {0x1F45E, 0x1F45F, 0x1F460, 0x1F461, 0x1F462, 0x1F97E, 0x1F97F, 0x1FA70},
    // Clocks and watches.
    {0x1F570, 0x23F0, 0x231A, 0x23F1, 0x23F2},
    // Hourglasses.
    {0x231B, 0x23F3},
    // Keys.
    {0x1F511, 0x1F5DD},
    // Green sprigs and leaves in a pot or a hand.
    {0x1FAB4, 0x1F33F, 0x1F331, 0x1F340, 0x2618},
    // Fallen leaves.
    {0x1F342, 0x1F341, 0x1F343},
    // Cut flowers.
    {0x1F490, 0x1F339, 0x1F337, 0x1F33A, 0x1F338},
    // Hammers.
    {0x1F528, 0x2692, 0x1F6E0},
    // Rulers.
    {0x1F4CF, 0x1F4D0},
    // Pens and pencils.
    {0x1F58A, 0x1F58B, 0x270F, 0x1F58D, 0x2712},
    // Paper clips.
    {0x1F4CE, 0x1F587},
    // Parcels and gifts.
    {0x1F4E6, 0x1F381},
    // Jars, pots and urns.
    {0x1F3FA, 0x1FAD9, 0x1F36F},
    // Medals.
    {0x1F3C5, 0x1F396, 0x1F947},
    // Playing cards.
    {0x1F0CF, 0x1F3B4},
    // Rings and gems.
    {0x1F48D, 0x1F48E},
    // Bows and ribbons.
    {0x1F380, 0x1F397},
    // Round red and green fruit.
    {0x1F34E, 0x1F34F, 0x1F351, 0x1F345},
    // Citrus.
    {0x1F34A, 0x1F34B},
    // Bells.
    {0x1F514, 0x1F6CE},
    // Soap and sponges.
    {0x1F9FC, 0x1F9FD},
    // Music notes.
    {0x1F3B5, 0x1F3B6, 0x1F3BC},
};

} // namespace

bool showSameThing(char32_t a, char32_t b)
{
    if (a == b)
        return true;
    return std::any_of(std::begin(kKinds), std::end(kKinds),
                       [&](const std::initializer_list<char32_t>& kind)
                       {
                           return std::find(kind.begin(), kind.end(), a) != kind.end() &&
                                  std::find(kind.begin(), kind.end(), b) != kind.end();
                       });
}

} // namespace contentgen
