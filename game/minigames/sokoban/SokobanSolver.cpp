/*
 * Finds the fewest box pushes that bring every box onto a target, using a breadth-first search
 * over box positions. A position is a string of cell indices, one per box. Its sorted copy is the
 * key, so different orders of the same boxes count once, while the unsorted copy keeps each box's
 * identity for the moves. Each step pushes one box one cell in one direction, and the path is
 * rebuilt from parent links once the key equals the sorted targets.
 */
#include "game/minigames/sokoban/SokobanSolver.h"

#include "game/minigames/sokoban/SokobanBoard.h"

#include <algorithm>
#include <queue>
#include <string>
#include <unordered_map>

namespace
{

// A cell index per box, in box order, one character each: a board's few boxes
// fit inside the string itself, so the search allocates next to nothing per
// position it visits.
using Cells = std::string;
// Keeps every cell index positive when it is stored in a char.
static_assert(SokobanLevel::kCells <= 127);

struct Visit
{
    Cells mCells;
    Cells mParent;
    // mMove names the pushed box by its slot in the parent's unsorted string, together with the
    // arrow.
    SokobanMove mMove;
};

Cells Canonical(Cells cells)
{
    std::sort(cells.begin(), cells.end());
    return cells;
}

// A wall on either side along the push axis blocks pushes in both directions on that axis.
bool WallOnAxis(const SokobanCell& cell, int arrow)
{
    if (arrow == SokobanBoard::kPushRight || arrow == SokobanBoard::kPushLeft)
        return cell.mWallLeft || cell.mWallRight;
    return cell.mWallTop || cell.mWallBottom;
}

// The neighbour's index, -1 past the board's edge.
int Step(int cell, int arrow, bool forward)
{
    int column = cell % SokobanLevel::kColumns;
    int row = cell / SokobanLevel::kColumns;
    const int sign = forward ? 1 : -1;
    if (arrow == SokobanBoard::kPushRight || arrow == SokobanBoard::kPushLeft)
        column += (arrow == SokobanBoard::kPushRight ? 1 : -1) * sign;
    else
        row += (arrow == SokobanBoard::kPushDown ? 1 : -1) * sign;
    // Moving right from the last column gives a column equal to kColumns, which is rejected here.
    if (column < 0 || row < 0 || column >= SokobanLevel::kColumns || row >= SokobanLevel::kRows)
        return -1;
    return row * SokobanLevel::kColumns + column;
}

} // namespace

std::optional<std::vector<SokobanMove>> SolveSokoban(const SokobanLevel& level)
{
    Cells targets;
    for (int i = 0; i < SokobanLevel::kCells; ++i)
        if (level.mCells[size_t(i)].IsTarget())
            targets.push_back(char(i));
    // A level with no boxes, or with different numbers of boxes and targets, has no solution.
    if (level.mBoxes.empty() || targets.size() != level.mBoxes.size())
        return std::nullopt;

    SokobanBoard board(level);
    Cells start;
    for (const SokobanPoint& box : level.mBoxes)
    {
        const int cell = board.CellIndexAt(box.x, box.y);
        if (cell < 0 || !(SokobanBoard::CellOrigin(cell) == box))
            return std::nullopt;
        start.push_back(char(cell));
    }
    const Cells sorted = Canonical(start);
    // Two boxes on one cell show up as equal neighbours in the sorted string.
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return std::nullopt;

    std::unordered_map<Cells, Visit> seen;
    std::queue<Cells> open;
    seen[Canonical(start)] = {start, {}, {}};
    open.push(Canonical(start));
    while (!open.empty())
    {
        const Cells key = open.front();
        open.pop();
        const Cells cells = seen[key].mCells;
        // Targets were collected in ascending index order, so this string equals the key of a
        // solved position.
        if (key == targets)
        {
            std::vector<SokobanMove> moves;
            // Parents are stored unsorted, so each one is sorted again to look up its own entry;
            // the start's empty parent ends the walk.
            for (Cells at = key; !seen[at].mParent.empty(); at = Canonical(seen[at].mParent))
                moves.push_back(seen[at].mMove);
            std::reverse(moves.begin(), moves.end());
            return moves;
        }
        for (size_t box = 0; box < cells.size(); ++box)
        {
            for (int arrow = SokobanBoard::kPushRight; arrow <= SokobanBoard::kPushUp; ++arrow)
            {
                if (WallOnAxis(level.mCells[size_t(cells[box])], arrow))
                    continue;
                const int target = Step(cells[box], arrow, true);
                const int behind = Step(cells[box], arrow, false);
                // A box pushed past the edge never comes back onto a target.
                if (target < 0)
                    continue;
                // A push is refused if another box fills the destination cell or the cell behind
                // the box.
                const bool blocked = std::any_of(
                    cells.begin(), cells.end(),
                    [&](char other) { return other == target || (behind >= 0 && other == behind); });
                if (blocked)
                    continue;
                Cells next = cells;
                next[box] = char(target);
                const Cells nextKey = Canonical(next);
                if (seen.count(nextKey))
                    continue;
                seen[nextKey] = {next, cells, {int(box), arrow}};
                open.push(nextKey);
            }
        }
    }
    return std::nullopt;
}
