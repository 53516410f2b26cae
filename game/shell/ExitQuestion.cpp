#include "game/shell/ExitQuestion.h"

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/StringTable.h"

#include <utility>

ExitQuestion::ExitQuestion(std::unique_ptr<Quib::DDImage> frameUnder,
                           std::function<bool()> isScreenDrawnUnder, std::function<void()> onLeft)
    : CustomDialog(StringTable::GetInstance().Lookup("LBL_MAIN_EXIT_THE_GAME"), 0, BUTTONS_YES_NO, true,
                   false),
      mFrameUnder(std::move(frameUnder)), mIsScreenDrawnUnder(std::move(isScreenDrawnUnder)),
      mOnLeft(std::move(onLeft))
{
    // The buttons are added after the panel, so with the same order they stay in front of it.
    mZOrder = kZOrder;
    for (MenuItem* button : {mFirstButton.get(), mNoButton.get()})
    {
        button->mZOrder = kZOrder;
        button->mOverlayPriority = kOverlayPriority + 1;
    }
}

ExitQuestion::~ExitQuestion() = default;

void ExitQuestion::OnEntered(GameStateStack* stack)
{
    CustomDialog::OnEntered(stack);
    Quib::gApp->mWidgetManager->PushModal(this);
}

void ExitQuestion::OnLeft(GameStateStack* stack)
{
    if (mOnLeft)
        mOnLeft();
    // Still among the widgets, so that the focus it took is given back.
    Quib::gApp->mWidgetManager->PopModal(this);
    CustomDialog::OnLeft(stack);
}

void ExitQuestion::Draw(Quib::Graphics*)
{
    RequestOverlayDraw(kOverlayPriority);
}

void ExitQuestion::DrawOverlay(Quib::Graphics* g)
{
    // The screen image keeps what was drawn into it: with nothing drawn under
    // the question, its dimming drawn straight onto it every frame would
    // darken it towards black and the sliding panel would leave copies of
    // itself, so each frame starts from the one on the screen when it was asked.
    if (mFrameUnder && !mIsScreenDrawnUnder())
        g->DrawImage(mFrameUnder.get(), 0, 0);
    CustomDialog::DrawOverlay(g);
}
