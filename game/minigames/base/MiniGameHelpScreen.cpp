/*
 * Shows a mini-game's help as a framed panel that slides up from below the 600-pixel screen, then
 * slides back down on a left click and removes itself. The constructor looks up the help and hint
 * strings and builds both slides over the shared mPanelY. OnEntered starts the slide-in as action
 * 0. UpdateFraction advances whichever slide runs, and the click starts the slide-out as action 1.
 * OnActionFinished acts only on id 1, popping the panel. The text and hint are drawn in the
 * overlay pass, each as a black copy one pixel down and right under a white copy.
 */
#include "game/minigames/base/MiniGameHelpScreen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/RelIncrementator.h"
#include "game/shell/Resources.h"
#include "game/shell/Setter.h"
#include "game/shell/StringTable.h"

namespace
{

// Sets *target to from, then moves it by delta over 200 ms. The slide-in goes from 600 by -280,
// ending at 320. The slide-out starts from that 320 and ends back at 600.
std::unique_ptr<ActionSequence> Slide(int* target, int from, int delta)
{
    std::unique_ptr<Action> slide =
        Then(std::make_unique<Setter<int>>(target, from),
             std::make_unique<RelIncrementator<int>>(ActionTimer(200), target, delta));
    return std::unique_ptr<ActionSequence>(static_cast<ActionSequence*>(slide.release()));
}

} // namespace

MiniGameHelpScreen::MiniGameHelpScreen(MiniGameWidget* game) : mGame(game)
{
    // A game whose help number was never set (-1) shows the "MiniGameHelp1" text.
    const int number = game->mHelpNumber == -1 ? 1 : game->mHelpNumber;
    mHelpText = StringTable::GetInstance().Lookup("MiniGameHelp" + std::to_string(number));
    mHintText = StringTable::GetInstance().Lookup("ClickAnywhere_text");
    if (FONT_ITEM_LABELS != nullptr)
        mHintHalfWidth = FONT_ITEM_LABELS->GetStringWidth(mHintText) / 2;
    if (IMAGE_MINIGAMEHELP_FRAME != nullptr)
        mPanelX = (800 - IMAGE_MINIGAMEHELP_FRAME->GetWidth()) / 2;
    mSlideIn = Slide(&mPanelY, 600, -280);
    mSlideOut = Slide(&mPanelY, 320, 280);
}

MiniGameHelpScreen::~MiniGameHelpScreen() = default;

void MiniGameHelpScreen::OnEntered(GameStateStack* stack)
{
    mStack = stack;
    ScreenBase::OnEntered(stack);
    // Id 0 reaches OnActionFinished, which ignores it.
    mSlideIn->Start(this, 0);
}

void MiniGameHelpScreen::UpdateFraction(float)
{
    if (mSlideIn->IsRunning())
        mSlideIn->Update();
    if (mSlideOut->IsRunning())
        mSlideOut->Update();
    // Marked dirty on every update so each step of a slide is redrawn.
    MarkDirty();
}

void MiniGameHelpScreen::Draw(Quib::Graphics*)
{
    // Nothing is drawn in the normal pass; the panel is drawn only in the overlay pass requested
    // here.
    RequestOverlayDraw(120);
}

void MiniGameHelpScreen::DrawOverlay(Quib::Graphics* g)
{
    if (IMAGE_MINIGAMEHELP_FRAME == nullptr)
        return;
    g->DrawImage(IMAGE_MINIGAMEHELP_FRAME, mPanelX, mPanelY);
    // The text box is 30 pixels narrower than the frame, starting 15 in, and 120 high.
    const int width = IMAGE_MINIGAMEHELP_FRAME->GetWidth() - 30;
    g->SetFont(FONT_BUTTON_LABELS);
    g->SetColor(Quib::Color(0, 0, 0, 255));
    DrawWrappedText(g, mHelpText, Quib::Rect(mPanelX + 16, mPanelY + 35, width, 120), -1, 0);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    DrawWrappedText(g, mHelpText, Quib::Rect(mPanelX + 15, mPanelY + 34, width, 120), -1, 0);
    g->SetFont(FONT_ITEM_LABELS);
    g->SetColor(Quib::Color(0, 0, 0, 255));
    g->DrawString(mHintText, 401 - mHintHalfWidth, mPanelY + 151);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    g->DrawString(mHintText, 400 - mHintHalfWidth, mPanelY + 150);
}

void MiniGameHelpScreen::OnMouseButtonDown(int, int, int button, int)
{
    // Only button 0 counts, and clicks during either slide are ignored so a slide is never
    // restarted halfway.
    if (button != 0 || mSlideIn->IsRunning() || mSlideOut->IsRunning())
        return;
    mSlideOut->Start(this, 1);
}

void MiniGameHelpScreen::OnActionFinished(int id)
{
    // The panel is removed only while it is the top state.
    if (id == 1 && mStack != nullptr && mStack->Top() == this)
        RemoveGameState(this, mStack);
}
