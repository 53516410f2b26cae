/*
 * Checks every scene's two item lists, the ten-items list and the full list, in two ways: against
 * the rules the playfield relies on, and by playing them. For each scene, checkScenes first looks
 * for the two map pictures. It then reads each list file, checks its bytes with checkText and its
 * records with checkFile, and hands it to solve. solve loads a PlayfieldModel and clicks through
 * it the way a player would, until the scene ends. The full list is solved twice: once for the
 * first visit and once for the return visit. sceneItemMask supplies the alpha masks that the model
 * and the figure checks use.
 */
#include "framework/resources/ImageLib.h"
#include "game/play/PlayfieldModel.h"
#include "game/play/SceneFile.h"
#include "game/play/ShownPoint.h"
#include "platform/Files.h"
#include "tools/contentcheck/PackChecks.h"

#include <map>
#include <set>

namespace contentcheck
{

namespace
{

// The least number of findable items a full-list scene must hold.
constexpr int kListLength = 12;

std::string sceneFolder(int n)
{
    return "content/scenes/Scene" + std::to_string(n) + "/";
}

// Exactly as named: the archive and other file systems are case-sensitive.
bool existsExactly(const std::string& folder, const std::string& name)
{
    // Only exact, case-sensitive matches count, and folders with the name do not.
    for (const platform::DirectoryEntry& entry : platform::listDirectory(folder))
        if (entry.name == name && !entry.isDirectory)
            return true;
    return false;
}

} // namespace

ItemMask sceneItemMask(const std::string& path)
{
    ItemMask mask;
    // When the picture cannot be loaded, the mask is returned as constructed.
    std::unique_ptr<ImageLib::Image> image = ImageLib::LoadImageFile(path, true);
    if (!image)
        return mask;
    mask.mWidth = image->mWidth;
    mask.mHeight = image->mHeight;
    // Alpha is the top byte of each 32-bit pixel. The loop reads width times height pixels, row
    // after row.
    for (size_t i = 0; i < size_t(mask.mWidth) * size_t(mask.mHeight); ++i)
        mask.mAlpha.push_back(uint8_t(image->mBits[i] >> 24));
    return mask;
}

namespace
{

void checkText(const std::string& path, Problems& problems)
{
    std::optional<std::vector<uint8_t>> bytes = platform::readFile(path, 1 << 20);
    if (!bytes)
        return;
    std::string text(bytes->begin(), bytes->end());
    if (text.find("&#") != std::string::npos)
        problems.push_back(path + ": numeric entities, which the reader does not know");
    // Only the first byte above 127 is reported, so a file gives at most one such problem.
    for (uint8_t c : *bytes)
        if (c >= 128)
        {
            problems.push_back(path + ": text outside ASCII");
            break;
        }
}

// Walks the records once to count and validate, then once more for pieces, since the combined
// groups must all be known first.
void checkFile(int n, int listMode, const std::vector<SceneItemRecord>& items, const std::string& diaryName,
               Problems& problems)
{
    const std::string where = sceneFolder(n) + SceneFileName(listMode) + ": ";
    std::set<std::string> names;
    std::set<std::pair<std::string, int>> groupMembers;
    std::map<int, int> combinedGroups;
    int findables = 0, members = 0, pieces = 0, locations = 0;
    for (const SceneItemRecord& item : items)
    {
        SceneItemKind kind = SceneItemKindOf(item, listMode);
        const std::string what = where + "\"" + item.mName + "\" ";
        if (kind == SceneItemKind::None)
            problems.push_back(what + "has group ids that name no kind");
        if (item.mAlpha <= 0)
            problems.push_back(what + "has no tint (A)");
        if (!existsExactly(sceneFolder(n), SceneImageFileName(item.mImage)))
            problems.push_back(what +
                               "names a picture that is not there: " + SceneImageFileName(item.mImage));
        // Items that take part in the game's bookkeeping are pieces, combined items, hints,
        // ten-items members and the diary page. All of these need a type other than 0.
        bool bookkept = kind == SceneItemKind::Piece || kind == SceneItemKind::Combined ||
                        kind == SceneItemKind::Hint || item.mTypeId == kTenItemsTypeId ||
                        item.mTypeId == kDiaryPageTypeId;
        if (bookkept && item.mType == 0)
            bookkept = false, problems.push_back(what + "takes part in the bookkeeping but has type 0");
        // Names must be unique among items with a type. Ten-items members may share a name, since
        // their uniqueness is checked by the (name, group) pair below.
        if (item.mType != 0 && !names.insert(item.mName).second && item.mTypeId != kTenItemsTypeId)
            problems.push_back(what + "is named like another item");
        if (item.mTypeId == kDiaryPageTypeId && item.mName != diaryName)
            problems.push_back(what + "is the diary page but not named \"" + diaryName + "\"");
        if (item.mType != 0 && kind == SceneItemKind::Plain && item.mMajorGroupId == kPlainGroupId &&
            item.mTypeId != kDiaryPageTypeId)
            ++findables;
        // A ten-items member has the ten-items type, a major group other than the plain one, and
        // the plain group as its minor group.
        if (item.mType != 0 && item.mTypeId == kTenItemsTypeId && item.mMajorGroupId != kPlainGroupId &&
            item.mMinorGroupId == kPlainGroupId)
        {
            ++members;
            if (!groupMembers.insert({item.mName, item.mMajorGroupId}).second)
                problems.push_back(what + "repeats a (name, group) pair of the ten-items list");
        }
        // Counts the combined items of each major group. A piece belongs to the combined item
        // whose major group id equals the piece's minor group id.
        if (kind == SceneItemKind::Combined)
            combinedGroups[item.mMajorGroupId] += 1;
        pieces += kind == SceneItemKind::Piece;
        locations += kind == SceneItemKind::Location;
        if (kind == SceneItemKind::Hint)
        {
            ItemMask strip = sceneItemMask(sceneFolder(n) + SceneImageFileName(item.mImage));
            // The width must be a whole number of frames. With 24 frames, a width of 240 passes
            // and a width of 250 fails, since 250 % 24 is 10.
            if (strip.mWidth < kHintStripFrames || strip.mWidth % kHintStripFrames != 0)
                problems.push_back(what + "is a hint whose picture is no strip of 24 frames");
        }
    }
    for (const SceneItemRecord& item : items)
        if (SceneItemKindOf(item, listMode) == SceneItemKind::Piece &&
            (item.mMinorGroupId <= 0 || !combinedGroups.count(item.mMinorGroupId)))
            problems.push_back(where + "\"" + item.mName +
                               "\" is a piece without a combined item of its group");
    if (listMode == kFullListMode)
    {
        if (findables < kListLength)
            problems.push_back(where + "holds " + std::to_string(findables) +
                               " findable items, fewer than a list");
        // The full list needs at least two pieces, combined items in exactly one group, and a
        // place where the object is used.
        if (pieces < 2 || combinedGroups.size() != 1 || locations < 1)
            problems.push_back(where + "lacks a usable object with two pieces or more and its place");
    }
    else if (members < 1)
        problems.push_back(where + "has no member of a ten-items group");
}

// A scripted player: every listed item clicked where it shows, the pieces
// gathered, the usable object used on its place, to the scene's end.
void solve(int n, int listMode, bool secondVisit, const std::vector<SceneItemRecord>& items,
           Problems& problems)
{
    const std::string where =
        sceneFolder(n) + SceneFileName(listMode) + (secondVisit ? " (return)" : "") + ": ";
    PlayfieldModel model;
    model.Load(items, listMode, secondVisit,
               [&](const std::string& image) { return sceneItemMask(sceneFolder(n) + image); });
    std::vector<SceneListEntry> list;
    // The list the player sees is the plain items of the plain group in full mode, or the
    // ten-items members otherwise.
    for (const SceneItemRecord& item : items)
        if (item.mType != 0 && SceneItemKindOf(item, listMode) == SceneItemKind::Plain &&
            (listMode == kFullListMode ? item.mMajorGroupId == kPlainGroupId
                                       : item.mTypeId == kTenItemsTypeId))
            list.push_back({item.mName, item.mMajorGroupId, false});
    if (listMode == kFullListMode)
        model.BuildFullList(list);
    else
        model.BuildTenItemsList(list);

    // If no point shows the item, the problem is recorded and Nothing is returned. The caller's
    // outcome test then adds a second problem for the same item.
    auto clickWhereShown = [&](size_t index, bool ignoreAlpha)
    {
        // A pointer scaled from a larger window may land a pixel off.
        if (std::optional<std::pair<int32_t, int32_t>> point = ShownPointOf(model, index, ignoreAlpha, 1))
            return model.Click(point->first, point->second);
        problems.push_back(where + "\"" + model.Items()[index].mRecord.mName +
                           "\" cannot be clicked anywhere");
        return ClickOutcome::Nothing;
    };
    // Every wanted item must report Found when clicked at a point where it shows.
    for (size_t i = 0; i < model.Items().size(); ++i)
        if (model.Items()[i].mWanted && clickWhereShown(i, false) != ClickOutcome::Found)
            problems.push_back(where + "\"" + model.Items()[i].mRecord.mName +
                               "\" is not found by its click");
    // Hints and pieces are clicked only after the listed items. Items already removed are skipped.
    for (size_t i = 0; i < model.Items().size(); ++i)
    {
        const PlayfieldItem& item = model.Items()[i];
        if (item.mKind == SceneItemKind::Hint && !item.mRemoved &&
            clickWhereShown(i, false) != ClickOutcome::HintTaken)
            problems.push_back(where + "\"" + item.mRecord.mName + "\" gives no hint");
        if (item.mKind == SceneItemKind::Piece && !item.mRemoved &&
            clickWhereShown(i, false) != ClickOutcome::PieceFound)
            problems.push_back(where + "\"" + item.mRecord.mName + "\" is not taken as a piece");
    }
    // Only on the first full visit is the object built and used. Clicking a location with alpha
    // ignored must open a mini-game, and the search stops at the first location that does.
    // SetMiniGameDone then lets the model go on toward its end.
    if (listMode == kFullListMode && !secondVisit)
    {
        if (!model.HasHeldItem())
            problems.push_back(where + "the pieces make no usable object");
        model.ToggleHeldSelection();
        bool used = false;
        for (size_t i = 0; i < model.Items().size() && !used; ++i)
            if (model.Items()[i].mKind == SceneItemKind::Location)
                used = clickWhereShown(i, true) == ClickOutcome::MiniGameOpened;
        if (!used)
            problems.push_back(where + "the usable object opens no mini-game");
        model.SetMiniGameDone();
    }
    if (!model.IsFinished())
        problems.push_back(where + "does not reach its end");
}

} // namespace

void checkScenes(const std::string& diaryName, Problems& problems)
{
    for (int n = 1; n <= kScenes; ++n)
    {
        // Each scene needs its two map pictures, "SceneN.jpg" and "SceneNo.jpg".
        const std::string map = "content/images/map/";
        for (const std::string& name :
             {"Scene" + std::to_string(n) + ".jpg", "Scene" + std::to_string(n) + "o.jpg"})
            if (!existsExactly(map, name))
                problems.push_back(map + name + " is missing");
        for (int listMode : {kTenItemsListMode, kFullListMode})
        {
            const std::string path = sceneFolder(n) + SceneFileName(listMode);
            std::vector<SceneItemRecord> items;
            // An unreadable file is reported once, and every other check of that list mode is
            // skipped.
            if (!ReadSceneFile(path, items))
            {
                problems.push_back(path + " cannot be read");
                continue;
            }
            checkText(path, problems);
            checkFile(n, listMode, items, diaryName, problems);
            solve(n, listMode, false, items, problems);
            // Only the full list has a return visit, which is solved without using the object.
            if (listMode == kFullListMode)
                solve(n, listMode, true, items, problems);
        }
    }
}

} // namespace contentcheck
