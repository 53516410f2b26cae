#pragma once

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/ResourceTable.h"

#include <string>
#include <vector>

namespace contentgen
{

class PackFiles;
class PaintContext;

// The wallpaper gallery's 31 pictures, "Bonus/Wallpaper0.jpg" to
// "Bonus/Wallpaper30.jpg", at the size the gallery reduces by 0.78125 to
// fill its 600 x 450 frame: page 0 is the estate as the main menu shows it,
// page k the finished picture of scene k (every object in its place), resized
// and finished with a soft vignette.
constexpr int kWallpaperCount = 31;
constexpr int kWallpaperWidth = 768, kWallpaperHeight = 576;

// sceneComposites holds the 800 x 600 pictures of Scene1 onwards.
bool makeWallpapers(const ResourceTable& table, PaintContext& context, PackFiles& pack,
                    const std::vector<Canvas>& sceneComposites, std::string& error);

} // namespace contentgen
