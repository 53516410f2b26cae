/*
 * Pushes SDL events for a real window straight into SDL's queue and checks the window messages
 * that peekMessage hands back for them. Keys, text, clicks, the wheel, moves, window state, window
 * destruction, timers and posted messages are each checked in turn. Translation keeps state
 * between events, such as held modifiers, held buttons and the last click. Each test builds a
 * fresh fixture, and SetUp resets the pump after its window is created, so that state starts
 * empty.
 */
#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "platform/Messages.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace platform;

namespace
{

using Seq = std::vector<std::pair<uint32_t, uintptr_t>>;

// Members are built in declaration order, so the fake clock is installed before the window exists.
// Click timing and timers read time from it, so they follow clock.advance and not real time.
class MessagesTranslation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.create("Test", 800, 600, false)) << SDL_GetError();
        resetMessagePump();
        id = window.id();
    }

    // repeat marks a key the desktop repeats while it is held; the pump turns it into the
    // previous-state bit of the message.
    void key(SDL_Keycode sym, SDL_Scancode scan, uint16_t mod, bool down, bool repeat = false)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = id;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scan;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Down, then the optional text, then up, as a typed key arrives, so any character message
    // lands between the key-down and the key-up.
    void press(SDL_Keycode sym, SDL_Scancode scan, uint16_t mod = 0, const char* text = nullptr)
    {
        key(sym, scan, mod, true);
        if (text)
            this->text(text);
        key(sym, scan, mod, false);
    }
    void text(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = id;
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Clicks are timed when they are translated, so a test that spaces them
    // out takes each one before moving the clock.
    void click(uint8_t which, int x, int y, Seq& seen)
    {
        button(which, true, x, y);
        button(which, false, x, y);
        for (const Message& m : drain())
            seen.emplace_back(m.message, m.wParam);
    }
    void button(uint8_t which, bool down, int x, int y)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = id;
        e.button.button = which;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void windowEvent(uint8_t event, int data1 = 0, int data2 = 0)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Takes every message ready now without blocking; peekMessage returns false once nothing is
    // left, and a timer that is not yet due counts as nothing.
    std::vector<Message> drain()
    {
        std::vector<Message> out;
        Message m;
        while (peekMessage(m))
            out.push_back(m);
        return out;
    }
    // Only the message ids and wParams, for comparing sequences.
    std::vector<std::pair<uint32_t, uintptr_t>> idsAndKeys()
    {
        std::vector<std::pair<uint32_t, uintptr_t>> out;
        for (const Message& m : drain())
            out.emplace_back(m.message, m.wParam);
        return out;
    }

    FakeClock clock{1000000};
    ScopedClock scopedClock{clock};
    Window window;
    uint32_t id = 0;
};

TEST_F(MessagesTranslation, TypedLetterGivesKeyDownCharacterKeyUpWithKeyFlags)
{
    press(SDLK_a, SDL_SCANCODE_A, 0, "a");
    const auto messages = drain();
    ASSERT_EQ(messages.size(), 3u);
    // wParam of the key messages is the upper-case virtual key, while the character message
    // carries the typed lower-case text; lParam 1 is a repeat count of one.
    EXPECT_EQ(messages[0], (Message{id, WM_KEYDOWN, 'A', 1}));
    EXPECT_EQ(messages[1], (Message{id, WM_CHAR, 'a', 1}));
    // The key-up also sets the previous-state bit, because the key was down before it.
    EXPECT_EQ(messages[2], (Message{id, WM_KEYUP, 'A', 1 | KF_REPEAT | KF_UP}));
}

