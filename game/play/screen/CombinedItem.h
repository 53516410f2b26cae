#pragma once

#include "game/play/screen/ItemWidget.h"

#include <cstdint>
#include <memory>
#include <vector>

class Action;

// The scene's usable object as the inventory shows it: a faint silhouette
// under a glow that runs through its strip every 2.7 seconds, filling up with
// its pieces as they arrive. When the last one arrives it makes the usable
// object (`ActionItem`) and is no longer drawn: the usable object has taken
// its place.
class CombinedItem : public ItemWidget
{
public:
    static constexpr int32_t kGlowMs = 2700;
    static constexpr int32_t kSilhouetteAlpha = 70;

    CombinedItem(const SceneItemRecord& record, size_t index, std::unique_ptr<Quib::Image> image,
                 ItemOwner* owner);
    ~CombinedItem() override;

    void UpdateFraction(float fraction) override;
    // In the inventory's overlay pass, with the screen's origin.
    void Draw(Quib::Graphics* g) override;
    // Never clicked in the picture: its pieces are.
    void StartCollect() override {}
    void OnCollected(bool) override {}

    // One more piece linked to it.
    void AddMissingPiece() { ++mMissing; }
    // The piece becomes one of its parts; with the last one it is complete
    // and, unless the mini-game is done already and when `makeUsable`, makes
    // the usable object. Quiet: the pieces came from an earlier visit, so the
    // object lies there at once, without the burst of its making.
    void AttachPiece(std::unique_ptr<ItemWidget> piece, bool makeUsable, bool quiet);
    void CreateActionItem(bool quiet);

    // Its pieces, in the order they arrived.
    std::vector<std::unique_ptr<ItemWidget>> mParts;
    int32_t mMissing = 0;
    bool mComplete = false;
    std::unique_ptr<Action> mGlowLoop;
    int32_t mGlowCell = 0;
};
