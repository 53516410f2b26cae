/*
 * Runs a found piece's flight and its idle effects. StartCollect splits the way to the screen's
 * centre into kFlightSteps equal integer steps, and Update walks them. Update then re-aims at the
 * combined item's place, walks a second leg, snaps onto that place, and on the following update
 * hands the piece to the owner's OnPieceCollected. Alongside, two looping actions run: one moves
 * mLoopAlpha down to 0 and back to 255, the other sweeps mIdleSparkleCell across the hinted
 * sparkle strip and back. OnCollected skips the flight for a quiet finish, and Draw marks a
 * sparkling piece so that the overlay pass reaches DrawOverlay.
 */
#include "game/play/screen/PieceItem.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/play/screen/CombinedItem.h"
#include "game/play/screen/ItemOwner.h"
#include "game/shell/ActionSteps.h"
#include "game/shell/LoopAction.h"
#include "game/shell/Resources.h"

#include <algorithm>

PieceItem::PieceItem(const SceneItemRecord& record, size_t index, std::unique_ptr<Quib::Image> image,
                     ItemOwner* owner)
    : ItemWidget(record, index, std::move(image), owner)
{
    // Each Tween moves by a delta from the value just Set: 255 falls by 255 to 0 over kPulseMs,
    // then 0 rises by 255 back to 255, and the loop starts over.
    mPulseLoop = std::make_unique<LoopAction>(
        steps::InOrder(steps::Set(&mLoopAlpha, 255), steps::Tween(&mLoopAlpha, -255, kPulseMs),
                       steps::Set(&mLoopAlpha, 0), steps::Tween(&mLoopAlpha, 255, kPulseMs)));
    // The strip's cells are stacked: their count is its row count.
    const int32_t last = (PARTICLE_ITEM_HINTED != nullptr ? PARTICLE_ITEM_HINTED->mRows : 1) - 1;
    // The cell runs 0 up to last and back; with an 8-row strip, last is 7, so cells 0..7 pass in
    // kSparkleSweepMs and then 7..0 pass in the same time.
    mSparkleLoop = std::make_unique<LoopAction>(steps::InOrder(
        steps::Set(&mIdleSparkleCell, 0), steps::Tween(&mIdleSparkleCell, last, kSparkleSweepMs),
        steps::Set(&mIdleSparkleCell, last), steps::Tween(&mIdleSparkleCell, -last, kSparkleSweepMs)));
}

PieceItem::~PieceItem() = default;

void PieceItem::StartIdleLoops()
{
    // A running loop is left alone rather than restarted, so a repeated call does not make the
    // pulse or the sweep jump back to its first step.
    if (!mPulseLoop->IsRunning())
        mPulseLoop->Start(nullptr, 0);
    if (!mSparkleLoop->IsRunning())
        mSparkleLoop->Start(nullptr, 0);
    mPulseLoopActive = true;
}

bool PieceItem::IsIdleSparkling() const
{
    return mSparkleLoop->IsRunning();
}

void PieceItem::StartCollect()
{
    // Only the pulse stops here; the sparkle loop keeps running, but DrawOverlay shows it only
    // while the piece is idle.
    if (mPulseLoopActive)
    {
        mPulseLoopActive = false;
        mPulseLoop->Stop();
    }
    // The integer division drops the remainder. If kFlightSteps were 10, a distance of 255 would
    // give steps of 25, and the piece would end this leg 5 pixels short of the centre.
    mStepX = (kScreenCentreX - mWidth / 2 - mX) / kFlightSteps;
    mStepY = (kScreenCentreY - mHeight / 2 - mY) / kFlightSteps;
    ResetForCollect();
    mState = PieceToCentre;
    // Raising the layer and re-sorting the owner's draw order puts the flying piece above the
    // other items.
    mLayer = kPieceFlightLayer;
    mOwner->SortItemsByLayer();
}

void PieceItem::MoveOntoCombined()
{
    if (mCombined != nullptr)
        Move(int32_t(mCombined->mPosX), int32_t(mCombined->mPosY));
}

void PieceItem::Update()
{
    mSparkle->Update();
    if (mPulseLoop->IsRunning())
    {
        mPulseLoop->Update();
        // The value feeds a colour's alpha channel, so it is held to 0..255 after each loop step.
        mLoopAlpha = std::clamp(mLoopAlpha, 0, 255);
    }
    if (mSparkleLoop->IsRunning())
        mSparkleLoop->Update();
    switch (mState)
    {
    case ItemPulsing:
        UpdatePulse();
        break;
    case PieceToCentre:
        if (mStepCount < kFlightSteps)
        {
            Move(mX + mStepX, mY + mStepY);
            ++mStepCount;
            break;
        }
        mState = PieceAim;
        mScaleX = mScaleY = 1;
        mStepCount = 0;
        break;
    case PieceAim:
        // Without a combined item, the centre leg's steps stay in mStepX and mStepY, and the
        // second leg goes on in the same direction.
        if (mCombined != nullptr)
        {
            mStepX = (int32_t(mCombined->mPosX) - int32_t(mPosX)) / kFlightSteps;
            mStepY = (int32_t(mCombined->mPosY) - int32_t(mPosY)) / kFlightSteps;
        }
        mStepCount = 0;
        mState = PieceToSlot;
        break;
    case PieceToSlot:
        if (mStepCount < kFlightSteps)
        {
            Move(int32_t(mPosX) + mStepX, int32_t(mPosY) + mStepY);
            ++mStepCount;
            break;
        }
        // The snap covers the remainder that the integer steps left over, so the piece lands
        // exactly on the combined item.
        MoveOntoCombined();
        mState = ItemDone;
        mStepCount = 0;
        break;
    // The handover comes one update after the landing, so the piece has already been drawn once on
    // the combined item's place.
    case ItemDone:
        mState = ItemIdle;
        // The combined item takes the piece over: nothing may touch it afterwards.
        mOwner->OnPieceCollected(this);
        return;
    default:
        break;
    }
}

void PieceItem::OnCollected(bool)
{
    // The quiet path has no flight: the piece stops taking clicks, jumps straight onto its
    // combined item and is handed over at once.
    mClickable = false;
    MoveOntoCombined();
    mState = ItemIdle;
    mOwner->OnPieceCollected(this);
}

void PieceItem::Draw(Quib::Graphics* g)
{
    if (!mVisible)
        return;
    // The looping alpha applies only to an idle piece whose pulse is active. Otherwise the tint is
    // used, with the hint pulse's alpha while ItemPulsing.
    if (mState == ItemIdle && mPulseLoopActive)
        DrawPicture(g, Quib::Color(255, 255, 255, mLoopAlpha), true);
    else
        DrawPicture(g, Quib::Color(mRed, mGreen, mBlue, mState == ItemPulsing ? mPulseAlpha : mAlpha), true);
    // The playfield's overlay pass calls DrawOverlay only for items that carry this marker.
    if (IsIdleSparkling())
        mPriority = kOverlayMarker;
}

// A hinted piece only pulses: its sparkle is the idle one, while it rests.
void PieceItem::DrawOverlay(Quib::Graphics* g)
{
    if (!IsIdleSparkling() || mState != ItemIdle)
        return;
    const bool offCentre = mName == kOffCentreName;
    // Only the piece named kOffCentreName draws its sparkle 33 pixels right of and 10 pixels above
    // its centre.
    DrawCentredCell(g, PARTICLE_ITEM_HINTED, mIdleSparkleCell, offCentre ? kOffCentreX : 0,
                    offCentre ? kOffCentreY : 0);
}
