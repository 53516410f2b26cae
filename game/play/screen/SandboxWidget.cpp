/*
 * Runs the scene's playfield. It reads the scene file into a PlayfieldModel and builds one item
 * widget per model item, so that mItems and the model share indices. A removed widget leaves a
 * null slot, so those indices never shift. Clicks go through the model, which returns an outcome;
 * that outcome updates the profile's scene progress and calls the PlayfieldOwner mFrame for the
 * list, effects and tutorials. Clicked items wait in mCollecting until their collection calls back
 * into OnItemCollected or OnPieceCollected. Each frame, UpdateFraction moves the held item, checks
 * the tutorial timers, updates the items and applies a requested hint. Draw paints the items in
 * layer order, then the overlay pass adds sparkles and the held item.
 */
#include "game/play/screen/SandboxWidget.h"

#include "framework/app/QuibAppBase.h"
#include "framework/foundation/Paths.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/SceneList.h"
#include "game/play/hud/HintChoice.h"
#include "game/play/hud/HintWidget.h"
#include "game/play/screen/ActionItem.h"
#include "game/play/screen/CombinedItem.h"
#include "game/play/screen/HintItem.h"
#include "game/play/screen/InventoryWidget.h"
#include "game/play/screen/LocationItem.h"
#include "game/play/screen/PieceItem.h"
#include "game/play/screen/PlayfieldOwner.h"
#include "game/play/screen/SceneSession.h"
#include "game/shell/MenuItem.h"
#include "game/shell/Resources.h"
#include "game/shell/SfxIndexTable.h"
#include "game/shell/SharkInterface.h"
#include "game/shell/StringTable.h"
#include "platform/Random.h"

#include <algorithm>

namespace
{

constexpr int32_t kPlayfieldPriority = 400;
// The number of minutes AddSkipPenalty adds to the profile's play time.
constexpr int32_t kSkipPenaltyMinutes = 10;

// Builds a hit-test mask from the top byte of each 32-bit pixel, in row order; a pixel 0x80FFFFFF
// gives alpha 0x80. A null picture gives a default mask.
ItemMask MaskOf(Quib::DDImage* picture)
{
    ItemMask mask;
    if (picture == nullptr)
        return mask;
    mask.mWidth = picture->GetWidth();
    mask.mHeight = picture->GetHeight();
    const uint32_t* bits = picture->GetBits();
    mask.mAlpha.resize(size_t(mask.mWidth) * size_t(mask.mHeight));
    for (size_t i = 0; i < mask.mAlpha.size(); ++i)
        mask.mAlpha[i] = uint8_t(bits[i] >> 24);
    return mask;
}

bool IsPiece(const PlayfieldItem& item)
{
    // A piece has no major group (-1) and a positive minor group.
    return item.mRecord.mMajorGroupId == -1 && item.mRecord.mMinorGroupId > 0;
}

// The items that stand for the usable object's place in the first scene's
// picture until its pieces show.
bool IsSceneOneMarker(const PlayfieldItem& item)
{
    return item.mRecord.mMajorGroupId == 100 && item.mRecord.mMinorGroupId == 100;
}

// The item of the kind its group ids give.
std::unique_ptr<ItemWidget> MakeItem(const PlayfieldItem& item, size_t index,
                                     std::unique_ptr<Quib::Image> picture, ItemOwner* owner)
{
    switch (item.mKind)
    {
    case SceneItemKind::Piece:
        return std::make_unique<PieceItem>(item.mRecord, index, std::move(picture), owner);
    case SceneItemKind::Combined:
        return std::make_unique<CombinedItem>(item.mRecord, index, std::move(picture), owner);
    case SceneItemKind::Location:
        return std::make_unique<LocationItem>(item.mRecord, index, std::move(picture), owner);
    case SceneItemKind::Hint:
        return std::make_unique<HintItem>(item.mRecord, index, std::move(picture), owner);
    default:
        // Any other kind becomes a plain ItemWidget.
        return std::make_unique<ItemWidget>(item.mRecord, index, std::move(picture), owner);
    }
}

} // namespace

SandboxWidget::SandboxWidget()
    : mInventory(std::make_unique<InventoryWidget>(this)), mMouse(std::make_unique<MouseObject>(this))
{
    mInventory->Move(0, 0);
    // The mouse copy starts with zero size, so it catches nothing until StartMouseRun enlarges it.
    mMouse->Resize(0, 0, 0, 0);
}

