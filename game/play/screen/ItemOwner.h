#pragma once

#include "game/play/screen/ActionItemOwner.h"

#include <memory>
#include <optional>
#include <utility>

class ActionItem;
class HintItem;
class ItemWidget;
class PieceItem;

// What the items of a scene's picture ask of the playfield that owns them:
// where the pointer and the diary button are, what the scene's state is, and
// what becomes of an item once its collection has run its course.
class ItemOwner : public ActionItemOwner
{
public:
    // A found item's flight has ended (or was cut short: `quiet`); the item
    // is deleted.
    virtual void OnItemCollected(ItemWidget* item, bool quiet) = 0;
    // A piece has reached its combined item, which takes it over.
    virtual void OnPieceCollected(PieceItem* piece) = 0;
    virtual void RemoveHintItem(HintItem* item) = 0;
    // An item's layer changed: the drawing order follows it.
    virtual void SortItemsByLayer() = 0;
    // Found diary pages fly to it; none while no scene screen is linked.
    virtual std::optional<std::pair<int, int>> GetDiaryButtonPosition() const = 0;
    virtual std::pair<int, int> GetMousePosition() const = 0;
    virtual bool IsMiniGameDone() const = 0;
    // While false the places of the usable object neither follow the pointer
    // nor draw their sparkle and cogs.
    virtual bool ArePlacesActive() const = 0;
    virtual void SetHeldItem(std::unique_ptr<ActionItem> item) = 0;
};
