/*
 * Draws a single-line edit field with its visible text centred. The caret or selection is shown by
 * drawing the same text again through a clip limited to the band. OnChar lets the listener veto a
 * character before the base edit processing sees it.
 */
#include "game/frontend/CustomEditWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/EditListener.h"

#include <algorithm>

// Without a listener, every character is accepted.
void CustomEditWidget::OnChar(char character)
{
    if (mEditListener != nullptr && !mEditListener->AcceptsChar(mId, character))
        return;
    ProcessInput(0, character);
}

// This returns the pixel width of the visible text from mLeftPos up to index, with both ends
// clamped to the text. For "abcdef" with mLeftPos 2 and index 4, it measures "cd"; an index before
// mLeftPos gives 0.
int CustomEditWidget::WidthUpTo(int index)
{
    const std::string& display = GetDisplayText();
    const int from = std::clamp(mLeftPos, 0, int(display.size()));
    const int to = std::clamp(index, from, int(display.size()));
    return mFont->GetStringWidth(display.substr(size_t(from), size_t(to - from)));
}

int CustomEditWidget::TextX(const std::string& visible) const
{
    return 4 + (mWidth - mFont->GetStringWidth(visible)) / 2;
}

// Without a font, the base drawing is used.
void CustomEditWidget::Draw(Quib::Graphics* g)
{
    if (!mFont)
    {
        Quib::EditWidget::Draw(g);
        return;
    }
    const int w = mWidth;
    const int h = mHeight;
    g->SetColor(GetColor(COLOR_BKG));
    g->FillRect(0, 0, w, h);

    const std::string& display = GetDisplayText();
    const std::string visible = display.substr(size_t(std::clamp(mLeftPos, 0, int(display.size()))));
    const int fontHeight = mFont->GetHeight();
    const int top = (h - fontHeight) / 2;
    const int baseline = top + mFont->GetAscent();
    const int textX = TextX(visible);

    // The clip is set on a copy of the graphics, so the outline drawn through g at the end is not
    // clipped.
    Quib::Graphics text(*g);
    text.SetFont(mFont.get());
    text.ClipRect(4, 0, w - 8, h);
    text.SetColor(GetColor(COLOR_TEXT));
    text.DrawString(visible, textX, baseline);

    // The caret is a 2-pixel band while it blinks on; a selection spans the anchor.
    const int cursor = std::clamp(textX - 4 + WidthUpTo(mCursorPos), 0, w - 8);
    // A selection runs to the highlight position. Otherwise a visible caret spans 2 pixels, and a
    // hidden one spans zero width, so nothing is drawn.
    int anchor = cursor;
    if (mHilitePos != -1 && mHilitePos != mCursorPos)
        anchor = std::clamp(textX - 4 + WidthUpTo(mHilitePos), 0, w - 8);
    else if (mShowingCursor)
        anchor = std::min(cursor + 2, w - 8);
    Quib::Graphics band(*g);
    band.SetFont(mFont.get());
    // Inside this clip, the text drawn again at the same place replaces the plain text. With
    // focus, it is highlight text over a half-transparent highlight fill.
    band.ClipRect(std::min(cursor, anchor) + 4, top, std::abs(anchor - cursor), fontHeight);
    if (mHasFocus)
    {
        Quib::Color fill = GetColor(COLOR_HILITE);
        fill.mAlpha = 128;
        band.SetColor(fill);
        band.FillRect(std::min(cursor, anchor) + 4, top, std::abs(anchor - cursor), fontHeight);
        band.SetColor(GetColor(COLOR_HILITE_TEXT));
    }
    else
    {
        band.SetColor(GetColor(COLOR_TEXT));
    }
    band.DrawString(visible, textX, baseline);

    g->SetColor(GetColor(COLOR_OUTLINE));
    g->DrawRect(0, 0, w - 1, h - 1);
}
