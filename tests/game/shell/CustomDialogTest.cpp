/*
 * Tests a CustomDialog that is pushed onto a GameStateStack, slides in horizontally or vertically
 * while a dim overlay fades up, and ignores clicks until it has settled. After a settled click it
 * records a result, slides out, and reports the dialog id and result to its listener. The Dialogs
 * fixture owns the resources, fake time, shell app, stack and an Answers listener. Open builds a
 * full-screen dialog with id 7, and each Frame advances the fake clock before running one widget
 * update. Each test ends by taking the dialog off the stack and flushing deletes so the manager's
 * tree is empty again.
 */
#include "game/shell/CustomDialog.h"

#include "game/shell/CustomDialogListener.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/ResourceIds.h"
#include "game/shell/StringTable.h"
#include "tests/framework/widgets/WidgetTestSupport.h"
#include "tests/game/shell/FakeGameTime.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>
#include <string>

using shelltest::FakeGameTime;
using shelltest::kBlack;
using shelltest::kWhite;
using shelltest::PlainPicture;
using shelltest::ShellApp;

namespace
{

// Two distinct colours so the drawing test can tell panel pixels from button pixels.
constexpr uint32_t kPanel = 0xFF336699;
constexpr uint32_t kButton = 0xFF884422;

// The pictures, font and button texts a dialog uses, as the game provides them.
struct DialogResources
{
    // The globals must be set before any dialog is built. No BTN_DIALOG_OK entry is set, so an OK
    // button's label is the table's not-found text, which the layout test checks.
    DialogResources()
    {
        IMAGE_YES_NO_DIALOG = panel.get();
        IMAGE_BUTTON_MAIN_MENU_SMALL = button.get();
        IMAGE_BUTTON_MAIN_MENU_OVER_SMALL = button.get();
        IMAGE_BUTTON_MAIN_MENU_DOWN_SMALL = button.get();
        FONT_BUTTON_LABELS = &font;
        StringTable::GetInstance().Set("BTN_DIALOG_YES", "YES");
        StringTable::GetInstance().Set("BTN_DIALOG_NO", "NO");
    }
    // Clearing the globals and deleting the string table keeps one test's resources from reaching
    // the next.
    ~DialogResources()
    {
        IMAGE_YES_NO_DIALOG = nullptr;
        IMAGE_BUTTON_MAIN_MENU_SMALL = nullptr;
        IMAGE_BUTTON_MAIN_MENU_OVER_SMALL = nullptr;
        IMAGE_BUTTON_MAIN_MENU_DOWN_SMALL = nullptr;
        FONT_BUTTON_LABELS = nullptr;
        StringTable::DeleteInstance();
    }
    // These sizes give the layout figures: a 300 x 200 panel centred in 800 x 600 opens at (250,
    // 200).
    std::unique_ptr<Quib::MemoryImage> panel = PlainPicture(300, 200, kPanel);
    std::unique_ptr<Quib::MemoryImage> button = PlainPicture(100, 40, kButton);
    widgettest::FakeFont font;
};

// Logs "id:result " per close. When a stack is set, it removes the top state, which is how the
// dialog leaves. Tests that clear `stack` remove the dialog themselves.
struct Answers : CustomDialogListener
{
    void OnDialogClosed(int32_t dialogId, int32_t result) override
    {
        log += std::to_string(dialogId) + ":" + std::to_string(result) + " ";
        if (stack)
            RemoveGameState(stack->Top(), stack);
    }
    std::string log;
    GameStateStack* stack = nullptr;
};

struct Dialogs : ::testing::Test
{
    Dialogs() { answers.stack = &stack; }

