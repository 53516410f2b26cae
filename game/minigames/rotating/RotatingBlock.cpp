/*
 * Draws one tile of a rotating puzzle and animates its turns. The owner holds the tile's angle,
 * lock rule and picture, and is told about clicks, finished turns and locks. Each tile owns two
 * arrow buttons that request a quarter turn. UpdateFraction steps a small state machine: a
 * requested turn starts on the next update and runs for kTurnSteps updates with mTurnOffset added
 * to the owner's angle, then the direction is reported to the owner. A selected tile pulses a
 * yellow tint.
 */
#include "game/minigames/rotating/RotatingBlock.h"

#include "framework/foundation/Matrix3.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "game/minigames/rotating/RotatingBlockOwner.h"
#include "game/shell/Resources.h"

namespace
{

constexpr int kTurnSteps = 22;

// Builds an arrow button that sits above idle tiles at overlay priority 11, plays a sound when
// pressed and stays silent on hover.
std::unique_ptr<MenuItem> Arrow(Quib::Image* normal, Quib::Image* over, std::function<void()> onClick)
{
    MenuItemLook layout;
    layout.hoverPicture = over;
    std::unique_ptr<MenuItem> arrow = CreateMenuItem(layout, normal);
    arrow->mOverlayPriority = 11;
    arrow->mPressSound = SFX_MG_ROTSWAP_ROTATE;
    arrow->mHoverSound = -1;
    arrow->mOnClick = std::move(onClick);
    return arrow;
}

} // namespace

RotatingBlock::RotatingBlock(int originalIndex, const Quib::Rect& source, RotatingBlockOwner* owner)
    : mSource(source), mOwner(owner), mOriginalIndex(originalIndex)
{
    // The CW arrow asks for a turn of -90 and the CCW arrow for +90.
    mArrowCW =
        Arrow(IMAGE_MG_ROTATING_ARROW_CW, IMAGE_MG_ROTATING_ARROW_CW_OVER, [this] { RotateMinus90(); });
    mArrowCCW =
        Arrow(IMAGE_MG_ROTATING_ARROW_CCW, IMAGE_MG_ROTATING_ARROW_CCW_OVER, [this] { RotatePlus90(); });
    Resize(0, 0, source.mWidth, source.mHeight);
}

RotatingBlock::~RotatingBlock() = default;

void RotatingBlock::OnAttached(Quib::WidgetManager* manager)
{
    Quib::Widget::OnAttached(manager);
    mManager = manager;
    manager->AddChild(mArrowCW.get());
    manager->AddChild(mArrowCCW.get());
}

void RotatingBlock::OnDetached(Quib::WidgetManager* manager)
{
    manager->RemoveChild(mArrowCW.get());
    manager->RemoveChild(mArrowCCW.get());
    mManager = nullptr;
    Quib::Widget::OnDetached(manager);
}

void RotatingBlock::Move(int x, int y)
{
    Quib::Widget::Move(x, y);
    const int arrowWidth = IMAGE_MG_ROTATING_ARROW_CW->GetWidth();
    // Both arrows are centred vertically on the tile, one 2 pixels in from the left edge and one 2
    // pixels in from the right.
    const int arrowY = y + mHeight / 2 - IMAGE_MG_ROTATING_ARROW_CW->GetHeight() / 2;
    mArrowCW->Move(x + 2, arrowY);
    mArrowCCW->Move(x + mWidth - arrowWidth - 2, arrowY);
}

bool RotatingBlock::IsLocked() const
{
    return mOwner->IsTileLocked(*this);
}

void RotatingBlock::RefreshLock()
{
    const bool locked = IsLocked();
    // A locked tile loses its selection, tells the owner and hides both arrows; once it is
    // unlocked, the arrows show again.
    if (locked)
    {
        mSelected = false;
        mOwner->OnTileLocked(*this);
    }
    mArrowCW->SetVisible(!locked);
    mArrowCCW->SetVisible(!locked);
}

void RotatingBlock::Settle()
{
    mTileState = kIdle;
    mTurnAmount = 0;
    mTurnOffset = 0;
    mSelected = false;
}

void RotatingBlock::StartExchange()
{
    // A turn in progress is dropped: the tile moves upright as the model has it.
    mSelected = false;
    mTurnAmount = 0;
    mTurnOffset = 0;
    // With an amount of zero, the turn runs its steps but reports nothing, and then the tile
    // returns to the state saved by the last StartTurn.
    mTileState = kTurnRequested;
}

