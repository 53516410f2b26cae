/*
 * Runs the in-game pause overlay. The constructor builds three buttons and a set of actions that
 * slide the panel and buttons between x 800 and the screen centre and fade a black dimming
 * rectangle. Attaching starts the slide-in and the dim-in. A click records the choice in mChoice
 * and starts the slide-out with listener id 1, and for the main menu also a darkening with id 2.
 * OnActionFinished pairs the finishing id with mChoice to resume, open the options or leave for
 * the main menu, and clicks made during a slide are ignored.
 */
#include "game/frontend/PauseMenu.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/MusicInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/MainMenuReturn.h"
#include "game/frontend/OptionsScreen.h"
#include "game/frontend/ShadowedText.h"
#include "game/frontend/WoodenButton.h"
#include "game/shell/ActionSteps.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/Resources.h"
#include "game/shell/SharkInterface.h"
#include "game/shell/StringTable.h"

#include <algorithm>

namespace
{

constexpr int kButtonsTop = 153;
constexpr int kPausePanelY = 42;
constexpr int kOverlayPriority = 211;

std::unique_ptr<MenuItem> MakePauseButton(const char* labelKey, int y)
{
    // The button is centred on the 800-wide screen; the slide-in resets x to 800 and brings it
    // back here.
    std::unique_ptr<MenuItem> button =
        MakeWoodenButton(labelKey, 400 - IMAGE_BUTTON_MAIN_MENU->GetWidth() / 2, y, 36);
    button->mOverlayPriority = kOverlayPriority;
    return button;
}

} // namespace

PauseMenu::PauseMenu()
{
    using namespace steps;
    // The buttons stack one image height apart from kButtonsTop, so the three touch with no gap.
    const int h = IMAGE_BUTTON_MAIN_MENU->GetHeight();
    mResumeButton = MakePauseButton("LBL_RESUME", kButtonsTop);
    mOptionsButton = MakePauseButton("BTN_MAIN_OPTIONS", kButtonsTop + h);
    mMainMenuButton = MakePauseButton("LBL_MAIN_MENU", kButtonsTop + 2 * h);
    mResumeButton->mOnClick = [this] { OnResumeClicked(); };
    mOptionsButton->mOnClick = [this] { OnOptionsClicked(); };
    mMainMenuButton->mOnClick = [this] { OnMainMenuClicked(); };

    // Each tween moves its value by the given amount. With a panel 500 wide, the panel goes from
    // 800 by -650 to 150, which is centred, and the slide-out adds the 650 back to reach 800.
    const int panelSlide = IMAGE_GUI_DIALOG->GetWidth() / 2 + 400;
    const int buttonSlide = IMAGE_BUTTON_MAIN_MENU->GetWidth() / 2 + 400;
    MenuItem* const buttons[] = {mResumeButton.get(), mOptionsButton.get(), mMainMenuButton.get()};
    auto place = Together(Set(&mPanelX, 800));
    auto slideIn = Together(Tween(&mPanelX, -panelSlide, 200));
    // The slide-out has no Set step, so it starts from the current position, which is the centre
    // once a slide-in has finished.
    mSlideOut = Together(Tween(&mPanelX, panelSlide, 200));
    for (MenuItem* button : buttons)
    {
        place->Append(Set(&button->mX, 800));
        slideIn->Append(Tween(&button->mX, -buttonSlide, 200));
        mSlideOut->Append(Tween(&button->mX, buttonSlide, 200));
    }
    mSlideIn = InOrder(std::move(place), std::move(slideIn));
    // Dimming runs alpha from 0 to 150. The dim-out takes it from 150 down to 0, and the darkening
    // takes it from 150 up to 255, a fully black screen, over a span longer than the 200 of the
    // slide-out.
    mDimIn = InOrder(Set(&mDimColor.mAlpha, 0), Tween(&mDimColor.mAlpha, 150, 200));
    mDimOut = InOrder(Set(&mDimColor.mAlpha, 150), Tween(&mDimColor.mAlpha, -150, 200));
    mDarken = InOrder(Set(&mDimColor.mAlpha, 150), Tween(&mDimColor.mAlpha, 105, 270));
}

PauseMenu::~PauseMenu() = default;

void PauseMenu::OnAttached(Quib::WidgetManager* manager)
{
    ScreenBase::OnAttached(manager);
    for (MenuItem* button : {mResumeButton.get(), mOptionsButton.get(), mMainMenuButton.get()})
        manager->AddChild(button);
    // These are started with no listener, so their end never reaches OnActionFinished.
    mSlideIn->Start(nullptr, 0);
    mDimIn->Start(nullptr, 0);
}

