/*
 * A text box editing one string whose line breaks are always \r\n, wrapped into a list of lines
 * whenever the text or width changes. Layout splits the text at breaks, and WrapParagraph cuts
 * each paragraph into lines of start, end and a wrapped flag. LineOf, IndexAt and LastCaretPlace
 * map between caret indices and lines. Each edit goes through Insert or Erase, which lay out again
 * before moving the caret, and each caret move scrolls so the caret stays on the page.
 */
#include "framework/crash/MultiLineEdit.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/VirtualKeys.h"

#include <algorithm>

namespace Quib
{

namespace
{

constexpr int kEditBorder = 1;
constexpr int kEditMargin = 2;
constexpr int kEditBlinkUpdates = 40;
constexpr int kEditWheelLines = 3;
const Color kEditPaper(255, 255, 255);
const Color kEditInk(0, 0, 0);
// The only line break the text holds; keys and caret moves treat its two characters as one.
const std::string_view kLineBreak = "\r\n";

// Every kind of line end becomes the box's own, and the characters `keep`
// refuses are left out.
template <typename Keep> std::string WithOwnLineBreaks(std::string_view text, Keep keep)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\r' || text[i] == '\n')
        {
            result += kLineBreak;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        }
        else if (keep(text[i]))
            result += text[i];
    }
    return result;
}

} // namespace

MultiLineEdit::MultiLineEdit(Font* font) : mFont(font), mScrollbar(this)
{
    // The box lays its text out again at every key, so it keeps what each
    // character's advance is; a line is as wide as its advances together.
    for (int c = 0; c < 256; ++c)
        mCharWidths[size_t(c)] = mFont->GetCharWidth(char(c));
    AddChild(&mScrollbar);
    // Even with no text, Layout yields one empty line, so mLines is never empty from here on.
    Layout();
}

MultiLineEdit::~MultiLineEdit()
{
    RemoveChild(&mScrollbar);
}

int MultiLineEdit::LineHeight() const
{
    // At least 1, since line counts are divided by it.
    return std::max(mFont->GetHeight(), 1);
}

int MultiLineEdit::TextAreaWidth() const
{
    // Width less both borders, the scrollbar and both margins, never below 1; at 1 every character
    // overflows, so each line holds one.
    return std::max(mWidth - 2 * kEditBorder - kScrollbarWidth - 2 * kEditMargin, 1);
}

int MultiLineEdit::GetPageLines() const
{
    return std::max((mHeight - 2 * kEditBorder - 2 * kEditMargin) / LineHeight(), 1);
}

int MultiLineEdit::CharWidth(char c) const
{
    return mCharWidths[static_cast<unsigned char>(c)];
}

int MultiLineEdit::TextWidth(size_t from, size_t to) const
{
    int width = 0;
    for (size_t i = from; i < to; ++i)
        width += CharWidth(mText[i]);
    return width;
}

void MultiLineEdit::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    // The scrollbar sits on the right inside the border; the text is wrapped again for the new
    // width and the caret brought back into view.
    mScrollbar.ResizeScrollbar(width - kEditBorder - kScrollbarWidth, kEditBorder, kScrollbarWidth,
                               height - 2 * kEditBorder);
    Layout();
    ScrollToCaret();
}

void MultiLineEdit::Layout()
{
    mLines.clear();
    size_t start = 0;
    for (;;)
    {
        // Each \r\n ends a paragraph, and the text after the last one is a paragraph too, so text
        // ending in a break gets an empty last line.
        const size_t lineBreak = mText.find(kLineBreak, start);
        WrapParagraph(start, lineBreak == std::string::npos ? mText.size() : lineBreak);
        if (lineBreak == std::string::npos)
            break;
        start = lineBreak + kLineBreak.size();
    }
    mScrollbar.SetMaximum(double(mLines.size()));
    mScrollbar.SetPageSize(double(GetPageLines()));
    // SetTopLine clamps the old top line again, since fewer lines may now exist.
    SetTopLine(mTopLine);
    MarkDirty();
}

