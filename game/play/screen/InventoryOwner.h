#pragma once

#include <memory>
#include <string>
#include <vector>

class PieceItem;

// What the inventory asks of the playfield it belongs to when it takes back
// the pieces collected on earlier visits.
class InventoryOwner
{
public:
    virtual ~InventoryOwner() = default;

    // The names of the pieces the player's record of the scene holds, in order.
    virtual std::vector<std::string> CollectedPieceNames() const = 0;
    // The first piece of that name still in the picture, or null.
    virtual PieceItem* FindPieceByName(const std::string& name) const = 0;
    // The piece leaves the picture for the inventory.
    virtual std::unique_ptr<PieceItem> TakePiece(PieceItem* piece) = 0;
};
