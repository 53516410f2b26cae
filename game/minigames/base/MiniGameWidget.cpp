/*
 * Frames every mini-game screen with a fading dark backdrop, Skip, Close, Reset and Help buttons,
 * a skip stopwatch and end-of-game handling. Attaching adds the particles and buttons as children
 * and starts the dim-in as action 0. Its end opens the help panel and starts the stopwatch. The
 * dim-out is action 1, and its end leaves the stack with everything the game opened above it. The
 * stopwatch drives the Skip countdown label and gates skipping. Covering stops the stopwatch and
 * hides the buttons, and uncovering restarts them. The end and skip dialogs report to
 * OnDialogClosed, which updates the owning scene through MiniGameOwner and dims out.
 */
#include "game/minigames/base/MiniGameWidget.h"

#include "framework/app/QuibAppBase.h"
#include "framework/foundation/DebugPrintf.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/minigames/base/MiniGameHelpScreen.h"
#include "game/minigames/base/MiniGameOwner.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/RelIncrementator.h"
#include "game/shell/ResourceGroupLoad.h"
#include "game/shell/Resources.h"
#include "game/shell/Setter.h"
#include "game/shell/SharkInterface.h"
#include "game/shell/SoundEffectHost.h"
#include "game/shell/StringTable.h"

#include <algorithm>

namespace
{

int WidthOf(Quib::Image* image)
{
    // A missing image counts as 0 wide, which puts the help button's left edge at x = 144.
    return image != nullptr ? image->GetWidth() : 0;
}

} // namespace

void PlayMiniGameSound(int32_t soundId)
{
    // Without a sound host the sound is dropped.
    if (gSoundEffectHost != nullptr)
        gSoundEffectHost->PlaySoundEffect(soundId);
}

MiniGameWidget::MiniGameWidget()
{
    mSkipButton = MakeButton(0, 0, IMAGE_BUTTON_MAIN_MENU, IMAGE_BUTTON_MAIN_MENU_OVER,
                             IMAGE_BUTTON_MAIN_MENU_DOWN, "", &MiniGameWidget::OnSkipClicked);
    mResetButton =
        MakeButton(0, 0, IMAGE_BUTTON_MAIN_MENU, IMAGE_BUTTON_MAIN_MENU_OVER, IMAGE_BUTTON_MAIN_MENU_DOWN,
                   StringTable::GetInstance().Lookup("LBL_RESET"), &MiniGameWidget::OnResetClicked);
    // Skip's left edge is at 150 and Reset's right edge at 650, both at y = 520. Reset must
    // already exist here because its width is read.
    PlaceSkipAndReset(150, 650, 520);
    mCloseButton = MakeButton(648, 31, IMAGE_GUI_MINIGAME_CLOSE_NORMAL, IMAGE_GUI_MINIGAME_CLOSE_OVER,
                              IMAGE_GUI_MINIGAME_CLOSE_PRESSED, "", &MiniGameWidget::OnCloseClicked);
    // Puts the help button's right edge at x = 144.
    mHelpButton = MakeButton(144 - WidthOf(IMAGE_GUI_MINIGAME_HELP_NORMAL), 31,
                             IMAGE_GUI_MINIGAME_HELP_NORMAL, IMAGE_GUI_MINIGAME_HELP_OVER,
                             IMAGE_GUI_MINIGAME_HELP_PRESSED, "", &MiniGameWidget::OpenHelp);
    // The dim-in raises the backdrop alpha from 0 to 200 over 250 ms, and the dim-out brings it
    // from 200 back to 0.
    mDimIn = MakeDim(0, 200);
    mDimOut = MakeDim(200, -200);
    mParticles = std::make_unique<MiniGameParticles>();
    mSkipText = StringTable::GetInstance().Lookup("LBL_SKIP");
    // Buttons stay hidden until OnUncovered shows them.
    SetButtonsVisible(false);
}

MiniGameWidget::~MiniGameWidget() = default;

std::unique_ptr<MenuItem> MiniGameWidget::MakeButton(int x, int y, Quib::Image* normal, Quib::Image* over,
                                                     Quib::Image* down, const std::string& label,
                                                     void (MiniGameWidget::*onClick)())
{
    MenuItemLook layout;
    layout.x = x;
    layout.y = y;
    layout.label = label;
    layout.labelY = 38;
    layout.hoverPicture = over;
    layout.pressedPicture = down;
    std::unique_ptr<MenuItem> button = CreateMenuItem(layout, normal);
    button->mOverlayPriority = 100;
    // The button calls the given member through this pointer; the widget owns the buttons, so the
    // pointer lives as long as they do.
    button->mOnClick = [this, onClick] { (this->*onClick)(); };
    return button;
}

std::unique_ptr<ActionSequence> MiniGameWidget::MakeDim(int from, int delta)
{
    std::unique_ptr<Action> dim =
        Then(std::make_unique<Setter<int>>(&mDimAlpha, from),
             std::make_unique<RelIncrementator<int>>(ActionTimer(250), &mDimAlpha, delta));
    return std::unique_ptr<ActionSequence>(static_cast<ActionSequence*>(dim.release()));
}