TEST_F(MessagesTranslation, KeysWithoutTextGetTheirControlCharacters)
{
    struct Case
    {
        SDL_Keycode sym;
        SDL_Scancode scan;
        uint16_t mod;
        uint32_t vk;
        uintptr_t character;
    };
    // Keys without text get their character from the key itself. Backspace gives 8, Tab 9, Enter
    // and keypad Enter both 13, and Escape 27. Ctrl with a letter gives the letter's place in the
    // alphabet, so Ctrl+A is 1, Ctrl+C 3 and Ctrl+Z 26, and Shift changes nothing.
    const Case cases[] = {
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, VK_BACK, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0, VK_TAB, 9},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, VK_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, VK_RETURN, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, VK_ESCAPE, 27},
        {SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, 'A', 1},
        {SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, 'C', 3},
        {SDLK_v, SDL_SCANCODE_V, KMOD_RCTRL | KMOD_LSHIFT, 'V', 22},
        {SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, 'Z', 26},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vk);
        // Text the desktop might still send for a Ctrl chord must not add a second character.
        press(c.sym, c.scan, c.mod, c.mod ? "x" : nullptr);
        EXPECT_EQ(idsAndKeys(), (Seq{{WM_KEYDOWN, c.vk}, {WM_CHAR, c.character}, {WM_KEYUP, c.vk}}));
    }
}

TEST_F(MessagesTranslation, AltMakesSystemKeysAndSystemCharacters)
{
    key(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, true);
    key(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true);
    key(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false);
    key(SDLK_r, SDL_SCANCODE_R, KMOD_LALT, true);
    text("r");
    key(SDLK_r, SDL_SCANCODE_R, KMOD_LALT, false);
    key(SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, true);
    key(SDLK_LALT, SDL_SCANCODE_LALT, 0, false);
    const auto messages = drain();
    // While Alt is held, keys become system keys and their characters become system characters.
    // Enter gives a carriage return, F4 gives no character at all, and Alt's own release is a
    // system key-up.
    const Seq expected{{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, VK_RETURN}, {WM_SYSCHAR, '\r'},
                       {WM_SYSKEYUP, VK_RETURN}, {WM_SYSKEYDOWN, 'R'},       {WM_SYSCHAR, 'r'},
                       {WM_SYSKEYUP, 'R'},       {WM_SYSKEYDOWN, VK_F4},     {WM_SYSKEYUP, VK_MENU}};
    Seq got;
    for (const Message& m : messages)
        got.emplace_back(m.message, m.wParam);
    EXPECT_EQ(got, expected);
    // The Alt-down bit is on for keys pressed while Alt is held. It is off for Alt's own release,
    // which was pushed with no modifiers.
    EXPECT_TRUE(messages[1].lParam & KF_ALTDOWN);
    EXPECT_FALSE(messages.back().lParam & KF_ALTDOWN);
}

TEST_F(MessagesTranslation, CtrlAltIsAnOrdinaryKeyWhoseTextIsConverted)
{
    // Ctrl+Alt is how AltGr arrives: the key stays ordinary and its text counts.
    key(SDLK_e, SDL_SCANCODE_E, KMOD_LCTRL | KMOD_LALT, true);
    text("\xE2\x82\xAC");
    // No key-up was pushed, so two messages come: an ordinary key-down and a single WM_CHAR for
    // the whole multi-byte text.
    EXPECT_EQ(idsAndKeys(), (Seq{{WM_KEYDOWN, 'E'}, {WM_CHAR, 0x80}}));
}

TEST_F(MessagesTranslation, RightAltLetsAltGrCharactersThrough)
{
    key(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, true);
    text("@");
    key(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, false);
    // Right Alt still makes the key a system key, but its text arrives as a plain WM_CHAR and not
    // as WM_SYSCHAR, unlike the left-Alt letter.
    EXPECT_EQ(idsAndKeys(), (Seq{{WM_SYSKEYDOWN, 'Q'}, {WM_CHAR, '@'}, {WM_SYSKEYUP, 'Q'}}));
}

TEST_F(MessagesTranslation, TextIsConvertedToWindows1252AndUnrepresentableCharactersDropped)
{
    // Each character that the single-byte code page holds becomes one WM_CHAR. A character it
    // cannot hold is left out rather than replaced.
    text("\xC3\xA9\xE6\x97\xA5Z\xE2\x80\x9C");
    EXPECT_EQ(idsAndKeys(), (Seq{{WM_CHAR, 0xE9}, {WM_CHAR, 'Z'}, {WM_CHAR, 0x93}}));
}

