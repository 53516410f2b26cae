/*
 * Checks the jigsaw model on its own, with no widgets: where pieces lie after the platform
 * generator is seeded, how a carried piece follows the pointer by its grab point, which pointer
 * positions let a drop fix a piece on its place, and when reset and solving apply. Each case
 * reseeds before building a board, so the scattered start is repeatable. A piece is picked up with
 * a grab point, moved with the pointer and then dropped or let go; at most one piece is held at a
 * time.
 */
#include "game/minigames/jigsaw/JigsawBoard.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

TEST(JigsawBoardTest, PiecesAreScatteredXBeforeYInIndexOrder)
{
    // The model draws x and then y for each piece in index order, x in 100..599 and y in 50..349;
    // seeding 77 again replays that same sequence for the board.
    platform::srand(77);
    std::vector<JigsawPoint> expected;
    for (int i = 0; i < JigsawBoard::kPieces; ++i)
    {
        const int x = 100 + platform::rand() % 500;
        const int y = 50 + platform::rand() % 300;
        expected.push_back({x, y});
    }
    platform::srand(77);
    JigsawBoard board;
    for (int i = 0; i < JigsawBoard::kPieces; ++i)
    {
        EXPECT_EQ(board.GetPosition(i), expected[size_t(i)]);
        EXPECT_FALSE(board.IsPlaced(i));
    }
}

TEST(JigsawBoardTest, OnlyThePointerInsideTheOwnPlaceFixesAPiece)
{
    // Checks the place origin that the cases below measure from.
    const JigsawPoint place = JigsawBoard::PlaceOrigin(7); // column 1, row 1
    EXPECT_EQ(place, (JigsawPoint{207, 156}));
    struct Case
    {
        JigsawPoint pointer;
        bool fixed;
    } cases[] = {{{place.x, place.y}, true},
                 {{place.x + 96, place.y + 111}, true},
                 {{place.x + 97, place.y + 50}, false},
                 {{place.x + 50, place.y + 112}, false},
                 {{place.x - 1, place.y}, false},
                 {JigsawBoard::PlaceOrigin(8), false}};
    for (const Case& c : cases)
    {
        platform::srand(1);
        JigsawBoard board;
        // The grab point (100, 10) keeps the piece at the pointer minus the grab point while it is
        // carried.
        ASSERT_TRUE(board.PickUp(7, {100, 10}));
        board.MoveHeld(c.pointer);
        EXPECT_EQ(board.Drop(7, c.pointer), c.fixed) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(board.GetHeld(), -1);
        if (c.fixed)
            EXPECT_EQ(board.GetPosition(7), (JigsawPoint{place.x - 11, place.y - 26}));
        else
            EXPECT_EQ(board.GetPosition(7), (JigsawPoint{c.pointer.x - 100, c.pointer.y - 10}));
    }
}

// While a piece is carried, a click can reach another loose piece lying above
// it: that piece is the one compared with the place under the pointer, and
// the carried piece is let go where it lies.
TEST(JigsawBoardTest, TheDropTestsThePieceTheClickReached)
{
    const JigsawPoint place4 = JigsawBoard::PlaceOrigin(4);
    const JigsawPoint inside4{place4.x + 30, place4.y + 30};
    struct Case
    {
        int clicked;
        JigsawPoint pointer;
        int fixed; // -1: none
    } cases[] = {{4, inside4, 4}, {9, inside4, -1}, {4, JigsawBoard::PlaceOrigin(9), -1}};
    for (const Case& c : cases)
    {
        platform::srand(4);
        JigsawBoard board;
        ASSERT_TRUE(board.PickUp(9, {20, 30}));
        board.MoveHeld(c.pointer);
        EXPECT_EQ(board.Drop(c.clicked, c.pointer), c.fixed >= 0);
        EXPECT_EQ(board.GetHeld(), -1);
        EXPECT_EQ(board.IsPlaced(4), c.fixed == 4);
        EXPECT_FALSE(board.IsPlaced(9));
        // Whatever was clicked, the carried piece 9 is let go at the pointer minus its grab point.
        EXPECT_EQ(board.GetPosition(9), (JigsawPoint{c.pointer.x - 20, c.pointer.y - 30}));
    }
}