void PauseMenu::OnDetached(Quib::WidgetManager* manager)
{
    for (MenuItem* button : {mResumeButton.get(), mOptionsButton.get(), mMainMenuButton.get()})
        manager->RemoveChild(button);
    ScreenBase::OnDetached(manager);
}

void PauseMenu::OnEntered(GameStateStack* stack)
{
    mStack = stack;
    ScreenBase::OnEntered(stack);
}

// The menu stays in the widget tree, still dimming the scene, under the options screen.
void PauseMenu::OnCovered(GameStateStack*) {}

void PauseMenu::OnUncovered(GameStateStack*)
{
    // Back from the options screen, the panel sits at 800 after its slide-out, so it slides in
    // again; the dimming was never faded and stays at 150.
    mSlideIn->Start(this, 0);
}

bool PauseMenu::IsSliding() const
{
    return mSlideIn->IsRunning() || mSlideOut->IsRunning();
}

void PauseMenu::OnResumeClicked()
{
    if (IsSliding())
        return;
    mChoice = CHOICE_RESUME;
    // Listener id 1 ends in RemoveGameState; the dim-out has no listener and runs alongside.
    mSlideOut->Start(this, 1);
    mDimOut->Start(nullptr, 0);
}

void PauseMenu::OnOptionsClicked()
{
    if (IsSliding())
        return;
    mChoice = CHOICE_OPTIONS;
    // There is no dim change, so the scene stays dimmed under the options screen.
    mSlideOut->Start(this, 1);
}

void PauseMenu::OnMainMenuClicked()
{
    if (IsSliding())
        return;
    // Saved before anything moves, so that the main menu's play offers to resume this game.
    SharkInterface* app = SharkInterface::GetInstance();
    if (PlayerProfile* profile = app->GetCurrentProfile())
        profile->mGameInProgress = true;
    app->SaveProfiles();
    mChoice = CHOICE_MAIN_MENU;
    mSlideOut->Start(this, 1);
    // For the main menu only the darkening's id 2 acts. The slide-out's id 1 meets no matching
    // branch, so the menu leaves only once the screen is black.
    mDarken->Start(this, 2);
}

void PauseMenu::OnActionFinished(int id)
{
    // Any other pairing is ignored, including id 0 from a slide-in started in OnUncovered.
    if (id == 1 && mChoice == CHOICE_RESUME)
        RemoveGameState(this, mStack);
    else if (id == 1 && mChoice == CHOICE_OPTIONS)
        OpenOptions();
    else if (id == 2 && mChoice == CHOICE_MAIN_MENU)
        LeaveForMainMenu();
}

void PauseMenu::OpenOptions()
{
    OptionsData* options = SharkInterface::GetInstance()->mOptions.get();
    // Without options data nothing is pushed, so the panel is slid back in rather than left off
    // screen.
    if (options == nullptr)
    {
        OnUncovered(mStack);
        return;
    }
    auto* screen = new OptionsScreen(options, false);
    screen->Resize(0, 0, 800, 600);
    PushGameState(screen, mStack);
}

void PauseMenu::LeaveForMainMenu()
{
    if (Quib::MusicInterface* music = SharkInterface::GetInstance()->mMusicInterface.get())
        music->FadeOutAllTracks(true, 0.004);
    PopToMainMenu(mStack);
}

void PauseMenu::UpdateFraction(float fraction)
{
    ScreenBase::UpdateFraction(fraction);
    mSlideIn->Update();
    if (mSlideOut->IsRunning())
        mSlideOut->Update();
    mDimIn->Update();
    mDimOut->Update();
    mDarken->Update();
    // Alpha is kept within 0 to 255 before Draw fills with it.
    mDimColor.mAlpha = std::clamp(mDimColor.mAlpha, 0, 255);
}

void PauseMenu::Draw(Quib::Graphics* g)
{
    g->SetColor(mDimColor);
    // The whole 800 by 600 screen is filled with the dim colour before the panel is drawn, so the
    // panel itself is never dimmed.
    g->FillRect(0, 0, 800, 600);
    g->DrawImage(IMAGE_GUI_DIALOG, mPanelX, kPausePanelY);
    const std::string title = StringTable::GetInstance().Lookup("LBL_PAUSE_SCREEN_NAME");
    // The title is centred on the panel and so moves with it during slides.
    DrawShadowedCentred(g, FONT_BUTTON_LABELS, title, IMAGE_GUI_DIALOG->GetWidth() / 2 + mPanelX, 123);
}
