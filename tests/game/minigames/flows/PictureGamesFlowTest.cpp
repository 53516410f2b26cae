// Rotating tiles, find the differences and the match sticks played to their
// end on the mini-game base, each drawn once mid-play.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/minigames/differences/FindDifferences.h"
#include "game/minigames/matches/MatchesMiniGame.h"
#include "game/minigames/matches/MatchesPuzzle.h"
#include "game/minigames/matches/MatchesSolver.h"
#include "game/minigames/rotating/RotatingPicture.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/Resources.h"
#include "tests/game/minigames/flows/MiniGameAppSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{

using minigametest::FrameFile;
using minigametest::MiniGameApp;
using minigametest::Open;

// Asserts the solve first, so a failed game stops here. It gives 20 updates so that the end
// dialog, which opens on the 16th, is on top; it answers with button 0 as the OK and then gives 40
// updates for the dim-out, after which the stack must be empty.
void ExpectEndDialog(MiniGameApp& app, MiniGameWidget* game)
{
    ASSERT_TRUE(game->mSolved);
    app.Step(20);
    auto* dialog = dynamic_cast<CustomDialog*>(app.mStack.Top());
    ASSERT_NE(dialog, nullptr);
    // The game's own handler is called instead of a click on the dialog, so only the game's answer
    // to the OK is tested.
    game->OnDialogClosed(MiniGameWidget::DIALOG_ID_MINI_GAME_END, 0);
    app.Step(40);
    EXPECT_TRUE(app.mStack.Empty());
}

} // namespace

TEST(PictureGamesFlow, RotatingTilesAreExchangedAndTurnedHome)
{
    MiniGameApp app;
    RotatingPicture* game = Open(app, new RotatingPicture("Mode2"));
    for (int place = 0; place < RotatingBoard::kTiles; ++place)
    {
        if (game->mBoard.TileAt(place).mOriginalIndex == place)
            continue;
        // TileAt(place) is the tile standing on the place now, and mTiles[place] is the one whose
        // original index is place, as the final check shows. Clicking the first and then the
        // second selects them and starts their exchange.
        RotatingBlock* here = game->TileAt(place);
        RotatingBlock* home = game->mTiles[size_t(place)].get();
        // (60, 60) lies inside the tile; the third argument 0 is the left button, since the box
        // game's right-click test passes 1 there.
        here->OnMouseButtonDown(60, 60, 0, 1);
        home->OnMouseButtonDown(60, 60, 0, 1);
        EXPECT_TRUE(game->mSwapping);
        // 25 updates, 250 ms of game time, are enough for an exchange to finish, so the next place
        // starts from a still board.
        app.Step(25);
        if (place == 5)
            app.DrawFrame(FrameFile("rotating_tiles"));
        EXPECT_FALSE(game->mSwapping);
        EXPECT_EQ(game->mBoard.TileAt(place).mOriginalIndex, place);
    }
    // Four quarter turns bring any angle back round, so each place gets at most four turns; the
    // loop stops as soon as the board reports the place locked, and places already locked get
    // none.
    for (int place = 0; place < RotatingBoard::kTiles; ++place)
        for (int turn = 0; turn < 4 && !game->mBoard.IsLocked(place); ++turn)
        {
            // After the exchanges above, the tile on each place is the one that belongs there.
            game->TileAt(place)->RotatePlus90();
            app.Step(25);
        }
    ExpectEndDialog(app, game);
}

