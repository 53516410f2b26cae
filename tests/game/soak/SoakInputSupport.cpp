/*
 * Sends one random player input per call. A draw from 0 to 99 falls into one of the cumulative
 * weight bands of Kind, and that band picks a harness call or a helper. Useful clicks and drags
 * aim at points from FindScenePoint and PickControlPoint, and fall back to random points in the
 * 800 by 600 window. A close request hands off to SendCloseRequest. Every random choice is drawn
 * from the generator passed in.
 */
#include "tests/game/soak/SoakInput.h"

#include <algorithm>
#include <iterator>

namespace soak
{

namespace
{

// Escape and Return lead somewhere on most screens, so they come up most.
constexpr SDL_Keycode kKeys[] = {SDLK_ESCAPE, SDLK_ESCAPE,    SDLK_ESCAPE, SDLK_RETURN, SDLK_RETURN,
                                 SDLK_SPACE,  SDLK_TAB,       SDLK_LEFT,   SDLK_RIGHT,  SDLK_UP,
                                 SDLK_DOWN,   SDLK_BACKSPACE, SDLK_DELETE, SDLK_HOME,   SDLK_END,
                                 SDLK_F1,     SDLK_F10};

// The weights of the kinds of input, out of 100.
enum Kind
{
    // Each value is the top of its band, so the band's width is its weight: a draw of 50 is at
    // least 45 and below 55, so it is a plain click.
    kUsefulClick = 45,
    kPlainClick = kUsefulClick + 10,
    kRightClick = kPlainClick + 3,
    kDrag = kRightClick + 8,
    kKey = kDrag + 14,
    kText = kKey + 3,
    kMove = kText + 6,
    kWait = kMove + 6,
    kFocus = kWait + 2,
    kAltEnter = kFocus + 1,
    kClose = kAltEnter + 2,
};
// The bands must end at exactly 100 so that every draw of Below(100) lands in one; the final else
// in SendOne takes the kClose band.
static_assert(kClose == 100);

} // namespace

InputSent SoakInput::SendOne(ControlPick pick, bool mayQuit)
{
    const int kind = Below(100);
    InputSent sent;
    // Only kinds below kText count: clicks, right clicks, drags, keys and typed text.
    sent.counts = kind < kText;
    if (kind < kUsefulClick)
        ClickSomewhereUseful(pick);
    else if (kind < kPlainClick)
        mGame.Click(Below(800), Below(600));
    else if (kind < kRightClick)
        mGame.Click(Below(800), Below(600), true);
    else if (kind < kDrag)
        Drag(pick);
    else if (kind < kKey)
        PressRandomKey();
    else if (kind < kText)
        TypeLetters();
    else if (kind < kMove)
        mGame.MoveMouse(Below(800), Below(600));
    else if (kind < kWait)
        mGame.Update(20 + Below(300));
    else if (kind < kFocus)
    {
        mGame.LoseFocus();
        // The game clock does not see time out of focus, so these updates are reported as
        // unwatched.
        sent.unwatchedUpdates = 1 + Below(100);
        mGame.Update(sent.unwatchedUpdates);
        mGame.RegainFocus();
    }
    else if (kind < kAltEnter)
        mGame.PressAltEnter();
    else
    {
        sent.closeRequest = true;
        sent.close = SendCloseRequest(mGame, mRandom, mayQuit);
        // The whole round under the quit question is unwatched, because no input reaches the
        // screen under it.
        sent.unwatchedUpdates = sent.close.updates;
    }
    return sent;
}

void SoakInput::ClickSomewhereUseful(ControlPick pick)
{
    // Half the useful clicks try an item of a scene first, and fall through to a control when
    // there is none.
    if (Below(2) == 0)
        if (const std::optional<Point> item = FindScenePoint(mGame, mRandom))
        {
            mGame.Click(item->x, item->y);
            return;
        }
    const std::optional<Point> control = PickControlPoint(mGame, mRandom, pick);
    if (!control)
    {
        mGame.Click(Below(800), Below(600));
        return;
    }
    mGame.Click(control->x, control->y);
}

void SoakInput::Drag(ControlPick pick)
{
    int x = Below(800), y = Below(600);
    if (Below(2) == 0)
    {
        if (const std::optional<Point> from = PickControlPoint(mGame, mRandom, pick))
        {
            x = from->x;
            y = from->y;
        }
    }
    mGame.MoveMouse(x, y);
    mGame.PressMouse(x, y);
    // Two to eight moves, each up to 100 pixels either way, kept inside the window.
    for (int moves = 2 + Below(7); moves > 0; --moves)
    {
        mGame.Update(1 + Below(3));
        x = std::clamp(x + Below(201) - 100, 0, 799);
        y = std::clamp(y + Below(201) - 100, 0, 599);
        mGame.MoveMouse(x, y);
    }
    mGame.ReleaseMouse(x, y);
}

void SoakInput::PressRandomKey()
{
    // The 53 picks are 17 listed keys, then 26 letters, then 10 digits: pick 17 is SDLK_a and pick
    // 43 is SDLK_0.
    const int pick = Below(int(std::size(kKeys)) + 36);
    if (pick < int(std::size(kKeys)))
        mGame.PressKey(kKeys[pick]);
    else if (pick < int(std::size(kKeys)) + 26)
        mGame.PressKey(SDL_Keycode(SDLK_a + pick - int(std::size(kKeys))));
    else
        mGame.PressKey(SDL_Keycode(SDLK_0 + pick - int(std::size(kKeys)) - 26));
}

void SoakInput::TypeLetters()
{
    std::string text;
    // One to four lowercase letters, sent as one piece of text.
    for (int length = 1 + Below(4); length > 0; --length)
        text += char('a' + Below(26));
    mGame.TypeText(text);
}

} // namespace soak