TEST_F(MessagesTranslation, HeldKeysRepeatWithThePreviousStateBitAndTheirCharacters)
{
    key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, true);
    key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, true, true);
    key(SDLK_LEFT, SDL_SCANCODE_LEFT, 0, true, true);
    const auto messages = drain();
    // Backspace down and its character, the repeated down and its character again, then Left,
    // which has no character.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_FALSE(messages[0].lParam & KF_REPEAT);
    EXPECT_EQ(messages[2].message, WM_KEYDOWN);
    EXPECT_TRUE(messages[2].lParam & KF_REPEAT);
    EXPECT_EQ(messages[3].message, WM_CHAR);
    // Left is an extended key, and the repeat flag alone sets the previous-state bit, though no
    // earlier Left down was pushed.
    EXPECT_EQ(messages[4], (Message{id, WM_KEYDOWN, VK_LEFT, 1 | KF_EXTENDED | KF_REPEAT}));
}

TEST_F(MessagesTranslation, SecondQuickClickIsADoubleClickAndTheThirdASingleOne)
{
    std::vector<Message> messages;
    for (int i = 0; i < 3; ++i)
    {
        button(SDL_BUTTON_LEFT, true, 100 + i, 50);
        button(SDL_BUTTON_LEFT, false, 100 + i, 50);
        for (const Message& m : drain())
            messages.push_back(m);
        // Clicks 250 apart fall within the double-click time. The third click is still single,
        // because the double click closes the pair.
        clock.advance(250);
    }
    const Seq expected{{WM_LBUTTONDOWN, MK_LBUTTON},   {WM_LBUTTONUP, 0},
                       {WM_LBUTTONDBLCLK, MK_LBUTTON}, {WM_LBUTTONUP, 0},
                       {WM_LBUTTONDOWN, MK_LBUTTON},   {WM_LBUTTONUP, 0}};
    Seq got;
    for (const Message& m : messages)
        got.emplace_back(m.message, m.wParam);
    EXPECT_EQ(got, expected);
    // The double click reports the spot of its own press, 101,50.
    EXPECT_EQ(messages[2].lParam, makeLParam(101, 50));
}

TEST_F(MessagesTranslation, ClicksTooSlowTooFarOrWithAnotherButtonStaySingle)
{
    Seq seen;
    click(SDL_BUTTON_LEFT, 10, 10, seen);
    // At 501 after the first click the second is too slow. The next click, 3 pixels away in x, is
    // too far, and the first right click starts a new pair. The later right click, 500 on, still
    // counts as quick.
    clock.advance(501);
    click(SDL_BUTTON_LEFT, 10, 10, seen);  // too slow
    click(SDL_BUTTON_LEFT, 13, 10, seen);  // too far
    click(SDL_BUTTON_RIGHT, 13, 10, seen); // another button
    clock.advance(500);
    click(SDL_BUTTON_RIGHT, 13, 10, seen);
    EXPECT_EQ(seen, (Seq{{WM_LBUTTONDOWN, MK_LBUTTON},
                         {WM_LBUTTONUP, 0},
                         {WM_LBUTTONDOWN, MK_LBUTTON},
                         {WM_LBUTTONUP, 0},
                         {WM_LBUTTONDOWN, MK_LBUTTON},
                         {WM_LBUTTONUP, 0},
                         {WM_RBUTTONDOWN, MK_RBUTTON},
                         {WM_RBUTTONUP, 0},
                         {WM_RBUTTONDBLCLK, MK_RBUTTON},
                         {WM_RBUTTONUP, 0}}));
}

