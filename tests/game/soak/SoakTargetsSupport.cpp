/*
 * Picks click targets for the soak. PickControlPoint walks the widget manager's tree through
 * CollectControls, which groups the centre of each visible, enabled, non-screen widget by type
 * name and marks whether a hit test there returns the widget itself. The pick then draws from the
 * reachable centres alone, or draws a kind first and then any of its centres. FindScenePoint reads
 * the top GameFrame's playfield model instead and draws a place, the held item or a wanted item.
 */
#include "framework/widgets/WidgetManager.h"
#include "game/play/ShownPoint.h"
#include "game/play/screen/ActionItem.h"
#include "game/play/screen/GameFrame.h"
#include "game/play/screen/SandboxWidget.h"
#include "tests/game/soak/SoakTargets.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <typeinfo>

namespace soak
{

namespace
{

struct Control
{
    Point centre;
    // A click at the centre reaches the control itself, not a piece or
    // another control lying over it.
    bool reachable = false;
};

// Controls by the name of their kind of widget: names keep the draw the same
// from run to run, whatever the addresses.
using ControlsByKind = std::map<std::string, std::vector<Control>>;

void CollectControls(Quib::WidgetManager& manager, const Quib::Widget& widget, ControlsByKind& controls)
{
    if (!widget.mVisible)
        return;
    // A hidden widget hides its whole subtree; a screen, or a disabled or empty widget, is itself
    // skipped, but its children are still walked.
    if (dynamic_cast<const ScreenBase*>(&widget) == nullptr && !widget.mDisabled && widget.mWidth > 0 &&
        widget.mHeight > 0)
    {
        const Quib::WidgetPoint origin = widget.GetAbsolutePosition();
        const int x = origin.mX + widget.mWidth / 2, y = origin.mY + widget.mHeight / 2;
        // Centres are clamped to 800 by 600: a centre at x 830 becomes 799; a covered control is
        // kept only when its centre needed no clamping.
        const Point centre{std::clamp(x, 0, 799), std::clamp(y, 0, 599)};
        const Quib::Widget* hit = manager.FindEnabledWidgetAt(centre.x, centre.y);
        if (hit == &widget)
            controls[typeid(widget).name()].push_back({centre, true});
        else if (hit != nullptr && dynamic_cast<const ScreenBase*>(hit) == nullptr && x == centre.x &&
                 y == centre.y)
            controls[typeid(widget).name()].push_back({centre, false});
    }
    for (const Quib::Widget* child : widget.GetChildren())
        CollectControls(manager, *child, controls);
}

std::optional<Point> PointOf(const PlayfieldModel& model, size_t index, bool ignoreAlpha)
{
    const auto point = ShownPointOf(model, index, ignoreAlpha, 1);
    if (!point)
        return std::nullopt;
    return Point{point->first, point->second};
}

} // namespace

std::optional<Point> PickControlPoint(gameharness::GameHarness& game, std::mt19937& random, ControlPick pick)
{
    ControlsByKind controls;
    Quib::WidgetManager& manager = *game.App().mWidgetManager;
    for (const Quib::Widget* child : manager.GetChildren())
        CollectControls(manager, *child, controls);
    if (pick == ControlPick::EveryKindAlike)
    {
        if (controls.empty())
            return std::nullopt;
        const std::vector<Control>& kind =
            std::next(controls.begin(), long(random() % controls.size()))->second;
        return kind[random() % kind.size()].centre;
    }
    // Any-alike pools the reachable centres of all kinds, so a kind with many widgets is drawn
    // more often.
    std::vector<Point> reachable;
    for (const auto& [name, kind] : controls)
        for (const Control& control : kind)
            if (control.reachable)
                reachable.push_back(control.centre);
    if (reachable.empty())
        return std::nullopt;
    return reachable[random() % reachable.size()];
}

std::optional<Point> FindScenePoint(gameharness::GameHarness& game, std::mt19937& random)
{
    const GameFrame* frame = game.Top<GameFrame>();
    if (frame == nullptr || frame->mPlayfield == nullptr)
        return std::nullopt;
    const SandboxWidget& playfield = *frame->mPlayfield;
    const PlayfieldModel& model = playfield.mModel;
    const std::vector<PlayfieldItem>& items = model.Items();
    // While a held item is selected, the first location not removed is the only target, with alpha
    // ignored.
    if (model.IsHeldSelected())
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].mKind == SceneItemKind::Location && !items[i].mRemoved)
                return PointOf(model, i, true);
    }
    // random() is drawn only when an item is held; then on half the draws the held item's centre
    // is the target.
    if (const ActionItem* held = playfield.GetHeldItem(); held != nullptr && random() % 2 == 0)
    {
        const Quib::WidgetPoint origin = held->GetAbsolutePosition();
        return Point{origin.mX + held->mWidth / 2, origin.mY + held->mHeight / 2};
    }
    std::vector<size_t> wanted;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const PlayfieldItem& item = items[i];
        if (!item.mRemoved && (item.mWanted || (item.mKind == SceneItemKind::Piece && item.mClickable)))
            wanted.push_back(i);
    }
    if (wanted.empty())
        return std::nullopt;
    // This can still be none when ShownPointOf finds no shown point for the drawn item.
    return PointOf(model, wanted[random() % wanted.size()], false);
}

} // namespace soak