// A carried piece follows the pointer by its grab point wherever it goes:
// beyond the board, over the buttons, off the screen. Only then does the
// click that drops it land on the piece itself.
TEST(JigsawBoardTest, ACarriedPieceKeepsItsGrabPointUnderThePointer)
{
    const JigsawPoint place5 = JigsawBoard::PlaceOrigin(5);
    // The pointers reach past the screen's edges and include a point one pixel inside place 5's
    // right edge.
    const JigsawPoint pointers[] = {{400, 300},
                                    {790, 590},
                                    {5, 5},
                                    {720, 60},
                                    {300, 560},
                                    {-30, 700},
                                    {place5.x + JigsawBoard::kPlaceWidth - 1, place5.y + 5}};
    for (const JigsawPoint grab : {JigsawPoint{20, 30}, JigsawPoint{100, 120}})
        for (const JigsawPoint pointer : pointers)
        {
            platform::srand(5);
            JigsawBoard board;
            ASSERT_TRUE(board.PickUp(2, grab));
            board.MoveHeld(pointer);
            EXPECT_EQ(board.GetPosition(2), (JigsawPoint{pointer.x - grab.x, pointer.y - grab.y}))
                << pointer.x << "," << pointer.y;
        }
}

TEST(JigsawBoardTest, FixedPiecesStayAndResetWaitsForTheCarriedPiece)
{
    platform::srand(2);
    JigsawBoard board;
    ASSERT_TRUE(board.PickUp(0, {5, 5}));
    // A second pickup is refused while a piece is held, and so is Reset.
    EXPECT_FALSE(board.PickUp(1, {5, 5})); // one at a time
    EXPECT_FALSE(board.Reset());
    EXPECT_TRUE(board.Drop(0, JigsawBoard::PlaceOrigin(0)));
    // A fixed piece cannot be picked up again.
    EXPECT_FALSE(board.PickUp(0, {5, 5}));
    ASSERT_TRUE(board.PickUp(3, {5, 5}));
    // LetGo drops the piece where it lies without testing any place.
    board.LetGo();
    EXPECT_EQ(board.GetHeld(), -1);
    EXPECT_FALSE(board.IsPlaced(3));
    // With nothing held, Reset succeeds and unfixes the pieces fixed earlier.
    EXPECT_TRUE(board.Reset());
    EXPECT_FALSE(board.IsPlaced(0));
}

TEST(JigsawBoardTest, EveryPieceHomeSolves)
{
    platform::srand(3);
    JigsawBoard board;
    for (int i = 0; i < JigsawBoard::kPieces; ++i)
    {
        EXPECT_FALSE(board.IsSolved());
        ASSERT_TRUE(board.PickUp(i, {0, 0}));
        // (40, 40) past a place's origin lies inside its hit area, so each drop fixes the piece.
        ASSERT_TRUE(board.Drop(i, {JigsawBoard::PlaceOrigin(i).x + 40, JigsawBoard::PlaceOrigin(i).y + 40}));
    }
    EXPECT_TRUE(board.IsSolved());
    JigsawBoard skipped;
    // PlaceAll fixes every piece at once, and the board counts as solved.
    skipped.PlaceAll();
    EXPECT_TRUE(skipped.IsSolved());
    EXPECT_EQ(skipped.GetPosition(23), JigsawBoard::FixedPosition(23));
    // The last place's area ends at x 691, so one pixel further right belongs to no place.
    EXPECT_EQ(JigsawBoard::PlaceAt({691, 491}), 23);
    EXPECT_EQ(JigsawBoard::PlaceAt({692, 491}), -1);
}