TEST(PictureGamesFlow, ResetDuringAnExchangeLeavesEveryTileOnItsPlace)
{
    MiniGameApp app;
    RotatingPicture* game = Open(app, new RotatingPicture("Mode1"));
    std::vector<int> open;
    for (int place = 0; place < RotatingBoard::kTiles; ++place)
        if (!game->mBoard.IsLocked(place))
            open.push_back(place);
    ASSERT_GE(open.size(), 2u);
    game->TileAt(open[0])->OnMouseButtonDown(60, 60, 0, 1);
    game->TileAt(open[1])->OnMouseButtonDown(60, 60, 0, 1);
    // 8 updates, 80 ms, leave the exchange part way through; the first test lets one finish within
    // 25.
    app.Step(8);
    game->OnResetClicked();
    app.Step(30);
    for (int place = 0; place < RotatingBoard::kTiles; ++place)
    {
        RotatingBlock* tile = game->TileAt(place);
        // The tiles form a grid 4 wide with its corner at (150, 20). Place 6, for example, is
        // column 2, row 1: x 150 + 2 tile widths, y 20 + 1 tile height.
        EXPECT_EQ(tile->mX, 150 + (place % 4) * game->mTileWidth) << place;
        EXPECT_EQ(tile->mY, 20 + (place / 4) * game->mTileHeight) << place;
        // Turn arrows show only on places that are still unlocked.
        EXPECT_EQ(tile->mArrowCW->mVisible, !game->mBoard.IsLocked(place));
    }
}

// A tile turned while selected and then exchanged loses its turn and arrives
// upright as the model has it; while the two move, only they refuse turns.
TEST(PictureGamesFlow, AnExchangeDropsATurnAndOnlyTheMovingTilesRefuseTurns)
{
    MiniGameApp app;
    RotatingPicture* game = Open(app, new RotatingPicture("Mode1"));
    std::vector<RotatingBlock*> open;
    for (int place = 0; place < RotatingBoard::kTiles; ++place)
        if (!game->mBoard.IsLocked(place))
            open.push_back(game->TileAt(place));
    ASSERT_GE(open.size(), 3u);
    RotatingBlock* turned = open[0];
    RotatingBlock* other = open[1];
    RotatingBlock* bystander = open[2];
    const int turnedAngle = game->mBoard.AngleAt(game->PlaceOf(turned));
    const int bystanderAngle = game->mBoard.AngleAt(game->PlaceOf(bystander));

    turned->OnMouseButtonDown(60, 60, 0, 1);
    // The selection takes effect before the turn is asked for.
    app.Step(2);
    turned->RotatePlus90();
    app.Step(8);
    // The turn is still running when the exchange starts below, so the tile moves while part way
    // round.
    ASSERT_NE(turned->mTurnOffset, 0.0f);
    other->OnMouseButtonDown(60, 60, 0, 1);
    ASSERT_TRUE(game->mSwapping);
    // The two tiles in the exchange are moving, so their turns are refused; the bystander's turn
    // is taken.
    turned->RotatePlus90();
    other->RotateMinus90();
    bystander->RotatePlus90();
    app.Step(40);

    EXPECT_FALSE(game->mSwapping);
    for (RotatingBlock* tile : {turned, other})
    {
        EXPECT_EQ(tile->mTileState, RotatingBlock::kIdle);
        EXPECT_EQ(tile->mTurnOffset, 0.0f);
        EXPECT_FALSE(tile->mSelected);
    }
    // The model never recorded the interrupted turn, so the tile keeps the angle it had before it
    // was selected.
    EXPECT_EQ(game->mBoard.AngleAt(game->PlaceOf(turned)), turnedAngle);
    // % 360 wraps the angle: a bystander at 270 reads 0 after its quarter turn.
    EXPECT_EQ(game->mBoard.AngleAt(game->PlaceOf(bystander)), (bystanderAngle + 90) % 360);
}