void MultiLineEdit::WrapParagraph(size_t start, size_t end)
{
    const int width = TextAreaWidth();
    for (;;)
    {
        size_t fits = start;
        for (int used = 0; fits < end && used + CharWidth(mText[fits]) <= width; ++fits)
            used += CharWidth(mText[fits]);
        if (fits >= end)
            break;
        // A break after the last blank that fits when there is one, else
        // within the word; a line holds one character at least.
        size_t cut = std::max(fits, start + 1);
        for (size_t i = cut; i > start + 1; --i)
            if (mText[i - 1] == ' ')
            {
                cut = i;
                break;
            }
        // Blanks that run past the edge stay on the line they end.
        while (cut < end && mText[cut] == ' ')
            ++cut;
        if (cut >= end)
            break;
        // At width 50 with 10-pixel characters and hello world, 5 characters fit and no blank lies
        // before index 5. The blank at 5 is then skipped, so 0-6 becomes a wrapped line and world
        // is 6-11.
        mLines.push_back({start, cut, true});
        start = cut;
    }
    // A paragraph's last piece is never marked wrapped, and an empty paragraph gives an empty
    // line.
    mLines.push_back({start, end, false});
}

int MultiLineEdit::LineOf(size_t index) const
{
    int line = 0;
    // A linear scan for the last line starting at or before index; an index equal to a wrapped
    // line's end belongs to the next line.
    while (line + 1 < int(mLines.size()) && mLines[size_t(line) + 1].mStart <= index)
        ++line;
    return line;
}

size_t MultiLineEdit::LastCaretPlace(const Line& line) const
{
    // A wrapped line's end is the next line's start, so its last caret place is one character
    // before, which keeps End and clicks on this line.
    return line.mWrapped ? line.mEnd - 1 : line.mEnd;
}

size_t MultiLineEdit::IndexAt(int lineIndex, int x) const
{
    // Out-of-range lines are clamped, so moving up from the first line stays on it.
    const Line& line = mLines[size_t(std::clamp(lineIndex, 0, GetLineCount() - 1))];
    const size_t last = LastCaretPlace(line);
    size_t index = line.mStart;
    // The caret goes to the nearer edge of the character under x.
    for (int before = 0; index < last; ++index)
    {
        const int after = before + CharWidth(mText[index]);
        // With 10-pixel characters and x of 14, the first midpoint is 5 and the second 15, so the
        // caret lands after the first character.
        if (x < (before + after) / 2)
            break;
        before = after;
    }
    return index;
}

void MultiLineEdit::SetTopLine(int line)
{
    // The top line ranges from 0 to the line count less the page lines. The scrollbar is set only
    // when it disagrees, and OnScroll, which follows its moves, does not set it back.
    const int highest = std::max(GetLineCount() - GetPageLines(), 0);
    line = std::clamp(line, 0, highest);
    if (line != mTopLine)
    {
        mTopLine = line;
        MarkDirty();
    }
    if (int(mScrollbar.mValue) != mTopLine)
        mScrollbar.SetValue(double(mTopLine));
}

void MultiLineEdit::OnScroll(int, double position)
{
    const int line = std::clamp(int(position), 0, std::max(GetLineCount() - GetPageLines(), 0));
    if (line != mTopLine)
    {
        mTopLine = line;
        MarkDirty();
    }
}

void MultiLineEdit::ScrollToCaret()
{
    const int line = LineOf(mCaret);
    if (line < mTopLine)
        SetTopLine(line);
    else if (line >= mTopLine + GetPageLines())
        SetTopLine(line - GetPageLines() + 1);
}

void MultiLineEdit::MoveCaret(size_t caret)
{
    // Clamped to the text's end; the caret is shown and its blink restarted, so it is visible
    // right after each move.
    mCaret = std::min(caret, mText.size());
    mCaretShown = true;
    mBlinkCount = 0;
    ScrollToCaret();
    MarkDirty();
}

