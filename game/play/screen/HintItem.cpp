/*
 * Draws a hint item as the first cell of its frame strip until it is taken. It then plays the
 * strip once on the top layer and asks its owner to remove it.
 */
#include "game/play/screen/HintItem.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/play/screen/ItemOwner.h"
#include "game/shell/ActionSteps.h"

HintItem::HintItem(const SceneItemRecord& record, size_t index, std::unique_ptr<Quib::Image> image,
                   ItemOwner* owner)
    : ItemWidget(record, index, std::move(image), owner)
{
    // Setting the column count makes the image's cells cut side by side, so mFrameIndex picks one
    // frame.
    if (mImage != nullptr)
        mImage->mColumns = kHintStripFrames;
}

HintItem::~HintItem() = default;

void HintItem::StartCollect()
{
    mClickable = false;
    const int32_t frames = mImage != nullptr ? mImage->mColumns : kHintStripFrames;
    // The flash runs from frame 0 up to the strip's column count in frames × 50 ms; for example, 8
    // frames take 400 ms.
    mFlash = steps::InOrder(steps::Set(&mFrameIndex, 0),
                            steps::Tween(&mFrameIndex, frames, frames * kFlashFrameMs));
    mLayer = kHintFlashLayer;
    // Raising the layer to 500 and re-sorting puts the flash over pieces and found items in
    // flight.
    mOwner->SortItemsByLayer();
    mFlash->Start(nullptr, 0);
}

void HintItem::Update()
{
    if (mFlash == nullptr)
        return;
    mFlash->Update();
    // A hint still in the picture has no flash, and stays clickable. Removal waits until the flash
    // has stopped after a collect.
    if (!mFlash->IsRunning() && !mClickable)
        // The owner deletes this item: nothing may touch it afterwards.
        mOwner->RemoveHintItem(this);
}

void HintItem::Draw(Quib::Graphics* g)
{
    if (mImage != nullptr)
        g->DrawImageCell(mImage.get(), 0, 0, mFrameIndex);
}
