#pragma once

#include "game/play/screen/ItemWidget.h"

#include <cstdint>
#include <memory>

namespace Quib
{
class Image;
}

class Action;
class ItemLabel;

// The place in the picture where the usable object is used. It sparkles;
// under the pointer, cogs turn above it and, on the first level, a tooltip
// tells what to do there. It never leaves the picture.
class LocationItem : public ItemWidget
{
public:
    static constexpr int32_t kPlaceSparkleMs = 2700;
    // The cogs turn one cell every third drawing.
    static constexpr int32_t kCogsDrawsPerCell = 3;

    LocationItem(const SceneItemRecord& record, size_t index, std::unique_ptr<Quib::Image> image,
                 ItemOwner* owner);
    ~LocationItem() override;

    void Update() override;
    void Draw(Quib::Graphics* g) override;
    void DrawOverlay(Quib::Graphics* g) override;
    void StartCollect() override {}
    void OnCollected(bool) override {}

    // No usable object is held, or it lies in the inventory.
    bool IsHeldItemUnselected() const;

    Quib::Image* mCogsImage = nullptr;
    int32_t mCogsCell = 0;
    std::unique_ptr<ItemLabel> mLabel;
    std::unique_ptr<Action> mPlaceSparkle;
    int32_t mPlaceSparkleCell = 0;
};
