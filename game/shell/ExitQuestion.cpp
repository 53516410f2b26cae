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

void ExitQuestion::UpdateFraction(float fraction)
{
    CustomDialog::UpdateFraction(fraction);
    KeepTheKeys();
}

// A screen that comes in under the question may give itself the focus as it
// joins the widgets (a name entry's field). The widgets are updated back to
// front, so by the question's turn that has happened: the keys stay with the
// question, and the field gets the focus back when the question leaves.
void ExitQuestion::KeepTheKeys()
{
    Quib::WidgetManager* manager = mWidgetManager;
    if (manager == nullptr || manager->mModalStack.empty() || manager->mModalStack.back().mWidget != this)
        return;
    Quib::Widget* focus = manager->mFocusWidget;
    if (focus == nullptr || !manager->IsBehind(focus, this))
        return;
    manager->mModalStack.back().mPrevFocus = focus;
    manager->SetFocusWidget(nullptr);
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