void MultiLineEdit::MoveCaretByLines(int lines)
{
    const int line = LineOf(mCaret);
    // The caret's pixel offset in its line is kept, so up and down land on the nearest place in
    // the target line.
    const int x = TextWidth(mLines[size_t(line)].mStart, mCaret);
    MoveCaret(IndexAt(line + lines, x));
}

bool MultiLineEdit::CharAllowed(char c) const
{
    const unsigned value = static_cast<unsigned char>(c);
    const bool high = mWidgetManager != nullptr && mWidgetManager->mApp != nullptr &&
                      mWidgetManager->mApp->AcceptsHighCharacters();
    // Allows only characters from 32 up to 127, or up to 255 when the host accepts high
    // characters, that also have a nonzero width in the font.
    return value >= 32 && value <= (high ? 255u : 127u) && CharWidth(c) > 0;
}

void MultiLineEdit::Insert(std::string_view text)
{
    if (mMaxChars >= 0)
    {
        // A negative mMaxChars means no limit. With a limit of 10 and 9 characters, inserting \r\n
        // keeps only \r, which is then dropped, so nothing is inserted.
        const size_t room = size_t(mMaxChars) - std::min(mText.size(), size_t(mMaxChars));
        if (text.size() > room)
        {
            text = text.substr(0, room);
            // Half a line break would be a stray carriage return.
            if (!text.empty() && text.back() == '\r')
                text.remove_suffix(1);
        }
    }
    if (text.empty())
        return;
    mText.insert(mCaret, text);
    mCaret += text.size();
    // Layout comes before MoveCaret, because the move scrolls by the new lines.
    Layout();
    MoveCaret(mCaret);
}

void MultiLineEdit::Erase(size_t from, size_t to)
{
    mText.erase(from, to - from);
    mCaret = from;
    Layout();
    MoveCaret(mCaret);
}

void MultiLineEdit::SetText(std::string_view text)
{
    // Every character is kept here; only pasted text is filtered by CharAllowed.
    mText = WithOwnLineBreaks(text, [](char) { return true; });
    mCaret = 0;
    mTopLine = 0;
    Layout();
    MoveCaret(0);
}

void MultiLineEdit::OnChar(char character)
{
    // A read-only box ignores typed characters, while caret keys still work.
    if (mReadOnly)
        return;
    switch (character)
    {
    case '\r':
        Insert(kLineBreak);
        break;
    case '\b':
        // Backspace just after a line break removes both of its characters.
        if (mCaret >= kLineBreak.size() && std::string_view(mText).substr(mCaret - 2, 2) == kLineBreak)
            Erase(mCaret - 2, mCaret);
        else if (mCaret > 0)
            Erase(mCaret - 1, mCaret);
        break;
    case 22: // Ctrl+V
    {
        if (mWidgetManager == nullptr || mWidgetManager->mApp == nullptr)
            break;
        Insert(WithOwnLineBreaks(mWidgetManager->mApp->GetClipboardText(),
                                 [this](char c) { return CharAllowed(c); }));
        break;
    }
    default:
        if (CharAllowed(character))
            Insert(std::string_view(&character, 1));
        break;
    }
}

void MultiLineEdit::OnKeyDown(int key)
{
    // Home and End use the line the caret is on before the key.
    const Line& line = mLines[size_t(LineOf(mCaret))];
    switch (key)
    {
    case int(platform::VK_LEFT):
        if (mCaret >= kLineBreak.size() && std::string_view(mText).substr(mCaret - 2, 2) == kLineBreak)
            MoveCaret(mCaret - 2);
        else if (mCaret > 0)
            MoveCaret(mCaret - 1);
        break;
    case int(platform::VK_RIGHT):
        // At the text's end, MoveCaret clamps the index, so the caret stays put.
        if (std::string_view(mText).substr(mCaret, 2) == kLineBreak)
            MoveCaret(mCaret + 2);
        else
            MoveCaret(mCaret + 1);
        break;
    case int(platform::VK_UP):
        MoveCaretByLines(-1);
        break;
    case int(platform::VK_DOWN):
        MoveCaretByLines(1);
        break;
    case int(platform::VK_PRIOR):
        MoveCaretByLines(-GetPageLines());
        break;
    case int(platform::VK_NEXT):
        MoveCaretByLines(GetPageLines());
        break;
    case int(platform::VK_HOME):
        MoveCaret(line.mStart);
        break;
    case int(platform::VK_END):
        MoveCaret(LastCaretPlace(line));
        break;
    case int(platform::VK_DELETE):
        if (mReadOnly)
            break;
        if (std::string_view(mText).substr(mCaret, 2) == kLineBreak)
            Erase(mCaret, mCaret + 2);
        else if (mCaret < mText.size())
            Erase(mCaret, mCaret + 1);
        break;
    default:
        break;
    }
    Widget::OnKeyDown(key);
}

