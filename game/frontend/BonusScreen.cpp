/*
 * Shows a gallery of wallpaper pages, one at a time, and lets the player install an unlocked page
 * as the desktop wallpaper. The constructor loads the "PuzzleScreen" resource group, builds five
 * buttons and two step sequences, and reads the unlock flags from the profile. The slide-in and
 * slide-out sequences move the same shared values: the page's mPageY, the dim alpha and each
 * button's mY. They are started on attach, on cover and uncover, and by Back, and UpdateFraction
 * advances them every frame. IsSliding makes clicks be ignored mid-slide, and only Back's slide,
 * with id 101, ends by removing the screen.
 */
#include "game/frontend/BonusScreen.h"

#include "framework/app/QuibAppBase.h"
#include "framework/foundation/Transform2D.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/BonusHelpScreen.h"
#include "game/frontend/ShadowedText.h"
#include "game/frontend/WallpaperInstaller.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/records/PlayerProfile.h"
#include "game/shell/ActionSteps.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/Resources.h"
#include "game/shell/StringTable.h"

namespace
{

// Both button rows are built starting below the 600-pixel-high area that Draw fills, so the
// slide-in has to lift them into view.
constexpr int kButtonsStartY = 620;
// The lift is 154 pixels, so the top row ends at 620 - 154 = 466.
constexpr int kButtonsSlide = 154;
// The page moves from -451 to 9, a distance of 460, so the frame drawn at mPageY - 1 ends 8 pixels
// below the top.
constexpr int kPageSlide = 460;
constexpr int kPageSlideMilliseconds = 500;
// The frame the page is reduced into, and the point the picture is centred on.
// The pack's wallpapers are made at the size this reduction turns into the
// frame's inside.
constexpr int kFrameX = 111, kFrameWidth = 601, kFrameHeight = 451;
// The frame spans 111 to 712, whose middle is 411.5. The frame's height is 451, so its middle is
// about 225 pixels below mPageY.
constexpr int kPictureCentreX = 412, kPictureCentreY = 225;
constexpr float kPictureScale = 0.78125f;

} // namespace

// If the group fails to load, nothing else is built: there are no buttons, no sequences and no
// unlock flags, so IsUnlocked reports every page as locked.
BonusScreen::BonusScreen(const PlayerProfile* profile, bool gameCompleted)
{
    // This is matched by the UnloadGroup call in the destructor, which runs only when this call
    // succeeded.
    mLoaded = MiniGameWidget::LoadGroup("PuzzleScreen", &FetchGroupPuzzleScreen);
    if (!mLoaded)
        return;
    mLockedText = StringTable::GetInstance().Lookup("LBL_LOCKED");
    BuildButtons();
    BuildSlides();
    // All flags start false, so without a profile even the first page stays locked.
    mUnlocked.assign(kPageCount, false);
    if (profile != nullptr)
    {
        mUnlocked[0] = true;
        const auto& entries = profile->mWallpaperUnlocks.mEntries;
        // Page p follows unlock entry p - 1. For example, with 3 entries, pages 1 to 3 follow
        // entries 0 to 2 and pages 4 to 30 stay locked, unless gameCompleted unlocks them all.
        for (int page = 1; page < kPageCount; ++page)
            mUnlocked[size_t(page)] =
                gameCompleted || (size_t(page - 1) < entries.size() && entries[size_t(page - 1)].mUnlocked);
    }
    ShowPage(0);
}

// The picture and the buttons are released first, and the group is unloaded only if the
// constructor loaded it.
BonusScreen::~BonusScreen()
{
    mPagePicture.reset();
    mButtons.clear();
    if (mLoaded)
        Quib::gApp->mResourceManager->UnloadGroup("PuzzleScreen");
}

