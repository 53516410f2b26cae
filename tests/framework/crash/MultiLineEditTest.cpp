/*
 * Drives the crash report window's multi-line text box through the window manager's key and
 * character events, then checks the text, caret, line count and scrolling that result. The
 * fixture's constructor opens the details page. TypeText and Press send the manager the same down,
 * character and up sequence a keyboard would. CaretPlace turns the caret's index into a line and
 * column by counting line feeds before it.
 */
#include "framework/crash/MultiLineEdit.h"

#include "framework/crash/CrashReportWindow.h"
#include "platform/Clipboard.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace Quib;

namespace
{

// The box as the report window's details page holds it, with the focus.
class MultiLineEditTest : public ::testing::Test
{
protected:
    MultiLineEditTest() : mWindow("report", "title", ReportUploadFields())
    {
        // The tests reach the box only through the manager, so every typed key depends on the box
        // having the focus after this release.
        mWindow.OnButtonReleased(CrashReportWindow::SEND_BUTTON);
    }

    MultiLineEdit& Box() { return mWindow.UserText(); }

    // A line feed goes as Return: key down, a '\r' character, key up. The box itself stores the
    // break as \r\n, as the first test expects. Any other char goes as a character alone, with no
    // key events.
    void TypeText(const std::string& text)
    {
        for (char c : text)
        {
            if (c == '\n')
            {
                mWindow.Manager().HandleKeyDown(int(platform::VK_RETURN));
                mWindow.Manager().HandleChar('\r');
                mWindow.Manager().HandleKeyUp(int(platform::VK_RETURN));
            }
            else
                mWindow.Manager().HandleChar(c);
        }
    }

    // Each press is a key down and a key up. Only Backspace also sends its character, so every
    // other key here must act on its key-down event alone.
    void Press(uint32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            mWindow.Manager().HandleKeyDown(int(key));
            // Backspace comes as a character as well.
            if (key == platform::VK_BACK)
                mWindow.Manager().HandleChar('\b');
            mWindow.Manager().HandleKeyUp(int(key));
        }
    }

    // Where the caret stands: (line as shown, characters into it).
    std::pair<int, int> CaretPlace()
    {
        const std::string& text = Box().GetText();
        int line = 0;
        size_t start = 0;
        for (size_t i = 0; i < Box().GetCaret(); ++i)
            if (text[i] == '\n')
            {
                ++line;
                start = i + 1;
            }
        return {line, int(Box().GetCaret() - start)};
    }

    CrashReportWindow mWindow;
};

} // namespace

// With "hello\r\nworld", Home puts the caret at 7, the start of "world". Left lands on 5, before
// the \r, and Right goes back to 7, so the pair acts as one place. Backspace at 7 removes both
// characters. Delete at 5 after a fresh break removes both again, leaving one line.
TEST_F(MultiLineEditTest, ReturnBreaksTheLineAndTheCaretStepsOverBreaksWhole)
{
    TypeText("hello\nworld");
    EXPECT_EQ(Box().GetText(), "hello\r\nworld");
    EXPECT_EQ(Box().GetLineCount(), 2);
    Press(platform::VK_HOME);
    Press(platform::VK_LEFT);
    EXPECT_EQ(Box().GetCaret(), 5u); // before the break, never inside it
    Press(platform::VK_RIGHT);
    EXPECT_EQ(Box().GetCaret(), 7u);
    Press(platform::VK_BACK);
    EXPECT_EQ(Box().GetText(), "helloworld");
    TypeText("\n");
    Press(platform::VK_LEFT);
    Press(platform::VK_DELETE);
    EXPECT_EQ(Box().GetText(), "helloworld");
    EXPECT_EQ(Box().GetLineCount(), 1);
}

TEST_F(MultiLineEditTest, UpAndDownKeepTheColumnWhereTheLineIsLongEnough)
{
    TypeText("abcdef\nab\nabcdef");
    Press(platform::VK_LEFT, 2);
    EXPECT_EQ(CaretPlace(), std::make_pair(2, 4));
    Press(platform::VK_UP);
    EXPECT_EQ(CaretPlace(), std::make_pair(1, 2));
    Press(platform::VK_UP);
    EXPECT_EQ(CaretPlace(), std::make_pair(0, 2));
    Press(platform::VK_END);
    Press(platform::VK_DOWN, 2);
    EXPECT_EQ(CaretPlace(), std::make_pair(2, 2));
}

TEST_F(MultiLineEditTest, LongTextWrapsAtBlanksIntoTheBoxsWidth)
{
    // Twelve copies of this 26-character phrase make 312 characters with no typed break, so every
    // extra line is a wrap, and the stored text must come back unchanged.
    std::string words;
    for (int i = 0; i < 12; ++i)
        words += "the game froze on the map ";
    TypeText(words);
    EXPECT_EQ(Box().GetText(), words);
    ASSERT_GT(Box().GetLineCount(), 2);
    // Every line but the last was broken after a blank, and the caret, at the
    // end, is on the last one.
    const std::string& text = Box().GetText();
    Press(platform::VK_HOME);
    // Up and Home act on shown lines, so after Home the caret index is the first character of a
    // wrapped line. That index must follow a blank and not start with one, and the walk must end
    // at 0.
    for (int line = Box().GetLineCount() - 1; line > 0; --line)
    {
        const size_t start = Box().GetCaret();
        ASSERT_GT(start, 0u);
        EXPECT_EQ(text[start - 1], ' ') << line;
        EXPECT_NE(text[start], ' ') << line;
        Press(platform::VK_UP);
        Press(platform::VK_HOME);
    }
    EXPECT_EQ(Box().GetCaret(), 0u);
}

