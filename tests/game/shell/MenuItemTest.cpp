/*
 * Tests menu buttons built by CreateMenuItem: sizing from their pictures, and which clicks act
 * depending on button and fade state, with the press sound before the callback. Also covered are
 * the hover sound and the hover cell animation driven by end ticks, fades over 85 updates, and
 * drawing of the normal, hover and pressed pictures. Further tests cover overlay priority and the
 * shadowed label. The Buttons fixture sets the global sound and font ids, then creates a 40 x 20
 * button at (100, 50) whose click writes to the app log, and adds it to the manager. ButtonDrawing
 * adds hover and pressed pictures.
 */
#include "game/shell/MenuItem.h"

#include "framework/graphics/Graphics.h"
#include "game/shell/ResourceIds.h"
#include "tests/framework/widgets/WidgetTestSupport.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>
#include <string>

using shelltest::kBlack;
using shelltest::kBlue;
using shelltest::kGreen;
using shelltest::kRed;
using shelltest::kWhite;
using shelltest::PlainPicture;
using shelltest::RowPicture;
using shelltest::ShellApp;

namespace
{

// The button's resources as the game's fetch would set them, for one test.
struct ButtonResources
{
    // CreateMenuItem reads these globals, so this member is declared first and exists before the
    // item is created.
    ButtonResources()
    {
        SFX_BUTTON_PRESS = 41;
        SFX_BUTTON_OVER = 42;
        FONT_BUTTON_LABELS = &font;
    }
    ~ButtonResources()
    {
        SFX_BUTTON_PRESS = 0;
        SFX_BUTTON_OVER = 0;
        FONT_BUTTON_LABELS = nullptr;
    }
    widgettest::FakeFont font;
};

struct Buttons : ::testing::Test
{
    Buttons()
    {
        item = CreateMenuItem({.x = 100, .y = 50, .label = "OK", .labelX = 0, .labelY = 12}, normal.get());
        item->mOnClick = [this] { app.mLog.push_back("click"); };
        app.Manager().AddChild(item.get());
    }
    // The item must leave the manager before its unique_ptr member is destroyed after this body
    // runs.
    ~Buttons() override { app.Manager().RemoveChild(item.get()); }

