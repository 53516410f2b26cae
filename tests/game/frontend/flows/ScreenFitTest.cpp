// The front end's screens fit together: panels drawn whole around what they
// hold, the options' version where it belongs, nothing scrolling under a
// button, a locked wallpaper over the menu, the menu's badges in the pack.

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "game/frontend/BonusScreen.h"
#include "game/frontend/CreditsScreen.h"
#include "game/frontend/CustomEditWidget.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/OptionsScreen.h"
#include "game/frontend/PauseMenu.h"
#include "game/frontend/PlayerNameEntry.h"
#include "game/shell/Resources.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/MenuSteps.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

using namespace gameharness;

// The lowest row of a column that a draw left anything on, -1 for none.
int LowestDrawnRow(Quib::MemoryImage& image, int x)
{
    for (int y = image.GetHeight() - 1; y >= 0; --y)
        if ((image.GetBits()[size_t(y) * size_t(image.GetWidth()) + size_t(x)] >> 24) != 0)
            return y;
    return -1;
}

class ScreenFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mMenu = ReachMainMenu(mGame);
        ASSERT_NE(mMenu, nullptr);
    }

    GameHarness mGame;
    MainMenu* mMenu = nullptr;
};

TEST_F(ScreenFitTest, ThePauseMenuDrawsTheWholeDialogPictureAroundItsButtons)
{
    auto* pause = Push(mGame, new PauseMenu(), 40);
    ASSERT_FALSE(pause->mSlideIn->IsRunning());
    Quib::MemoryImage image;
    image.Create(800, 600);
    image.Clear();
    pause->mDimColor.mAlpha = 0;
    Quib::Graphics g(&image);
    pause->Draw(&g);
    Quib::MemoryImage whole;
    whole.Create(800, 600);
    whole.Clear();
    Quib::Graphics w(&whole);
    w.DrawImage(IMAGE_GUI_DIALOG, pause->mPanelX, 42);
    // Everything under the title row is the picture as it stands, down to its own bottom edge.
    const int bottom = 42 + IMAGE_GUI_DIALOG->GetHeight();
    ASSERT_LE(bottom, 600);
    for (int y = 140; y < bottom; y += 3)
        for (int x = pause->mPanelX; x < pause->mPanelX + IMAGE_GUI_DIALOG->GetWidth(); x += 5)
            ASSERT_EQ(image.GetBits()[size_t(y) * 800 + size_t(x)],
                      whole.GetBits()[size_t(y) * 800 + size_t(x)])
                << x << "," << y;
    const int middle = pause->mPanelX + IMAGE_GUI_DIALOG->GetWidth() / 2;
    EXPECT_EQ(LowestDrawnRow(image, middle), LowestDrawnRow(whole, middle));
    // The three buttons stand inside it.
    const int lastButtonBottom = pause->mMainMenuButton->mY + pause->mMainMenuButton->mHeight;
    EXPECT_LT(lastButtonBottom, LowestDrawnRow(image, middle));
}

// The version text is drawn at x 528 from the first frame of the slide on,
// whatever the panel does.
TEST_F(ScreenFitTest, TheOptionsVersionTextStandsAt528WhileThePanelSlides)
{
    auto* options = Push(mGame, new OptionsScreen(mGame.App().mOptions.get(), true), 1);
    // The leftmost white pixel in the version's rows: the panel's leather has none.
    auto versionLeft = [&]
    {
        Quib::MemoryImage image;
        image.Create(800, 600);
        image.Clear();
        Quib::Graphics g(&image);
        options->Draw(&g);
        for (int x = 0; x < 800; ++x)
            for (int y = 535; y < 575; ++y)
                if ((image.GetBits()[size_t(y) * 800 + size_t(x)] & 0xF0F0F0u) == 0xF0F0F0u)
                    return x;
        return -1;
    };
    mGame.Update(10);
    ASSERT_TRUE(options->mSlideIn->IsRunning());
    const int restPanelX = 400 - IMAGE_GUI_DIALOG->GetWidth() / 2;
    ASSERT_GT(options->mPanelX, restPanelX + 50);
    const int sliding = versionLeft();
    EXPECT_GE(sliding, 528);
    EXPECT_LE(sliding, 532);
    mGame.Update(40);
    EXPECT_EQ(options->mPanelX, restPanelX);
    EXPECT_EQ(versionLeft(), sliding);
}

TEST_F(ScreenFitTest, EveryCreditLinePassesBesideTheCloseButton)
{
    auto* credits = Push(mGame, new CreditsScreen(false), 40);
    const MenuItem& close = *credits->mCloseButton;
    ASSERT_FALSE(credits->mLines.empty());
    for (const CreditLine& line : credits->mLines)
    {
        // Centred in the 800-pixel screen, with a margin from the button.
        const int width = FONT_CREDITS->GetStringWidth(line.mText);
        EXPECT_GE(400 - width / 2, close.mX + close.mWidth + 8) << line.mText;
    }
}

