/*
 * Collects a profile name in a modal panel, either to create a profile or to rename the line the
 * owner has selected. When creating, two checkboxes choose timed or relaxed play. The constructor
 * loads a resource group and builds nothing if that fails. The panel slides in at once with
 * listener id 0, and while either slide runs, Layout moves every widget relative to mPanelX. OnOk
 * rejects an empty or duplicate name, creates or renames through the owner's list, then slides out
 * with id 1; the end of that slide saves the profiles and removes this screen.
 */
#include "game/frontend/PlayerNameEntry.h"

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/CustomEditWidget.h"
#include "game/frontend/DialogPanel.h"
#include "game/frontend/ShadowedText.h"
#include "game/frontend/WoodenButton.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/records/ProfileList.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/Resources.h"
#include "game/shell/SharkInterface.h"
#include "game/shell/StringTable.h"

#include <algorithm>

namespace
{

constexpr int kNameEditId = 0;
constexpr int kSameNameDialog = 0;
constexpr int kCheckboxY = 280;
constexpr int kCheckboxMargin = 75;

GameStateStack* GameStates()
{
    return SharkInterface::GetInstance()->mGameStates.get();
}

} // namespace

// The byte is read as unsigned, and only the four listed ranges are rejected; every other value,
// including any from 128 up, is accepted.
bool IsPlayerNameCharacter(char character)
{
    const unsigned char c = static_cast<unsigned char>(character);
    return !((c >= 34 && c <= 47) || (c >= 58 && c <= 60) || (c >= 62 && c <= 64) || (c >= 91 && c <= 94));
}

// Any mode other than MODE_RENAME is treated as MODE_CREATE, so the two checkboxes exist exactly
// when mMode is MODE_CREATE.
PlayerNameEntry::PlayerNameEntry(int mode, NameEntryOwner* owner)
    : mOwner(owner), mMode(mode == MODE_RENAME ? MODE_RENAME : MODE_CREATE)
{
    mLoaded = MiniGameWidget::LoadGroup("PlayerNameEntry", &FetchGroupPlayerNameEntry);
    // On a failed load the constructor stops here and leaves every widget and slide null. The
    // attach, detach, update, draw and OK paths check mLoaded before touching them.
    if (!mLoaded)
        return;
    StringTable& strings = StringTable::GetInstance();
    mTitle = strings.Lookup("LBL_PROFILE_ENTER_NAME");
    mTitleOffsetX = PanelTitleOffset(mTitle);
    mTimedLabel = strings.Lookup("LBL_PROFILE_TIMED_PLAY");
    mRelaxedLabel = strings.Lookup("LBL_PROFILE_RELAXED_PLAY");
    mMaxCharsLabel = strings.Lookup("LBL_PROFILE_MAX_NAME_CHARACTERS");

    if (mMode == MODE_CREATE)
    {
        // The top edge is chosen so each box's centre sits on kCheckboxY. Its x starts at 800, off
        // screen, until Layout places it.
        const int boxY = kCheckboxY - IMAGE_CHECK_ON1->GetHeight() / 2;
        mTimedBox = std::make_unique<Quib::Checkbox>(IMAGE_CHECK_OFF1, IMAGE_CHECK_ON1, CHECKBOX_TIMED, this);
        mRelaxedBox =
            std::make_unique<Quib::Checkbox>(IMAGE_CHECK_OFF1, IMAGE_CHECK_ON1, CHECKBOX_RELAXED, this);
        for (Quib::Checkbox* box : {mTimedBox.get(), mRelaxedBox.get()})
            box->Resize(800, boxY, IMAGE_CHECK_ON1->GetWidth(), IMAGE_CHECK_ON1->GetHeight());
        // Relaxed starts checked, and OnCheckboxToggled keeps the other box opposite, so one of
        // the two is checked at a time.
        mRelaxedBox->SetChecked(true, false);
    }

    mOkButton = MakeWoodenButton("BTN_PROFILE_DONE", 800, 477, 36);
    mOkButton->mOnClick = [this] { OnOk(); };

    mNameEdit = std::make_unique<CustomEditWidget>(kNameEditId, this);
    mNameEdit->SetFont(FONT_ITEM_LABELS);
    mNameEdit->Resize(800, 148, 280, 60);
    static constexpr int kColors[][4] = {
        {90, 56, 28, 150}, {255, 155, 0, 255}, {255, 255, 255, 255}, {255, 155, 0, 255}};
    // Colours 0 to 3 only: the selected text keeps the field's own colour 4, white.
    for (int i = 0; i < 4; ++i)
        mNameEdit->SetColor(i, Quib::Color(kColors[i][0], kColors[i][1], kColors[i][2], kColors[i][3]));
    mNameEdit->mMaxChars = kMaxNameLength;
    // In rename mode the field starts with the selected profile's name. When creating, or if that
    // line has no profile, it starts with the default name from the string table.
    const PlayerProfile* renamed =
        mMode == MODE_RENAME ? SharkInterface::GetInstance()->GetProfile(mOwner->GetSelectedLine()) : nullptr;
    mNameEdit->SetText(renamed != nullptr ? renamed->mName : strings.Lookup("LBL_PROFILE_DEFAULT_NAME"));

    mSlideIn = SlidePanelIn(&mPanelX, &mPanelY);
    mSlideOut = SlidePanelOut(&mPanelX);
    mSlideIn->Start(this, 0);
}