// A turning tile casts its shadow evenly around its centre: what it darkens
// reaches as far left as right and as far up as down.
TEST(PictureGamesFlow, ATurningTilesShadowIsCentred)
{
    MiniGameApp app;
    RotatingPicture* game = Open(app, new RotatingPicture("Mode1"));
    RotatingBlock* tile = nullptr;
    for (int place = 0; place < RotatingBoard::kTiles && tile == nullptr; ++place)
        if (!game->mBoard.IsLocked(place))
            tile = game->TileAt(place);
    ASSERT_NE(tile, nullptr);
    tile->RotatePlus90();
    app.Step(12);
    ASSERT_EQ(tile->mTileState, RotatingBlock::kTurning);
    // A large offset makes the tile's corners swing well outside its rectangle, so an uncentred
    // shadow would show.
    ASSERT_GT(tile->mTurnOffset, 30.0f);
    // The canvas is larger than the tile, so a shadow reaching past any side still lands on it.
    // The opaque grey fill makes any pixel the overlay darkens or draws show as a change.
    constexpr int kSide = 400;
    constexpr uint32_t kFill = 0xFF808080u;
    Quib::MemoryImage canvas;
    canvas.Create(kSide, kSide);
    std::fill_n(canvas.GetBits(), kSide * kSide, kFill);
    canvas.MarkBitsChanged();
    // Centres the tile: a 100-px tile gets left = (400 - 100) / 2 = 150.
    const int left = (kSide - tile->mWidth) / 2, top = (kSide - tile->mHeight) / 2;
    {
        Quib::Graphics g(&canvas);
        g.Translate(left, top);
        tile->DrawOverlay(&g);
    }
    // The bounding box starts empty (min at 400, max at -1); maxX is still -1 afterwards only if
    // nothing changed, and the assert below catches that.
    int minX = kSide, maxX = -1, minY = kSide, maxY = -1;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (canvas.GetBits()[y * kSide + x] != kFill)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    // Both margins measured from the tile's own rectangle.
    const int reachLeft = left - minX, reachRight = maxX + 1 - (left + tile->mWidth);
    const int reachUp = top - minY, reachDown = maxY + 1 - (top + tile->mHeight);
    EXPECT_GT(reachLeft, 0);
    // One pixel of slack covers the centring division dropping a half when 400 minus the tile size
    // is odd.
    EXPECT_NEAR(reachLeft, reachRight, 1);
    EXPECT_NEAR(reachUp, reachDown, 1);
}

TEST(PictureGamesFlow, DifferencesAreFoundOnEitherHalf)
{
    MiniGameApp app;
    FindDifferences* game = Open(app, new FindDifferences("Mode3"), 150, 20);
    ASSERT_TRUE(game->mBoard->GetProblems().empty());
    EXPECT_EQ(game->mBoard->CountCompletePairs(), 12);
    // The counter's label stands on the board's rim, its shadow's baseline
    // 11 px below the pictures' corner (the game at y 20, the pictures 12 lower).
    const std::string label = game->mCounterLabel;
    // The frame is drawn once without the label and once with it; the rows that differ are the
    // label's and its shadow's.
    game->mCounterLabel.clear();
    app.DrawFrame();
    // The screen is 800 by 600, row-major, so pixel i lies on row i / 800.
    const std::vector<uint32_t> unlabelled(app.mScreen.GetBits(), app.mScreen.GetBits() + 800 * 600);
    game->mCounterLabel = label;
    app.DrawFrame();
    // -1 stays if the label changed no pixel, and then the lower bound fails.
    int bottom = -1;
    for (int i = 0; i < 800 * 600; ++i)
        if (app.mScreen.GetBits()[i] != unlabelled[size_t(i)])
            bottom = std::max(bottom, i / 800);
    // Game at y 20, pictures 12 lower, baseline 11 below them: row 43 at most; down to row 40 is
    // accepted.
    EXPECT_LE(bottom, 20 + 12 + 11);
    EXPECT_GE(bottom, 20 + 12 + 11 - 3);
    // Coordinates here are local to the game, so (5, 5) is on the rim, outside both pictures, and
    // counts as a miss.
    game->OnMouseButtonDown(5, 5, 0, 1); // the board's rim
    EXPECT_TRUE(app.Played(SFX_MG_DIFFERENCES_MISSED));
    int found = 0;
    for (int i = 0; i < game->mBoard->GetPieceCount() && !game->mSolved; ++i)
    {
        const DifferencePiece& piece = game->mBoard->GetPiece(i);
        // Skips pieces of type 0 and pieces already found. The parity test alternates the kinds:
        // with an even number of finds it takes a piece whose minor group is -1, with an odd
        // number one that has a group.
        if (piece.mType == 0 || game->mBoard->IsFound(i) || (found % 2 == 0) != (piece.mMinorGroupId == -1))
            continue;
        const AlphaMask& mask = game->mBoard->GetMask(i);
        bool clicked = false;
        for (int y = 0; y < mask.GetHeight() && !clicked; ++y)
            for (int x = 0; x < mask.GetWidth() && !clicked; ++x)
            {
                // Mask pixels are relative to the piece, so the piece's position and the pictures'
                // offset inside the game are added.
                const int gx = piece.mX + x + DifferencesBoard::kPictureOffsetX;
                const int gy = piece.mY + y + DifferencesBoard::kPictureOffsetY;
                // Clicks only a pixel where the board's own hit test reports piece i, not just any
                // pixel of the mask's rectangle.
                if (game->mBoard->HitTest(gx, gy) != i)
                    continue;
                game->OnMouseButtonDown(gx, gy, 0, 1);
                clicked = true;
            }
        ASSERT_TRUE(clicked) << piece.mName;
        // Finding a piece also marks its partner found.
        EXPECT_TRUE(game->mBoard->IsFound(game->mBoard->FindPartner(i))) << piece.mName;
        if (++found == 6)
            app.DrawFrame(FrameFile("find_the_differences"));
    }
    // The loop stops once the game reports solved, and by then 10 pieces count as found.
    EXPECT_EQ(game->mBoard->GetFoundCount(), 10);
    EXPECT_TRUE(app.Played(SFX_MG_DIFFERENCES_FOUND));
    ExpectEndDialog(app, game);
}