SandboxWidget::~SandboxWidget()
{
    // Detaching here takes the inventory and held item out of the container, ends a mouse run and
    // stops the ambient loop.
    if (mContainer != nullptr)
        OnDetached(mContainer);
}

SceneProgress* SandboxWidget::SceneRecord() const
{
    PlayerProfile* profile = CurrentProfile();
    // Null when there is no profile or it has no progress for this scene; callers check for that.
    return profile != nullptr ? profile->mLevelProgress.FindScene(mSceneName) : nullptr;
}

void SandboxWidget::SetListMode(int32_t mode)
{
    // Values other than the two list modes are ignored, and the record is left unchanged.
    if (mode != kTenItemsListMode && mode != kFullListMode)
        return;
    mListMode = mode;
    if (SceneProgress* record = SceneRecord())
        record->SetListMode(mode);
}

void SandboxWidget::LoadScene(const std::string& fileBase, const std::string& sceneFolder)
{
    // All earlier state is cleared first. With an unknown list mode, the playfield stays empty.
    mItems.clear();
    mDrawOrder.clear();
    mCollecting.clear();
    mModel = PlayfieldModel();
    if (mListMode != kTenItemsListMode && mListMode != kFullListMode)
        return;
    const std::string folder = Quib::GetCurrentFolder() + "\\content\\scenes\\" + sceneFolder;
    // The ten-items list has its own file. A base of "hall" gives "hall10Items.xml"; the full list
    // gives "hall.xml".
    const std::string file = fileBase + (mListMode == kTenItemsListMode ? "10Items" : "") + ".xml";
    std::vector<SceneItemRecord> records;
    ReadSceneFile(folder + file, records);
    // The model keeps its items sorted by layer; each picture follows its item.
    std::vector<std::pair<std::string, std::unique_ptr<Quib::DDImage>>> loaded;
    mModel.Load(records, mListMode, mSecondVisit,
                [&](const std::string& image)
                {
                    // Each picture the model asks for is loaded and kept under its file name, and
                    // its alpha mask goes back to the model for hit tests.
                    loaded.emplace_back(image, Quib::gApp->LoadImage(folder + image, 1));
                    return MaskOf(loaded.back().second.get());
                });
    for (const PlayfieldItem& item : mModel.Items())
    {
        const std::string image = SceneImageFileName(item.mRecord.mImage);
        // A matched picture is moved out and its entry erased. Two items with the same image
        // therefore each take their own loaded copy, and an item with no match gets a null
        // picture.
        auto found = std::find_if(loaded.begin(), loaded.end(),
                                  [&](const auto& entry) { return entry.first == image && entry.second; });
        std::unique_ptr<Quib::DDImage> picture;
        if (found != loaded.end())
        {
            picture = std::move(found->second);
            loaded.erase(found);
        }
        // mItems.size() is the model index here, because every model item gets exactly one widget
        // in the same order.
        std::unique_ptr<ItemWidget> widget = MakeItem(item, mItems.size(), std::move(picture), this);
        widget->Resize(0, 0, item.mWidth, item.mHeight);
        widget->Move(item.mX, item.mY);
        mDrawOrder.push_back(widget.get());
        mItems.push_back(std::move(widget));
    }
    // Pieces are linked while all widgets still exist. RemoveTakenItems then updates the model,
    // and SettleItems deletes the widgets it marked removed.
    LinkPieces();
    RemoveTakenItems();
    SettleItems();
}

// Pieces join the combined item the model linked them to.
void SandboxWidget::LinkPieces()
{
    for (size_t i = 0; i < mItems.size(); ++i)
        if (auto* piece = dynamic_cast<PieceItem*>(mItems[i].get());
            piece != nullptr && mModel.Items()[i].mCombined >= 0)
        {
            // A link index of -1 means no combined item. The cast relies on the model linking only
            // to a combined item, and each link raises that item's missing-piece count by one.
            auto* combined = static_cast<CombinedItem*>(mItems[size_t(mModel.Items()[i].mCombined)].get());
            piece->mCombined = combined;
            combined->AddMissingPiece();
        }
}

void SandboxWidget::SettleItems()
{
    for (size_t i = 0; i < mItems.size(); ++i)
    {
        if (mItems[i] == nullptr || IsCollecting(i))
            continue;
        const PlayfieldItem& item = mModel.Items()[i];
        // Removed pieces keep their widgets, and items still flying are skipped; their own
        // collection ends them.
        if (item.mRemoved && item.mKind != SceneItemKind::Piece)
            DeleteItem(i);
    }
}

