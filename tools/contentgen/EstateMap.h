#pragma once

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/EstatePlan.h"

#include <string>
#include <vector>

namespace contentgen
{

class PaintContext;

// The estate map the level map zooms over: grounds around the house's plan,
// each scene's room drawn and named where its marker pin points.
void paintEstateMap(Canvas& canvas, PaintContext& context);

// A line of text the estate map writes: its face and size, its centre and top,
// and the box it takes with its halo.
struct MapLabel
{
    std::string text;
    std::string face;
    int pixels = 0;
    float centreX = 0, top = 0;
    PlanBox box;
    int scene = 0; // the scene whose room it names; 0 for the grounds
};

// Every line the estate map writes, where its painter writes it. Each keeps
// wholly inside or wholly outside the view of every map area, so that no
// edge of the screen cuts a name in two.
std::vector<MapLabel> estateLabels();

// The picture faded over the map while a level is shown: the area's name on
// a cartouche and darkened edges, the middle left clear for the map and pins.
void paintAreaPicture(Canvas& canvas, int area);

} // namespace contentgen
