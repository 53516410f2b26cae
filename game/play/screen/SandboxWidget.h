#pragma once

#include "framework/widgets/Widget.h"
#include "game/minigames/base/MiniGameOwner.h"
#include "game/play/PlayfieldModel.h"
#include "game/play/hud/MisclickCounter.h"
#include "game/play/hud/MouseObject.h"
#include "game/play/hud/MouseRunOwner.h"
#include "game/play/screen/InventoryOwner.h"
#include "game/play/screen/ItemOwner.h"
#include "game/shell/Stopwatch.h"

#include <memory>
#include <string>
#include <vector>

namespace Quib
{
class WidgetManager;
} // namespace Quib

class ActionItem;
class HintItem;
class InventoryWidget;
class ItemWidget;
class PieceItem;
class PlayfieldOwner;
struct SceneProgress;

// The playfield of one scene: its picture made of items, the clicks on them,
// the collections of what is found, the inventory and the usable object. It
// records every find at once in the current profile's record of the scene
// and tells the scene screen when the list is done. The level map keeps one
// per scene across visits; each visit's scene screen links itself to it.
class SandboxWidget : public Quib::Widget,
                      public MiniGameOwner,
                      public MouseRunOwner,
                      public ItemOwner,
                      public InventoryOwner
{
public:
    static constexpr int32_t kTutorial2Ms = 5000, kTutorial4Ms = 26000, kTutorial7Ms = 33000,
                             kTutorial9Ms = 10000;

    SandboxWidget();
    ~SandboxWidget() override;

    void SetSceneName(const std::string& name) { mSceneName = name; }
    void SetLevelName(const std::string& name) { mLevelName = name; }
    void SetDisplayName(const std::string& name) { mDisplayName = name; }
    std::string GetSceneName() const override { return mSceneName; }
    std::string GetLevelName() const { return mLevelName; }
    std::string GetDisplayName() const { return mDisplayName; }
    // Only 0 and 1; the scene record takes the mode too.
    void SetListMode(int32_t mode);
    // Reads "<base>[10Items].xml" and its pictures from the scene folder, links
    // the pieces and sorts the items by layer; then what the record holds
    // already leaves the picture.
    void LoadScene(const std::string& fileBase, const std::string& sceneFolder);
    void RemoveTakenItems();

    // The scene screen's first attachment: its wanted items and list names.
    void BuildFullList();
    void BuildTenItemsList();
    void LoadMiniGameDone();
    void SaveMiniGameDone();
    bool IsSceneDone();
    void HideSceneOnePieces();
    void RevealHiddenPieces();
    int32_t GetCollectingCount() const;
    // Every running collection ends at once in its end place.
    void FinishCollecting();
    // The hint counter's request: pulses one idle wanted item (or, once the
    // list is done outside the first scene, every idle piece) and spends a
    // hint for it; nothing shown costs nothing.
    void UseHint();
    void ShowProfileHints();
    void SuppressSceneOneTutorials();

    void OnAttached(Quib::WidgetManager* manager) override;
    void OnDetached(Quib::WidgetManager* manager) override;
    void UpdateFraction(float fraction) override;
    void Draw(Quib::Graphics* g) override;
    void DrawOverlay(Quib::Graphics* g) override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void OnMouseButtonUp(int x, int y, int button, int clickCount) override;

    // MiniGameOwner: what a mini-game started from this scene does to it.
    void SetMiniGameDone(bool done) override;
    void DiscardHeldActionItem() override;
    int GetItemsLeft() const override;
    void StartSceneEndDelay() override;
    void AddSkipPenalty() override;
    // The misclick mouse has run its course: the pointer comes back somewhere else.
    void EndMouseRun() override;

    // ActionItemOwner: what the usable object asks of the playfield.
    bool IsScreenAnimating() override;
    bool IsHeldSelected() const override { return mModel.IsHeldSelected(); }
    void ToggleHeldSelection() override { mModel.ToggleHeldSelection(); }
    void DeselectHeldItem() override;

    // ItemOwner: what the items of the picture ask of the playfield.
    void OnItemCollected(ItemWidget* item, bool quiet) override;
    void OnPieceCollected(PieceItem* piece) override;
    void RemoveHintItem(HintItem* item) override;
    // Stable: items of one layer keep the scene file's order.
    void SortItemsByLayer() override;
    std::optional<std::pair<int, int>> GetDiaryButtonPosition() const override;
    std::pair<int, int> GetMousePosition() const override;
    bool IsMiniGameDone() const override { return mModel.IsMiniGameDone(); }
    bool ArePlacesActive() const override { return mPlacesActive; }
    void SetHeldItem(std::unique_ptr<ActionItem> item) override;

    // InventoryOwner: the pieces of earlier visits.
    std::vector<std::string> CollectedPieceNames() const override;
    PieceItem* FindPieceByName(const std::string& name) const override;
    std::unique_ptr<PieceItem> TakePiece(PieceItem* piece) override;

    // The usable object the completed combined item made, or null.
    ActionItem* GetHeldItem() const { return mHeldItem.get(); }
    // The item at that index of the model's items while it is in the picture, else null.
    ItemWidget* ItemAt(size_t index) const { return index < mItems.size() ? mItems[index].get() : nullptr; }
    const std::vector<ItemWidget*>& DrawOrder() const { return mDrawOrder; }

    PlayfieldModel mModel;
    // The scene screen of the visit, linked while it lasts.
    PlayfieldOwner* mFrame = nullptr;
    Quib::WidgetManager* mContainer = nullptr;
    std::unique_ptr<InventoryWidget> mInventory;
    std::string mLevelName;
    std::string mSceneName;
    std::string mDisplayName;
    int32_t mListMode = -1;
    bool mSecondVisit = false;
    bool mPlacesActive = true;
    // The list was found to its end on a visit left before its end was shown.
    bool mListEndOwed = false;
    // Tutorials asked for while the scene screen was not in play, in order.
    // Kept with the scene rather than with one visit's screen: one asked on
    // the way out (a usable object made as the display slides to the map)
    // comes on the next visit.
    std::vector<int> mWaitingTutorials;
    int32_t mHeldX = 0, mHeldY = 0;
    Stopwatch mTutorial2Watch, mTutorial4Watch, mTutorial7Watch, mTutorial9Watch;
    std::unique_ptr<MouseObject> mMouse;
    MisclickCounter mMisclicks;
    // The items of the picture, by their index among the model's items; an
    // entry is null once its item has left the picture.
    std::vector<std::unique_ptr<ItemWidget>> mItems;
    // The items whose collection runs.
    std::vector<ItemWidget*> mCollecting;

private:
    SceneProgress* SceneRecord() const;
    bool IsSceneOne() const { return mSceneName == "Scene1"; }
    void OnItemClicked(size_t index, ClickOutcome outcome);
    void OnMisclick(int x, int y);
    void StartMouseRun(int x, int y);
    bool IsCollecting(size_t index) const;
    void ShowItem(size_t index, bool visible);
    // The item leaves the picture and is deleted.
    void DeleteItem(size_t index);
    void LinkPieces();
    // Items the model has taken out of the picture (taken on earlier visits) go.
    void SettleItems();
    void MoveCombinedItemsToInventory();
    void UpdateTutorialWatches();
    void CheckTutorialWatch(Stopwatch& watch, int32_t limitMs, bool applies, int32_t tutorial);
    void AddToContainer(Quib::Widget* widget);
    void RemoveFromContainer(Quib::Widget* widget);

    // The items in drawing order: by layer, then as the scene file has them.
    std::vector<ItemWidget*> mDrawOrder;
    std::unique_ptr<ActionItem> mHeldItem;
    int32_t mLastClickX = 0, mLastClickY = 0;
    int32_t mAmbientSound = -1;
};