void SandboxWidget::DeleteItem(size_t index)
{
    // The slot is reset, not erased, so the indices of later items still match the model.
    std::erase(mDrawOrder, mItems[index].get());
    std::erase(mCollecting, mItems[index].get());
    mItems[index].reset();
}

bool SandboxWidget::IsCollecting(size_t index) const
{
    return mItems[index] != nullptr &&
           std::find(mCollecting.begin(), mCollecting.end(), mItems[index].get()) != mCollecting.end();
}

void SandboxWidget::ShowItem(size_t index, bool visible)
{
    // The model is updated even when the widget has already been deleted.
    mModel.SetItemVisible(index, visible);
    if (mItems[index] != nullptr)
        mItems[index]->SetVisible(visible);
}

void SandboxWidget::SortItemsByLayer()
{
    // A stable sort keeps items on the same layer in their earlier drawing order.
    std::stable_sort(mDrawOrder.begin(), mDrawOrder.end(),
                     [](const ItemWidget* a, const ItemWidget* b) { return a->mLayer < b->mLayer; });
}

void SandboxWidget::RemoveTakenItems()
{
    const SceneProgress* record = SceneRecord();
    if (record == nullptr)
        return;
    std::vector<std::string> taken;
    for (const SceneProgress::ItemEntry& entry : record->mItems)
        if (entry.mTaken)
            taken.push_back(entry.mName);
    // Taken group items count only in ten-items mode; taken hint items go to the model in their
    // own list.
    for (const SceneProgress::NamedEntry& entry : record->mGroupItems)
        if (entry.mTaken && mListMode == kTenItemsListMode)
            taken.push_back(entry.mName);
    mModel.RemoveTakenItems(taken, record->mHintItems);
}

void SandboxWidget::MoveCombinedItemsToInventory()
{
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i] != nullptr && mModel.Items()[i].mKind == SceneItemKind::Combined)
        {
            // The widget leaves the draw order and its ownership passes to the inventory, leaving
            // a null slot while the model item stays.
            std::erase(mDrawOrder, mItems[i].get());
            mInventory->AddItem(
                std::unique_ptr<CombinedItem>(static_cast<CombinedItem*>(mItems[i].release())));
        }
}

void SandboxWidget::BuildFullList()
{
    std::vector<SceneListEntry> list;
    // The saved list gives at most kItemListLength names, each with group -1; without a record,
    // the model's records make a default list.
    if (const SceneProgress* record = SceneRecord())
        for (size_t i = 0; i < record->mItems.size() && i < kItemListLength; ++i)
            list.push_back({record->mItems[i].mName, -1, record->mItems[i].mTaken});
    else
    {
        std::vector<SceneItemRecord> records;
        for (const PlayfieldItem& item : mModel.Items())
            records.push_back(item.mRecord);
        list = DefaultSceneList(records, kFullListMode);
    }
    for (const SceneListEntry& entry : list)
    {
        mFrame->AddListNameLeft(entry.mName);
        // Names taken on an earlier visit are crossed out without the effect.
        if (entry.mTaken)
            mFrame->SetItemFoundQuiet(entry.mName);
    }
    mModel.BuildFullList(list);
    MoveCombinedItemsToInventory();
    // Once the model has built the list, the index of each wanted item is registered with the
    // frame.
    for (size_t i = 0; i < mModel.Items().size(); ++i)
        if (mModel.Items()[i].mWanted)
            mFrame->AddWantedItem(int32_t(i));
}

void SandboxWidget::BuildTenItemsList()
{
    std::vector<SceneListEntry> list;
    if (const SceneProgress* record = SceneRecord())
        for (const SceneProgress::NamedEntry& entry : record->mGroupItems)
            list.push_back({entry.mName, entry.mGroupId, entry.mTaken});
    else
    {
        std::vector<SceneItemRecord> records;
        for (const PlayfieldItem& item : mModel.Items())
            records.push_back(item.mRecord);
        list = DefaultSceneList(records, kTenItemsListMode);
    }
    mModel.BuildTenItemsList(list);
    MoveCombinedItemsToInventory();
    // SettleItems runs again after the list is built, so non-piece items that are now marked
    // removed lose their widgets.
    SettleItems();
    for (size_t i = 0; i < mModel.Items().size(); ++i)
        if (mModel.Items()[i].mWanted)
            mFrame->AddWantedItem(int32_t(i));
    // The list heading comes from the scene's text; for scene "hall" the key is
    // "10_ITEMS_NAME_hall".
    mFrame->AddListNameCentred(SceneText("10_ITEMS_NAME_" + mSceneName));
}