PlayerNameEntry::~PlayerNameEntry()
{
    // The widgets are released before the group is unloaded, and the group is unloaded only when
    // the constructor loaded it.
    mTimedBox.reset();
    mRelaxedBox.reset();
    mNameEdit.reset();
    mOkButton.reset();
    if (mLoaded)
        Quib::gApp->mResourceManager->UnloadGroup("PlayerNameEntry");
}

bool PlayerNameEntry::IsBusy() const
{
    return mSlideIn->IsRunning() || mSlideOut->IsRunning();
}

void PlayerNameEntry::Layout()
{
    if (mMode == MODE_CREATE)
    {
        mTimedBox->Move(mPanelX + kCheckboxMargin, mTimedBox->mY);
        // The relaxed box is right-aligned in the panel with the same margin the timed box has on
        // the left. With a panel 500 wide and boxes 40 wide, it lands at mPanelX + 385.
        mRelaxedBox->Move(mPanelX + IMAGE_GUI_DIALOG->GetWidth() - IMAGE_CHECK_ON1->GetWidth() -
                              kCheckboxMargin,
                          mRelaxedBox->mY);
    }
    mNameEdit->Move(mPanelX + 84, mNameEdit->mY);
    mOkButton->Move(mPanelX + 105, mOkButton->mY);
}

void PlayerNameEntry::UpdateFraction(float fraction)
{
    ScreenBase::UpdateFraction(fraction);
    if (!mLoaded)
        return;
    // Widgets are repositioned only while a slide runs; otherwise they stay where the last Layout
    // put them.
    for (ActionSequence* slide : {mSlideIn.get(), mSlideOut.get()})
    {
        if (!slide->IsRunning())
            continue;
        slide->Update();
        Layout();
    }
}

void PlayerNameEntry::OnAttached(Quib::WidgetManager* manager)
{
    ScreenBase::OnAttached(manager);
    if (!mLoaded)
        return;
    manager->AddChild(mNameEdit.get());
    // Focus goes to the name field so that typing edits the name straight away.
    manager->SetFocusWidget(mNameEdit.get());
    manager->AddChild(mOkButton.get());
    if (mMode == MODE_CREATE)
    {
        manager->AddChild(mTimedBox.get());
        manager->AddChild(mRelaxedBox.get());
    }
}

void PlayerNameEntry::OnDetached(Quib::WidgetManager* manager)
{
    if (mLoaded)
    {
        manager->RemoveChild(mNameEdit.get());
        manager->RemoveChild(mOkButton.get());
        if (mMode == MODE_CREATE)
        {
            manager->RemoveChild(mTimedBox.get());
            manager->RemoveChild(mRelaxedBox.get());
        }
    }
    ScreenBase::OnDetached(manager);
}

void PlayerNameEntry::OnCovered(GameStateStack*) {}

void PlayerNameEntry::OnUncovered(GameStateStack*) {}

void PlayerNameEntry::Draw(Quib::Graphics* g)
{
    if (!mLoaded)
        return;
    DrawPanelAndTitle(g, mPanelX, mPanelY, mTitleOffsetX, mTitle);
    // The limit line is the label, then the number kMaxNameLength and a full stop. It is centred
    // under the field, 74 below the field's top.
    const std::string limit = mMaxCharsLabel + std::to_string(kMaxNameLength) + ".";
    const int width = FONT_ITEM_LABELS->GetStringWidth(limit);
    const Quib::Widget& field = *mNameEdit;
    DrawShadowedString(g, FONT_ITEM_LABELS, limit, field.mX + field.mWidth / 2 - width / 2, field.mY + 74);
    if (mMode == MODE_CREATE)
    {
        DrawCheckboxLabel(g, *mTimedBox, mTimedLabel);
        DrawCheckboxLabel(g, *mRelaxedBox, mRelaxedLabel);
    }
}