void MultiLineEdit::OnMouseButtonDown(int x, int y, int, int)
{
    // The click's y picks a line counted from the top line; a line past the last is clamped to it,
    // and x is measured from the text's left edge.
    const int line = mTopLine + (y - kEditBorder - kEditMargin) / LineHeight();
    MoveCaret(IndexAt(std::min(line, GetLineCount() - 1), x - kEditBorder - kEditMargin));
}

void MultiLineEdit::OnMouseWheel(int steps)
{
    // Each wheel step scrolls three lines, and positive steps scroll up.
    SetTopLine(mTopLine - steps * kEditWheelLines);
}

void MultiLineEdit::SelectCursor(int cursor)
{
    if (mWidgetManager != nullptr && mWidgetManager->mApp != nullptr)
        mWidgetManager->mApp->SelectCursor(cursor);
}

void MultiLineEdit::OnMouseEnter()
{
    SelectCursor(CURSOR_TEXT);
}

void MultiLineEdit::OnMouseLeave()
{
    SelectCursor(CURSOR_ARROW);
}

void MultiLineEdit::OnFocusGained()
{
    Widget::OnFocusGained();
    mCaretShown = true;
    mBlinkCount = 0;
    MarkDirty();
}

void MultiLineEdit::OnFocusLost()
{
    Widget::OnFocusLost();
    mCaretShown = false;
    MarkDirty();
}

void MultiLineEdit::Update()
{
    Widget::Update();
    // While focused, the caret toggles once every 41 updates.
    if (mHasFocus && ++mBlinkCount > kEditBlinkUpdates)
    {
        mBlinkCount = 0;
        mCaretShown = !mCaretShown;
        MarkDirty();
    }
}

void MultiLineEdit::Draw(Graphics* g)
{
    g->SetColor(kEditPaper);
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(kEditInk);
    g->DrawRect(0, 0, mWidth - 1, mHeight - 1);

    const int left = kEditBorder + kEditMargin;
    const int top = kEditBorder + kEditMargin;
    const int lineHeight = LineHeight();
    Graphics text(*g);
    // Text is clipped inside the border and to the left of the scrollbar.
    text.ClipRect(kEditBorder, kEditBorder, mWidth - 2 * kEditBorder - kScrollbarWidth,
                  mHeight - 2 * kEditBorder);
    text.SetFont(mFont);
    text.SetColor(kEditInk);
    // One line past the page is drawn so that a partly visible bottom line shows.
    const int last = std::min(mTopLine + GetPageLines() + 1, GetLineCount());
    for (int i = mTopLine; i < last; ++i)
    {
        const Line& line = mLines[size_t(i)];
        text.DrawString(mText.substr(line.mStart, line.mEnd - line.mStart), left,
                        top + (i - mTopLine) * lineHeight + mFont->GetAscent());
    }
    const int caretLine = LineOf(mCaret);
    // The caret is a 1-pixel bar at its index's pixel offset within its line.
    if (mHasFocus && mCaretShown && caretLine >= mTopLine && caretLine < last)
        text.FillRect(left + TextWidth(mLines[size_t(caretLine)].mStart, mCaret),
                      top + (caretLine - mTopLine) * lineHeight, 1, lineHeight);
}

} // namespace Quib