TEST_F(MessagesTranslation, WheelStepsAreScaledTo120InTheHighWord)
{
    const struct
    {
        int y;
        uint32_t direction;
        int16_t delta;
    } cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, 120},
                 {-2, SDL_MOUSEWHEEL_NORMAL, -240},
                 {1, SDL_MOUSEWHEEL_FLIPPED, -120}};
    // Each wheel step is worth 120, so 1 gives 120 and -2 gives -240. A flipped direction negates
    // the amount, so 1 gives -120. The amount is read back as the signed high word of wParam.
    for (const auto& c : cases)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = id;
        e.wheel.y = c.y;
        e.wheel.direction = c.direction;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        const auto messages = drain();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message, WM_MOUSEWHEEL);
        EXPECT_EQ(hiWordSigned(static_cast<intptr_t>(messages[0].wParam)), c.delta);
    }
}

TEST_F(MessagesTranslation, MouseMovesCarryPositionAndHeldButtons)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = 640;
    e.motion.y = 479;
    // The press is queued before the move, so the move's wParam shows the right button held; the
    // press comes out as the first of the two messages.
    button(SDL_BUTTON_RIGHT, true, 1, 1);
    // Read before anything is drained: translating the press leaves the count alone, and the move
    // raises it by one.
    const uint64_t changes = mouseChangeCount();
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    const auto messages = drain();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], (Message{id, WM_MOUSEMOVE, MK_RBUTTON, makeLParam(640, 479)}));
    int x = 0, y = 0;
    lastMousePosition(x, y);
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 479);
    // The move ends the wait of a thread that follows the mouse; the click did not.
    EXPECT_EQ(mouseChangeCount(), changes + 1);
    // Returns at once because the count has already moved past the value given.
    waitForMouseChange(changes);
}

// A waiter for the mouse is let go by a wake as by a move, whether it began to wait
// before the wake or after it.
TEST_F(MessagesTranslation, WakingMouseWaitersLetsThemGo)
{
    const uint64_t seen = mouseChangeCount();
    // Whether the thread starts waiting before or after the wake, it returns, because the wake
    // raises the count past seen.
    std::thread waiter([seen] { waitForMouseChange(seen); });
    wakeMouseWaiters();
    waiter.join();
    EXPECT_EQ(mouseChangeCount(), seen + 1);
    waitForMouseChange(seen);
}

TEST_F(MessagesTranslation, WindowStateChangesAndClose)
{
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_MOVED, 30, 40);
    // The window's close request and SDL's quit event each give WM_CLOSE for the window.
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    const auto messages = drain();
    const std::vector<Message> expected{{id, WM_ACTIVATEAPP, 0, 0},
                                        {id, WM_ACTIVATEAPP, 1, 0},
                                        {id, WM_SIZE, SIZE_MINIMIZED, 0},
                                        // Only a minimised window asks before it is restored.
                                        {id, WM_QUERYOPEN, 0, 0},
                                        {id, WM_SIZE, SIZE_RESTORED, 0},
                                        {id, WM_SIZE, SIZE_MAXIMIZED, 0},
                                        {id, WM_SIZE, SIZE_RESTORED, 0},
                                        {id, WM_MOVE, 0, makeLParam(30, 40)},
                                        {id, WM_CLOSE, 0, 0},
                                        {id, WM_CLOSE, 0, 0}};
    EXPECT_EQ(messages, expected);
}

TEST_F(MessagesTranslation, FocusLossForgetsHeldModifiers)
{
    key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, true);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Ctrl is left down with no key-up. After focus returns, the typed c must come out as the
    // character itself and not as a Ctrl chord's control character.
    text("c");
    const auto got = idsAndKeys();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), (std::pair<uint32_t, uintptr_t>{WM_CHAR, 'c'}));
}

