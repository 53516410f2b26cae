/*
 * Holds the items of one hidden-object scene and applies the rules of play to them. Load filters
 * the scene records by kind and by visit, sizes each item from its mask, sorts the items by layer
 * and links each piece to the combined item it completes. One of the two list builders then marks
 * which items are wanted and counts them, so Load must run first. Click hit-tests from the topmost
 * item down and turns the hit into an outcome, updating the removed, clickable and wanted flags
 * and the counts of items, pieces and hints left. Taking a combined item's last piece creates a
 * held item, and whether it is selected changes how later clicks are tested and answered.
 */
#include "game/play/PlayfieldModel.h"

#include <algorithm>
#include <cmath>

namespace
{

// Positions far outside the picture would not fit an int; they are clamped.
int32_t Truncated(float value)
{
    // The range ±1e6 lies well inside int32_t, so the cast cannot overflow; for example 3.0e9f
    // becomes 1000000 and -5.0e7f becomes -1000000.
    return int32_t(std::clamp(value, -1.0e6f, 1.0e6f));
}

} // namespace

void PlayfieldModel::Load(const std::vector<SceneItemRecord>& records, int32_t listMode, bool secondVisit,
                          const MaskSource& masks)
{
    // Load resets only the items, the list mode and the piece count. The items-left count, the
    // hint count and the held and mini-game state keep their values.
    mItems.clear();
    mListMode = listMode;
    mPiecesLeft = 0;
    for (const SceneItemRecord& record : records)
    {
        // On a second visit, diary pages are dropped before their kind is looked up.
        if (record.mTypeId == kDiaryPageTypeId && secondVisit)
            continue;
        PlayfieldItem item;
        item.mRecord = record;
        item.mKind = SceneItemKindOf(record, listMode);
        if (item.mKind == SceneItemKind::None)
            continue;
        // A second visit keeps only plain and hint items, so no pieces, combined items or
        // locations take part.
        if (secondVisit && item.mKind != SceneItemKind::Plain && item.mKind != SceneItemKind::Hint)
            continue;
        // The mask is looked up by the image's file name, and its size becomes the item's
        // clickable size.
        item.mMask = masks(SceneImageFileName(record.mImage));
        // A hint picture is a strip of kHintStripFrames frames, so only one frame's width is
        // clickable. A 200-pixel strip of 4 frames, for instance, gives a 50-pixel item.
        item.mWidth =
            item.mKind == SceneItemKind::Hint ? item.mMask.mWidth / kHintStripFrames : item.mMask.mWidth;
        item.mHeight = item.mMask.mHeight;
        item.mX = Truncated(record.mX);
        item.mY = Truncated(record.mY);
        // Every piece is counted here, and those left without a combined item are subtracted again
        // below.
        if (item.mKind == SceneItemKind::Piece)
            ++mPiecesLeft;
        mItems.push_back(std::move(item));
    }
    // The sort is stable, so records within one layer keep their file order. FindItemAt walks from
    // the end, so a higher layer, or a later record in the same layer, wins a hit.
    std::stable_sort(mItems.begin(), mItems.end(),
                     [](const PlayfieldItem& a, const PlayfieldItem& b)
                     { return a.mRecord.mLayer < b.mRecord.mLayer; });
    // Pieces join the combined item whose major group id is their minor one.
    for (size_t c = 0; c < mItems.size(); ++c)
    {
        PlayfieldItem& combined = mItems[c];
        // A combined item whose record type is 0 takes no pieces, and neither does a piece of type
        // 0.
        if (combined.mKind != SceneItemKind::Combined || combined.mRecord.mType == 0)
            continue;
        for (PlayfieldItem& piece : mItems)
            if (piece.mKind == SceneItemKind::Piece && piece.mRecord.mType != 0 &&
                piece.mRecord.mMinorGroupId == combined.mRecord.mMajorGroupId)
            {
                // An index is stored rather than a pointer. Nothing in this file reorders or
                // resizes mItems after the sort, so the index stays valid.
                piece.mCombined = int32_t(c);
                ++combined.mMissing;
            }
    }
    // A piece without a combined item could never finish its flight: it stays out of play.
    for (PlayfieldItem& piece : mItems)
        if (piece.mKind == SceneItemKind::Piece && piece.mCombined < 0)
        {
            // These pieces can never be clicked, so Click never reaches its mItems[mCombined]
            // lookup with a negative index.
            piece.mClickable = false;
            --mPiecesLeft;
        }
}

