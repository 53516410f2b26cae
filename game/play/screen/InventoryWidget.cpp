/*
 * Keeps the scene's combined items and draws them as an overlay at priority 8 while the widget is
 * visible. When it is attached to a widget manager, the pieces named in the player's record are
 * taken from the picture through its owner and joined to their combined items.
 */
#include "game/play/screen/InventoryWidget.h"

#include "game/play/screen/CombinedItem.h"
#include "game/play/screen/InventoryOwner.h"
#include "game/play/screen/PieceItem.h"

namespace
{

constexpr int32_t kInventoryPriority = 8;

} // namespace

InventoryWidget::InventoryWidget(InventoryOwner* owner) : mOwner(owner)
{
    // The widget has no area of its own and starts hidden; its items draw themselves.
    Resize(0, 0, 0, 0);
    SetVisible(false);
}

InventoryWidget::~InventoryWidget() = default;

void InventoryWidget::AddItem(std::unique_ptr<CombinedItem> item)
{
    if (item != nullptr)
        mItems.push_back(std::move(item));
}

void InventoryWidget::ReattachPieces()
{
    // For each name, the first matching piece still in the picture goes to the combined item it
    // points to. The break moves on to the next name, and a repeated name finds the next such
    // piece because the last one has been taken.
    for (const std::string& name : mOwner->CollectedPieceNames())
        for (const std::unique_ptr<CombinedItem>& combined : mItems)
            if (PieceItem* piece = mOwner->FindPieceByName(name);
                piece != nullptr && piece->mCombined == combined.get())
            {
                combined->AttachPiece(mOwner->TakePiece(piece), true, true);
                break;
            }
}

void InventoryWidget::OnAttached(Quib::WidgetManager* manager)
{
    Quib::Widget::OnAttached(manager);
    // The base attach runs first; reattaching here means pieces rejoin only once the inventory
    // joins a manager.
    ReattachPieces();
}

void InventoryWidget::UpdateFraction(float fraction)
{
    for (const std::unique_ptr<CombinedItem>& combined : mItems)
        combined->UpdateFraction(fraction);
}

void InventoryWidget::Draw(Quib::Graphics*)
{
    if (mVisible)
        RequestOverlayDraw(kInventoryPriority);
}

void InventoryWidget::DrawOverlay(Quib::Graphics* g)
{
    if (!mVisible)
        return;
    // Items draw in the order they were added.
    for (const std::unique_ptr<CombinedItem>& combined : mItems)
        combined->Draw(g);
}
