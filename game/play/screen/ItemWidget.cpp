/*
 * Behaviour of a scene item: it sits in the picture, pulses and sparkles for a hint, or plays its
 * collection once taken. A collected item is a widget the playfield owns; it reports to its
 * ItemOwner when its collection ends, and the owner deletes it. Update ticks the sparkle, runs the
 * current state, and reports the end from ItemDone. Draw shows the picture plainly while the item
 * rests or pulses, and through mTransform during collection. An item that is sparkling marks
 * itself, so that the playfield draws its overlay.
 */
#include "game/play/screen/ItemWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/play/screen/ItemOwner.h"
#include "game/shell/ActionSequence.h"
#include "game/shell/ActionTimer.h"
#include "game/shell/RelIncrementator.h"
#include "game/shell/Resources.h"
#include "game/shell/Setter.h"

#include <algorithm>
#include <optional>

namespace
{

constexpr int32_t kGrowTicks = 10;
constexpr int32_t kVanishTicks = 80;
constexpr int32_t kSparkleSweepMs = 1000;

// The hint sparkle runs through its strip forwards and back three times.
std::unique_ptr<Action> SparkleSweeps(int32_t* cell)
{
    // The strip's cells are stacked: their count is its row count.
    const int32_t last = (PARTICLE_ITEM_HINTED != nullptr ? PARTICLE_ITEM_HINTED->mRows : 1) - 1;
    // Each of three rounds pins the cell to 0, moves it by +last over 1000 ms, pins it to last,
    // then moves it by −last over 1000 ms. That makes six seconds in all. With one row, or no
    // strip, last is 0 and the cell stays at 0.
    auto sweeps = std::make_unique<ActionSequence>();
    for (int round = 0; round < 3; ++round)
    {
        sweeps->Append(std::make_unique<Setter<int32_t>>(cell, 0));
        sweeps->Append(std::make_unique<RelIncrementator<int32_t>>(ActionTimer(kSparkleSweepMs), cell, last));
        sweeps->Append(std::make_unique<Setter<int32_t>>(cell, last));
        sweeps->Append(
            std::make_unique<RelIncrementator<int32_t>>(ActionTimer(kSparkleSweepMs), cell, -last));
    }
    return sweeps;
}

} // namespace

// The sparkle is built with a pointer into this object's own mSparkleCell; it is created here but
// not started.
ItemWidget::ItemWidget(const SceneItemRecord& record, size_t index, std::unique_ptr<Quib::Image> image,
                       ItemOwner* owner)
    : mPosX(record.mX), mPosY(record.mY), mAngle(record.mAngle), mRed(record.mRed), mGreen(record.mGreen),
      mBlue(record.mBlue), mAlpha(record.mAlpha), mLayer(record.mLayer), mType(record.mType),
      mTypeId(record.mTypeId), mName(record.mName), mImageName(record.mImage), mImage(std::move(image)),
      mOwner(owner), mMajorGroupId(record.mMajorGroupId), mMinorGroupId(record.mMinorGroupId),
      mSparkle(SparkleSweeps(&mSparkleCell)), mIndex(index)
{
}

ItemWidget::~ItemWidget() = default;

void ItemWidget::Move(int x, int y)
{
    // mPosX and mPosY are kept equal to the widget position, so they follow every move during a
    // flight.
    Quib::Widget::Move(x, y);
    mPosX = float(x);
    mPosY = float(y);
}

void ItemWidget::StartSparkle()
{
    mSparkle->Start(nullptr, 0);
}

void ItemWidget::StartHintPulse()
{
    mStepCount = 0;
    mState = ItemPulsing;
    StartSparkle();
}

bool ItemWidget::IsSparkling() const
{
    return mSparkle->IsRunning();
}

void ItemWidget::UpdatePulse()
{
    // The pulse ends on its 360th tick, with the state back to idle and the pulse alpha set to 0
    // and rising for next time.
    if (++mStepCount > PulseTicks() - 1)
    {
        mStepCount = 0;
        mPulseAlpha = 0;
        mPulseRising = true;
        mState = ItemIdle;
        return;
    }
    // The alpha rises by 14 to 255 and falls back to 50. Each leg takes about 15 ticks (50 + 14 ×
    // 15 = 260 is clamped to 255), so 360 ticks hold about 12 swells.
    if (mPulseRising)
    {
        mPulseAlpha += kPulseStep;
        if (mPulseAlpha >= 255)
        {
            mPulseAlpha = 255;
            mPulseRising = false;
        }
    }
    else
    {
        mPulseAlpha -= kPulseStep;
        if (mPulseAlpha <= kLowPulseAlpha)
        {
            mPulseAlpha = kLowPulseAlpha;
            mPulseRising = true;
        }
    }
}

void ItemWidget::ResetForCollect()
{
    mStepCount = 0;
    mClickable = false;
    mTransform.Reset();
    // White and opaque, so the picture keeps its own colours while it flies, grows and fades
    // through the transform.
    mRed = mGreen = mBlue = mAlpha = 255;
    mFadeStep = 2;
}

