#pragma once

#include "game/shell/CustomDialog.h"

#include <memory>

namespace Quib
{
class DDImage;
}

// The question asked when the window is closed: the game's YES/NO dialog over
// a dimmed screen. A screen it covers may leave the widget tree (the intro,
// the map), and nothing then draws under the dialog any more.
class ExitQuestion : public CustomDialog
{
public:
    ExitQuestion();
    ~ExitQuestion() override;

    void DrawOverlay(Quib::Graphics* g) override;

private:
    // Whether a screen in the widget tree draws the whole screen under the question.
    bool IsScreenDrawnUnder() const;

    // The last frame drawn before the question lost what lay under it.
    std::unique_ptr<Quib::DDImage> mFrameUnder;
};
