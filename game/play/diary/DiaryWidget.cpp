/*
 * Shows the diary as a modal book over the game. On construction it loads its resource group,
 * reads its texts, lays them out into pages from the profile's diary count, creates three buttons,
 * and builds two action sequences that slide the book, dim the screen and turn the book's frames.
 * The open sequence starts at once. When it finishes, OnActionFinished either shows the buttons or
 * leaves them to OnUncovered after a tutorial. Closing runs the reverse sequence and removes the
 * state. If the group fails to load, mBroken makes attaching, updating, drawing and the destructor
 * skip their work, because the buttons and sequences were never made.
 */
#include "game/play/diary/DiaryWidget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/diary/DiaryLayout.h"
#include "game/play/diary/DiaryOwner.h"
#include "game/shell/ActionSteps.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/PropertyFile.h"
#include "game/shell/ResourceGroupLoad.h"
#include "game/shell/Resources.h"
#include "game/shell/SharkInterface.h"
#include "game/shell/SoundEffectHost.h"

#include <algorithm>

namespace
{

// kOpened and kClosed are the ids passed to Start and handed back to OnActionFinished, telling
// which sequence has finished.
constexpr int kOpened = 0;
constexpr int kClosed = 1;
constexpr int kDimAlpha = 100;
constexpr int kSlideMs = 250;
constexpr int kPageTurnMs = 450;

} // namespace

DiaryWidget::DiaryWidget(DiaryOwner* owner, bool firstOpening)
    : mOwner(owner), mColumnWidth(DiaryLayout::kColumnWidth), mLinesPerPage(DiaryLayout::kLinesPerPage),
      mFirstOpening(firstOpening)
{
    using namespace steps;
    // After this early return the buttons and sequences stay null, which is why each later method
    // tests mBroken first.
    if (!LoadResourceGroup("Diary", &FetchGroupDiary))
    {
        mBroken = true;
        return;
    }
    LoadTexts();
    BuildPages();
    mFadeColor = Quib::Color(0, 0, 0, 0);

    // Every button sits at y 380 with overlay priority 6, the same priority Draw requests for the
    // book, and its click calls a member function of this widget.
    auto makeButton = [this](int32_t x, Quib::Image* normal, Quib::Image* hover, Quib::Image* down,
                             void (DiaryWidget::*onClick)())
    {
        MenuItemLook layout;
        layout.x = x;
        layout.y = 380;
        layout.hoverPicture = hover;
        layout.pressedPicture = down;
        std::unique_ptr<MenuItem> button = CreateMenuItem(layout, normal);
        button->mOverlayPriority = 6;
        button->mOnClick = [this, onClick] { (this->*onClick)(); };
        return button;
    };
    mPrevButton = makeButton(177, IMAGE_GUI_DIARY_BUTTON_L, IMAGE_GUI_DIARY_BUTTON_L_OVER,
                             IMAGE_GUI_DIARY_BUTTON_L_DOWN, &DiaryWidget::OnPrevPages);
    mCloseButton = makeButton(432, IMAGE_GUI_DIARY_BUTTON_X, IMAGE_GUI_DIARY_BUTTON_X_OVER,
                              IMAGE_GUI_DIARY_BUTTON_X_DOWN, &DiaryWidget::OnClose);
    mCloseButton->mPressSound = SFX_BUTTON_GUI_PRESS;
    mCloseButton->mHoverSound = SFX_BUTTON_GUI_OVER;
    mNextButton = makeButton(630, IMAGE_GUI_DIARY_BUTTON_R, IMAGE_GUI_DIARY_BUTTON_R_OVER,
                             IMAGE_GUI_DIARY_BUTTON_R_DOWN, &DiaryWidget::OnNextPages);

    Quib::Image* book = IMAGE_GUI_DIARY_ANIMATION;
    // The book's frames are stacked as rows of one image, so the last frame is mRows - 1.
    const int32_t lastFrame = book->mRows - 1;
    const int32_t tx = book->GetWidth() / 2 + 85;
    const int32_t ty = 327 - book->GetHeight() / 24;
    // Tweens move by a delta. The book starts at (-315, -73) and ends at (-315+tx, -73+ty), and
    // the frame runs from 0 to lastFrame; with a 10-row sheet, for example, it ends on frame 9.
    mOpenSeq =
        InOrder(Together(Set(&mBookX, -315), Set(&mBookY, -73), Set(&mFadeColor.mAlpha, 0), Set(&mFrame, 0)),
                Together(Tween(&mBookX, tx, kSlideMs), Tween(&mBookY, ty, kSlideMs),
                         Tween(&mFadeColor.mAlpha, kDimAlpha, kSlideMs)),
                Tween(&mFrame, lastFrame, kPageTurnMs));
    // The close sequence assumes the fully open state: it sets the frame to lastFrame, turns back
    // to 0, and then moves the book by (-tx, -ty) back to (-315, -73). OnClose refuses to start it
    // while anything is animating.
    mCloseSeq = InOrder(Together(Set(&mFadeColor.mAlpha, kDimAlpha), Set(&mFrame, lastFrame)),
                        Tween(&mFrame, -lastFrame, kPageTurnMs),
                        Together(Tween(&mBookX, -tx, kSlideMs), Tween(&mBookY, -ty, kSlideMs),
                                 Tween(&mFadeColor.mAlpha, -kDimAlpha, kSlideMs)));

    // The buttons stay hidden until the open sequence finishes.
    ShowButtons(false);
    PlayGameSound(SFX_DIARY_APPEAR);
    mOpenSeq->Start(this, kOpened);
}

