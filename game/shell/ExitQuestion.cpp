#include "game/shell/ExitQuestion.h"

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/StringTable.h"

ExitQuestion::ExitQuestion()
    : CustomDialog(StringTable::GetInstance().Lookup("LBL_MAIN_EXIT_THE_GAME"), 0, BUTTONS_YES_NO, true,
                   false)
{
}

ExitQuestion::~ExitQuestion() = default;

bool ExitQuestion::IsScreenDrawnUnder() const
{
    for (const Quib::Widget* widget : mWidgetManager->GetChildren())
        if (widget != this && widget->mVisible && widget->mX <= 0 && widget->mY <= 0 &&
            widget->mX + widget->mWidth >= mWidth && widget->mY + widget->mHeight >= mHeight)
            return true;
    return false;
}

void ExitQuestion::DrawOverlay(Quib::Graphics* g)
{
    // The screen image keeps what was drawn into it: with nothing drawn under
    // the question, its dimming drawn straight onto it every frame would
    // darken it towards black and the sliding panel would leave copies of
    // itself, so each frame starts from the last one drawn without it.
    if (mWidgetManager != nullptr && !IsScreenDrawnUnder())
    {
        if (!mFrameUnder && mWidgetManager->mDrawImage != nullptr)
            mFrameUnder.reset(Quib::gApp->DuplicateImage(mWidgetManager->mDrawImage));
        if (mFrameUnder)
            g->DrawImage(mFrameUnder.get(), 0, 0);
    }
    else
    {
        mFrameUnder.reset();
    }
    CustomDialog::DrawOverlay(g);
}