void MiniGameWidget::BindReset(std::function<void()> reset)
{
    // Replaces the click handler, so OnResetClicked no longer runs for this button.
    mResetButton->mOnClick = std::move(reset);
}

void MiniGameWidget::PlaceSkipAndReset(int left, int right, int y)
{
    mSkipButton->Move(left, y);
    mResetButton->Move(right - mResetButton->mWidth, y);
}

bool MiniGameWidget::LoadGroup(const char* group, bool (*fetch)(Quib::ResourceManager*))
{
    return LoadResourceGroup(group, fetch);
}

void MiniGameWidget::OnAttached(Quib::WidgetManager* manager)
{
    ScreenBase::OnAttached(manager);
    mAttached = true;
    manager->AddChild(mParticles.get());
    manager->AddChild(mCloseButton.get());
    manager->AddChild(mResetButton.get());
    // Skip is added and removed under the same flag, so mSkipAllowed must not change between
    // attach and detach.
    if (mSkipAllowed)
        manager->AddChild(mSkipButton.get());
    manager->AddChild(mHelpButton.get());
    // Id 0 makes OnActionFinished open the help and start the stopwatch once the fade ends.
    mDimIn->Start(this, 0);
}

void MiniGameWidget::OnDetached(Quib::WidgetManager* manager)
{
    manager->RemoveChild(mParticles.get());
    manager->RemoveChild(mCloseButton.get());
    manager->RemoveChild(mResetButton.get());
    if (mSkipAllowed)
        manager->RemoveChild(mSkipButton.get());
    manager->RemoveChild(mHelpButton.get());
    mAttached = false;
    ScreenBase::OnDetached(manager);
}

void MiniGameWidget::OnEntered(GameStateStack* stack)
{
    mStack = stack;
    if (gSharkInterface != nullptr)
        gSharkInterface->SetCurrentMiniGame(this);
    ScreenBase::OnEntered(stack);
}

void MiniGameWidget::OnLeft(GameStateStack* stack)
{
    if (gSharkInterface != nullptr && gSharkInterface->mMiniGame == this)
        gSharkInterface->SetCurrentMiniGame(nullptr);
    ScreenBase::OnLeft(stack);
    mStack = nullptr;
}

void MiniGameWidget::StopStopwatches()
{
    // Remembers whether the stopwatch was running, so StartStopwatches restarts only a stopwatch
    // that the focus loss stopped.
    mStoppedByFocusLoss = mStopwatch.IsRunning();
    mStopwatch.Stop();
}

void MiniGameWidget::StartStopwatches()
{
    if (mStoppedByFocusLoss)
        mStopwatch.Start();
    mStoppedByFocusLoss = false;
}

void MiniGameWidget::OnCovered(GameStateStack*)
{
    // Time under a help panel or dialog does not count toward the skip delay.
    mStopwatch.Stop();
    SetButtonsVisible(false);
}

void MiniGameWidget::OnUncovered(GameStateStack*)
{
    // A solved or skipped game keeps its stopwatch stopped and its buttons hidden.
    if (mSolved || mSkipped)
        return;
    mStopwatch.Start();
    // While finishing, the stopwatch runs again but the buttons stay hidden.
    SetButtonsVisible(!mFinishing);
}

void MiniGameWidget::SetButtonsVisible(bool visible)
{
    for (MenuItem* button : {mSkipButton.get(), mCloseButton.get(), mResetButton.get(), mHelpButton.get()})
        button->SetVisible(visible);
}

void MiniGameWidget::UpdateFraction(float)
{
    if (mDimIn->IsRunning())
        mDimIn->Update();
    if (mDimOut->IsRunning())
        mDimOut->Update();
    // With a 40-second delay and 12500 ms elapsed, the label reads 40 - 12 = "28". At exactly
    // 40000 ms it reads "0", and only after that does it read the Skip text.
    const int32_t elapsed = mStopwatch.GetElapsedMs();
    mSkipButton->mLabel =
        elapsed > mSkipDelaySeconds * 1000 ? mSkipText : std::to_string(mSkipDelaySeconds - elapsed / 1000);
    // Keeps the alpha within 0..255 before it goes into the backdrop colour.
    mDimAlpha = std::clamp(mDimAlpha, 0, 255);
    mDimColour.mAlpha = mDimAlpha;
    MarkDirty();
}

void MiniGameWidget::CountTowardEndDialog()
{
    // Counts only after a solve and stops once the dialog has been shown.
    if (!mSolved || mEndDialogShown)
        return;
    if (++mEndDialogCounter > mEndDialogDelay)
    {
        mEndDialogShown = true;
        ShowEndDialog(StringTable::GetInstance().Lookup("LBL_DIALOG_PUZZLE_SOLVED"));
    }
}

void MiniGameWidget::Draw(Quib::Graphics* g)
{
    g->SetColor(mDimColour);
    // Starts at (-mX, -mY) so the fill begins at the screen origin whatever the widget's position.
    g->FillRect(-mX, -mY, mWidth, mHeight);
}

