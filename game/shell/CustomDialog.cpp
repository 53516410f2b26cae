/*
 * The game's sliding message box. The constructor builds one or two buttons and two action
 * sequences, and starts the opening sequence at once. UpdateFraction advances whichever sequence
 * runs and moves the buttons along with the panel. A click goes through Answer, which stores the
 * result and starts the closing sequence with this dialog as its listener. When that sequence
 * ends, OnActionFinished tells the dialog's listener, and RemoveClosedDialog then finds the dialog
 * by its listener and takes it off the stack.
 */
#include "game/shell/CustomDialog.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/CustomDialogListener.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/ParalelAction.h"
#include "game/shell/RelIncrementator.h"
#include "game/shell/ResourceIds.h"
#include "game/shell/Setter.h"
#include "game/shell/StringTable.h"

#include <algorithm>

namespace
{

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kSlideMs = 200;
constexpr int32_t kDimAlpha = 100;
// This identifies the closing sequence to OnActionFinished. The opening is started with no
// listener and id 0, so only the closing ever reports.
constexpr int kClosingId = 1;

std::unique_ptr<Action> Set(int32_t* target, int32_t value)
{
    return std::make_unique<Setter<int32_t>>(target, value);
}

// The target moves by delta over one slide's time (kSlideMs).
std::unique_ptr<Action> Slide(int32_t* target, int32_t delta)
{
    return std::make_unique<RelIncrementator<int32_t>>(ActionTimer(kSlideMs), target, delta);
}

} // namespace

CustomDialog::CustomDialog(const std::string& text, int32_t dialogId, int32_t buttonMode, bool dim,
                           bool vertical)
    : mButtonMode(buttonMode), mDialogId(dialogId), mText(text), mDim(dim), mVertical(vertical)
{
    // Any mode other than BUTTONS_OK gets YES and NO. The OK button uses the yes handler, so an OK
    // dialog answers RESULT_YES.
    if (buttonMode == BUTTONS_OK)
    {
        mFirstButton = MakeButton("BTN_DIALOG_OK", &CustomDialog::OnYesClicked);
    }
    else
    {
        mFirstButton = MakeButton("BTN_DIALOG_YES", &CustomDialog::OnYesClicked);
        mNoButton = MakeButton("BTN_DIALOG_NO", &CustomDialog::OnNoClicked);
    }
    BuildSlides();
    mOpening->Start(nullptr, 0);
}

CustomDialog::~CustomDialog() = default;

std::unique_ptr<MenuItem> CustomDialog::MakeButton(const char* labelKey, void (CustomDialog::*onClick)())
{
    MenuItemLook layout;
    // The button starts past the right edge, and LayoutButtons places it once the panel moves.
    layout.x = kScreenWidth;
    layout.y = 0;
    layout.label = StringTable::GetInstance().Lookup(labelKey);
    layout.labelX = 0;
    layout.labelY = 38;
    layout.hoverPicture = IMAGE_BUTTON_MAIN_MENU_OVER_SMALL;
    layout.pressedPicture = IMAGE_BUTTON_MAIN_MENU_DOWN_SMALL;
    layout.textColor = Quib::Color(255, 255, 255, 255);
    auto button = CreateMenuItem(layout, IMAGE_BUTTON_MAIN_MENU_SMALL);
    // The lambda captures this, so it relies on the dialog owning the button through mFirstButton
    // or mNoButton and outliving it.
    button->mOnClick = [this, onClick] { (this->*onClick)(); };
    button->mOverlayPriority = 200;
    button->mLabelJustification = 0;
    return button;
}

void CustomDialog::BuildSlides()
{
    const int32_t w = IMAGE_YES_NO_DIALOG->GetWidth();
    const int32_t h = IMAGE_YES_NO_DIALOG->GetHeight();
    const int32_t cx = kScreenWidth / 2 - w / 2;
    const int32_t cy = kScreenHeight / 2 - h / 2;
    // How far the panel travels: in from the right edge, or up from the bottom.
    const int32_t across = kScreenWidth - (kScreenWidth - w) / 2;
    const int32_t up = h + 10;

    auto place = std::make_unique<ParalelAction>();
    // The alpha is reset to 0 even without dimming, so an undimmed dialog fills the screen with a
    // fully transparent colour.
    place->Append(Set(&mDimColor.mAlpha, 0));
    auto slideIn = std::make_unique<ParalelAction>();
    if (mDim)
        slideIn->Append(Slide(&mDimColor.mAlpha, kDimAlpha));
    // Closing first sets the resting position again, so the slide out starts from the exact place
    // the panel should be.
    auto hold = std::make_unique<ParalelAction>();
    if (mDim)
        hold->Append(Set(&mDimColor.mAlpha, kDimAlpha));
    auto slideOut = std::make_unique<ParalelAction>();
    if (mDim)
        slideOut->Append(Slide(&mDimColor.mAlpha, -kDimAlpha));
    std::unique_ptr<Action> gone;
    if (mVertical)
    {
        place->Append(Set(&mPanelY, kScreenHeight));
        place->Append(Set(&mPanelX, cx));
        slideIn->Append(Slide(&mPanelY, -up));
        hold->Append(Set(&mPanelY, kScreenHeight - up));
        slideOut->Append(Slide(&mPanelY, up));
        gone = Set(&mPanelY, kScreenHeight);
    }
    else
    {
        place->Append(Set(&mPanelX, kScreenWidth));
        place->Append(Set(&mPanelY, cy));
        slideIn->Append(Slide(&mPanelX, -across));
        hold->Append(Set(&mPanelX, kScreenWidth - across));
        // From x 200 with across 600, the panel slides to 900, fully past the 800-pixel edge. The
        // gone step then sets it to 800.
        slideOut->Append(Slide(&mPanelX, across + 100));
        gone = Set(&mPanelX, kScreenWidth);
    }
    mOpening = std::make_unique<ActionSequence>();
    mOpening->Append(std::move(place));
    mOpening->Append(std::move(slideIn));
    mClosing = std::make_unique<ActionSequence>();
    mClosing->Append(std::move(hold));
    mClosing->Append(std::move(slideOut));
    mClosing->Append(std::move(gone));
}

