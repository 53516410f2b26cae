#pragma once

// Where the soak's clicks aim, so that random play gets past the menus: the
// controls the screens show, and in a scene the things a player looks for.

#include "tests/game/support/GameHarness.h"

#include <optional>
#include <random>
#include <vector>

namespace soak
{

struct Point
{
    int x = 0;
    int y = 0;
};

// How a control is drawn: any of those a click reaches alike; or, as a player
// tries each kind of button when stuck, a kind of widget first and then one
// of its kind, a control under a piece or another control included (the
// click then takes up what covers it). A board of sixty-four squares then no
// longer hides the three buttons beside it, one of which leads out, nor does
// a jigsaw piece let go over them.
enum class ControlPick
{
    AnyAlike,
    EveryKindAlike,
};

// The centre of a visible, enabled widget that a click there reaches, other
// than the full screens themselves: a button, check box, slider, scene button
// or mini-game piece; none when the screen has no such widget.
std::optional<Point> PickControlPoint(gameharness::GameHarness& game, std::mt19937& random, ControlPick pick);

// With a scene on top: a point on something its player would click next (a
// listed item, a piece, the usable object or its place); none elsewhere.
std::optional<Point> FindScenePoint(gameharness::GameHarness& game, std::mt19937& random);

} // namespace soak