    ButtonResources resources;
    ShellApp app;
    std::unique_ptr<Quib::MemoryImage> normal = PlainPicture(40, 20, kRed);
    std::unique_ptr<MenuItem> item;
};

// Bounds take the normal picture's size. With no normal picture they take the hover picture's
// size, and with neither they are 0 x 0. A created item has justification 0 and no overlay
// priority (-1), while a default-constructed MenuItem has justification -1.
TEST_F(Buttons, CreateMenuItemSizesToThePictureAndTakesTheSpec)
{
    EXPECT_EQ(item->GetBounds(), Quib::Rect(100, 50, 40, 20));
    EXPECT_EQ(item->mFont, &resources.font);
    EXPECT_EQ(item->mLabel, "OK");
    EXPECT_EQ(item->mLabelY, 12);
    EXPECT_EQ(item->mLabelJustification, 0);
    EXPECT_EQ(item->mPressSound, 41);
    EXPECT_EQ(item->mHoverSound, 42);
    EXPECT_EQ(item->mFadeState, FADE_IDLE);
    EXPECT_EQ(item->mOverlayPriority, -1);

    auto hover = PlainPicture(30, 16, kGreen);
    auto hoverOnly = CreateMenuItem({.x = 1, .y = 2, .label = {}, .hoverPicture = hover.get()}, nullptr);
    EXPECT_EQ(hoverOnly->GetBounds(), Quib::Rect(1, 2, 30, 16));
    auto bare = CreateMenuItem({.x = 3, .y = 4, .label = {}}, nullptr);
    EXPECT_EQ(bare->GetBounds(), Quib::Rect(3, 4, 0, 0));
    MenuItem plain;
    EXPECT_EQ(plain.mLabelJustification, -1);
}

// (110, 60) lies inside the bounds 100 to 139 by 50 to 69. Left, double-left and middle presses
// act, right presses never do, and any non-idle fade blocks them. "sound 41 | click" shows the
// sound comes before the callback.
TEST_F(Buttons, PressesActOnLeftAndMiddleOnlyWhileIdleAndPlayTheSoundFirst)
{
    const struct
    {
        int clickCode;
        int32_t fadeState;
        const char* log;
    } cases[] = {
        {Quib::CLICK_LEFT, FADE_IDLE, "sound 41 | click"},
        {Quib::CLICK_LEFT_DOUBLE, FADE_IDLE, "sound 41 | click"},
        {Quib::CLICK_MIDDLE, FADE_IDLE, "sound 41 | click"},
        {Quib::CLICK_RIGHT, FADE_IDLE, ""},
        {Quib::CLICK_RIGHT_DOUBLE, FADE_IDLE, ""},
        {Quib::CLICK_LEFT, FADE_IN, ""},
        {Quib::CLICK_MIDDLE, FADE_OUT, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.clickCode);
        item->mFadeState = c.fadeState;
        app.Manager().HandleMouseDown(110, 60, c.clickCode);
        app.Manager().HandleMouseUp(110, 60, c.clickCode);
        EXPECT_EQ(shelltest::TakeLog(app.mLog), c.log);
    }
    item->mFadeState = FADE_IDLE;
    // With press sound -1 only the callback runs. With no callback the sound still plays. Both
    // runs use the press alone, which is enough to act.
    item->mPressSound = -1;
    app.Manager().HandleMouseDown(110, 60, Quib::CLICK_LEFT);
    EXPECT_EQ(shelltest::TakeLog(app.mLog), "click");
    item->mPressSound = 41;
    item->mOnClick = nullptr;
    app.Manager().HandleMouseDown(110, 60, Quib::CLICK_LEFT);
    EXPECT_EQ(shelltest::TakeLog(app.mLog), "sound 41");
}

// Entering through a mouse move plays nothing at once. The sound comes on the next update, once
// per entry however many updates follow. Leaving and re-entering plays it again, and -1 plays
// none.
TEST_F(Buttons, HoverSoundPlaysOncePerEntryOnTheFirstFrameAfterIt)
{
    item->UpdateFraction(1.0f);
    app.Manager().HandleMouseMove(110, 60);
    EXPECT_EQ(shelltest::TakeLog(app.mLog), "");
    for (int i = 0; i < 3; ++i)
        item->UpdateFraction(1.0f);
    EXPECT_EQ(shelltest::TakeLog(app.mLog), "sound 42");
    app.Manager().HandleMouseMove(300, 300);
    app.Manager().HandleMouseMove(110, 60);
    item->UpdateFraction(1.0f);
    item->UpdateFraction(1.0f);
    EXPECT_EQ(shelltest::TakeLog(app.mLog), "sound 42");
    app.Manager().HandleMouseMove(300, 300);
    item->mHoverSound = -1;
    app.Manager().HandleMouseMove(110, 60);
    item->UpdateFraction(1.0f);
    EXPECT_EQ(shelltest::TakeLog(app.mLog), "");
}

// Each end is the tick count at which a cell finishes. With {5, 10}, cell 0 shows for updates 1 to
// 5 and cell 1 for 6 to 10. After that a looping hover returns to 0, while a non-looping one stays
// on 1. With no ends the cell is 0 if looping and -1 otherwise. Leaving resets both frame and
// ticks to 0.
TEST_F(Buttons, HoverCellsFollowTheirEndTicks)
{
    const struct
    {
        const char* name;
        std::vector<int32_t> ends;
        bool loops;
        std::string cells; // the cell after each frame update while hovered
    } cases[] = {
        {"ends 5 and 10 stay on the last cell", {5, 10}, false, "0 0 0 0 0 1 1 1 1 1 1 1 1 1 "},
        {"ends 5 and 10 looping start again", {5, 10}, true, "0 0 0 0 0 1 1 1 1 1 0 0 0 0 "},
        {"no ends, looping, shows the first cell", {}, true, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 "},
        {"no ends and no looping shows none", {}, false, "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        item->mHoverFrameEnds = c.ends;
        item->mHoverLoops = c.loops;
        item->OnMouseEnter();
        std::string cells;
        for (int i = 0; i < 14; ++i)
        {
            item->UpdateFraction(1.0f);
            cells += std::to_string(item->mHoverFrame) + " ";
        }
        EXPECT_EQ(cells, c.cells);
        item->OnMouseLeave();
        EXPECT_EQ(item->mHoverFrame, 0);
        EXPECT_EQ(item->mHoverTicks, 0);
    }
}

// At fraction 1 a fade gains 3 per update: 85 updates reach 255, and the fade only turns idle on
// the 86th. At fraction 2, 42 updates fall by 6 each to 3, and the next clamps to 0, hiding and
// disabling the button so a press does nothing.
TEST_F(Buttons, FadesTakeEightyFiveUpdatesAndAFadeOutHidesAndDisables)
{
    item->mAlpha = 0.0f;
    item->mFadeState = FADE_IN;
    for (int i = 0; i < 85; ++i)
        item->UpdateFraction(1.0f);
    EXPECT_EQ(item->mAlpha, 255.0f);
    EXPECT_EQ(item->mFadeState, FADE_IN);
    item->UpdateFraction(1.0f);
    EXPECT_EQ(item->mAlpha, 255.0f);
    EXPECT_EQ(item->mFadeState, FADE_IDLE);

    item->mFadeState = FADE_OUT;
    for (int i = 0; i < 42; ++i)
        item->UpdateFraction(2.0f);
    EXPECT_EQ(item->mAlpha, 3.0f);
    EXPECT_TRUE(item->mVisible);
    item->UpdateFraction(2.0f);
    EXPECT_EQ(item->mAlpha, 0.0f);
    EXPECT_EQ(item->mFadeState, FADE_IDLE);
    EXPECT_FALSE(item->mVisible);
    EXPECT_TRUE(item->mDisabled);
    app.Manager().HandleMouseDown(110, 60, Quib::CLICK_LEFT);
    EXPECT_EQ(shelltest::TakeLog(app.mLog), "");
}

// The label is cleared so only pictures are drawn. The hover picture has two 10 x 6 cells, green
// then blue, and its 4.8 offset lands at x 104.
struct ButtonDrawing : Buttons
{
    ButtonDrawing()
    {
        item->mLabel.clear();
        item->mHoverPicture = hover.get();
        item->mPressedPicture = pressed.get();
        item->mHoverOffsetX = 4.8f;
        item->mHoverOffsetY = 2.0f;
    }
    std::unique_ptr<Quib::MemoryImage> hover = RowPicture(10, 6, {kGreen, kBlue});
    std::unique_ptr<Quib::MemoryImage> pressed = PlainPicture(8, 8, kWhite);
};

// The normal picture fills 100 to 139 by 50 to 69. While hovered it is replaced by the cell at
// (104, 52) to (113, 57). Cell 1 is blue and cell 2 is absent. The pressed 8 x 8 picture covers
// only the top-left of the normal one.
TEST_F(ButtonDrawing, ShowsTheNormalPictureOrTheHoverCellAndThePressedPictureOnTop)
{
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(101, 51), kRed);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(139, 69), kRed);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(140, 70), kBlack);

