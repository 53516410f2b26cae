/*
 * Shows a help page that slides up from below the 800 by 600 screen, with three texts drawn over a
 * darkening fill, and slides it back down when the back button is pressed. Two step sequences
 * drive a single float, mPanelY. Every frame both are updated, the button is moved to follow the
 * panel, and the dim alpha is worked out from the panel's position. The slide out is started with
 * id 1, and that id is what makes OnActionFinished remove the screen from the stack saved in
 * OnEntered. The button joins the widget manager when the screen is attached and leaves it when
 * the screen is detached.
 */
#include "game/frontend/BonusHelpScreen.h"

#include "framework/foundation/Rect.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/ActionSteps.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/Resources.h"
#include "game/shell/StringTable.h"

#include <algorithm>

namespace
{

// Length of each slide in milliseconds.
constexpr int kHelpSlideMilliseconds = 1200;

// Wrapped text in white over a black copy one pixel right and down.
void DrawShadowedWrapped(Quib::Graphics* g, const std::string& text, int x, int y, int width,
                         int justification)
{
    g->SetColor(Quib::Color(0, 0, 0, 255));
    // The shadow is drawn first so the white copy lands on top of it.
    g->DrawStringWrapped(text, x + 1, y + 1, width, justification);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    g->DrawStringWrapped(text, x, y, width, justification);
}

} // namespace

BonusHelpScreen::BonusHelpScreen()
{
    using namespace steps;
    const StringTable& strings = StringTable::GetInstance();
    mTopText = strings.Lookup("LBL_BONUS_HELP_TOP");
    mXpText = strings.Lookup("LBL_BONUS_HELP_XP");
    mVistaText = strings.Lookup("LBL_BONUS_HELP_VISTA");
    // The slide in starts at 600, just off the bottom, and moves by -570 to rest at 30. The slide
    // out starts at 30 and moves by +570 back to 600.
    mSlideIn = InOrder(Set(&mPanelY, 600.0f), Tween(&mPanelY, -570.0f, kHelpSlideMilliseconds));
    mSlideOut = InOrder(Set(&mPanelY, 30.0f), Tween(&mPanelY, 570.0f, kHelpSlideMilliseconds));
    MenuItemLook layout;
    // Centred on the 800-wide screen. A y of 600 keeps the button off screen until FollowPanel
    // moves it.
    layout.x = 400 - IMAGE_BUTTON_MAIN_MENU->GetWidth() / 2;
    layout.y = 600;
    layout.label = strings.Lookup("BTN_BACK");
    layout.labelY = 36;
    layout.hoverPicture = IMAGE_BUTTON_MAIN_MENU_OVER;
    layout.pressedPicture = IMAGE_BUTTON_MAIN_MENU_DOWN;
    mBackButton = CreateMenuItem(layout, IMAGE_BUTTON_MAIN_MENU);
    // The button is a member, so the captured this outlives the callback's owner.
    mBackButton->mOnClick = [this] { OnBackClicked(); };
}

BonusHelpScreen::~BonusHelpScreen() = default;

void BonusHelpScreen::OnAttached(Quib::WidgetManager* manager)
{
    ScreenBase::OnAttached(manager);
    manager->AddChild(mBackButton.get());
    // The slide in is started with id 0, which OnActionFinished ignores.
    mSlideIn->Start(this, 0);
}

void BonusHelpScreen::OnDetached(Quib::WidgetManager* manager)
{
    manager->RemoveChild(mBackButton.get());
    ScreenBase::OnDetached(manager);
}

void BonusHelpScreen::OnEntered(GameStateStack* stack)
{
    // Saved so the screen can remove itself once the slide out finishes.
    mStack = stack;
    ScreenBase::OnEntered(stack);
}

void BonusHelpScreen::OnBackClicked()
{
    // Clicks are dropped during either slide, so the slide out cannot restart or cut the slide in
    // short.
    if (mSlideIn->IsRunning() || mSlideOut->IsRunning())
        return;
    mSlideOut->Start(this, 1);
}

void BonusHelpScreen::OnActionFinished(int id)
{
    // Only the slide out, started with id 1, closes the screen.
    if (id == 1)
        RemoveGameState(this, mStack);
}

void BonusHelpScreen::FollowPanel()
{
    const int h = IMAGE_BUTTON_MAIN_MENU->GetHeight();
    // The button's bottom edge sits 566 below the panel top, so with the panel at rest at 30 the
    // bottom is at 596.
    mBackButton->Move(400 - IMAGE_BUTTON_MAIN_MENU->GetWidth() / 2, int(mPanelY) - h + 566);
}

void BonusHelpScreen::UpdateFraction(float fraction)
{
    ScreenBase::UpdateFraction(fraction);
    // Both sequences are updated every frame, each followed by FollowPanel, so the button tracks
    // whichever one moved mPanelY.
    mSlideIn->Update();
    FollowPanel();
    mSlideOut->Update();
    FollowPanel();
    // 120 while the page rests at the top, 0 while it is down.
    mDimColor.mAlpha = std::clamp(int((570.0f - mPanelY) * 0.001754386f * 120.0f), 0, 255);
}

void BonusHelpScreen::Draw(Quib::Graphics* g)
{
    g->SetColor(mDimColor);
    // The whole screen is dimmed before any text is drawn.
    g->FillRect(0, 0, 800, 600);
    // Without the label font, only the dim fill is drawn.
    if (FONT_BUTTON_LABELS == nullptr)
        return;
    g->SetFont(FONT_BUTTON_LABELS);
    const int y = int(mPanelY);
    // The top text spans the full width with justification 0. The two columns start 40 pixels
    // lower, at x 40 and x 440, each 320 wide with justification -1.
    DrawShadowedWrapped(g, mTopText, 0, y, 800, 0);
    DrawShadowedWrapped(g, mXpText, 40, y + 40, 320, -1);
    DrawShadowedWrapped(g, mVistaText, 440, y + 40, 320, -1);
}