TEST(PictureGamesFlow, MatchSticksAreMovedIntoAnAcceptedLayout)
{
    for (const char* name : {"Fish", "Squares5to4"})
    {
        MiniGameApp app;
        MatchesMiniGame* game = Open(app, new MatchesMiniGame(name));
        ASSERT_TRUE(game->mRules->IsPlayable()) << name;
        ASSERT_EQ(game->mBlocks.size(), 36u);
        // The file named with "Solution1" holds the first accepted layout, which the solver is
        // asked to reach.
        MatchesLayoutRead goal = ReadMatchesLayout(MatchesFileName(std::string(name) + "Solution1"));
        ASSERT_TRUE(goal.mLayout.has_value());
        std::optional<std::vector<MatchMove>> moves =
            SolveMatches(game->mRules->GetBoard(), goal.mLayout->mState, game->mRules->GetMovesLeft());
        ASSERT_TRUE(moves.has_value());
        for (size_t i = 0; i < moves->size(); ++i)
        {
            const MatchMove& move = (*moves)[i];
            // Each move is two slot clicks: the first picks the stick up, the second places it.
            game->ClickSlot(move.mFromCell, move.mFromSlot);
            if (i + 1 == moves->size())
            {
                // Before the last placement the stick is still held. The pointer is moved to the
                // screen centre, and one update lets the game follow it before the frame is drawn
                // with the stick in hand.
                app.Point(400, 300);
                app.Step(1);
                app.DrawFrame(FrameFile(std::string("match_sticks_") + name));
            }
            game->ClickSlot(move.mToCell, move.mToSlot);
        }
        EXPECT_TRUE(app.Played(SFX_MG_MATCH_PLACE));
        ExpectEndDialog(app, game);
    }
}

// A held stick goes only into the free slot that the preview shows under the
// pointer: a click before the preview appears does nothing.
TEST(PictureGamesFlow, AHeldStickIsPlacedOnlyWhereThePreviewShows)
{
    MiniGameApp app;
    MatchesMiniGame* game = Open(app, new MatchesMiniGame("Fish"));
    const MatchesRules& rules = *game->mRules;
    int from = -1, fromSlot = -1;
    // Takes the first cell, in index order, that has a stick in any of its 6 slots.
    for (int cell = 0; cell < int(game->mBlocks.size()) && from < 0; ++cell)
        for (int slot = 0; slot < 6 && from < 0; ++slot)
            if (rules.HasStick(cell, slot))
                from = cell, fromSlot = slot;
    ASSERT_GE(from, 0);
    // A point over a free slot of another cell where no stick lies.
    int to = -1, x = 0, y = 0;
    for (int cell = 0; cell < int(game->mBlocks.size()) && to < 0; ++cell)
    {
        const MatchesBlock& block = *game->mBlocks[size_t(cell)];
        // cell != from is part of the loop condition, so the held stick's own cell is never
        // scanned.
        for (int py = 0; py < block.mHeight && to < 0 && cell != from; ++py)
            for (int px = 0; px < block.mWidth && to < 0; ++px)
                if (block.StickAt(px, py, false) >= 0 && block.StickAt(px, py, true) < 0)
                    to = cell, x = block.mX + px, y = block.mY + py;
    }
    ASSERT_GE(to, 0);
    game->ClickSlot(from, fromSlot);
    ASSERT_TRUE(rules.IsHolding());
    const int moves = rules.GetMovesLeft();
    // Click moves the pointer and clicks with no update in between, so the hover preview has not
    // been worked out yet.
    app.Click(x, y);
    EXPECT_TRUE(rules.IsHolding());
    EXPECT_EQ(rules.GetMovesLeft(), moves);
    // One update works out the slot under the pointer, and only then does the next click place the
    // stick.
    app.Step(1);
    EXPECT_GE(game->mBlocks[size_t(to)]->mHoverSlot, 0);
    app.Click(x, y);
    EXPECT_FALSE(rules.IsHolding());
    EXPECT_EQ(rules.GetMovesLeft(), moves - 1);
}

