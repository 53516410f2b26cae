/*
 * Checks the marker list and jump-to-time playback dialogs on their own, without an application
 * loop. A fake font of fixed width gives known dialog units, so each dialog's pixel boxes can be
 * compared with exact numbers. A settings folder of the test's own holds the last typed jump time,
 * which the jump dialog offers when it opens and saves on Ok. Each dialog writes its answer into
 * an int passed by reference and reports how it closed through mResult, which stays INT_MAX while
 * it is still open.
 */
#include "framework/app/DemoPlaybackDialogs.h"

#include "platform/Environment.h"
#include "platform/VirtualKeys.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Quib;

namespace
{

// Every character 6 pixels wide, 13 high: dialog units of 1.5 by 1.625 pixels.
class TemplateMeasureFont : public Font
{
public:
    TemplateMeasureFont()
    {
        mAscent = 10;
        mHeight = 13;
    }
    // Every character is 6 pixels wide whatever it is, so a label of n characters measures 6n
    // pixels.
    int GetStringWidth(const std::string& text) override { return int(text.size()) * 6; }
    int GetCharWidth(char) override { return 6; }
    void DrawString(Graphics*, int, int, const std::string&, const Color&, const Rect&) override {}
    Font* Clone() override { return new TemplateMeasureFont(*this); }
};

// Makes a new font for each dialog, since each dialog is handed its own unique_ptr.
std::unique_ptr<Font> MeasureFont()
{
    return std::make_unique<TemplateMeasureFont>();
}

// Turns a widget's position and size into a Rect, so it can be compared with the dialogs'
// ClientRect and CaptionRect or tested for overlap with them.
Rect RectOf(const Widget& widget)
{
    return Rect(widget.mX, widget.mY, widget.mWidth, widget.mHeight);
}

// A settings folder of the test's own for the last typed jump time.
struct JumpTimeSettings
{
    // Points the config location at the test's folder, so SaveDemoJumpTime and LoadDemoJumpTime
    // touch nothing outside it; the destructor clears the variable and deletes the folder.
    JumpTimeSettings() { platform::setEnv("XDG_CONFIG_HOME", mFolder.string()); }
    ~JumpTimeSettings()
    {
        platform::setEnv("XDG_CONFIG_HOME", "");
        std::filesystem::remove_all(mFolder);
    }
    // The process id in the name keeps test processes running side by side from sharing one
    // folder.
    std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("orvellan-jumpdialog-" + std::to_string(getpid()));
};

TEST(DemoPlaybackDialogsTest, DoubleClickOnAMarkerAheadSetsTheTarget)
{
    int target = 0;
    MarkerListDialog dialog(7, MeasureFont(), {{"boss (00:01:00)", 4000}, {"end (00:00:10)", 9000}}, 500,
                            target);
    ASSERT_EQ(dialog.mList->GetLineCount(), 2);
    EXPECT_EQ(dialog.mList->GetLineText(1), "end (00:00:10)");

    dialog.OnListClick(100, 1, 1); // a single click only selects
    EXPECT_EQ(target, 0);
    EXPECT_EQ(dialog.mResult, INT_MAX);
    dialog.OnListClick(100, 5, 2); // no such line
    EXPECT_EQ(target, 0);
    // A double click (last argument 2) on an existing line copies that marker's 9000 into target
    // and closes the dialog with result 0.
    dialog.OnListClick(100, 1, 2);
    EXPECT_EQ(target, 9000);
    EXPECT_EQ(dialog.mResult, 0);
}

// Both dialogs are their templates' size in dialog units of their font, at
// the templates' place, with the controls where the templates put them,
// all below the caption.
TEST(DemoPlaybackDialogsTest, TheDialogsHaveTheirTemplatesBoxes)
{
    JumpTimeSettings settings;
    int target = 0;
    MarkerListDialog markers(7, MeasureFont(), {}, 0, target);
    // With 6 by 13 pixel bases, the 300 by 325 pixel client area checked below is 200 by 200
    // dialog units.
    ASSERT_EQ(markers.Units().mBaseX, 6);
    ASSERT_EQ(markers.Units().mBaseY, 13);
    const Rect list = markers.ClientRect();
    EXPECT_EQ(list.mWidth, 300);
    EXPECT_EQ(list.mHeight, 325);
    EXPECT_EQ(RectOf(*markers.mList), Rect(list.mX + 10, list.mY + 10, 280, 305));
    EXPECT_GE(markers.CaptionRect().mHeight, 13);
    EXPECT_FALSE(RectOf(*markers.mList).Intersects(markers.CaptionRect()));
    // The box starts at the template's (10, 10).
    EXPECT_EQ(markers.CaptionRect().mX, 15);
    // 15 is 10 units times 1.5; 16 is 10 units times 1.625, which is 16.25, brought down to 16.
    EXPECT_EQ(markers.CaptionRect().mY, 16);
    // The caption's close box ends the dialog.
    EXPECT_TRUE(markers.CaptionRect().Intersects(RectOf(*markers.mYesButton)));
    EXPECT_FALSE(list.Intersects(RectOf(*markers.mYesButton)));
    // The close box is the marker dialog's first button, and pressing it ends the dialog without
    // changing target.
    markers.OnButtonReleased(DIALOG_FIRST_BUTTON_ID);
    EXPECT_NE(markers.mResult, INT_MAX);
    EXPECT_EQ(target, 0);

    JumpToTimeDialog jump(8, MeasureFont(), "", 100000, 10, target);
    const Rect client = jump.ClientRect();
    EXPECT_EQ(client.mWidth, 300);
    EXPECT_EQ(client.mHeight, 81);
    EXPECT_EQ(RectOf(*jump.mEdit), Rect(client.mX + 8, client.mY + 8, 285, 24));
    EXPECT_EQ(RectOf(*jump.mYesButton), Rect(client.mX + 45, client.mY + 41, 90, 24));
    EXPECT_EQ(RectOf(*jump.mNoButton), Rect(client.mX + 150, client.mY + 41, 90, 24));
    EXPECT_EQ(jump.mYesButton->mLabel, "Ok");
    EXPECT_EQ(jump.mNoButton->mLabel, "Cancel");
    EXPECT_FALSE(RectOf(*jump.mEdit).Intersects(jump.CaptionRect()));
    // Each control must end inside the client area on both its right and bottom edges.
    for (const Widget* control :
         {static_cast<const Widget*>(jump.mEdit.get()), static_cast<const Widget*>(jump.mYesButton.get()),
          static_cast<const Widget*>(jump.mNoButton.get())})
    {
        EXPECT_LE(control->mY + control->mHeight, client.mY + client.mHeight);
        EXPECT_LE(control->mX + control->mWidth, client.mX + client.mWidth);
    }
}

TEST(DemoPlaybackDialogsTest, JumpTimeOffersTheLastOneAndSetsTheTargetOnOk)
{
    JumpTimeSettings settings;
    // Stores a last jump time, so the dialogs below open with it already in the field.
    SaveDemoJumpTime("", "0:30");

    int target = -1;
    JumpToTimeDialog cancelled(8, MeasureFont(), "", 100000, 10, target);
    EXPECT_EQ(cancelled.mEdit->mString, "0:30");
    // Offered all selected, so that typing replaces it.
    cancelled.mEdit->OnChar('9');
    EXPECT_EQ(cancelled.mEdit->mString, "9");
    // The second button is Cancel: the dialog closes, and target keeps its -1 even though 9 was
    // typed.
    cancelled.OnButtonReleased(DIALOG_SECOND_BUTTON_ID);
    EXPECT_EQ(target, -1);
    EXPECT_EQ(cancelled.mResult, DIALOG_SECOND_BUTTON_ID);

    JumpToTimeDialog dialog(8, MeasureFont(), "", 100000, 10, target);
    dialog.mEdit->SetText("1:30");
    dialog.OnButtonReleased(DIALOG_FIRST_BUTTON_ID);
    // Targets count back from 100000: 1:30 gives 9100 here and 1:00 gives 6100 below, so with
    // these arguments each extra second moves the target 100 updates earlier.
    EXPECT_EQ(target, 100000 - 9100);
    EXPECT_EQ(LoadDemoJumpTime(""), "1:30");

    // Return in the field is Ok, Escape is Cancel.
    target = -1;
    JumpToTimeDialog byKeys(8, MeasureFont(), "", 100000, 10, target);
    byKeys.mEdit->OnKeyDown(int(platform::VK_ESCAPE));
    EXPECT_EQ(byKeys.mResult, DIALOG_SECOND_BUTTON_ID);
    EXPECT_EQ(target, -1);
    // Resetting mResult to INT_MAX puts the dialog back in its open state, so the Return check
    // below sees a result of its own.
    byKeys.mResult = INT_MAX;
    byKeys.mEdit->SetText("1:00");
    byKeys.mEdit->OnKeyDown(int(platform::VK_RETURN));
    EXPECT_EQ(byKeys.mResult, DIALOG_FIRST_BUTTON_ID);
    EXPECT_EQ(target, 100000 - 6100);
}

} // namespace
