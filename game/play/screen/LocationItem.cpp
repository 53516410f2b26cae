/*
 * Handles a place in the picture where a usable object belongs. It draws its picture plainly and,
 * while places are active, marks itself for an overlay. The overlay loops a sparkle when the
 * pointer is away, and shows animated cogs and, on early levels, a label when the pointer is over
 * it. Update tracks the pointer and advances the sparkle only while the item is visible and places
 * are active. All of this stops once the mini game is done.
 */
#include "game/play/screen/LocationItem.h"

#include "framework/foundation/Rect.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/play/screen/ItemLabel.h"
#include "game/play/screen/ItemOwner.h"
#include "game/play/screen/SceneSession.h"
#include "game/shell/ActionSteps.h"
#include "game/shell/LoopAction.h"
#include "game/shell/Resources.h"

#include <algorithm>

namespace
{

const ItemLabel::Bounds kPlaceLabelBounds{720, 120, 540, 536, 40};

} // namespace

LocationItem::LocationItem(const SceneItemRecord& record, size_t index, std::unique_ptr<Quib::Image> image,
                           ItemOwner* owner)
    : ItemWidget(record, index, std::move(image), owner), mCogsImage(IMAGE_LOCATION_COGS)
{
    // The label exists only for a current profile at level 1 or below; with no profile there is no
    // label.
    if (const PlayerProfile* profile = CurrentProfile(); profile != nullptr && profile->mLevel <= 1)
        mLabel = std::make_unique<ItemLabel>(SceneText("LBL_LOCATION_ITEM_ON_LEVEL1"));
    // The strip's cells are stacked: their count is its row count.
    const int32_t cells = PARTICLE_LOCATION_ITEM != nullptr ? PARTICLE_LOCATION_ITEM->mRows : 0;
    // The sparkle is looped and started at once, so it runs from construction onward, advancing
    // only in Update.
    mPlaceSparkle = std::make_unique<LoopAction>(steps::InOrder(
        steps::Set(&mPlaceSparkleCell, 0), steps::Tween(&mPlaceSparkleCell, cells, kPlaceSparkleMs)));
    mPlaceSparkle->Start(nullptr, 0);
}

LocationItem::~LocationItem() = default;

bool LocationItem::IsHeldItemUnselected() const
{
    return !mOwner->IsHeldSelected();
}

void LocationItem::Update()
{
    if (!mVisible || !mOwner->ArePlacesActive())
        return;
    const auto [mouseX, mouseY] = mOwner->GetMousePosition();
    // A 1 × 1 rectangle at the pointer tests whether the pointer lies on the item.
    mIsOver = Quib::Rect(mouseX, mouseY, 1, 1).Intersects(Quib::Rect(mX, mY, mWidth, mHeight));
    if (mPlaceSparkle->IsRunning())
        mPlaceSparkle->Update();
}

void LocationItem::Draw(Quib::Graphics* g)
{
    if (mImage != nullptr)
    {
        g->SetColor(Quib::Color(255, 255, 255, 255));
        g->DrawImageSubpixel(mImage.get(), 0.0f, 0.0f);
    }
    // The overlay marker is set or cleared on every draw, following whether places are active.
    mPriority = mOwner->ArePlacesActive() ? kOverlayMarker : 0;
}

void LocationItem::DrawOverlay(Quib::Graphics* g)
{
    if (mOwner->IsMiniGameDone())
        return;
    if (!mIsOver)
    {
        if (mPlaceSparkle->IsRunning())
            DrawCentredCell(g, PARTICLE_LOCATION_ITEM, mPlaceSparkleCell);
        return;
    }
    if (mCogsImage == nullptr)
        return;
    const int32_t columns = std::max(1, mCogsImage->mColumns);
    // mStepCount is reused as a draw counter. The cogs advance one cell every kCogsDrawsPerCell
    // overlay draws and wrap modulo the column count.
    if (++mStepCount >= kCogsDrawsPerCell)
    {
        mStepCount = 0;
        mCogsCell = (mCogsCell + 1) % columns;
    }
    const int32_t cw = mCogsImage->GetWidth() / columns;
    // A minimum of 1 guards the divisions against strips whose row or column count is 0.
    const int32_t ch = mCogsImage->GetHeight() / std::max(1, mCogsImage->mRows);
    // This scene draws its cogs lower, inside the picture.
    const int32_t y = mOwner->GetSceneName() == "Scene22" ? 130 - ch : -ch;
    // The cogs are centred horizontally, with their bottom edge resting on the item's top edge,
    // except in Scene22.
    g->DrawImageCell(mCogsImage, mWidth / 2 - cw / 2, y, mCogsCell);
    if (mLabel && IsHeldItemUnselected())
    {
        // The label is offset from the item's place by kPlaceLabelBounds, drawn there, and then
        // translated back so later drawing is unaffected.
        const auto [dx, dy] = mLabel->OffsetOver(mX, mY, mWidth, kPlaceLabelBounds);
        g->Translate(dx, dy);
        mLabel->Draw(g);
        g->Translate(-dx, -dy);
    }
}
