#pragma once

#include "framework/widgets/Widget.h"

#include <memory>
#include <vector>

class CombinedItem;
class InventoryOwner;

// The strip of the scene's combined items. They are not child widgets: the
// inventory updates them and draws them over the screen, each at its own
// place on the strip.
class InventoryWidget : public Quib::Widget
{
public:
    explicit InventoryWidget(InventoryOwner* owner);
    ~InventoryWidget() override;

    void OnAttached(Quib::WidgetManager* manager) override;
    void UpdateFraction(float fraction) override;
    void Draw(Quib::Graphics* g) override;
    void DrawOverlay(Quib::Graphics* g) override;

    void AddItem(std::unique_ptr<CombinedItem> item);
    // The pieces collected on earlier visits rejoin their combined items; a
    // combined item completed this way makes its usable object quietly.
    void ReattachPieces();

    std::vector<std::unique_ptr<CombinedItem>> mItems;
    InventoryOwner* mOwner;
};