void SandboxWidget::LoadMiniGameDone()
{
    if (const SceneProgress* record = SceneRecord(); record != nullptr && record->mMiniGameDone)
        mModel.SetMiniGameDone();
}

void SandboxWidget::SaveMiniGameDone()
{
    if (SceneProgress* record = SceneRecord())
        record->mMiniGameDone = mModel.IsMiniGameDone();
}

bool SandboxWidget::IsSceneDone()
{
    const SceneProgress* record = SceneRecord();
    // Each visit has its own completion rule in the record.
    return record != nullptr && (mSecondVisit ? record->IsDoneSecondVisit() : record->IsDoneFirstVisit());
}

void SandboxWidget::HideSceneOnePieces()
{
    const PlayerProfile* profile = CurrentProfile();
    // Only scene one hides anything, and only until the profile's tutorial flag 6 is set.
    if (!IsSceneOne() || profile == nullptr || profile->mTutorialFlags.IsSet(6))
        return;
    for (size_t i = 0; i < mModel.Items().size(); ++i)
        if (IsPiece(mModel.Items()[i]) || IsSceneOneMarker(mModel.Items()[i]))
            ShowItem(i, false);
    mInventory->SetVisible(false);
}

void SandboxWidget::RevealHiddenPieces()
{
    const PlayerProfile* profile = CurrentProfile();
    // This is gated on flag 6 alone. Each piece or marker shows again, and pieces not yet removed
    // start their idle loops.
    if (profile == nullptr || !profile->mTutorialFlags.IsSet(6))
        return;
    for (size_t i = 0; i < mModel.Items().size(); ++i)
        if (IsPiece(mModel.Items()[i]) || IsSceneOneMarker(mModel.Items()[i]))
        {
            ShowItem(i, true);
            if (auto* piece = dynamic_cast<PieceItem*>(mItems[i].get());
                piece != nullptr && !mModel.Items()[i].mRemoved)
                piece->StartIdleLoops();
        }
    mInventory->SetVisible(true);
}

int32_t SandboxWidget::GetCollectingCount() const
{
    return int32_t(mCollecting.size());
}

void SandboxWidget::FinishCollecting()
{
    // OnCollected calls back into OnPieceCollected or OnItemCollected, which erase from
    // mCollecting, so the loop walks a copy.
    const std::vector<ItemWidget*> collecting = mCollecting;
    for (ItemWidget* item : collecting)
        item->OnCollected(true);
    mCollecting.clear();
}

void SandboxWidget::UseHint()
{
    if (mFrame == nullptr)
        return;
    HintWidget& counter = mFrame->GetHintWidget();
    // The request is cleared before choosing, so a choice with no targets is not retried every
    // frame.
    counter.mHintRequested = false;
    // The chooser gets one predicate for items whose widgets exist and are idle, and another for
    // wanted items still flying.
    const std::vector<size_t> shown = ChooseHintTargets(
        mModel, IsSceneOne(),
        [this](size_t index) { return mItems[index] != nullptr && mItems[index]->IsIdle(); },
        [this](size_t index) { return IsCollecting(index) && mFrame->IsWantedItem(int32_t(index)); },
        [] { return platform::rand(); });
    if (shown.empty())
        return;
    // The counter goes down only when at least one target was shown; the new count is stored in
    // both the model and the profile.
    for (size_t index : shown)
        mItems[index]->StartHintPulse();
    counter.UseHint();
    mModel.SetHints(counter.mCount);
    if (PlayerProfile* profile = CurrentProfile())
        profile->SetHints(counter.mCount);
}

void SandboxWidget::ShowProfileHints()
{
    if (const PlayerProfile* profile = CurrentProfile())
        mModel.SetHints(profile->GetHints());
}

std::vector<std::string> SandboxWidget::CollectedPieceNames() const
{
    const SceneProgress* record = SceneRecord();
    return record != nullptr ? record->mPieces : std::vector<std::string>();
}

PieceItem* SandboxWidget::FindPieceByName(const std::string& name) const
{
    for (const std::unique_ptr<ItemWidget>& item : mItems)
        if (auto* piece = dynamic_cast<PieceItem*>(item.get()); piece != nullptr && piece->mName == name)
            return piece;
    return nullptr;
}