TEST_F(MultiLineEditTest, AWordLongerThanTheBoxBreaksInsideIt)
{
    // A 300-character word has no blank to break at, so its wraps fall inside the word.
    const std::string word(300, 'x');
    TypeText(word);
    EXPECT_GT(Box().GetLineCount(), 2);
    EXPECT_EQ(Box().GetText(), word);
    // The caret stays on its line's last place up to the break.
    Press(platform::VK_HOME);
    Press(platform::VK_UP);
    Press(platform::VK_END);
    // End on the wrapped line leaves the caret at index end. The next shown line starts at end +
    // 1, so one Right crosses the wrap and Home stays there.
    const size_t end = Box().GetCaret();
    Press(platform::VK_RIGHT);
    Press(platform::VK_HOME);
    EXPECT_EQ(Box().GetCaret(), end + 1);
}

// The clipboard holds a \n, a \r\n, a lone \r and a tab. The paste turns each break into \r\n and
// drops the tab, and it leaves the caret after the pasted text.
TEST_F(MultiLineEditTest, PastedLineEndsBecomeTheBoxsOwn)
{
    // The clipboard needs a window of the program.
    platform::Window window;
    ASSERT_TRUE(window.create("Clipboard", 64, 64, false));
    ASSERT_TRUE(platform::setClipboardText("one\ntwo\r\nthree\rfour\tfive"));
    TypeText("0\n");
    mWindow.Manager().HandleChar(22); // Ctrl+V
    EXPECT_EQ(Box().GetText(), "0\r\none\r\ntwo\r\nthree\r\nfourfive");
    EXPECT_EQ(Box().GetCaret(), Box().GetText().size());
}

TEST_F(MultiLineEditTest, TheBoxScrollsToTheCaretAndWithTheWheel)
{
    // Forty breaks give 41 lines and leave the caret on the last, empty one. The view therefore
    // scrolls so that the last page shows, with the top line equal to the count minus the page.
    for (int line = 0; line < 40; ++line)
        TypeText("line\n");
    const int page = Box().GetPageLines();
    ASSERT_GT(Box().GetLineCount(), page);
    EXPECT_EQ(Box().GetTopLine(), Box().GetLineCount() - page);
    EXPECT_EQ(int(Box().Scrollbar().mValue), Box().GetTopLine());
    // One wheel notch up moves the top line by 3. The scrollbar's value follows the box, and
    // SetValue below moves the box in turn.
    mWindow.Manager().HandleMouseWheel(1);
    EXPECT_EQ(Box().GetTopLine(), Box().GetLineCount() - page - 3);
    EXPECT_EQ(int(Box().Scrollbar().mValue), Box().GetTopLine());
    // Typing brings the caret back into view.
    TypeText("x");
    EXPECT_EQ(Box().GetTopLine(), Box().GetLineCount() - page);
    Press(platform::VK_PRIOR, 20);
    EXPECT_EQ(CaretPlace().first, 0);
    EXPECT_EQ(Box().GetTopLine(), 0);
    Box().Scrollbar().SetValue(10);
    EXPECT_EQ(Box().GetTopLine(), 10);
}

TEST_F(MultiLineEditTest, TheLimitNeverSplitsALineBreak)
{
    // With a limit of 6, "hello" plus a break would need 7 characters, so the \r\n is refused
    // whole. "!" fits as the sixth character, and the Return after it is refused again.
    Box().mMaxChars = 6;
    TypeText("hello\n");
    EXPECT_EQ(Box().GetText(), "hello");
    TypeText("!\n");
    EXPECT_EQ(Box().GetText(), "hello!");
}

TEST_F(MultiLineEditTest, GivenTextTakesTheBoxsLineEndsAndAReadOnlyBoxKeepsIt)
{
    // Each of \n, a lone \r and \r\n becomes one \r\n, and "\n\n" becomes two. SetText puts the
    // caret back at 0 each time.
    const struct
    {
        const char* given;
        const char* kept;
    } cases[] = {
        {"a\nb", "a\r\nb"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb\n\nc", "a\r\nb\r\n\r\nc"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.given);
        Box().SetText(c.given);
        EXPECT_EQ(Box().GetText(), c.kept);
        EXPECT_EQ(Box().GetCaret(), 0u);
    }
    Box().mReadOnly = true;
    TypeText("x\n");
    Press(platform::VK_DELETE);
    Press(platform::VK_BACK);
    EXPECT_EQ(Box().GetText(), "a\r\nb\r\n\r\nc");
    // The caret still moves through the text.
    Press(platform::VK_DOWN);
    EXPECT_EQ(CaretPlace(), std::make_pair(1, 0));
}