// Every stick of a puzzle's start and of each accepted layout lies well inside
// the board picture's visible panel, never against its edge.
TEST(PictureGamesFlow, MatchFiguresStayClearOfTheBoardsEdge)
{
    constexpr int kMargin = 8;
    MiniGameApp app;
    // The board picture is one of the resources the app has loaded; the cast to MemoryImage gives
    // access to its pixels.
    auto* board = dynamic_cast<Quib::MemoryImage*>(IMAGE_MG_MATCH_BACKGROUND);
    ASSERT_NE(board, nullptr);
    const int width = board->GetWidth(), height = board->GetHeight();
    const uint32_t* bits = board->GetBits();
    // Alpha is the top byte, so only fully opaque pixels count as part of the panel.
    auto opaque = [&](int x, int y) { return (bits[y * width + x] >> 24) == 255; };
    int left = 0, right = width - 1, top = 0, bottom = height - 1;
    // Each edge moves inward along the middle row or column to the first opaque pixel. If the
    // middle row's first 10 columns are transparent, left becomes 10.
    while (left < right && !opaque(left, height / 2))
        ++left;
    while (right > left && !opaque(right, height / 2))
        --right;
    while (top < bottom && !opaque(width / 2, top))
        ++top;
    while (bottom > top && !opaque(width / 2, bottom))
        --bottom;
    for (const char* name : {"Fish", "Squares5to4"})
    {
        MatchesMiniGame* game = Open(app, new MatchesMiniGame(name));
        const MatchesPuzzleInfo puzzle = MatchesPuzzleByName(name);
        std::vector<std::string> files = {name};
        for (int v = 1; v <= puzzle.mSolutionCount; ++v)
            files.push_back(std::string(name) + "Solution" + std::to_string(v));
        for (const std::string& file : files)
        {
            MatchesLayoutRead read = ReadMatchesLayout(MatchesFileName(file));
            ASSERT_TRUE(read.mLayout.has_value()) << file;
            for (int cell = 0; cell < int(game->mBlocks.size()); ++cell)
            {
                const MatchSticks* sticks = read.mLayout->mState.GetCell(cell);
                if (sticks == nullptr || sticks->none())
                    continue;
                const MatchesBlock& block = *game->mBlocks[size_t(cell)];
                // Block positions are taken relative to the game's origin, the same frame as the
                // picture's pixels.
                const int x = block.mX - game->mOriginX, y = block.mY - game->mOriginY;
                EXPECT_GE(x, left + kMargin) << file << " cell " << cell;
                EXPECT_GE(y, top + kMargin) << file << " cell " << cell;
                EXPECT_LE(x + block.mWidth, right - kMargin) << file << " cell " << cell;
                EXPECT_LE(y + block.mHeight, bottom - kMargin) << file << " cell " << cell;
            }
        }
        // The app is shared by both puzzles, so the stack is cleared and the removed widgets are
        // deleted before the next Open.
        ClearGameStates(&app.mStack);
        app.FlushDeletes();
    }
}