// This check has a side effect: both list builders call it, so building either list takes every
// combined item out of play for good.
bool PlayfieldModel::StaysInPicture(PlayfieldItem& item)
{
    if (item.mKind == SceneItemKind::Combined)
        item.mClickable = false; // into the inventory: out of the picture
    return !item.mRemoved && item.mKind != SceneItemKind::Combined;
}

// An item is wanted once however often the record names it, so that the
// count of items left can reach zero.
void PlayfieldModel::BuildFullList(const std::vector<SceneListEntry>& entries)
{
    mItemsLeft = 0;
    for (PlayfieldItem& item : mItems)
    {
        // The map keeps the playfield between visits: each visit counts its list anew.
        item.mWanted = false;
        // Removed items and combined items are neither wanted nor counted.
        if (!StaysInPicture(item))
            continue;
        if (item.mKind != SceneItemKind::Plain || item.mRecord.mType == 0)
            continue;
        // The !item.mWanted test counts an item at most once. For example, two untaken entries
        // named "Key" against one Key item give mItemsLeft 1.
        for (const SceneListEntry& entry : entries)
            if (!entry.mTaken && entry.mName == item.mRecord.mName && !item.mWanted)
            {
                item.mWanted = true;
                ++mItemsLeft;
            }
    }
}

// Unlike the full list, this builder does not clear mWanted first. An item matches by name and
// group id, and the first matching entry decides: if it is taken, the item leaves the picture; if
// not, the item is wanted and counted.
void PlayfieldModel::BuildTenItemsList(const std::vector<SceneListEntry>& entries)
{
    mItemsLeft = 0;
    for (PlayfieldItem& item : mItems)
    {
        if (!StaysInPicture(item))
            continue;
        if (item.mRecord.mTypeId != kTenItemsTypeId)
            continue;
        for (const SceneListEntry& entry : entries)
            if (entry.mName == item.mRecord.mName && entry.mGroupId == item.mRecord.mMajorGroupId)
            {
                if (entry.mTaken)
                    item.mRemoved = true;
                else
                {
                    item.mWanted = true;
                    ++mItemsLeft;
                }
                break;
            }
    }
}

// The search runs from the last item to the first, that is, from the topmost layer down, and
// returns the first hit or -1.
int32_t PlayfieldModel::FindItemAt(int32_t x, int32_t y, bool ignoreAlpha) const
{
    for (size_t i = mItems.size(); i-- > 0;)
    {
        const PlayfieldItem& item = mItems[i];
        if (item.mRemoved || !item.mClickable)
            continue;
        // This rectangle test includes the far edges. The next test narrows it to the cells the
        // mask actually has.
        if (x < item.mX || y < item.mY || x > item.mX + item.mWidth || y > item.mY + item.mHeight)
            continue;
        // The picture's own size decides: a point on the rectangle's far edge,
        // or outside a picture smaller than the rectangle, is a miss.
        const int64_t lx = x - item.mX, ly = y - item.mY;
        if (lx >= item.mWidth || ly >= item.mHeight || lx >= item.mMask.mWidth || ly >= item.mMask.mHeight)
            continue;
        // The alpha table is row-major. With a 40-pixel-wide mask, local point (5, 2) reads index
        // 2*40+5 = 85. With ignoreAlpha, every cell inside the rectangle counts as a hit.
        if (ignoreAlpha || item.mMask.mAlpha[size_t(ly * item.mMask.mWidth + lx)] != 0)
            return int32_t(i);
    }
    return -1;
}

bool PlayfieldModel::HasLocation() const
{
    return std::any_of(mItems.begin(), mItems.end(),
                       [](const PlayfieldItem& item) { return item.mKind == SceneItemKind::Location; });
}

// Collecting takes the item out of play. The items-left count drops only if the item was wanted,
// and never below 0.
void PlayfieldModel::Collect(PlayfieldItem& item)
{
    item.mClickable = false;
    item.mRemoved = true;
    if (item.mWanted)
    {
        item.mWanted = false;
        mItemsLeft = std::max(0, mItemsLeft - 1);
    }
}