bool MiniGameWidget::AcceptsInput() const
{
    return !mDimOut->IsRunning() && !mFinishing && !mSkipped && !mSolved;
}

void MiniGameWidget::PushAbove(ScreenBase* state)
{
    // Every state pushed above the game covers the full 800x600 screen.
    state->Resize(0, 0, 800, 600);
    if (mStack != nullptr)
        PushGameState(state, mStack);
}

void MiniGameWidget::OpenHelp()
{
    // Help is refused once solved or finishing, and while the input checks fail.
    if (mSolved || mFinishing || !AcceptsInput())
        return;
    PushAbove(new MiniGameHelpScreen(this));
}

void MiniGameWidget::ShowEndDialog(const std::string& text)
{
    // Only a solved game gets the particle burst and the end sound; any other end text simply
    // opens the dialog.
    if (mSolved)
    {
        mParticles->Start();
        PlayMiniGameSound(SFX_MG_END);
        Quib::DebugPrintf("SFX_MG_END played!!!\n");
    }
    auto* dialog = new CustomDialog(text, DIALOG_ID_MINI_GAME_END, CustomDialog::BUTTONS_OK, false, true);
    dialog->SetListener(this);
    // Kept so PopOpenDialog removes exactly this dialog when it closes.
    mOpenDialog = dialog;
    PushAbove(dialog);
}

void MiniGameWidget::OnSkipClicked()
{
    // Skip asks for confirmation only when input is accepted, skipping is allowed and the
    // stopwatch has passed the delay.
    if (!AcceptsInput() || !mSkipAllowed || mStopwatch.GetElapsedMs() < mSkipDelaySeconds * 1000)
        return;
    auto* dialog = new CustomDialog(StringTable::GetInstance().Lookup("LBL_MINI_GAME_SKIP"),
                                    DIALOG_ID_MINI_GAME_SKIP, CustomDialog::BUTTONS_YES_NO, true, false);
    dialog->SetListener(this);
    mOpenDialog = dialog;
    PushAbove(dialog);
}

void MiniGameWidget::OnCloseClicked()
{
    // Close is ignored during the dim-in as well as once solved or not accepting input.
    if (mSolved || mDimIn->IsRunning() || !AcceptsInput())
        return;
    mDimOut->Start(this, 1);
}

void MiniGameWidget::Finish()
{
    // mFinishing blocks further input; an already running dim-out is not restarted.
    mFinishing = true;
    if (!mDimOut->IsRunning())
        mDimOut->Start(this, 1);
}

void MiniGameWidget::MarkSceneMiniGameDone()
{
    if (mOwnerPlayfield == nullptr)
        return;
    mOwnerPlayfield->SetMiniGameDone(true);
    mOwnerPlayfield->DiscardHeldActionItem();
}

void MiniGameWidget::SetOwnerScene(MiniGameOwner* owner)
{
    // A null owner leaves the previous owner in place.
    if (owner != nullptr)
        mOwnerPlayfield = owner;
}

void MiniGameWidget::PopOpenDialog()
{
    // Only the dialog the game opened is taken off, whatever lies above it.
    if (mStack != nullptr && mOpenDialog != nullptr)
        RemoveGameState(mOpenDialog, mStack);
    mOpenDialog = nullptr;
}

void MiniGameWidget::OnDialogClosed(int32_t dialogId, int32_t result)
{
    // The dialog is taken off the stack before its result is acted on.
    PopOpenDialog();
    if (dialogId == DIALOG_ID_MINI_GAME_END)
    {
        if (mOwnerPlayfield != nullptr && mSolved)
        {
            MarkSceneMiniGameDone();
            // With no items left in the scene, the scene's end delay starts now.
            if (mOwnerPlayfield->GetItemsLeft() == 0)
                mOwnerPlayfield->StartSceneEndDelay();
        }
        if (!mDimOut->IsRunning())
            mDimOut->Start(this, 1);
    }
    else if (dialogId == DIALOG_ID_MINI_GAME_SKIP && result == 0 && !mSkipped)
    {
        if (mOwnerPlayfield != nullptr)
            mOwnerPlayfield->AddSkipPenalty();
        mSkipped = true;
        MarkSceneMiniGameDone();
        Finish();
    }
}

void MiniGameWidget::OnActionFinished(int id)
{
    // Id 0 is the end of the dim-in and id 1 the end of the dim-out.
    if (id == 0)
    {
        OpenHelp();
        mStopwatch.Start();
    }
    else if (id == 1)
    {
        // Only the finishing path (a skip) starts the scene end delay here; the end dialog starts
        // it in OnDialogClosed.
        if (mFinishing && mOwnerPlayfield != nullptr && mOwnerPlayfield->GetItemsLeft() == 0)
            mOwnerPlayfield->StartSceneEndDelay();
        Leave();
    }
}

void MiniGameWidget::Leave()
{
    // A game no longer on its stack has nothing to remove.
    if (mStack == nullptr || !mStack->Contains(this))
        return;
    // What stands above the game is its own: its help and its dialog.
    RemoveGameStatesAbove(this, mStack);
    RemoveGameState(this, mStack);
}