std::unique_ptr<PieceItem> SandboxWidget::TakePiece(PieceItem* piece)
{
    // The model re-attaches the piece by name. The widget leaves both lists, its ownership goes to
    // the caller, and its slot becomes null.
    mModel.ReattachPiece(piece->mName);
    const size_t index = piece->mIndex;
    std::erase(mDrawOrder, piece);
    std::erase(mCollecting, piece);
    return std::unique_ptr<PieceItem>(static_cast<PieceItem*>(mItems[index].release()));
}

void SandboxWidget::SuppressSceneOneTutorials()
{
    if (PlayerProfile* profile = CurrentProfile())
        for (int flag : {4, 7, 9})
            profile->mTutorialFlags.Set(flag);
}

void SandboxWidget::AddToContainer(Quib::Widget* widget)
{
    if (mContainer != nullptr && widget != nullptr)
        mContainer->AddChild(widget);
}

void SandboxWidget::RemoveFromContainer(Quib::Widget* widget)
{
    if (mContainer != nullptr && widget != nullptr)
        mContainer->RemoveChild(widget);
}

void SandboxWidget::OnAttached(Quib::WidgetManager* manager)
{
    mContainer = manager;
    AddToContainer(mInventory.get());
    AddToContainer(mHeldItem.get());
    // On each attach, the inventory re-attaches its pieces and the picture's places become active
    // again.
    mInventory->ReattachPieces();
    mPlacesActive = true;
    if (gSharkInterface != nullptr && gSharkInterface->mSfxIndexTable && gSharkInterface->mOptions)
    {
        // The table gives the scene's offset among the ambient sounds.
        const int32_t offset = gSharkInterface->mSfxIndexTable->Lookup(mSceneName);
        // A scene the table does not know has no ambient loop.
        mAmbientSound = offset >= 0 ? AMBIENT_SOUND_1 + offset : -1;
        gSharkInterface->PlayLoopSound(gSharkInterface->mOptions->mAmbientVolume, mAmbientSound);
    }
}

void SandboxWidget::OnDetached(Quib::WidgetManager*)
{
    RemoveFromContainer(mInventory.get());
    RemoveFromContainer(mHeldItem.get());
    // A running mouse copy is ended first, which also restores the pointer before the container
    // goes.
    if (mMisclicks.IsMouseRunning())
        EndMouseRun();
    if (gSharkInterface != nullptr && mAmbientSound >= 0)
        gSharkInterface->StopLoopSound(mAmbientSound);
    mAmbientSound = -1;
    mContainer = nullptr;
}

void SandboxWidget::SetHeldItem(std::unique_ptr<ActionItem> item)
{
    RemoveFromContainer(mHeldItem.get());
    mHeldItem = std::move(item);
    AddToContainer(mHeldItem.get());
    // Every new held item asks for tutorial 8.
    if (mFrame != nullptr)
        mFrame->AskTutorial(8);
}

bool SandboxWidget::IsScreenAnimating()
{
    return mFrame != nullptr && mFrame->IsAnimating();
}

void SandboxWidget::DeselectHeldItem()
{
    mModel.DeselectHeld();
}

void SandboxWidget::SetMiniGameDone(bool done)
{
    // A false value leaves the model alone but still writes false to the record and to the
    // wallpaper unlock.
    if (done)
        mModel.SetMiniGameDone();
    PlayerProfile* profile = CurrentProfile();
    if (profile == nullptr)
        return;
    if (SceneProgress* record = profile->mLevelProgress.FindScene(mSceneName))
        record->mMiniGameDone = done;
    profile->mWallpaperUnlocks.SetIfClear(mSceneName, done);
}

void SandboxWidget::DiscardHeldActionItem()
{
    RemoveFromContainer(mHeldItem.get());
    mHeldItem.reset();
}

int SandboxWidget::GetItemsLeft() const
{
    // Items still flying are counted as left. The bool adds 0 or 1, so a model count of 3 with two
    // wanted items in flight gives 5.
    int left = mModel.ItemsLeft();
    for (const ItemWidget* item : mCollecting)
        left += mFrame != nullptr && mFrame->IsWantedItem(int32_t(item->mIndex));
    return left;
}

void SandboxWidget::StartSceneEndDelay()
{
    if (mFrame != nullptr)
        mFrame->StartSceneEndDelay();
}

void SandboxWidget::AddSkipPenalty()
{
    if (PlayerProfile* profile = CurrentProfile())
        profile->mPlayTime.Add(0, kSkipPenaltyMinutes, 0, 0);
}