ClickOutcome PlayfieldModel::Click(int32_t x, int32_t y)
{
    // While the held item is selected, the hit test ignores transparency, so the whole rectangle
    // of an item counts.
    const bool selected = IsHeldSelected();
    const int32_t index = FindItemAt(x, y, selected);
    if (index < 0)
        return ClickOutcome::Nothing;
    PlayfieldItem& item = mItems[size_t(index)];
    if (item.mWanted)
    {
        // Wanted items cannot be collected while the held item is selected.
        if (selected)
            return ClickOutcome::Nothing;
        Collect(item);
        return ClickOutcome::Found;
    }
    switch (item.mKind)
    {
    case SceneItemKind::Piece:
    {
        if (selected)
            return ClickOutcome::Nothing;
        // A piece that is not visible is reported as hidden and stays in play.
        if (!item.mVisible)
            return ClickOutcome::HiddenPiece;
        item.mClickable = false;
        item.mRemoved = true;
        mPiecesLeft = std::max(0, mPiecesLeft - 1);
        // mCombined is valid here: unlinked pieces were made unclickable in Load, and FindItemAt
        // skips them.
        PlayfieldItem& combined = mItems[size_t(item.mCombined)];
        // When the last missing piece is taken, and the mini-game is not done, a held item
        // appears, unselected.
        if (--combined.mMissing == 0 && !mMiniGameDone)
        {
            mHeld = true;
            mHeldSelected = false;
        }
        return ClickOutcome::PieceFound;
    }
    case SceneItemKind::Location:
        // A location opens the mini-game only when clicked with the held item selected, and only
        // before the mini-game is done.
        return selected && !mMiniGameDone ? ClickOutcome::MiniGameOpened : ClickOutcome::Nothing;
    case SceneItemKind::Hint:
        // Once kMaxHints hints are taken, clicking a hint does nothing and the hint stays in the
        // picture.
        if (mHints >= kMaxHints)
            return ClickOutcome::Nothing;
        ++mHints;
        item.mClickable = false;
        item.mRemoved = true;
        return ClickOutcome::HintTaken;
    default:
        // Any other hit, including a plain item that is not wanted, counts as a misclick.
        return ClickOutcome::Misclick;
    }
}

void PlayfieldModel::ToggleHeldSelection()
{
    // Without a held item the toggle does nothing.
    if (mHeld)
        mHeldSelected = !mHeldSelected;
}

// Finishing the mini-game drops the held item, and no later piece brings it back.
void PlayfieldModel::SetMiniGameDone()
{
    mMiniGameDone = true;
    mHeld = false;
    mHeldSelected = false;
}

void PlayfieldModel::RemoveTakenItems(const std::vector<std::string>& takenNames,
                                      const std::vector<std::string>& hintNames)
{
    // Each name removes at most one matching item, the first still in the picture. A name given
    // twice therefore removes two items, if two exist.
    const auto removeFirst = [this](const std::string& name, SceneItemKind kind)
    {
        for (PlayfieldItem& item : mItems)
            if (!item.mRemoved && item.mKind == kind && item.mRecord.mType != 0 && item.mRecord.mName == name)
            {
                item.mRemoved = true;
                item.mClickable = false;
                return;
            }
    };
    for (const std::string& name : takenNames)
        removeFirst(name, SceneItemKind::Plain);
    for (const std::string& name : hintNames)
        removeFirst(name, SceneItemKind::Hint);
}

// This works like taking a linked piece by name: it needs no visibility and no click, and it
// leaves the pieces-left count unchanged. It returns false when no unremoved, linked piece has
// that name.
bool PlayfieldModel::ReattachPiece(const std::string& name)
{
    for (PlayfieldItem& piece : mItems)
        if (!piece.mRemoved && piece.mKind == SceneItemKind::Piece && piece.mCombined >= 0 &&
            piece.mRecord.mName == name)
        {
            piece.mRemoved = true;
            piece.mClickable = false;
            PlayfieldItem& combined = mItems[size_t(piece.mCombined)];
            if (--combined.mMissing == 0 && !mMiniGameDone)
            {
                mHeld = true;
                mHeldSelected = false;
            }
            return true;
        }
    return false;
}