void RotatingBlock::StartTurn(float amount)
{
    // Only an idle or selected tile that is not locked can start a turn, so clicking an arrow
    // during a turn does nothing.
    if (IsLocked() || (mTileState != kIdle && mTileState != kSelected) || !mOwner->TakesTileInput())
        return;
    mStateBeforeTurn = mTileState;
    mTurnAmount = amount;
    mTileState = kTurnRequested;
}

void RotatingBlock::RotatePlus90()
{
    StartTurn(90);
}

void RotatingBlock::RotateMinus90()
{
    StartTurn(-90);
}

void RotatingBlock::OnMouseButtonDown(int, int, int button, int)
{
    if (button != 0 || IsLocked() || IsTurning() || mOwner->IsExchanging() || !mOwner->TakesTileInput())
        return;
    mOwner->OnTileClicked(*this);
}

void RotatingBlock::UpdateFraction(float)
{
    switch (mTileState)
    {
    case kTurnRequested:
        mTurnCounter = 0;
        mTurnOffset = 0;
        mTileState = kTurning;
        break;
    case kTurning:
        // The offset grows linearly: when turning 90 degrees, step 11 of 22 gives 11 * 90 / 22 =
        // 45 degrees.
        if (++mTurnCounter >= kTurnSteps)
        {
            const float amount = mTurnAmount;
            mTurnOffset = 0;
            mTurnAmount = 0;
            mTileState = mStateBeforeTurn;
            if (amount != 0)
            {
                // Only the sign reaches the owner, and RefreshLock then checks whether this turn
                // locked the tile.
                mOwner->OnTileTurned(*this, amount > 0 ? 1 : -1);
                RefreshLock();
            }
        }
        else
            mTurnOffset = float(mTurnCounter) * mTurnAmount / float(kTurnSteps);
        break;
    case kSelectRequested:
        mPulseAlpha = 255;
        mPulseStep = -1;
        mTileState = kSelected;
        break;
    case kSelected:
        // The tint alpha bounces between 185 and 255 by one unit per update, so a full cycle takes
        // about 140 updates.
        mPulseAlpha += mPulseStep;
        if (mPulseAlpha > 255)
            mPulseAlpha = 255, mPulseStep = -1;
        else if (mPulseAlpha < 185)
            mPulseAlpha = 185, mPulseStep = 1;
        break;
    default:
        break;
    }
    MarkDirty();
}

// Drawn here and again as an overlay, which lifts a turning or moving tile above
// the others; a translucent tint or shadow is blended twice in each frame.
void RotatingBlock::Draw(Quib::Graphics* g)
{
    const bool moving = mTileState == kTurning || mOwner->IsTileExchanging(*this);
    RequestOverlayDraw(moving ? 80 : 10);
    DrawOverlay(g);
}

void RotatingBlock::DrawOverlay(Quib::Graphics* g)
{
    Quib::Image* picture = mOwner->TilePicture();
    if (picture == nullptr)
        return;
    const float angle = float(mOwner->TileAngle(*this)) + mTurnOffset;
    const float cx = float(mWidth) / 2, cy = float(mHeight) / 2;
    if (mTileState == kTurning)
    {
        // While the tile turns, a black shadow scaled up by 1.5% is drawn under it at the same
        // angle.
        Quib::Matrix3 shadow;
        shadow.Scale(1.015f, 1.015f);
        shadow.RotateDeg(angle);
        g->SetTintImages(true);
        g->SetColor(Quib::Color(0, 0, 0, 90));
        g->DrawImageWithMatrix(picture, shadow, mSource, cx, cy);
        g->SetTintImages(false);
    }
    Quib::Matrix3 matrix;
    matrix.RotateDeg(angle);
    if (mSelected)
    {
        g->SetTintImages(true);
        g->SetColor(Quib::Color(255, 255, 0, mPulseAlpha));
    }
    g->DrawImageWithMatrix(picture, matrix, mSource, cx, cy);
    g->SetTintImages(false);
    // A locked tile is darkened by a translucent black rectangle over its whole area.
    if (IsLocked())
    {
        g->SetColor(Quib::Color(0, 0, 0, 140));
        g->FillRect(0, 0, mWidth, mHeight);
    }
}
