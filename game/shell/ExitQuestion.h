#pragma once

#include "game/shell/CustomDialog.h"

#include <functional>
#include <memory>

namespace Quib
{
class DDImage;
}

// The question asked when the window is closed: the game's YES/NO dialog over
// a dimmed screen. A screen it covers may leave the widget tree (the intro,
// the map), and nothing then draws under the dialog any more.
//
// Screens under it go on running (a slide ends, a fade adds an overlay, a
// tutorial comes), so it stands above every widget for the mouse and is drawn
// after every other overlay: whatever comes meanwhile goes under it. It is
// the modal widget while it stands, so the keys do not reach a screen that
// stays among the widgets under it (a name being typed), and the focus goes
// back there once it has gone.
class ExitQuestion : public CustomDialog
{
public:
    static constexpr int kZOrder = 1 << 24;
    static constexpr int kOverlayPriority = 1 << 24;

    // The frame on the screen when the question is asked, the test of whether
    // the screen under the question still draws itself, and what to do when
    // the question leaves the stack, however it leaves.
    ExitQuestion(std::unique_ptr<Quib::DDImage> frameUnder, std::function<bool()> isScreenDrawnUnder,
                 std::function<void()> onLeft);
    ~ExitQuestion() override;

    void OnEntered(GameStateStack* stack) override;
    void OnLeft(GameStateStack* stack) override;
    void UpdateFraction(float fraction) override;
    void Draw(Quib::Graphics* g) override;
    void DrawOverlay(Quib::Graphics* g) override;

private:
    void KeepTheKeys();

    std::unique_ptr<Quib::DDImage> mFrameUnder;
    std::function<bool()> mIsScreenDrawnUnder;
    std::function<void()> mOnLeft;
};