void SandboxWidget::OnMouseButtonDown(int x, int y, int button, int)
{
    if (mFrame == nullptr || mFrame->IsAnimating())
        return;
    // Button 1 only deselects a held item, with its sound; only button 0 goes on to hit-test.
    if (button == 1)
    {
        if (mHeldItem)
        {
            PlaySceneSound(SFX_ACTION_ITEM_SELECTED);
            DeselectHeldItem();
        }
        return;
    }
    if (button != 0)
        return;
    mLastClickX = x;
    mLastClickY = y;
    const bool selected = mModel.IsHeldSelected();
    const int32_t index = mModel.FindItemAt(x, y, selected);
    if (index < 0)
        return;
    const PlayfieldItem& item = mModel.Items()[size_t(index)];
    // Scene one's click tutorials apply before its mini-game is done and while more than one item
    // is left.
    const bool sceneOneTutorial = IsSceneOne() && !mModel.IsMiniGameDone() && GetItemsLeft() > 1;
    const bool counterFull = item.mKind == SceneItemKind::Hint && mModel.Hints() >= PlayfieldModel::kMaxHints;
    // The tutorial on the full counter is read first: the one on spare hints
    // waits for it to close.
    if (counterFull && sceneOneTutorial)
        mFrame->AskTutorial(10);
    if (item.mKind == SceneItemKind::Hint && sceneOneTutorial)
        mFrame->AskTutorial(4);
    // A hint item clicked while the counter is full is ignored, and the model is never told of the
    // click.
    if (counterFull)
        return;
    const ClickOutcome outcome = mModel.Click(x, y);
    // Opening the mini-game in scene one sets three tutorial flags first and skips the usual click
    // handling.
    if (outcome == ClickOutcome::MiniGameOpened)
    {
        if (IsSceneOne())
            SuppressSceneOneTutorials();
        mFrame->OpenMiniGame();
        return;
    }
    OnItemClicked(size_t(index), outcome);
    // Focus goes to the playfield after each handled click.
    if (mContainer != nullptr)
        mContainer->SetFocusWidget(this);
}

void SandboxWidget::OnItemClicked(size_t index, ClickOutcome outcome)
{
    const PlayfieldItem& item = mModel.Items()[index];
    PlayerProfile* profile = CurrentProfile();
    SceneProgress* record = SceneRecord();
    switch (outcome)
    {
    case ClickOutcome::Found:
    {
        // The full list crosses out the item by name, while the ten-items list records the item
        // under its group and counts down.
        if (mListMode == kFullListMode)
        {
            if (record != nullptr)
                record->MarkItemTaken(item.mRecord.mName);
            mFrame->MarkItemFound(item.mRecord.mName);
        }
        else
        {
            if (record != nullptr)
                record->MarkGroupItemTaken(item.mRecord.mName, item.mRecord.mMajorGroupId);
            mFrame->CountListItemFound();
        }
        if (profile != nullptr)
            profile->mGameInProgress = true;
        // The remainder picks one of four consecutive found sounds starting at SFX_ITEM_FOUND_1.
        PlaySceneSound(SFX_ITEM_FOUND_1 + platform::rand() % 4);
        // A find restarts the idle timers of tutorials 2 and 4; a piece restarts that of tutorial
        // 7.
        mTutorial2Watch.Restart();
        mTutorial4Watch.Restart();
        mFrame->PlayItemCollectedEffect(int32_t(index));
        // The widget joins mCollecting before its flight starts, so GetItemsLeft still counts it
        // while it flies.
        mCollecting.push_back(mItems[index].get());
        mItems[index]->StartCollect();
        break;
    }
    case ClickOutcome::PieceFound:
        PlaySceneSound(SFX_PIECE_FOUND_1 + platform::rand() % 3);
        mTutorial7Watch.Restart();
        if (record != nullptr)
            record->AddPiece(item.mRecord.mName);
        mFrame->PlayItemCollectedEffect(int32_t(index));
        mCollecting.push_back(mItems[index].get());
        mItems[index]->StartCollect();
        break;
    case ClickOutcome::HintTaken:
    {
        PlaySceneSound(SFX_HINT_USED);
        HintWidget& counter = mFrame->GetHintWidget();
        // The counter, model and profile all get the new count.
        counter.AddHint();
        mModel.SetHints(counter.mCount);
        if (profile != nullptr)
            profile->SetHints(counter.mCount);
        if (record != nullptr)
            record->AddHintItem(item.mRecord.mName);
        mCollecting.push_back(mItems[index].get());
        mItems[index]->StartCollect();
        mFrame->PlayHintCollectedEffect(int32_t(index));
        break;
    }
    case ClickOutcome::Misclick:
        OnMisclick(mLastClickX, mLastClickY);
        break;
    case ClickOutcome::HiddenPiece:
        mMisclicks.CountHiddenClick();
        break;
    default:
        break;
    }
}

