/*
 * Runs a reversi game against the computer. ReversiBoard holds the discs and whose turn it is, and
 * one ReversiBlock widget per cell shows them. A player click is checked against the board and
 * applied, and every cell whose colour changed starts a flip. UpdateFraction then waits
 * kComputerDelay updates, plays the computer's turn the same way and reads the outcome. Once the
 * game has ended, the same counter times the end dialog. Mode 2 swaps the labels, help page and
 * disc pictures.
 */
#include "game/minigames/reversi/MiniGameReversi.h"

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/Resources.h"
#include "game/shell/StringTable.h"

#include <cstdio>

namespace
{

// The computer moves on the 51st update after the player.
constexpr int kComputerDelay = 50;

} // namespace

MiniGameReversi::MiniGameReversi(int mode)
{
    // Any mode other than 2 is treated as 1.
    mModeNumber = mode == 2 ? 2 : 1;
    mLoaded = LoadGroup("MG_Reversi", &FetchGroupMgReversi);
    if (!mLoaded)
        return;
    const StringTable& strings = StringTable::GetInstance();
    mPlayerLabel = strings.Lookup(mModeNumber == 2 ? "LBL_Reversi_yellow" : "LBL_Reversi_blue");
    mComputerLabel = strings.Lookup(mModeNumber == 2 ? "LBL_Reversi_silver" : "LBL_Reversi_red");
    mHelpNumber = mModeNumber == 2 ? 27 : 7;
    // Cell size is taken from the width of the disc animation strip.
    mCellSize = IMAGE_MG_REVERSI_ANIMATION->GetWidth();
    for (int i = 0; i < ReversiBoard::kCells; ++i)
    {
        auto cell = std::make_unique<ReversiBlock>(i, mModeNumber, this);
        const int column = i % mColumns, row = i / mColumns;
        // Cells sit 2 pixels apart after an inset of 43; with a 40 pixel cell, column 3 starts 43
        // + 3 * 42 = 169 pixels right of the origin.
        cell->Resize(mOriginX + 43 + column * (mCellSize + 2), mOriginY + 43 + row * (mCellSize + 2),
                     mCellSize, mCellSize);
        cell->Settle();
        mCells.push_back(std::move(cell));
    }
    UpdateCounts();
    BindReset([this] { OnResetClicked(); });
    mHelpButton->Move(mHelpButton->mX + 8, mHelpButton->mY);
}

MiniGameReversi::~MiniGameReversi()
{
    mCells.clear();
    if (mLoaded)
        Quib::gApp->mResourceManager->UnloadGroup("MG_Reversi");
}

Quib::Image* MiniGameReversi::DiscStrip() const
{
    return mModeNumber == 2 ? IMAGE_MG_REVERSI_ANIMATION2 : IMAGE_MG_REVERSI_ANIMATION;
}

void MiniGameReversi::OnAttached(Quib::WidgetManager* manager)
{
    for (auto& cell : mCells)
        manager->AddChild(cell.get());
    MiniGameWidget::OnAttached(manager);
}

void MiniGameReversi::OnDetached(Quib::WidgetManager* manager)
{
    for (auto& cell : mCells)
        manager->RemoveChild(cell.get());
    MiniGameWidget::OnDetached(manager);
}

std::array<int, ReversiBoard::kCells> MiniGameReversi::Colours() const
{
    std::array<int, ReversiBoard::kCells> colours{};
    for (int i = 0; i < ReversiBoard::kCells; ++i)
        colours[size_t(i)] = mBoard.GetColour(i);
    return colours;
}

void MiniGameReversi::FlipChanged(const std::array<int, ReversiBoard::kCells>& before)
{
    for (int i = 0; i < ReversiBoard::kCells; ++i)
    {
        const int was = before[size_t(i)];
        const int now = mBoard.GetColour(i);
        // Cells that were empty before are skipped, so a newly placed disc appears without a flip
        // and only discs that changed colour turn.
        if (was != ReversiBoard::kEmpty && was != now)
            mCells[size_t(i)]->StartFlip(now);
    }
}