void ItemWidget::StartCollect()
{
    const bool diaryPage = mTypeId == kDiaryPageTypeId;
    const std::optional<std::pair<int, int>> diary =
        diaryPage ? mOwner->GetDiaryButtonPosition() : std::nullopt;
    const int32_t targetX = diary ? diary->first : kScreenCentreX;
    const int32_t targetY = diary ? diary->second : kScreenCentreY;
    mFlightSteps = diaryPage ? kDiaryPageFlightSteps : kFlightSteps;
    // The steps are worked out before ResetForCollect, which zeroes only the step count and leaves
    // them as they are.
    mStepX = (targetX - (mWidth / 2 + mX)) / mFlightSteps;
    mStepY = (targetY - (mHeight / 2 + mY)) / mFlightSteps;
    ResetForCollect();
    mState = ItemFlying;
    // Layer 400 keeps a flying item above pieces (300) and below hint flashes (500) after the
    // sort.
    mLayer = kItemFlightLayer;
    mOwner->SortItemsByLayer();
}

void ItemWidget::Update()
{
    // The sparkle advances every tick whatever the state, so it can keep running during a pulse.
    mSparkle->Update();
    switch (mState)
    {
    case ItemPulsing:
        UpdatePulse();
        break;
    case ItemFlying:
        // A found item stops its sparkle on every tick of its flight.
        mSparkle->Stop();
        if (mStepCount < mFlightSteps)
        {
            Move(mX + mStepX, mY + mStepY);
            ++mStepCount;
            break;
        }
        mScaleX = mScaleY = 1;
        mStepCount = 0;
        // Unlike ItemAnimation, this class tests the type ID again here, not a flag saved at the
        // start.
        mState = mTypeId == kDiaryPageTypeId ? ItemDone : ItemGrowing;
        break;
    case ItemGrowing:
        if (mStepCount < kGrowTicks)
        {
            mScaleX += 0.008f;
            mScaleY += 0.008f;
            mTransform.Scale(mScaleX, mScaleY);
            ++mStepCount;
            break;
        }
        mState = ItemVanishing;
        mSpin = 0;
        mStepCount = 0;
        break;
    case ItemVanishing:
        mAlpha -= mFadeStep;
        if (mStepCount > kVanishTicks - 1)
        {
            mAlpha = 0;
            mState = ItemDone;
            break;
        }
        mSpin += 0.33f;
        mScaleX -= 0.005f;
        mScaleY -= 0.005f;
        mTransform.Scale(mScaleX, mScaleY);
        mTransform.RotateDeg(mSpin);
        // Each scale is held at 0.1 or above for the next tick, after the transform has already
        // used it.
        mScaleX = std::max(mScaleX, 0.1f);
        mScaleY = std::max(mScaleY, 0.1f);
        ++mStepCount;
        break;
    case ItemDone:
        mState = ItemIdle;
        // The owner deletes this item: nothing may touch it afterwards.
        mOwner->OnItemCollected(this, false);
        return;
    default:
        break;
    }
}

void ItemWidget::OnCollected(bool quiet)
{
    // No animation is played; the item is left invisible and idle before the owner takes it over.
    mClickable = false;
    mAlpha = 0;
    mState = ItemIdle;
    mOwner->OnItemCollected(this, quiet);
}

void ItemWidget::DrawPicture(Quib::Graphics* g, const Quib::Color& restingColor, bool tinted)
{
    if (mImage == nullptr)
        return;
    if (mState == ItemIdle || mState == ItemPulsing)
    {
        g->SetTintImages(tinted);
        g->SetColor(restingColor);
        g->DrawImageSubpixel(mImage.get(), 0.0f, 0.0f);
    }
    else
    {
        g->SetTintImages(true);
        // Alpha is clamped because it is an arbitrary int from the record or the fade.
        g->SetColor(Quib::Color(mRed, mGreen, mBlue, std::clamp(mAlpha, 0, 255)));
        // The transformed picture is drawn with half the item's width and height passed alongside
        // the transform.
        g->DrawImageWithTransformSubpixel(mImage.get(), mTransform, float(mWidth * 0.5),
                                          float(mHeight * 0.5));
    }
    // Tinting is switched off again, so later drawing is not tinted by this item's colour.
    g->SetTintImages(false);
}

void ItemWidget::Draw(Quib::Graphics* g)
{
    // While pulsing, the pulse alpha replaces the item's own alpha; the colour is still the
    // record's.
    const int32_t alpha = mState == ItemPulsing ? mPulseAlpha : mAlpha;
    DrawPicture(g, Quib::Color(mRed, mGreen, mBlue, alpha), true);
    if (IsSparkling())
        mPriority = kOverlayMarker;
}

void ItemWidget::DrawCentredCell(Quib::Graphics* g, Quib::Image* strip, int32_t cell, int32_t offsetX,
                                 int32_t offsetY)
{
    // Strips with no rows or columns are skipped, which also keeps the divisions below from
    // dividing by zero.
    if (strip == nullptr || strip->mRows <= 0 || strip->mColumns <= 0)
        return;
    const int32_t cellWidth = strip->GetWidth() / strip->mColumns;
    const int32_t cellHeight = strip->GetHeight() / strip->mRows;
    g->SetColor(Quib::Color(255, 255, 255, 255));
    // The cell is centred on the item. For example, a 100-wide item with a 320-wide single-column
    // strip draws at x = 50 − 160 = −110.
    g->DrawImageCell(strip, mWidth / 2 - cellWidth / 2 + offsetX, mHeight / 2 - cellHeight / 2 + offsetY,
                     cell);
}

void ItemWidget::DrawOverlay(Quib::Graphics* g)
{
    // Once found, the item's sparkle no longer follows it.
    if (IsSparkling() && IsIdleOrPulsing())
        DrawCentredCell(g, PARTICLE_ITEM_HINTED, mSparkleCell);
}
