/*
 * Steps an item's collection, one state per tick. A plain item flies to a target, grows and then
 * spins and fades away. A diary page stops after its flight. A piece flies to the screen centre
 * and then on to its slot, where it snaps into place. Update reports the end once, and Finish
 * jumps straight to the end place.
 */
#include "game/play/screen/ItemAnimation.h"

namespace
{

constexpr int32_t kGrowTicks = 10;
constexpr int32_t kVanishTicks = 80;

} // namespace

void ItemAnimation::Place(int32_t x, int32_t y, int32_t width, int32_t height, bool piece)
{
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    mPiece = piece;
}

void ItemAnimation::StartCollect(int32_t targetX, int32_t targetY, bool diaryPage)
{
    mDiaryPage = diaryPage;
    mFlightSteps = diaryPage ? kDiaryPageFlightSteps : kItemFlightSteps;
    // The step moves the item's centre onto the target. For example, with x 50, width 100 and
    // target 400, the step is (400 − 100) / 20 = 15 for a diary page. Integer division drops any
    // remainder.
    mStepX = (targetX - (mWidth / 2 + mX)) / mFlightSteps;
    mStepY = (targetY - (mHeight / 2 + mY)) / mFlightSteps;
    mStepCount = 0;
    mTransform.Reset();
    mAlpha = 255;
    mFadeStep = 2;
    mState = ItemFlying;
    mCollecting = true;
}

void ItemAnimation::StartPieceCollect(int32_t slotX, int32_t slotY)
{
    mSlotX = slotX;
    mSlotY = slotY;
    // Unlike the diary target, the centre here is fixed to the screen's centre.
    mStepX = (kScreenCentreX - mWidth / 2 - mX) / kItemFlightSteps;
    mStepY = (kScreenCentreY - mHeight / 2 - mY) / kItemFlightSteps;
    mStepCount = 0;
    mTransform.Reset();
    mAlpha = 255;
    mFadeStep = 2;
    mState = PieceToCentre;
    mCollecting = true;
}

void ItemAnimation::MoveBy(int32_t dx, int32_t dy)
{
    mX += dx;
    mY += dy;
}

bool ItemAnimation::Update()
{
    switch (mState)
    {
    case ItemFlying:
        if (mStepCount < mFlightSteps)
        {
            MoveBy(mStepX, mStepY);
            ++mStepCount;
            break;
        }
        mScaleX = mScaleY = 1;
        mStepCount = 0;
        // A diary page skips growing and vanishing and ends straight after its flight.
        mState = mDiaryPage ? ItemDone : ItemGrowing;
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
        // The alpha drops by 2 each tick. By the 81st tick (mStepCount 80) it has fallen from 255
        // to 95, and it is then set to 0.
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
        // The clamp acts after the transform is scaled, so it only bounds the value used on the
        // next tick.
        mScaleX = mScaleX < 0.1f ? 0.1f : mScaleX;
        mScaleY = mScaleY < 0.1f ? 0.1f : mScaleY;
        ++mStepCount;
        break;
    case PieceToCentre:
        if (mStepCount < kItemFlightSteps)
        {
            MoveBy(mStepX, mStepY);
            ++mStepCount;
            break;
        }
        mState = PieceAim;
        mScaleX = mScaleY = 1;
        mStepCount = 0;
        break;
    case PieceAim:
        // This state takes one tick without moving. It computes steps from where the piece
        // actually ended, so that the truncated centre flight does not carry over.
        mStepX = (mSlotX - mX) / kItemFlightSteps;
        mStepY = (mSlotY - mY) / kItemFlightSteps;
        mStepCount = 0;
        mState = PieceToSlot;
        break;
    case PieceToSlot:
        if (mStepCount < kItemFlightSteps)
        {
            MoveBy(mStepX, mStepY);
            ++mStepCount;
            break;
        }
        // Snapping to the slot makes up for the remainder lost in the step division.
        mX = mSlotX;
        mY = mSlotY;
        mState = ItemDone;
        mStepCount = 0;
        break;
    case ItemDone:
        // A done state takes one more tick and returns true just this once, after the item is back
        // to idle.
        mState = ItemIdle;
        mCollecting = false;
        return true;
    default:
        break;
    }
    return false;
}

void ItemAnimation::Finish()
{
    if (!mCollecting)
        return;
    if (mPiece)
    {
        mX = mSlotX;
        mY = mSlotY;
    }
    // An interrupted piece stays visible at its slot; any other item is left fully faded.
    mAlpha = mPiece ? 255 : 0;
    mState = ItemIdle;
    mCollecting = false;
}