void SandboxWidget::OnMisclick(int x, int y)
{
    // With an object held, a miss only plays a sound: no red pointer and no misclick count.
    if (mModel.IsHeldSelected())
    {
        PlaySceneSound(SFX_ACTION_ITEM_MISSED);
        return;
    }
    Quib::gApp->SetCustomCursorImage(0, IMAGE_CUSTOM_POINTER_RED);
    PlaySceneSound(platform::rand() % 2 == 0 ? SFX_ITEM_MISSED_1 : SFX_ITEM_MISSED_2);
    // When the misclick counter says so, a copy of the pointer starts running from the click.
    if (mMisclicks.OnMisclick())
        StartMouseRun(x, y);
}

void SandboxWidget::OnMouseButtonUp(int, int, int, int)
{
    // The red pointer reverts on release, unless a mouse run has replaced it.
    if (!mMisclicks.IsMouseRunning())
        Quib::gApp->SetCustomCursorImage(0, IMAGE_CUSTOM_POINTER);
}

// The real pointer vanishes while its copy runs away; clicks go on reaching
// the picture through the running copy.
void SandboxWidget::StartMouseRun(int x, int y)
{
    Quib::gApp->SetCustomCursorImage(0, IMAGE_CUSTOM_POINTER_EMPTY);
    // The copy grows to cover 800 by 600, so it catches the clicks while the places are inactive.
    mMouse->Resize(0, 0, 800, 600);
    mMouse->mMouseVisible = false;
    mMouse->Start(x, y);
    mPlacesActive = false;
    AddToContainer(mMouse.get());
}

void SandboxWidget::EndMouseRun()
{
    Quib::gApp->SetCustomCursorImage(0, IMAGE_CUSTOM_POINTER);
    if (mContainer != nullptr)
    {
        // The last known mouse position is reset to 200,200.
        mContainer->mLastMouseX = 200;
        mContainer->mLastMouseY = 200;
    }
    mMouse->Resize(0, 0, 0, 0);
    RemoveFromContainer(mMouse.get());
    mPlacesActive = true;
    mMisclicks.EndMouseRun();
    // The pointer reappears at a random spot, x in 120..749 and y in 20..579.
    const int x = 120 + platform::rand() % 630;
    const int y = 20 + platform::rand() % 560;
    Quib::gApp->WarpPointer(x, y);
}

void SandboxWidget::OnItemCollected(ItemWidget* item, bool quiet)
{
    if (item == nullptr)
        return;
    // Index and type are read first, because DeleteItem destroys the item.
    const size_t index = item->mIndex;
    const bool diaryPage = item->mTypeId == kDiaryPageTypeId;
    DeleteItem(index);
    if (mFrame == nullptr)
        return;
    const bool wanted = mFrame->IsWantedItem(int32_t(index));
    mFrame->ClearWantedItem(int32_t(index));
    if (!wanted)
        return;
    // This runs after the deletion, so this item no longer counts among those in flight; 0 means
    // it was the last wanted item.
    const bool listDone = GetItemsLeft() == 0;
    if (diaryPage)
    {
        if (MenuItem* diary = mFrame->GetDiaryButton())
            diary->SetVisible(true);
        if (PlayerProfile* profile = CurrentProfile())
            profile->AddDiaryPage();
        if (!quiet)
        {
            // A diary page collected loudly opens the diary, which takes over the end of the list;
            // a quiet one falls through.
            mFrame->OpenDiaryForPage(listDone);
            return;
        }
    }
    // Leaving the scene ends its collections quietly: the screen keeps the
    // list's end for the next visit.
    if (listDone)
        mFrame->OnListFinished();
}

void SandboxWidget::OnPieceCollected(PieceItem* piece)
{
    const size_t index = piece->mIndex;
    std::erase(mDrawOrder, piece);
    std::erase(mCollecting, piece);
    auto owned = std::unique_ptr<PieceItem>(static_cast<PieceItem*>(mItems[index].release()));
    // Ownership passes to the combined item. A piece without one is destroyed when owned goes out
    // of scope.
    if (CombinedItem* combined = owned->mCombined)
        combined->AttachPiece(std::move(owned), true, false);
}