DiaryWidget::DiaryWidget(std::unique_ptr<DiaryOwner> owner, bool firstOpening)
    : DiaryWidget(owner.get(), firstOpening)
{
    // This overload also owns the owner, so the object it passed as a raw pointer to the other
    // constructor lives as long as the widget.
    mKeptOwner = std::move(owner);
}

DiaryWidget::~DiaryWidget()
{
    // The group is unloaded only if it was loaded.
    if (!mBroken)
        Quib::gApp->mResourceManager->UnloadGroup("Diary");
}

void DiaryWidget::LoadTexts()
{
    // Every key and text pair is stored, and a key that appears again overwrites the earlier text.
    ReadPropertyFile(kFileName,
                     [this](const std::string& key, const std::string& text) { mTexts[key] = text; });
}

void DiaryWidget::BuildPages()
{
    PlayerProfile* profile = gSharkInterface->GetCurrentProfile();
    // Without a profile the diary is laid out with 0 entries.
    const int32_t entries = profile != nullptr ? profile->mDiaryPages : 0;
    mPages = DiaryLayout::BuildPages(mTexts, entries, FONT_DIARY_2, FONT_DIARY_1,
                                     [](Quib::Font* font, const std::string& text)
                                     { return font != nullptr ? font->GetStringWidth(text) : 0; });
    // The diary opens at the last spread. With 6 pages, the left page is 4 and pages 4 and 5 show.
    // With fewer than 2 pages, the index is negative and DrawOverlay draws no pages.
    mLeftPage = int32_t(mPages.size()) - 2;
}

void DiaryWidget::ShowButtons(bool visible)
{
    mPrevButton->SetVisible(visible);
    mCloseButton->SetVisible(visible);
    mNextButton->SetVisible(visible);
}

bool DiaryWidget::IsAnimating() const
{
    // A broken widget never counts as animating, which also keeps the null sequences from being
    // touched.
    return !mBroken && (mOpenSeq->IsRunning() || mCloseSeq->IsRunning());
}

void DiaryWidget::OnActionFinished(int id)
{
    if (id == kOpened)
    {
        // Without the tutorial on top nothing would uncover the diary, so the
        // buttons come at once; with it they come when it closes.
        const bool tutorialShown = mFirstOpening && mOwner != nullptr && mOwner->ShowTutorial(11, 49);
        mFirstOpening = false;
        if (!tutorialShown)
            ShowButtons(true);
    }
    else if (id == kClosed)
    {
        if (mOwner != nullptr)
            mOwner->ShowDiaryButton();
        // The state is removed only when the close button started this sequence. Prev and Next
        // cannot overwrite mLastAction in the meantime, since both refuse while animating.
        if (mLastAction == ACTION_CLOSE)
            RemoveGameState(this, gSharkInterface->mGameStates.get());
    }
}

