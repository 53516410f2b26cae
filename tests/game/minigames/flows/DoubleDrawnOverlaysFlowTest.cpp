// Five mini-game widgets draw their overlay at once in the normal pass and ask
// for it again as an overlay, so whatever is translucent in it is blended
// twice in every frame: a frame drawn through the widget manager must show
// the screen without that drawing, with the overlay drawn over it twice.
#include "framework/display/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/minigames/jigsaw/MiniGamePuzzle.h"
#include "game/minigames/queens/QueensMiniGame.h"
#include "game/minigames/reversi/MiniGameReversi.h"
#include "game/minigames/rotating/RotatingPicture.h"
#include "game/shell/Resources.h"
#include "tests/game/minigames/flows/MiniGameAppSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using minigametest::MiniGameApp;
using minigametest::Open;

// What a case looks at: the widget whose overlay is drawn twice, how to take
// that drawing out of the frame and put it back, the screen area where nothing
// else lies over it, and whether pictures are drawn filtered, as the hardware
// path draws them.
struct DoublyDrawn
{
    Quib::Widget* widget = nullptr;
    std::function<void(bool)> show;
    Quib::Rect area;
    bool filtered = false;
};

struct DoubleDrawCase
{
    const char* name;
    std::function<DoublyDrawn(MiniGameApp&)> open;
};

std::vector<uint32_t> ScreenPixels(MiniGameApp& app)
{
    return {app.mScreen.GetBits(), app.mScreen.GetBits() + 800 * 600};
}

std::vector<uint32_t> WithOverlayDrawn(const std::vector<uint32_t>& under, const DoublyDrawn& subject,
                                       int times)
{
    Quib::MemoryImage canvas;
    canvas.Create(800, 600);
    std::copy(under.begin(), under.end(), canvas.GetBits());
    canvas.MarkBitsChanged();
    for (int i = 0; i < times; ++i)
    {
        Quib::Graphics g(&canvas);
        g.SetLinearFiltering(subject.filtered);
        g.Translate(subject.widget->mX, subject.widget->mY);
        subject.widget->DrawOverlay(&g);
    }
    return {canvas.GetBits(), canvas.GetBits() + 800 * 600};
}

DoublyDrawn HideWidget(Quib::Widget* widget, const Quib::Rect& area, bool filtered = false)
{
    return {widget, [widget](bool visible) { widget->SetVisible(visible); }, area, filtered};
}

const DoubleDrawCase kDoubleDrawCases[] = {
    {"selected rotating tile",
     [](MiniGameApp& app)
     {
         auto* game = Open(app, new RotatingPicture("Mode1"));
         game->SetButtonsVisible(false);
         RotatingBlock* tile = nullptr;
         for (int place = 0; place < RotatingBoard::kTiles && tile == nullptr; ++place)
             if (!game->mBoard.IsLocked(place))
                 tile = game->TileAt(place);
         if (tile == nullptr)
             return DoublyDrawn{};
         tile->OnMouseButtonDown(60, 60, 0, 1);
         app.Step(40); // the yellow tint pulses down to a translucent alpha
         // Unfiltered, an opaque picture is drawn opaque whatever the tint's
         // alpha, and drawing it twice changes nothing.
         app.mDDInterface->mIs3D = true;
         // Between the arrows and inside the board's frame.
         return HideWidget(
             tile, Quib::Rect(tile->mX + 45, tile->mY + 8, tile->mWidth - 90, tile->mHeight - 16), true);
     }},
    {"solved game's particles",
     [](MiniGameApp& app)
     {
         auto* game = Open(app, new ToManyQueens(4));
         game->SetButtonsVisible(false);
         game->mParticles->Start();
         app.Step(50); // every corner plays
         return HideWidget(game->mParticles.get(), Quib::Rect(0, 0, 800, 600));
     }},
    {"reversi score line",
     [](MiniGameApp& app)
     {
         auto* game = Open(app, new MiniGameReversi(1));
         game->SetButtonsVisible(false);
         return DoublyDrawn{
             game, [font = FONT_ITEM_LABELS](bool visible) { FONT_ITEM_LABELS = visible ? font : nullptr; },
             Quib::Rect(490, 30, 310, 40)};
     }},
    {"carried jigsaw piece",
     [](MiniGameApp& app)
     {
         auto* game = Open(app, new MiniGamePuzzle(1));
         game->SetButtonsVisible(false);
         game->ClickPiece(0, 60, 80);
         // Below every loose piece, so that nothing else lies under or over it.
         app.Point(200 + 60, 495 + 80);
         app.Step(1);
         PuzzleBlock* piece = game->mPieces[0].get();
         return HideWidget(piece, piece->GetBounds());
     }},
    {"carried queen",
     [](MiniGameApp& app)
     {
         auto* game = Open(app, new ToManyQueens(5));
         game->SetButtonsVisible(false);
         game->mQueens[0]->OnMouseButtonDown(5, 5, 0, 1);
         // Over the background, clear of the board and the strip.
         app.Point(190, 70);
         app.Step(1);
         const int x = game->mHeldQueenX, y = game->mHeldQueenY;
         return DoublyDrawn{game, [game, x](bool visible) { game->mHeldQueenX = visible ? x : -1000; },
                            Quib::Rect(x, y, 63, 63)};
     }},
};

} // namespace

TEST(DoubleDrawnOverlaysFlow, TranslucentPartsAreBlendedTwiceAFrame)
{
    for (const DoubleDrawCase& c : kDoubleDrawCases)
    {
        SCOPED_TRACE(c.name);
        MiniGameApp app;
        const DoublyDrawn subject = c.open(app);
        ASSERT_NE(subject.widget, nullptr);
        app.DrawFrame();
        const std::vector<uint32_t> frame = ScreenPixels(app);
        subject.show(false);
        app.DrawFrame();
        const std::vector<uint32_t> under = ScreenPixels(app);
        subject.show(true);
        const std::vector<uint32_t> once = WithOverlayDrawn(under, subject, 1);
        const std::vector<uint32_t> twice = WithOverlayDrawn(under, subject, 2);
        app.mDDInterface->mIs3D = false;
        int translucent = 0, differing = 0;
        const Quib::Rect& a = subject.area;
        for (int y = std::max(0, a.mY); y < std::min(600, a.mY + a.mHeight); ++y)
            for (int x = std::max(0, a.mX); x < std::min(800, a.mX + a.mWidth); ++x)
            {
                const size_t i = size_t(y * 800 + x);
                translucent += once[i] != twice[i];
                differing += frame[i] != twice[i];
            }
        // Otherwise drawing once or twice would look the same and prove nothing.
        EXPECT_GT(translucent, 0);
        EXPECT_EQ(differing, 0);
    }
}