void PlayerNameEntry::DrawCheckboxLabel(Quib::Graphics* g, const Quib::Checkbox& box,
                                        const std::string& label)
{
    const int centre = box.mX + box.mWidth / 2;
    // The label is centred over the box, with its y 6 above the box's top.
    DrawShadowedString(g, FONT_ITEM_LABELS, label, centre - FONT_ITEM_LABELS->GetStringWidth(label) / 2,
                       box.mY - 6);
}

void PlayerNameEntry::OnEditReturn(int, const std::string& text)
{
    if (!text.empty())
        OnOk();
}

bool PlayerNameEntry::AcceptsKey(int, int)
{
    // Every key is let through; only typed characters are filtered, by AcceptsChar.
    return true;
}

bool PlayerNameEntry::AcceptsChar(int, char character)
{
    return IsPlayerNameCharacter(character);
}

void PlayerNameEntry::OnCheckboxToggled(int id, bool checked)
{
    SharkInterface::GetInstance()->PlaySoundEffect(SFX_CHECKBOX1);
    // The boxes act as a radio pair: the other box is set to the opposite state, so unchecking one
    // checks the other. The null check covers rename mode, where neither box exists.
    Quib::Checkbox* other = id == CHECKBOX_TIMED ? mRelaxedBox.get() : mTimedBox.get();
    if (other != nullptr)
        other->SetChecked(!checked, false);
}

void PlayerNameEntry::OnOk()
{
    // This is ignored while a slide runs, so a second Return or click cannot create twice or act
    // in the middle of the slide-out.
    if (!mLoaded || IsBusy())
        return;
    const std::string name = mNameEdit->mString;
    if (name.empty())
        return;
    // Renaming skips the duplicate check; only a new profile must have a name that no existing
    // profile has.
    if (mMode == MODE_RENAME)
    {
        RenameProfile(name);
        return;
    }
    const ProfileList& profiles = *SharkInterface::GetInstance()->mProfiles;
    for (int i = 0; i < profiles.GetProfileCount(); ++i)
    {
        // Names are compared exactly with !=. On the first match a message dialog is pushed and
        // nothing is created.
        if (profiles.GetProfile(i)->GetName() != name)
            continue;
        auto* dialog = new CustomDialog(StringTable::GetInstance().Lookup("LBL_DIALOG_SAME_NAME_EXISTS"),
                                        kSameNameDialog, CustomDialog::BUTTONS_OK, true, false);
        dialog->Resize(0, 0, 800, 600);
        dialog->SetListener(this);
        PushGameState(dialog, GameStates());
        // Focus moves to the dialog so its keys are not typed into the name field; OnDialogClosed
        // gives focus back.
        Quib::gApp->mWidgetManager->SetFocusWidget(dialog);
        return;
    }
    CreateProfile(name);
}

void PlayerNameEntry::RenameProfile(const std::string& name)
{
    const int line = mOwner->GetSelectedLine();
    // The profile keeps its file: a new name never moves it onto another profile's file.
    if (PlayerProfile* profile = SharkInterface::GetInstance()->GetProfile(line))
        profile->SetName(name);
    // The owner's list is rebuilt and the renamed line is selected again after the refresh.
    mOwner->RefreshList();
    mOwner->SelectLine(line);
    StartClosing();
}

void PlayerNameEntry::CreateProfile(const std::string& name)
{
    SharkInterface* app = SharkInterface::GetInstance();
    auto profile = std::make_unique<PlayerProfile>();
    profile->mTimedPlay = mTimedBox->IsChecked();
    profile->mName = name;
    profile->mFileName = app->mProfiles->MakeNewFileName(name);
    // The new profile gets a file name from the profile list and a prepared current level before
    // it is handed to AddProfile.
    profile->PrepareCurrentLevel(app->GetLevelPreparationSource());
    app->AddProfile(std::move(profile));
    mOwner->RefreshList();
    mOwner->SelectLine(mOwner->GetProfileLineCount() - 1);
    StartClosing();
}

void PlayerNameEntry::StartClosing()
{
    // Saving is left to the end of this slide-out: OnActionFinished with id 1 saves the profiles
    // and removes the screen.
    mSlideOut->Start(this, 1);
}

void PlayerNameEntry::OnDialogClosed(int32_t, int32_t)
{
    RemoveClosedDialog(this, GameStates());
    // The dialog took the keys; the player goes on typing the other name.
    Quib::gApp->mWidgetManager->SetFocusWidget(mNameEdit.get());
}

void PlayerNameEntry::OnActionFinished(int id)
{
    if (id != 1)
        return;
    SharkInterface::GetInstance()->SaveProfiles();
    RemoveGameState(this, GameStates());
}
