/*
 * Keeps the state of a 6 by 4 jigsaw: each piece's position and whether it is fixed, plus the one
 * carried piece in mHeld (-1 for none) with its grab offset. Places form a grid from (110, 44)
 * with 97x112 cells. PlaceAt maps a point to a place, and FixedPosition shifts a place back by the
 * tab overhang. A drop fixes only the clicked piece, and only when the pointer is inside that
 * piece's own place.
 */
#include "game/minigames/jigsaw/JigsawBoard.h"

#include "platform/Random.h"

JigsawBoard::JigsawBoard()
{
    for (Piece& piece : mPieces)
        piece.mPosition = RandomPoint();
}

JigsawPoint JigsawBoard::RandomPoint()
{
    // Scattered points run from x 100 to 599 and from y 50 to 349.
    const int x = 100 + platform::rand() % 500;
    const int y = 50 + platform::rand() % 300;
    return {x, y};
}

JigsawPoint JigsawBoard::PlaceOrigin(int place)
{
    // Place 7 is column 1, row 1, at (110+97, 44+112) = (207, 156), so its fixed piece lies at
    // (196, 130).
    return {kPlacesX + kPlaceWidth * (place % kColumns), kPlacesY + kPlaceHeight * (place / kColumns)};
}

JigsawPoint JigsawBoard::FixedPosition(int piece)
{
    const JigsawPoint place = PlaceOrigin(piece);
    return {place.x - kTabLeft, place.y - kTabTop};
}

int JigsawBoard::PlaceAt(JigsawPoint point)
{
    for (int place = 0; place < kPieces; ++place)
    {
        const JigsawPoint origin = PlaceOrigin(place);
        if (point.x >= origin.x && point.x < origin.x + kPlaceWidth && point.y >= origin.y &&
            point.y < origin.y + kPlaceHeight)
            return place;
    }
    return -1;
}

bool JigsawBoard::PickUp(int piece, JigsawPoint grab)
{
    if (piece < 0 || piece >= kPieces || mHeld >= 0 || mPieces[size_t(piece)].mPlaced)
        return false;
    mPieces[size_t(piece)].mGrab = grab;
    mHeld = piece;
    return true;
}

void JigsawBoard::MoveHeld(JigsawPoint pointer)
{
    if (mHeld < 0)
        return;
    Piece& piece = mPieces[size_t(mHeld)];
    // The grab point is kept under the pointer.
    piece.mPosition = {pointer.x - piece.mGrab.x, pointer.y - piece.mGrab.y};
}

bool JigsawBoard::Drop(int clicked, JigsawPoint pointer)
{
    if (mHeld < 0)
        return false;
    // The held piece is released before the test, so a failed drop still lets it go where it lies.
    mHeld = -1;
    if (clicked < 0 || clicked >= kPieces || mPieces[size_t(clicked)].mPlaced || PlaceAt(pointer) != clicked)
        return false;
    mPieces[size_t(clicked)].mPlaced = true;
    mPieces[size_t(clicked)].mPosition = FixedPosition(clicked);
    return true;
}

void JigsawBoard::LetGo()
{
    mHeld = -1;
}

void JigsawBoard::PlaceAll()
{
    for (int i = 0; i < kPieces; ++i)
    {
        mPieces[size_t(i)].mPlaced = true;
        mPieces[size_t(i)].mPosition = FixedPosition(i);
    }
    mHeld = -1;
}

bool JigsawBoard::Reset()
{
    // While a piece is carried nothing changes and false is returned.
    if (mHeld >= 0)
        return false;
    for (Piece& piece : mPieces)
    {
        piece.mPlaced = false;
        piece.mPosition = RandomPoint();
    }
    return true;
}

bool JigsawBoard::IsSolved() const
{
    for (const Piece& piece : mPieces)
        if (!piece.mPlaced)
            return false;
    return true;
}