// A screen mode switch replaces the window while a button may be held. The
// desktop sends a release to the window pressed in, so a press made in the
// window destroyed would never end.
TEST_F(MessagesTranslation, DestroyingAWindowEndsThePressesMadeInIt)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> held;
        bool pressedInReplacement;
        bool releaseWaiting;
        std::vector<Message> ends; // after the presses, with kGone standing for the destroyed window
    };
    constexpr uint32_t kGone = 0xFFFF;
    const intptr_t at = makeLParam(40, 50);
    // With two buttons held, the left release still shows the right button in wParam, and the
    // releases come out left first.
    const Case cases[] = {
        {"left held", {SDL_BUTTON_LEFT}, false, false, {{kGone, WM_LBUTTONUP, 0, at}}},
        {"left and right held",
         {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT},
         false,
         false,
         {{kGone, WM_LBUTTONUP, MK_RBUTTON, at}, {kGone, WM_RBUTTONUP, 0, at}}},
        // The desktop's own release, already waiting, ends it once.
        {"released meanwhile", {SDL_BUTTON_LEFT}, false, true, {{kGone, WM_LBUTTONUP, 0, at}}},
        {"held in the other window", {SDL_BUTTON_LEFT}, true, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both windows and the pump state are fresh for each case, so the presses of one case
        // never reach the next.
        Window gone;
        ASSERT_TRUE(gone.create("Gone", 800, 600, false));
        Window replacement;
        ASSERT_TRUE(replacement.create("Replacement", 800, 600, false));
        resetMessagePump();
        id = c.pressedInReplacement ? replacement.id() : gone.id();
        for (uint8_t which : c.held)
            button(which, true, 40, 50);
        ASSERT_EQ(drain().size(), c.held.size());
        // The release is queued but not drained, so it is still waiting when the window goes; only
        // one left release comes out for it.
        if (c.releaseWaiting)
            button(c.held.front(), false, 40, 50);
        const uint32_t goneId = gone.id();
        // Destroying the window makes the pump end the presses made in it, at the spot where they
        // were made, 40,50.
        gone.destroy();
        std::vector<Message> expected = c.ends;
        for (Message& m : expected)
            m.window = goneId;
        EXPECT_EQ(drain(), expected);
        // Each press ends once, with the window it was made in.
        const uint32_t replacementId = replacement.id();
        // Destroying the replacement ends the press made in it, and the presses already ended do
        // not come again.
        replacement.destroy();
        std::vector<Message> later;
        if (c.pressedInReplacement)
            later.push_back({replacementId, WM_LBUTTONUP, 0, at});
        EXPECT_EQ(drain(), later);
    }
}

TEST_F(MessagesTranslation, TimersArriveWhenDueAndNeverPileUp)
{
    setTimer(id, 100, 10);
    Message m;
    EXPECT_FALSE(peekMessage(m));
    clock.advance(10);
    ASSERT_TRUE(peekMessage(m));
    EXPECT_EQ(m, (Message{id, WM_TIMER, 100, 0}));
    EXPECT_FALSE(peekMessage(m));
    // By now several periods of 10 have passed, yet only one WM_TIMER comes, so missed periods do
    // not pile up.
    clock.advance(55);
    EXPECT_TRUE(peekMessage(m));
    EXPECT_FALSE(peekMessage(m));
    killTimer(id, 100);
    clock.advance(100);
    EXPECT_FALSE(peekMessage(m));
}

TEST_F(MessagesTranslation, PostedMessagesComeFirstAndWaitingReportsThem)
{
    key(SDLK_a, SDL_SCANCODE_A, 0, true);
    postMessage({id, WM_INSTANCE_NOTIFY, 0, 0});
    // The posted message was queued after the key event yet comes out first. waitMessage(0)
    // reports that something is waiting without taking it, since the drain still sees both
    // messages.
    EXPECT_TRUE(waitMessage(0));
    EXPECT_EQ(idsAndKeys(), (Seq{{WM_INSTANCE_NOTIFY, 0}, {WM_KEYDOWN, 'A'}}));
    const uint64_t slept = clock.totalSlept();
    EXPECT_FALSE(waitMessage(5));
    EXPECT_EQ(clock.totalSlept(), slept); // SDL waits in real time; the fake clock is left alone
}

} // namespace
