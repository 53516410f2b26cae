/*
 * Shows a silhouette that fills with attached pieces under a looping glow. Once the count of
 * awaited pieces reaches zero, it hands an ActionItem to its owner as the held item and stops
 * drawing itself.
 */
#include "game/play/screen/CombinedItem.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/play/screen/ActionItem.h"
#include "game/play/screen/ItemOwner.h"
#include "game/shell/ActionSteps.h"
#include "game/shell/LoopAction.h"
#include "game/shell/Resources.h"

CombinedItem::CombinedItem(const SceneItemRecord& record, size_t index, std::unique_ptr<Quib::Image> image,
                           ItemOwner* owner)
    : ItemWidget(record, index, std::move(image), owner)
{
    // The strip's cells are stacked: their count is its row count.
    const int32_t cells = PARTICLE_LOCATION_ITEM != nullptr ? PARTICLE_LOCATION_ITEM->mRows : 0;
    // The glow's cell is set to 0 and then tweened up to the strip's row count over kGlowMs (2700
    // ms).
    mGlowLoop = std::make_unique<LoopAction>(
        steps::InOrder(steps::Set(&mGlowCell, 0), steps::Tween(&mGlowCell, cells, kGlowMs)));
    mGlowLoop->Start(nullptr, 0);
}

CombinedItem::~CombinedItem() = default;

void CombinedItem::AttachPiece(std::unique_ptr<ItemWidget> piece, bool makeUsable, bool quiet)
{
    if (piece == nullptr)
        return;
    mParts.push_back(std::move(piece));
    // Completes only when the count raised by AddMissingPiece falls to exactly zero: with two
    // announced pieces, the second attach completes it.
    if (--mMissing != 0)
        return;
    mComplete = true;
    if (!mOwner->IsMiniGameDone() && makeUsable)
        CreateActionItem(quiet);
}

void CombinedItem::CreateActionItem(bool quiet)
{
    if (mImage == nullptr)
        return;
    auto item = std::make_unique<ActionItem>(mOwner, mImage.get(), quiet);
    // The usable object takes this widget's size and position.
    item->Resize(0, 0, mWidth, mHeight);
    item->Move(mX, mY);
    item->BuildEdgeSparkle();
    mOwner->SetHeldItem(std::move(item));
}

void CombinedItem::UpdateFraction(float)
{
    if (mGlowLoop->IsRunning())
        mGlowLoop->Update();
}

void CombinedItem::Draw(Quib::Graphics* g)
{
    // Once complete, the ActionItem stands in its place, so nothing is drawn here.
    if (mComplete || mImage == nullptr)
        return;
    g->SetTintImages(true);
    g->SetColor(Quib::Color(255, 255, 255, kSilhouetteAlpha));
    g->DrawImage(mImage.get(), int32_t(mPosX), int32_t(mPosY));
    g->SetTintImages(false);
    // Parts and glow draw at the widget's origin; this is undone after the glow.
    g->Translate(mX, mY);
    // The parts' pictures lie over the silhouette as they are.
    for (const std::unique_ptr<ItemWidget>& part : mParts)
        if (part->mImage != nullptr)
            g->DrawImage(part->mImage.get(), 0, 0);
    if (mGlowLoop->IsRunning())
        DrawCentredCell(g, PARTICLE_LOCATION_ITEM, mGlowCell);
    g->Translate(-mX, -mY);
}