void MiniGameReversi::PlayerClicked(int cell)
{
    if (!mLoaded || !AcceptsInput() || mDraw || mLost || mBoard.IsComputerTurn() || !mBoard.IsLegal(cell))
        return;
    const std::array<int, ReversiBoard::kCells> before = Colours();
    mBoard.PlayerMove(cell);
    PlayMiniGameSound(SFX_MG_REVERSI_CLICK);
    FlipChanged(before);
    UpdateCounts();
    // Restarts the counter so the computer waits its full delay after this move.
    mEndDialogCounter = 0;
}

void MiniGameReversi::PlayComputerTurn()
{
    const std::array<int, ReversiBoard::kCells> before = Colours();
    mBoard.PlayComputerTurn();
    FlipChanged(before);
    UpdateCounts();
    const ReversiBoard::Outcome outcome = mBoard.GetOutcome();
    // The outcome is read after the computer's turn; the player's move does not update these
    // flags.
    mSolved = outcome == ReversiBoard::Outcome::Solved;
    mDraw = outcome == ReversiBoard::Outcome::Draw;
    mLost = outcome == ReversiBoard::Outcome::Lost;
}

void MiniGameReversi::UpdateCounts()
{
    mPlayerCount = mBoard.CountDiscs(ReversiBoard::kPlayer);
    mComputerCount = mBoard.CountDiscs(ReversiBoard::kComputer);
}

void MiniGameReversi::OnResetClicked()
{
    // Reset is refused once the game is won or the end dialog is up, but it is allowed after a
    // draw or a loss while the dialog is still pending.
    if (!mLoaded || IsDimming() || mSolved || mEndDialogShown)
        return;
    mBoard.Reset();
    mDraw = mLost = false;
    mEndDialogCounter = 0;
    for (auto& cell : mCells)
        cell->Settle();
    UpdateCounts();
}

void MiniGameReversi::UpdateFraction(float fraction)
{
    MiniGameWidget::UpdateFraction(fraction);
    if (!mLoaded)
        return;
    const bool ended = mSolved || mDraw || mLost;
    if (!ended && mBoard.IsComputerTurn())
    {
        // While it is the computer's turn, the counter times its move and the end-dialog branch is
        // skipped.
        if (++mEndDialogCounter > kComputerDelay)
        {
            PlayComputerTurn();
            mEndDialogCounter = 0;
        }
        return;
    }
    // After the game ends, the same counter, which was reset at the last computer move, counts
    // toward mEndDialogDelay.
    if (ended && !mEndDialogShown && ++mEndDialogCounter > mEndDialogDelay)
    {
        mEndDialogCounter = 0;
        mEndDialogShown = true;
        const char* key = mSolved ? "LBL_DIALOG_PUZZLE_SOLVED"
                          : mDraw ? "LBL_DIALOG_MINIGAME_REVERSI_DRAW"
                                  : "LBL_DIALOG_MINIGAME_REVERSI_LOST";
        ShowEndDialog(StringTable::GetInstance().Lookup(key));
    }
}

void MiniGameReversi::Draw(Quib::Graphics* g)
{
    MiniGameWidget::Draw(g);
    if (!mLoaded)
        return;
    g->DrawImage(IMAGE_MG_REVERSI_BG, mOriginX - mX, mOriginY - mY);
    // The score line is drawn here and again as an overlay, so its soft edges
    // are blended twice in each frame.
    RequestOverlayDraw(10);
    DrawOverlay(g);
}

void MiniGameReversi::DrawOverlay(Quib::Graphics* g)
{
    if (!mLoaded || FONT_ITEM_LABELS == nullptr)
        return;
    char line[256];
    // %2d pads each count to two places; labels long enough to fill 256 bytes are cut off by
    // snprintf.
    std::snprintf(line, sizeof line, "%s: %2d  %s: %2d", mPlayerLabel.c_str(), mPlayerCount,
                  mComputerLabel.c_str(), mComputerCount);
    g->SetFont(FONT_ITEM_LABELS);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    g->DrawString(line, 500 - mX, 42 - mY);
}
