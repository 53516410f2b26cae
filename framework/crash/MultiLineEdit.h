#pragma once

#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/Widget.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Quib
{

class Font;

// A bordered box of several lines that the user types into, with a vertical
// scroll bar along its right edge: the text wraps at word ends into the box's
// width, Return starts a new line, and the box scrolls to keep the caret in
// view. Line breaks are kept as "\r\n", the way the text is sent on. A
// read-only box shows its text the same way and lets the caret move through
// it, but nothing changes it.
class MultiLineEdit : public Widget, public ScrollListener
{
public:
    static constexpr int kScrollbarWidth = 16;

    // The font is the owner's and outlives the box.
    explicit MultiLineEdit(Font* font);
    ~MultiLineEdit() override;

    const std::string& GetText() const { return mText; }
    // Every kind of line end in the text becomes the box's own; the caret and
    // the view go to its start.
    void SetText(std::string_view text);
    size_t GetCaret() const { return mCaret; }
    // Lines as laid out in the box's width, and the first one in view.
    int GetLineCount() const { return int(mLines.size()); }
    int GetTopLine() const { return mTopLine; }
    int GetPageLines() const;
    ScrollbarWidget& Scrollbar() { return mScrollbar; }

    void Update() override;
    void Draw(Graphics* g) override;
    void Resize(int x, int y, int width, int height) override;
    bool AcceptsFocus() override { return true; }
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnChar(char character) override;
    void OnKeyDown(int key) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void OnMouseWheel(int steps) override;

    // ScrollListener.
    void OnScroll(int id, double position) override;

    int mMaxChars = -1;
    bool mReadOnly = false;

private:
    // One line as shown: [mStart, mEnd) of the text, without its line break.
    // A wrapped line goes on in the next one at mEnd.
    struct Line
    {
        size_t mStart = 0;
        size_t mEnd = 0;
        bool mWrapped = false;
    };

    void Insert(std::string_view text);
    void Erase(size_t from, size_t to);
    void Layout();
    void WrapParagraph(size_t start, size_t end);
    int LineOf(size_t index) const;
    // The last place the caret may take on a line: a wrapped line's end is
    // where its next line starts.
    size_t LastCaretPlace(const Line& line) const;
    size_t IndexAt(int line, int x) const;
    int CharWidth(char c) const;
    int TextWidth(size_t from, size_t to) const;
    void MoveCaret(size_t caret);
    void MoveCaretByLines(int lines);
    void ScrollToCaret();
    void SetTopLine(int line);
    void SelectCursor(int cursor);
    int LineHeight() const;
    int TextAreaWidth() const;
    bool CharAllowed(char c) const;

    Font* mFont;
    std::array<int, 256> mCharWidths{};
    ScrollbarWidget mScrollbar;
    std::string mText;
    size_t mCaret = 0;
    std::vector<Line> mLines;
    int mTopLine = 0;
    bool mCaretShown = false;
    int mBlinkCount = 0;
};

} // namespace Quib
