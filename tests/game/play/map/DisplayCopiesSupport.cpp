/*
 * Takes a snapshot, under the display's lock, of which display copies each registered picture
 * holds, and compares two snapshots to list the copies that appeared in between. Pictures drawn on
 * an external surface are left out. The comparison walks only the later snapshot, so pictures that
 * were dropped in between are never reported. For example, a 1600x1200 picture that newly has a
 * surface gives the line "surface 1600x1200".
 */
#include "framework/display/DDInterface.h"
#include "framework/graphics/DDImage.h"
#include "tests/game/play/map/DisplayCopies.h"
#include "tests/game/support/GameHarness.h"

namespace maptest
{

DisplayCopies::DisplayCopies(gameharness::GameHarness& game)
{
    // The set of pictures and their copy pointers are read while holding the display interface's
    // critical section.
    Quib::CriticalSectionGuard lock(game.App().mDDInterface->mCritSect);
    for (const Quib::MemoryImage* image : game.App().mMemoryImageSet)
    {
        const auto* surfaced = dynamic_cast<const Quib::DDImage*>(image);
        if (surfaced != nullptr && surfaced->mExternalSurface)
            continue;
        mHeld[image] = {image->mWidth, image->mHeight, surfaced != nullptr && surfaced->mSurface != nullptr,
                        image->mNativeAlphaData != nullptr, image->mRLAlphaData != nullptr};
    }
}

std::vector<std::string> DisplayCopies::BuiltSince(const DisplayCopies& before) const
{
    std::vector<std::string> built;
    for (const auto& [image, now] : mHeld)
    {
        const auto earlier = before.mHeld.find(image);
        // A picture the earlier snapshot lacks is compared against an all-false Held, so every
        // copy it holds now is listed.
        const Held was = earlier != before.mHeld.end() ? earlier->second : Held{};
        const std::string size = std::to_string(now.mWidth) + "x" + std::to_string(now.mHeight);
        if (now.mSurface && !was.mSurface)
            built.push_back("surface " + size);
        if (now.mNative && !was.mNative)
            built.push_back("screen-format data " + size);
        if (now.mRuns && !was.mRuns)
            built.push_back("run lengths " + size);
    }
    return built;
}

} // namespace maptest