// Buttons are pushed in ButtonIndex order, so the indexing below depends on that order. With w =
// 200 and h = 50, Set Wallpaper spans 300 to 500 and the arrows end at 292 and start at 508, 8
// pixels from it. Back spans 190 to 390 and Help starts at 410, in the row 50 pixels lower. arrowY
// centres the arrows vertically on the first row.
void BonusScreen::BuildButtons()
{
    const int w = IMAGE_BUTTON_MAIN_MENU->GetWidth();
    const int h = IMAGE_BUTTON_MAIN_MENU->GetHeight();
    const int arrowWidth = IMAGE_GUI_ARROW_LEFT_NORMAL->GetWidth();
    const int arrowY = kButtonsStartY + (h - IMAGE_GUI_ARROW_LEFT_NORMAL->GetHeight()) / 2;
    const StringTable& strings = StringTable::GetInstance();

    // This builds a picture-only button; labelled reuses it with the main-menu images and then
    // sets a text from the string table.
    auto arrow = [](int x, int y, Quib::Image* normal, Quib::Image* over, Quib::Image* pressed)
    {
        MenuItemLook layout;
        layout.x = x;
        layout.y = y;
        layout.labelY = 36;
        layout.hoverPicture = over;
        layout.pressedPicture = pressed;
        return CreateMenuItem(layout, normal);
    };
    auto labelled = [&](int x, int y, const char* labelKey)
    {
        std::unique_ptr<MenuItem> button =
            arrow(x, y, IMAGE_BUTTON_MAIN_MENU, IMAGE_BUTTON_MAIN_MENU_OVER, IMAGE_BUTTON_MAIN_MENU_DOWN);
        button->mLabel = strings.Lookup(labelKey);
        return button;
    };
    mButtons.push_back(arrow(392 - w / 2 - arrowWidth, arrowY, IMAGE_GUI_ARROW_LEFT_NORMAL,
                             IMAGE_GUI_ARROW_LEFT_OVER, IMAGE_GUI_ARROW_LEFT_PRESSED));
    mButtons.push_back(labelled(400 - w / 2, kButtonsStartY, "BTN_SET_WALLPAPER"));
    mButtons.push_back(labelled(390 - w, kButtonsStartY + h, "BTN_BACK"));
    mButtons.push_back(labelled(410, kButtonsStartY + h, "LBL_HELP"));
    mButtons.push_back(arrow(408 + w / 2, arrowY, IMAGE_GUI_ARROW_RIGHT_NORMAL, IMAGE_GUI_ARROW_RIGHT_OVER,
                             IMAGE_GUI_ARROW_RIGHT_PRESSED));
    // The callbacks capture this. The buttons are owned by mButtons, so they cannot outlive the
    // screen.
    mButtons[BUTTON_PREVIOUS]->mOnClick = [this] { ShowPreviousPage(); };
    mButtons[BUTTON_SET_WALLPAPER]->mOnClick = [this] { SetWallpaper(); };
    mButtons[BUTTON_BACK]->mOnClick = [this] { OnBackClicked(); };
    mButtons[BUTTON_HELP]->mOnClick = [this] { OnHelpClicked(); };
    mButtons[BUTTON_NEXT]->mOnClick = [this] { ShowNextPage(); };
}

// Tween amounts are deltas: the dim alpha runs 0 to 100 and the page runs -451 to 9 on the way in,
// and the reverse on the way out. Each button Set captures the button's mY now, while it is still
// at its built, off-screen place, so BuildSlides must run after BuildButtons.
void BonusScreen::BuildSlides()
{
    using namespace steps;
    auto placeIn = Together(Set(&mDimColor.mAlpha, 0), Set(&mPageY, -451));
    auto moveIn = Together(Tween(&mDimColor.mAlpha, 100, kPageSlideMilliseconds),
                           Tween(&mPageY, kPageSlide, kPageSlideMilliseconds));
    auto placeOut = Together(Set(&mDimColor.mAlpha, 100), Set(&mPageY, 9));
    auto moveOut = Together(Tween(&mDimColor.mAlpha, -100, kPageSlideMilliseconds),
                            Tween(&mPageY, -kPageSlide, kPageSlideMilliseconds));
    for (const auto& button : mButtons)
    {
        placeIn->Append(Set(&button->mY, button->mY));
        moveIn->Append(Tween(&button->mY, -kButtonsSlide, kPageSlideMilliseconds));
        placeOut->Append(Set(&button->mY, button->mY - kButtonsSlide));
        moveOut->Append(Tween(&button->mY, kButtonsSlide, kPageSlideMilliseconds));
    }
    // Each sequence first sets fixed start values and then tweens. A restarted slide therefore
    // always starts from the same place, whatever point an interrupted slide had reached.
    mSlideIn = InOrder(std::move(placeIn), std::move(moveIn));
    mSlideOut = InOrder(std::move(placeOut), std::move(moveOut));
}

// The slide-in's id 100 is ignored by OnActionFinished. When the group failed to load, there are
// no buttons to add and no sequence to start.
void BonusScreen::OnAttached(Quib::WidgetManager* manager)
{
    ScreenBase::OnAttached(manager);
    for (const auto& button : mButtons)
        manager->AddChild(button.get());
    if (mLoaded)
        mSlideIn->Start(this, 100);
}

void BonusScreen::OnDetached(Quib::WidgetManager* manager)
{
    for (const auto& button : mButtons)
        manager->RemoveChild(button.get());
    ScreenBase::OnDetached(manager);
}

void BonusScreen::OnEntered(GameStateStack* stack)
{
    // This stores the stack that the help page, messages and the final removal are pushed to or
    // removed from.
    mStack = stack;
    ScreenBase::OnEntered(stack);
}

// The quit question may come over the gallery while it slides out after
// Back: starting the slide again for the cover would drop the leave at its end,
// and No would bring the gallery back instead of the main menu.
void BonusScreen::OnCovered(GameStateStack*)
{
    if (mLoaded && !mLeaving)
        mSlideOut->Start(this, 0);
}

// When the help page or a message is removed, the gallery slides back in from its fixed start
// values. It does not do this once Back has begun the leave.
void BonusScreen::OnUncovered(GameStateStack*)
{
    if (mLoaded && !mLeaving)
        mSlideIn->Start(this, 0);
}