// A locked page is greyed and half transparent: what lies behind the gallery
// shows through it. An open page is drawn opaque.
TEST_F(ScreenFitTest, ALockedWallpaperLetsTheMenuBehindItShowThrough)
{
    auto* gallery = Push(mGame, new BonusScreen(mGame.App().GetCurrentProfile(), false), 80);
    for (int page : {0, 1})
    {
        gallery->mPage = page;
        gallery->ShowPage(page);
        ASSERT_EQ(gallery->mUnlocked[size_t(page)], page == 0);
        ASSERT_TRUE(gallery->mPagePicture);
        for (int x : {150, 300, 500, 650})
        {
            Quib::MemoryImage onWhite, onBlack;
            for (Quib::MemoryImage* image : {&onWhite, &onBlack})
            {
                image->Create(800, 600);
                Quib::Graphics g(image);
                // Stretched as the widget manager draws without hardware acceleration.
                g.SetUnfilteredStretch(true);
                g.SetColor(image == &onWhite ? Quib::Color(255, 255, 255, 255) : Quib::Color(0, 0, 0, 255));
                g.FillRect(0, 0, 800, 600);
                gallery->Draw(&g);
            }
            const size_t at = size_t(gallery->mPageY + 100) * 800 + size_t(x);
            const int showing = int(onWhite.GetBits()[at] & 0xFF) - int(onBlack.GetBits()[at] & 0xFF);
            // Opaque up to the blend's rounding; at alpha 150 the gallery's dimmed
            // back shows by 105 of 255.
            const int back = 255 * (255 - gallery->mDimColor.mAlpha) / 255;
            if (page == 0)
                EXPECT_LE(std::abs(showing), 2) << x;
            else
                EXPECT_NEAR(showing, back * 105 / 255, 3) << x;
        }
    }
}

TEST_F(ScreenFitTest, TheNameFieldWritesItsSelectedTextInItsOwnWhite)
{
    PlayerNameEntry* entry = Push(mGame, new PlayerNameEntry(PlayerNameEntry::MODE_CREATE, nullptr), 40);
    const Quib::Color selected = entry->mNameEdit->GetColor(Quib::EditWidget::COLOR_HILITE_TEXT);
    EXPECT_EQ(selected.mRed, 255);
    EXPECT_EQ(selected.mGreen, 255);
    EXPECT_EQ(selected.mBlue, 255);
    EXPECT_EQ(selected.mAlpha, 255);
    EXPECT_EQ(entry->mNameEdit->GetColor(Quib::EditWidget::COLOR_TEXT).mRed, 255);
}

// The leftmost column holding a white pixel, up to the blend's rounding; -1 for none.
int LeftmostWhiteColumn(Quib::MemoryImage& image)
{
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
        {
            const uint32_t pixel = image.GetBits()[size_t(y) * size_t(image.GetWidth()) + size_t(x)];
            if ((pixel & 0xFF) >= 250 && ((pixel >> 8) & 0xFF) >= 250 && ((pixel >> 16) & 0xFF) >= 250)
                return x;
        }
    return -1;
}

// The name is centred over the field's whole width from x 4: the field's
// margins clip it but do not narrow the width it is centred in.
TEST_F(ScreenFitTest, TheNameFieldCentresItsTextInItsWholeWidthFromX4)
{
    Quib::Font* font = FONT_ITEM_LABELS;
    ASSERT_NE(font, nullptr);
    for (const char* name : {"W", "Ada", "Wilhelmina"})
    {
        SCOPED_TRACE(name);
        CustomEditWidget field(0, nullptr);
        field.SetFont(font);
        field.Resize(0, 0, 280, 60);
        field.SetText(name);
        const Quib::Color back(90, 56, 28, 150), white(255, 255, 255, 255);
        field.SetColor(Quib::EditWidget::COLOR_BKG, back);
        field.SetColor(Quib::EditWidget::COLOR_OUTLINE, Quib::Color(255, 155, 0, 255));
        field.SetColor(Quib::EditWidget::COLOR_TEXT, white);
        Quib::MemoryImage drawn;
        drawn.Create(280, 60);
        drawn.Clear();
        Quib::Graphics g(&drawn);
        field.Draw(&g);

        Quib::MemoryImage expected;
        expected.Create(280, 60);
        expected.Clear();
        Quib::Graphics e(&expected);
        e.SetColor(back);
        e.FillRect(0, 0, 280, 60);
        e.SetFont(font);
        e.SetColor(white);
        e.DrawString(name, 4 + (280 - font->GetStringWidth(name)) / 2,
                     (60 - font->GetHeight()) / 2 + font->GetAscent());
        // White is only where a glyph covers a pixel whole.
        ASSERT_GE(LeftmostWhiteColumn(expected), 0);
        EXPECT_EQ(LeftmostWhiteColumn(drawn), LeftmostWhiteColumn(expected));
    }
}

TEST_F(ScreenFitTest, TheMenusTwoBadgesComeWithThePackAndSlideInFromTheLeftWithExit)
{
    ASSERT_TRUE(mMenu->mMakerLogo);
    ASSERT_TRUE(mMenu->mSecondLogo);
    // At rest both stand on the screen's bottom left, side by side, clear of the buttons.
    const int exitX = mMenu->mExitButton->mX;
    EXPECT_GE(570 - exitX, 0);
    EXPECT_LE(570 - exitX + mMenu->mMakerLogo->GetWidth(), 674 - exitX);
    EXPECT_LE(674 - exitX + mMenu->mSecondLogo->GetWidth(), exitX);
    EXPECT_LE(516 + mMenu->mMakerLogo->GetHeight(), 600);
    EXPECT_LE(516 + mMenu->mSecondLogo->GetHeight(), 600);
    const uint32_t restingCorner = mGame.Pixel(570 - exitX + mMenu->mMakerLogo->GetWidth() / 2, 516 + 40);

    // Exit slides the buttons out to the right and the badges out to the left.
    ClickOn(mGame, *mMenu->mExitButton);
    ASSERT_TRUE(mGame.RunUntil([&] { return mMenu->mExitButton->mX >= 850; }, 200));
    EXPECT_LE(570 - mMenu->mExitButton->mX + mMenu->mMakerLogo->GetWidth(), 0);
    EXPECT_LE(674 - mMenu->mExitButton->mX + mMenu->mSecondLogo->GetWidth(), 0);
    mGame.Update();
    EXPECT_NE(mGame.Pixel(570 - exitX + mMenu->mMakerLogo->GetWidth() / 2, 516 + 40), restingCorner);
}

} // namespace