bool CustomDialog::IsAnimating() const
{
    return mOpening->IsRunning() || mClosing->IsRunning();
}

void CustomDialog::OnYesClicked()
{
    Answer(RESULT_YES);
}

void CustomDialog::OnNoClicked()
{
    Answer(RESULT_NO);
}

void CustomDialog::Answer(int32_t result)
{
    // Clicks are refused while sliding, when there is no listener to tell, and once an answer is
    // taken, so a double click answers only once.
    if (IsAnimating() || !mDialogListener || mResult != RESULT_NONE)
        return;
    mResult = result;
    mClosing->Start(this, kClosingId);
}

void CustomDialog::OnActionFinished(int id)
{
    // The listener is told only after the slide out has finished. By then IsAnimating is false,
    // which RemoveClosedDialog requires.
    if (id == kClosingId && mDialogListener)
        mDialogListener->OnDialogClosed(mDialogId, mResult);
}

void CustomDialog::OnAttached(Quib::WidgetManager* manager)
{
    ScreenBase::OnAttached(manager);
    // The buttons are separate widgets that join the manager beside the dialog, after the base
    // class has attached it.
    manager->AddChild(mFirstButton.get());
    if (mNoButton)
        manager->AddChild(mNoButton.get());
}

void CustomDialog::OnDetached(Quib::WidgetManager* manager)
{
    manager->RemoveChild(mFirstButton.get());
    if (mNoButton)
        manager->RemoveChild(mNoButton.get());
    // Detaching runs in the mirror order of attaching: the buttons leave first, then the base
    // class detaches.
    ScreenBase::OnDetached(manager);
}

void CustomDialog::UpdateFraction(float)
{
    // Answer refuses while the opening runs, so at most one sequence moves the panel. The buttons
    // follow the panel on each frame the sequence steps.
    if (mOpening->IsRunning())
    {
        mOpening->Update();
        LayoutButtons(mPanelX, mPanelY);
    }
    if (mClosing->IsRunning())
    {
        mClosing->Update();
        LayoutButtons(mPanelX, mPanelY);
    }
    // Whatever value the slide steps leave, the alpha stays within 0..kDimAlpha.
    mDimColor.mAlpha = std::clamp(mDimColor.mAlpha, 0, kDimAlpha);
}

void CustomDialog::LayoutButtons(int32_t x, int32_t y)
{
    const int32_t w = IMAGE_YES_NO_DIALOG->GetWidth();
    const int32_t h = IMAGE_YES_NO_DIALOG->GetHeight();
    // The buttons' row sits 20 pixels above the panel's bottom edge.
    const int32_t row = y + h - mFirstButton->mHeight - 20;
    const int32_t buttonWidth = mFirstButton->mWidth;
    if (!mNoButton)
    {
        // A single button is centred. With w 400 and a button 120 wide it stands at x + 140.
        mFirstButton->Move(x + w / 2 - buttonWidth / 2, row);
        return;
    }
    // A pair of buttons stands 40 pixels in from each side; the NO button's width is taken to
    // equal the first button's.
    mFirstButton->Move(x + 40, row);
    mNoButton->Move(x + w - buttonWidth - 40, row);
}

void CustomDialog::Draw(Quib::Graphics*)
{
    // The panel is drawn at overlay priority 199, just under the buttons' 200, so the buttons show
    // on top of it.
    RequestOverlayDraw(199);
}

void CustomDialog::DrawOverlay(Quib::Graphics* g)
{
    g->SetColor(mDimColor);
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    g->DrawImage(IMAGE_YES_NO_DIALOG, mPanelX, mPanelY);
    // The text keeps a 40-pixel margin on each side of the panel.
    const int32_t textWidth = IMAGE_YES_NO_DIALOG->GetWidth() - 80;
    g->SetFont(FONT_BUTTON_LABELS);
    g->SetColor(Quib::Color(0, 0, 0, 255));
    // The text is drawn in black one pixel down and right as a shadow, then in white.
    g->DrawStringWrapped(mText, mPanelX + 41, mPanelY + 47, textWidth, 0);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    g->DrawStringWrapped(mText, mPanelX + 40, mPanelY + 46, textWidth, 0);
}

void RemoveClosedDialog(const CustomDialogListener* listener, GameStateStack* stack)
{
    const std::vector<GameStateInterface*>& states = stack->States();
    // The search runs from the top, so the answer goes to the topmost closed dialog of this
    // listener. Dialogs of other listeners, and dialogs still sliding or unanswered, are passed
    // over.
    for (auto it = states.rbegin(); it != states.rend(); ++it)
    {
        auto* dialog = dynamic_cast<CustomDialog*>(*it);
        if (dialog != nullptr && dialog->mDialogListener == listener &&
            dialog->mResult != CustomDialog::RESULT_NONE && !dialog->IsAnimating())
        {
            RemoveGameState(dialog, stack);
            return;
        }
    }
}