void SandboxWidget::RemoveHintItem(HintItem* item)
{
    DeleteItem(item->mIndex);
}

std::optional<std::pair<int, int>> SandboxWidget::GetDiaryButtonPosition() const
{
    const MenuItem* diary = mFrame != nullptr ? mFrame->GetDiaryButton() : nullptr;
    // Empty when there is no frame or no diary button.
    if (diary == nullptr)
        return std::nullopt;
    return std::make_pair(diary->mX, diary->mY);
}

std::pair<int, int> SandboxWidget::GetMousePosition() const
{
    if (mContainer == nullptr)
        return {-1, -1};
    return {mContainer->mLastMouseX, mContainer->mLastMouseY};
}

void SandboxWidget::CheckTutorialWatch(Stopwatch& watch, int32_t limitMs, bool applies, int32_t tutorial)
{
    // The watch fires only when its tutorial applies and at least limitMs have passed.
    if (!applies || watch.GetElapsedMs() < limitMs)
        return;
    // A tutorial that comes of idle time waits while the question whether to
    // quit stands, so that it never slides in over it and takes its answer.
    if (gSharkInterface != nullptr && gSharkInterface->mExitDialog != nullptr)
        return;
    if (mFrame != nullptr)
        mFrame->AskTutorial(tutorial);
    // Restart then Stop sets a running watch to zero and holds it there, so it does not fire again
    // until a find restarts it.
    if (watch.IsRunning())
    {
        watch.Restart();
        watch.Stop();
    }
}

void SandboxWidget::UpdateTutorialWatches()
{
    // Tutorial 2 applies in scene one in either mode; tutorials 4, 7 and 9 apply only with the
    // full list.
    const bool fullList = mListMode == kFullListMode;
    CheckTutorialWatch(mTutorial2Watch, kTutorial2Ms, IsSceneOne(), 2);
    CheckTutorialWatch(mTutorial4Watch, kTutorial4Ms, IsSceneOne() && fullList, 4);
    CheckTutorialWatch(mTutorial7Watch, kTutorial7Ms, IsSceneOne() && fullList, 7);
    CheckTutorialWatch(mTutorial9Watch, kTutorial9Ms, IsSceneOne() && fullList, 9);
}

void SandboxWidget::UpdateFraction(float)
{
    if (mHeldItem && mModel.IsHeldSelected() && mContainer != nullptr && mHeldItem->mImage != nullptr)
    {
        // The held object is centred on the pointer in playfield coordinates: a pointer at x 300,
        // mX 0 and an image 40 wide give 280.
        mHeldX = int32_t(mContainer->mLastMouseX - mX - mHeldItem->mImage->GetWidth() / 2);
        mHeldY = int32_t(mContainer->mLastMouseY - mY - mHeldItem->mImage->GetHeight() / 2);
    }
    UpdateTutorialWatches();
    // An item may leave the picture during its own update.
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i] != nullptr)
            mItems[i]->Update();
    // A hint request is handled after the items have updated.
    if (mFrame != nullptr && mFrame->GetHintWidget().mHintRequested)
        UseHint();
}

void SandboxWidget::Draw(Quib::Graphics* g)
{
    for (ItemWidget* item : mDrawOrder)
    {
        if (!item->mVisible)
            continue;
        // Each item draws in its own coordinates, and the translation is undone afterwards.
        g->Translate(item->mX, item->mY);
        item->Draw(g);
        g->Translate(-item->mX, -item->mY);
    }
    // The overlay pass is requested on every draw.
    RequestOverlayDraw(kPlayfieldPriority);
}

void SandboxWidget::DrawOverlay(Quib::Graphics* g)
{
    g->SetColor(Quib::Color(255, 255, 255));
    for (ItemWidget* item : mDrawOrder)
    {
        // Only items that set kOverlayMarker during their Draw get an overlay pass.
        if (!item->mVisible || item->mPriority != ItemWidget::kOverlayMarker)
            continue;
        g->Translate(item->mX, item->mY);
        item->DrawOverlay(g);
        g->Translate(-item->mX, -item->mY);
    }
    // The held object comes last, so it shows above all sparkles.
    if (mHeldItem && mModel.IsHeldSelected() && mHeldItem->mImage != nullptr)
    {
        g->SetColor(Quib::Color(255, 255, 255));
        g->DrawImage(mHeldItem->mImage, mHeldX, mHeldY);
    }
}