void DiaryWidget::OnPrevPages()
{
    if (IsAnimating())
        return;
    mLastAction = ACTION_PREVIOUS;
    // Pages turn two at a time, and going back stops at the first spread.
    if (mLeftPage > 0)
    {
        PlayGameSound(SFX_DIARY_TURN_PAGE);
        mLeftPage -= 2;
    }
}

void DiaryWidget::OnNextPages()
{
    if (IsAnimating())
        return;
    mLastAction = ACTION_NEXT;
    // Going forward stops at the last full spread. With 6 pages, 2 moves to 4, but 4 stays because
    // 6 is not less than 6.
    if (mLeftPage + 2 < int32_t(mPages.size()))
    {
        PlayGameSound(SFX_DIARY_TURN_PAGE);
        mLeftPage += 2;
    }
}

void DiaryWidget::OnClose()
{
    if (IsAnimating())
        return;
    PlayGameSound(SFX_DIARY_DISAPPEAR);
    mLastAction = ACTION_CLOSE;
    ShowButtons(false);
    mCloseSeq->Start(this, kClosed);
}

void DiaryWidget::OnCovered(GameStateStack*) {}

void DiaryWidget::OnUncovered(GameStateStack*)
{
    // Uncovering, for example when the tutorial closes, is what shows the buttons after a first
    // opening.
    if (!mBroken)
        ShowButtons(true);
}

void DiaryWidget::OnAttached(Quib::WidgetManager* manager)
{
    ScreenBase::OnAttached(manager);
    if (mBroken)
        return;
    manager->AddChild(mPrevButton.get());
    manager->AddChild(mCloseButton.get());
    manager->AddChild(mNextButton.get());
}

void DiaryWidget::OnDetached(Quib::WidgetManager* manager)
{
    if (!mBroken)
    {
        manager->RemoveChild(mPrevButton.get());
        manager->RemoveChild(mCloseButton.get());
        manager->RemoveChild(mNextButton.get());
    }
    ScreenBase::OnDetached(manager);
}

// Both sequences are updated every frame, and each does work only while it is running. The alpha
// is kept within 0..255 for the fill.
void DiaryWidget::UpdateFraction(float)
{
    if (mBroken)
        return;
    mOpenSeq->Update();
    mCloseSeq->Update();
    mFadeColor.mAlpha = std::clamp(mFadeColor.mAlpha, 0, 255);
}

void DiaryWidget::Draw(Quib::Graphics*)
{
    // Nothing is painted in the normal pass. The book is painted in the overlay at the buttons'
    // priority.
    if (!mBroken)
        RequestOverlayDraw(6);
}

void DiaryWidget::DrawOverlay(Quib::Graphics* g)
{
    g->SetColor(mFadeColor);
    g->FillRect(0, 0, 800, 600);
    Quib::Image* book = IMAGE_GUI_DIARY_ANIMATION;
    g->SetColor(Quib::Color(255, 255, 255, 255));
    // The frame is clamped to the sheet's rows before the cell is drawn.
    g->DrawImageCell(book, mBookX, mBookY, std::clamp(mFrame, 0, book->mRows - 1));
    // Pages are drawn only when the book stands still and both pages of the spread exist.
    if (IsAnimating() || mLeftPage < 0 || mLeftPage + 1 >= int32_t(mPages.size()))
        return;
    g->SetColor(Quib::Color(0, 0, 0, 255));
    DrawPage(g, mPages[size_t(mLeftPage)], mBookX + 79);
    DrawPage(g, mPages[size_t(mLeftPage + 1)], mBookX + mColumnWidth + 116);
}

void DiaryWidget::DrawPage(Quib::Graphics* g, const DiaryEntry& page, int32_t x)
{
    g->SetFont(page.mFont);
    for (size_t i = 0; i < page.mLines.size(); ++i)
        g->DrawString(page.mLines[i], x, mBookY + 46 + DiaryLayout::kLineHeight * int32_t(i));
    g->SetFont(FONT_ITEM_LABELS);
    g->DrawString(std::to_string(page.mPageNumber), x + mColumnWidth / 2, mBookY + mPageHeight + 59);
}