// Button handlers check this so that paging, help, Back or installing cannot begin halfway through
// a slide.
bool BonusScreen::IsSliding() const
{
    return mSlideIn->IsRunning() || mSlideOut->IsRunning();
}

bool BonusScreen::IsUnlocked(int page) const
{
    // A page out of range, or any page when mUnlocked is empty, counts as locked.
    return page >= 0 && size_t(page) < mUnlocked.size() && mUnlocked[size_t(page)];
}

// An out-of-range page is ignored and the current page is kept. Otherwise the previous picture is
// deleted and the new page's picture is loaded from disk; Draw allows for a null or empty result.
void BonusScreen::ShowPage(int page)
{
    if (page < 0 || page >= kPageCount)
        return;
    mPage = page;
    mPagePicture.reset(Quib::gApp->LoadImage(WallpaperPicturePath(page), 1));
}

// Paging wraps: from page 0 this goes to page 30, and ShowNextPage goes from 30 to 0.
void BonusScreen::ShowPreviousPage()
{
    if (!IsSliding())
        ShowPage(mPage == 0 ? kPageCount - 1 : mPage - 1);
}

void BonusScreen::ShowNextPage()
{
    if (!IsSliding())
        ShowPage(mPage == kPageCount - 1 ? 0 : mPage + 1);
}

// Locked pages are ignored. Only the two failure outcomes show a message; any other outcome is
// silent.
void BonusScreen::SetWallpaper()
{
    if (IsSliding() || !IsUnlocked(mPage))
        return;
    const WallpaperOutcome outcome = InstallWallpaper(mPage);
    if (outcome == WallpaperOutcome::NotCopied)
        ShowMessage("LBL_WALLPAPER_NOT_COPIED");
    else if (outcome == WallpaperOutcome::NotSet)
        ShowMessage("LBL_WALLPAPER_NOT_SET");
}

// The full-screen OK dialog is pushed over the gallery, which makes it slide out. This screen
// hears when the dialog closes.
void BonusScreen::ShowMessage(const char* textKey)
{
    auto* dialog = new CustomDialog(StringTable::GetInstance().Lookup(textKey), 0, CustomDialog::BUTTONS_OK,
                                    true, false);
    dialog->Resize(0, 0, 800, 600);
    dialog->SetListener(this);
    PushGameState(dialog, mStack);
}

void BonusScreen::OnDialogClosed(int32_t, int32_t)
{
    RemoveClosedDialog(this, mStack);
}

void BonusScreen::OnHelpClicked()
{
    if (IsSliding())
        return;
    auto* help = new BonusHelpScreen();
    help->Resize(0, 0, 800, 600);
    PushGameState(help, mStack);
}

// mLeaving is set before the slide starts, so that a cover or uncover during the slide-out cannot
// restart a slide and lose the leave.
void BonusScreen::OnBackClicked()
{
    if (IsSliding())
        return;
    mLeaving = true;
    mSlideOut->Start(this, 101);
}

// Only Back's slide-out removes the screen. The ids 100 and 0 of the other slides end with
// nothing.
void BonusScreen::OnActionFinished(int id)
{
    if (id == 101)
        RemoveGameState(this, mStack);
}

void BonusScreen::UpdateFraction(float fraction)
{
    ScreenBase::UpdateFraction(fraction);
    if (!mLoaded)
        return;
    mSlideIn->Update();
    mSlideOut->Update();
}

// The dim fill is drawn even when nothing loaded; its alpha then stays 0.
void BonusScreen::Draw(Quib::Graphics* g)
{
    g->SetColor(mDimColor);
    g->FillRect(0, 0, 800, 600);
    if (!mLoaded)
        return;
    // A locked page is drawn tinted with the grey colour set below, and then the locked text is
    // drawn over its middle.
    const bool locked = !IsUnlocked(mPage);
    if (mPagePicture && mPagePicture->GetWidth() > 0 && mPagePicture->GetHeight() > 0)
    {
        g->SetColor(Quib::Color(0, 0, 0, 255));
        g->DrawRect(kFrameX, mPageY - 1, kFrameWidth, kFrameHeight);
        Quib::Transform2D reduced;
        reduced.Scale(kPictureScale, kPictureScale);
        g->SetTintImages(locked);
        g->SetColor(Quib::Color(120, 120, 120, 150));
        g->DrawImageWithTransform(mPagePicture.get(), reduced, float(kPictureCentreX),
                                  float(mPageY + kPictureCentreY));
        g->SetTintImages(false);
    }
    Quib::Font* font = FONT_BUTTON_LABELS;
    if (font == nullptr)
        return;
    // The page number is 1-based, so index 4 shows "5/31". It is drawn near the frame's bottom and
    // moves with mPageY.
    const std::string number = std::to_string(mPage + 1) + "/" + std::to_string(kPageCount);
    DrawShadowedString(g, font, number, 400 - font->GetStringWidth(number) / 2, mPageY + 440);
    if (locked)
        DrawShadowedString(g, font, mLockedText, 400 - font->GetStringWidth(mLockedText) / 2, mPageY + 230);
}
