/*
 * Runs a queens mini-game on an n by n board held by QueensBoard. The constructor puts n queen
 * widgets in a storage tray and one cell widget on each square; the widgets report clicks and the
 * board decides what is picked up or placed. Sound turns each board result into a sound, refreshes
 * mSolved and repaints every widget. While a queen is carried, UpdateFraction tracks the mouse,
 * and the carried queen is drawn as an overlay.
 */
#include "game/minigames/queens/QueensMiniGame.h"

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/Resources.h"

namespace
{

// Side length in pixels of every queen and cell widget, which is also the spacing between them.
constexpr int kCell = 63;

} // namespace

ToManyQueens::ToManyQueens(int boardSize)
{
    mLoaded = LoadGroup("MG_ToManyQueens", &FetchGroupMgToManyQueens);
    if (!mLoaded)
        return;
    mBoard = std::make_unique<QueensBoard>(boardSize);
    const int n = mBoard->GetSize();
    BindReset([this] { OnResetClicked(); });
    mHelpButton->Move(mHelpButton->mX + 8, mHelpButton->mY);
    // Any size other than 5 uses the 4x4 background.
    Quib::Image* board = n == 5 ? IMAGE_MG_QUEENS_BG_5x5 : IMAGE_MG_QUEENS_BG_4x4;
    // The tray is centred on x 400 with its bottom edge at y 510, and the board is centred on the
    // point 400, 220.
    mStorageX = 400 - IMAGE_MG_QUEENS_STORAGE->GetWidth() / 2;
    mStorageY = 510 - IMAGE_MG_QUEENS_STORAGE->GetHeight();
    mBoardX = 400 - board->GetWidth() / 2;
    mBoardY = 220 - board->GetHeight() / 2;
    for (int k = 0; k < n; ++k)
    {
        auto queen = std::make_unique<QueenObject>(k, this);
        queen->Resize(mStorageX + 27 + kCell * k, mStorageY + 22, kCell, kCell);
        mQueens.push_back(std::move(queen));
    }
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
        {
            // Cells are indexed row by row, and (row + column) % 2 alternates their shade; on a
            // board of size 4, row 1 column 2 gets index 6 and parity 1.
            auto cell = std::make_unique<ChessObject>(row * n + column, (row + column) % 2, this);
            cell->Resize(mBoardX + 27 + kCell * column, mBoardY + 26 + kCell * row, kCell, kCell);
            mCells.push_back(std::move(cell));
        }
    mHelpNumber = 9;
}

ToManyQueens::~ToManyQueens()
{
    mQueens.clear();
    mCells.clear();
    if (mLoaded)
        Quib::gApp->mResourceManager->UnloadGroup("MG_ToManyQueens");
}

void ToManyQueens::OnAttached(Quib::WidgetManager* manager)
{
    for (auto& cell : mCells)
        manager->AddChild(cell.get());
    for (auto& queen : mQueens)
        manager->AddChild(queen.get());
    MiniGameWidget::OnAttached(manager);
}

void ToManyQueens::OnDetached(Quib::WidgetManager* manager)
{
    for (auto& cell : mCells)
        manager->RemoveChild(cell.get());
    for (auto& queen : mQueens)
        manager->RemoveChild(queen.get());
    MiniGameWidget::OnDetached(manager);
}

void ToManyQueens::Sound(QueensBoard::Result result)
{
    int32_t sound = -1;
    if (result == QueensBoard::Result::Taken)
        sound = SFX_MG_QUEEN_PICK;
    else if (result == QueensBoard::Result::Placed)
        sound = SFX_MG_QUEEN_PLACE;
    if (sound >= 0)
        PlayMiniGameSound(sound);
    // After a reset this is called with Nothing just to refresh mSolved and repaint.
    mSolved = mBoard->IsSolved();
    for (auto& cell : mCells)
        cell->MarkDirty();
    for (auto& queen : mQueens)
        queen->MarkDirty();
}

void ToManyQueens::OnMouseButtonDown(int, int, int button, int)
{
    // Button 1 pressed on the game widget itself is passed to the board as a right click.
    if (mBoard && AcceptsInput() && button == 1)
        Sound(mBoard->ClickElsewhere(QueensBoard::Button::Right));
}

void ToManyQueens::OnResetClicked()
{
    if (IsDimming() || mSolved || !mBoard)
        return;
    mBoard->Reset();
    Sound(QueensBoard::Result::Nothing);
}

void ToManyQueens::UpdateFraction(float fraction)
{
    MiniGameWidget::UpdateFraction(fraction);
    CountTowardEndDialog();
    if (mBoard && mBoard->GetCarried() >= 0)
    {
        // The carried queen is drawn with its corner 30 pixels up and left of the pointer.
        mHeldQueenX = Quib::gApp->mWidgetManager->mLastMouseX - 30;
        mHeldQueenY = Quib::gApp->mWidgetManager->mLastMouseY - 30;
    }
}

void ToManyQueens::Draw(Quib::Graphics* g)
{
    MiniGameWidget::Draw(g);
    if (!mBoard)
        return;
    // Positions are kept in screen space and turned into widget-local ones by subtracting mX and
    // mY.
    g->DrawImage(IMAGE_MG_MATCH_BACKGROUND, mOriginX - mX, mOriginY - mY);
    Quib::Image* board = mBoard->GetSize() == 5 ? IMAGE_MG_QUEENS_BG_5x5 : IMAGE_MG_QUEENS_BG_4x4;
    g->DrawImage(board, mBoardX - mX, mBoardY - mY);
    g->DrawImage(IMAGE_MG_QUEENS_STORAGE, mStorageX - mX, mStorageY - mY);
    // The carried queen is drawn here and again as an overlay above the cells,
    // so over the wood her shadow is blended twice in each frame.
    RequestOverlayDraw(2);
    DrawOverlay(g);
}

void ToManyQueens::DrawOverlay(Quib::Graphics* g)
{
    if (mBoard && mBoard->GetCarried() >= 0)
        g->DrawImage(IMAGE_MG_QUEEN, mHeldQueenX - mX, mHeldQueenY - mY);
}
