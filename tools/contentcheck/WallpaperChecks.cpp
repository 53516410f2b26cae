/*
 * Reads each wallpaper page's JPEG and adds one problem for each page that is missing or
 * unreadable, or whose size differs from the one the gallery's frame expects.
 */
#include "framework/resources/ImageLib.h"
#include "tools/contentcheck/PackChecks.h"

namespace contentcheck
{

void checkWallpapers(Problems& problems)
{
    for (int page = 0; page < kWallpaperPages; ++page)
    {
        // Pages are numbered from zero: page 0 reads "Bonus/Wallpaper0.jpg", and the last is
        // kWallpaperPages - 1.
        const std::string path = "Bonus/Wallpaper" + std::to_string(page) + ".jpg";
        std::unique_ptr<ImageLib::Image> picture = ImageLib::ReadJpegImage(path);
        // A picture that does not load gets no size check.
        if (!picture)
            problems.push_back(path + ": no JPEG picture for the wallpaper gallery");
        else if (picture->GetWidth() != kWallpaperWidth || picture->GetHeight() != kWallpaperHeight)
            problems.push_back(path + ": " + std::to_string(picture->GetWidth()) + " x " +
                               std::to_string(picture->GetHeight()) + " is not the " +
                               std::to_string(kWallpaperWidth) + " x " + std::to_string(kWallpaperHeight) +
                               " that the gallery's reduction fits into its frame");
    }
}

} // namespace contentcheck