    // The dialog is created with new and handed to the stack. Tests free it by removing it from
    // the stack and calling FlushDeletes.
    CustomDialog* Open(int32_t mode, bool dim = true, bool vertical = false)
    {
        auto* dialog = new CustomDialog("Leave the house?", 7, mode, dim, vertical);
        dialog->Resize(0, 0, 800, 600);
        dialog->Move(0, 0);
        dialog->SetListener(&answers);
        PushGameState(dialog, &stack);
        return dialog;
    }
    // One pass of the run loop after some game time.
    void Frame(uint32_t ms = 10)
    {
        // The clock moves before the update so the animation sees `ms` of elapsed time in that
        // pass.
        time.Advance(ms);
        app.Manager().UpdateWidgetsFraction(1.0f);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Click(MenuItem& button)
    {
        // A press and a release 5 pixels inside the button's top-left corner, so the click lands
        // within its bounds.
        app.Manager().HandleMouseDown(button.mX + 5, button.mY + 5, Quib::CLICK_LEFT);
        app.Manager().HandleMouseUp(button.mX + 5, button.mY + 5, Quib::CLICK_LEFT);
    }

    // Members are destroyed in reverse order, so the resources outlive the app, stack and listener
    // that use them.
    DialogResources resources;
    FakeGameTime time;
    ShellApp app;
    GameStateStack stack;
    Answers answers;
};

// The panel starts off-screen at x 800. After 5 frames it is still moving, and a click on the
// already visible button leaves RESULT_NONE. Once settled at 250, which is (800 - 300) / 2, a
// click sets RESULT_YES and starts the slide-out. The listener then logs "7:0 " and removes the
// dialog.
TEST_F(Dialogs, RefusesClicksWhileSlidingInAndAnswersOnceItHasSlidOut)
{
    CustomDialog* dialog = Open(CustomDialog::BUTTONS_YES_NO);
    EXPECT_EQ(dialog->mPanelX, 800);
    EXPECT_TRUE(dialog->IsAnimating());
    Frames(5);
    EXPECT_TRUE(dialog->IsAnimating());
    EXPECT_LT(dialog->mFirstButton->mX, 800);
    Click(*dialog->mFirstButton);
    EXPECT_EQ(dialog->mResult, CustomDialog::RESULT_NONE);
    Frames(30);
    EXPECT_FALSE(dialog->IsAnimating());
    EXPECT_EQ(dialog->mPanelX, 250);

    Click(*dialog->mFirstButton);
    EXPECT_EQ(dialog->mResult, CustomDialog::RESULT_YES);
    EXPECT_TRUE(dialog->IsAnimating());
    Frames(30);
    EXPECT_EQ(answers.log, "7:0 ");
    EXPECT_TRUE(stack.Empty());
    EXPECT_FALSE(app.Manager().HasChild(dialog));
    EXPECT_TRUE(app.Manager().mChildren.empty());
    app.FlushDeletes();
}

TEST_F(Dialogs, NoThenYesGivesOneAnswerOfNo)
{
    // The listener leaves the dialog on the stack, so later clicks still reach its buttons. Only
    // the first answer, NO (1), is reported.
    answers.stack = nullptr;
    CustomDialog* dialog = Open(CustomDialog::BUTTONS_YES_NO);
    Frames(30);
    MenuItem& yes = *dialog->mFirstButton;
    MenuItem& no = *dialog->mNoButton;
    Click(no);
    Frame();
    Click(yes);
    Frames(30);
    Click(yes);
    Click(no);
    Frames(30);
    EXPECT_EQ(answers.log, "7:1 ");
    EXPECT_EQ(dialog->mResult, CustomDialog::RESULT_NO);
    RemoveGameState(stack.Top(), &stack);
    app.FlushDeletes();
}

TEST_F(Dialogs, WithoutAListenerItNeverCloses)
{
    // With no listener a settled click changes nothing: there is no result and no slide-out.
    CustomDialog* dialog = Open(CustomDialog::BUTTONS_OK);
    dialog->SetListener(nullptr);
    Frames(30);
    Click(*dialog->mFirstButton);
    Frames(30);
    EXPECT_EQ(dialog->mResult, CustomDialog::RESULT_NONE);
    EXPECT_FALSE(dialog->IsAnimating());
    EXPECT_EQ(answers.log, "");
    RemoveGameState(stack.Top(), &stack);
    app.FlushDeletes();
}

TEST_F(Dialogs, SlidesInAndOutHorizontallyOrVerticallyWithOrWithoutDimming)
{
    const struct
    {
        const char* name;
        bool dim;
        bool vertical;
        int32_t startX, startY, openX, openY, endX, endY, openAlpha;
    } cases[] = {
        {"horizontal, dimmed", true, false, 800, 200, 250, 200, 800, 200, 100},
        {"horizontal, clear", false, false, 800, 200, 250, 200, 800, 200, 0},
        {"vertical, dimmed", true, true, 250, 600, 250, 390, 250, 600, 100},
        {"vertical, clear", false, true, 250, 600, 250, 390, 250, 600, 0},
    };
    // Horizontal cases start and end at x 800. Vertical cases start and end at y 600. Dimmed cases
    // open at alpha 100 and clear ones at 0. After three frames and one of 100 ms, the dim alpha
    // is expected at half its open value, both on the way in and on the way out.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture is shared across iterations, so each case resets the listener before opening
        // its dialog.
        answers.stack = nullptr;
        answers.log.clear();
        CustomDialog* dialog = Open(CustomDialog::BUTTONS_OK, c.dim, c.vertical);
        EXPECT_EQ(dialog->mPanelX, c.startX);
        EXPECT_EQ(dialog->mPanelY, c.startY);
        EXPECT_EQ(dialog->mDimColor.mAlpha, 0);
        Frames(3);
        Frame(100);
        EXPECT_EQ(dialog->mDimColor.mAlpha, c.openAlpha / 2);
        Frames(30);
        EXPECT_EQ(dialog->mPanelX, c.openX);
        EXPECT_EQ(dialog->mPanelY, c.openY);
        EXPECT_EQ(dialog->mDimColor.mAlpha, c.openAlpha);

        Click(*dialog->mFirstButton);
        Frames(3);
        Frame(100);
        EXPECT_EQ(dialog->mDimColor.mAlpha, c.openAlpha / 2);
        Frames(30);
        EXPECT_EQ(answers.log, "7:0 ");
        EXPECT_EQ(dialog->mPanelX, c.endX);
        EXPECT_EQ(dialog->mPanelY, c.endY);
        EXPECT_EQ(dialog->mDimColor.mAlpha, 0);
        RemoveGameState(stack.Top(), &stack);
        app.FlushDeletes();
    }
}

// The OK button sits beside the dialog in the manager's tree and leaves it when the dialog is
// removed. One button centres at 250 + (300 - 100) / 2 = 350. Its y is 200 + 200 - 20 - 40 = 340.
// Two buttons straddle x 400 with a 20 gap, at 290 and 410.
TEST_F(Dialogs, LaysItsButtonsOutOnThePanelAndKeepsThemBesideItInTheTree)
{
    CustomDialog* ok = Open(CustomDialog::BUTTONS_OK);
    EXPECT_EQ(ok->mNoButton, nullptr);
    EXPECT_TRUE(app.Manager().HasChild(ok->mFirstButton.get()));
    EXPECT_EQ(ok->mFirstButton->mLabel, "error::not found BTN_DIALOG_OK");
    EXPECT_EQ(ok->mFirstButton->mOverlayPriority, 200);
    Frames(40);
    // Panel 300 x 200 at (250, 200); buttons 100 x 40 in a row 20 above its bottom.
    EXPECT_EQ(ok->mFirstButton->GetBounds(), Quib::Rect(350, 340, 100, 40));
    RemoveGameState(stack.Top(), &stack);
    EXPECT_FALSE(app.Manager().HasChild(ok->mFirstButton.get()));
    app.FlushDeletes();

    CustomDialog* question = Open(CustomDialog::BUTTONS_YES_NO);
    EXPECT_EQ(question->mFirstButton->mLabel, "YES");
    EXPECT_EQ(question->mNoButton->mLabel, "NO");
    Frames(40);
    EXPECT_EQ(question->mFirstButton->GetBounds(), Quib::Rect(290, 340, 100, 40));
    EXPECT_EQ(question->mNoButton->GetBounds(), Quib::Rect(410, 340, 100, 40));
    RemoveGameState(stack.Top(), &stack);
    app.FlushDeletes();
}

TEST_F(Dialogs, DrawsTheDimmingThePanelAndItsTextTwiceWithTheButtonsOnTop)
{
    CustomDialog* dialog = Open(CustomDialog::BUTTONS_OK);
    dialog->mText = "A";
    Frames(40);
    app.DrawFrame(kWhite);
    // White dimmed by black at alpha 100.
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(10, 10), 0xFF9B9B9B);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(251, 201), kPanel);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(351, 341), kButton);
    // One glyph of 5 x 10, centred in 220 from x 290: white at (397, 238),
    // its black copy one right and one down.
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(397, 238), kWhite);
    // The black copy spans x 398 to 402 and y 239 to 248, so these points are black only from the
    // copy. The pixel left of the glyph still shows the panel.
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(402, 248), kBlack);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(402, 239), kBlack);
    EXPECT_PRED_FORMAT2(shelltest::ColorNear, app.Pixel(396, 238), kPanel);
    RemoveGameState(stack.Top(), &stack);
    app.FlushDeletes();
}

} // namespace
