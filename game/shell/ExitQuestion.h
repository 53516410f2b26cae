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
class ExitQuestion : public CustomDialog
{
public:
    // The frame on the screen when the question is asked, and the test of
    // whether the screen under the question still draws itself.
    ExitQuestion(std::unique_ptr<Quib::DDImage> frameUnder, std::function<bool()> isScreenDrawnUnder);
    ~ExitQuestion() override;

    void DrawOverlay(Quib::Graphics* g) override;

private:
    std::unique_ptr<Quib::DDImage> mFrameUnder;
    std::function<bool()> mIsScreenDrawnUnder;
};
