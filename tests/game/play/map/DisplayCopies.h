#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quib
{
class MemoryImage;
}

namespace gameharness
{
class GameHarness;
}

namespace maptest
{

// The display copies the game's registered pictures hold at one moment: a
// surface, screen-format data and run lengths. Two looks tell what the frames
// and updates between them built. The screen, whose surface is the display's,
// is left out.
class DisplayCopies
{
public:
    explicit DisplayCopies(gameharness::GameHarness& game);

    // One line per copy held now that `before` did not hold, as "surface 1600x1200".
    std::vector<std::string> BuiltSince(const DisplayCopies& before) const;

private:
    struct Held
    {
        int32_t mWidth = 0;
        int32_t mHeight = 0;
        bool mSurface = false;
        bool mNative = false;
        bool mRuns = false;
    };
    // Only compared while the pictures looked at live on, so an address will do.
    std::map<const Quib::MemoryImage*, Held> mHeld;
};

} // namespace maptest