    item->mHovered = true;
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(101, 51), kBlack);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(104, 52), kGreen);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(113, 57), kGreen);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(114, 58), kBlack);

    item->mHoverFrame = 1;
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(104, 52), kBlue);
    item->mHoverFrame = 2;
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(104, 52), kBlack);
    // Two cells and no frame ends: once the hover has been stepped, no cell shows.
    item->mHoverFrame = 0;
    item->UpdateFraction(1.0f);
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(104, 52), kBlack);

    item->mHovered = false;
    item->mIsDown = true;
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(101, 51), kWhite);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(109, 59), kRed);
}

// A one-cell hover picture shows even at frame 5. At alpha 127.5 the normal picture's red channel
// drops to 127.
TEST_F(ButtonDrawing, AOneCellHoverPictureIgnoresTheFrameAndPicturesFadeWithTheButton)
{
    auto single = PlainPicture(10, 6, kGreen);
    item->mHoverPicture = single.get();
    item->mHovered = true;
    item->mHoverFrame = 5;
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(104, 52), kGreen);

    item->mHovered = false;
    item->mAlpha = 127.5f;
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(101, 51), 0xFF7F0000);
}

// Mouse mapping does not move drawing. At priority 200 a direct Draw leaves the screen black,
// while the frame's overlay pass draws the button at its place.
TEST_F(ButtonDrawing, InTheOverlayPassAtItsPriorityAndAtItsPlaceWhateverTheDrawOffset)
{
    app.Manager().SetMouseMapping(Quib::Rect(30, 20, 800, 600), Quib::Rect(0, 0, 800, 600));
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(101, 51), kRed);

    item->mOverlayPriority = 200;
    Quib::Graphics g(&app.mScreen);
    g.SetColor(Quib::Color(0, 0, 0));
    g.FillRect(0, 0, 800, 600);
    item->Draw(&g);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(101, 51), kBlack);
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(101, 51), kRed);
}

// The shadow is the glyph copied one right and one down, so (left + 5, top + 10) is black only
// from it. At alpha 0 the glyph vanishes against white but the shadow stays black. With no font
// nothing is drawn, and the red picture shows through.
TEST_F(ButtonDrawing, TheLabelHasAnUnfadedBlackShadowAndIsCentredInThePicturesWidth)
{
    item->mLabel = "A";
    item->mLabelX = 0;
    item->mLabelY = 12;
    item->mTextColor = Quib::Color(0, 0, 255, 255);
    item->mAlpha = 255.0f;
    app.DrawFrame();
    // One 5 x 10 glyph, 6 wide: centred in 40 it starts at 17; ascent 8 above the baseline.
    const int left = 100 + 17;
    const int top = 50 + 12 + 2 - 8;
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(left, top), kBlue);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(left + 5, top + 10), kBlack);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(left + 5, top + 1), kBlack);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(left + 1, top + 10), kBlack);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(left - 1, top), kRed);

    item->mAlpha = 0.0f;
    app.DrawFrame(kWhite);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(left, top), kWhite);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(left + 5, top + 10), kBlack);

    item->mFont = nullptr;
    item->mAlpha = 255.0f;
    app.DrawFrame();
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(left, top), kRed);
}

} // namespace
