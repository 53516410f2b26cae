// A scene file read and played as data: every item made, listed and clicked.
#include "fuzz/FuzzTarget.h"
#include "fuzz/resources/FuzzScratchFolder.h"
#include "game/play/PlayfieldModel.h"
#include "game/play/SceneFile.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>

ORVELLAN_FUZZ_TARGET(scenefile)
{
    static const FuzzScratchFolder folder("scenefile");
    static const std::string document = folder.File("Scene.xml");
    if (!platform::writeFile(document, data, size))
        return 0;
    std::vector<SceneItemRecord> items;
    // Files that do not parse end the run, so only parsed records reach the model.
    if (!ReadSceneFile(document, items))
        return 0;
    // Pictures sized from their names, so that hit tests meet odd sizes.
    auto masks = [](const std::string& file)
    {
        ItemMask mask;
        // Width is the name length mod 50 and height is the length mod 7, so a 13-character name
        // gives a 13 by 6 mask filled with 1. An empty name gives 0 by 0 with no alpha at all.
        mask.mWidth = int32_t(file.size() % 50);
        mask.mHeight = int32_t(file.size() % 7);
        mask.mAlpha.assign(size_t(mask.mWidth * mask.mHeight), uint8_t(file.size() & 1));
        return mask;
    };
    // Each list mode gets a fresh model over the same records.
    for (int32_t listMode : {kTenItemsListMode, kFullListMode})
    {
        PlayfieldModel model;
        // The third argument is true only in full-list mode when the input size is odd, so the
        // input length picks it.
        model.Load(items, listMode, listMode == kFullListMode && size % 2, masks);
        std::vector<SceneListEntry> list;
        for (const SceneItemRecord& item : items)
            list.push_back({item.mName, item.mMajorGroupId, false});
        listMode == kTenItemsListMode ? model.BuildTenItemsList(list) : model.BuildFullList(list);
        for (size_t i = 0; i < model.Items().size(); ++i)
        {
            const PlayfieldItem& item = model.Items()[i];
            // Clicks one pixel inside each item's corner, then selects any held item that is not
            // yet selected.
            model.Click(item.mX + 1, item.mY + 1);
            if (model.HasHeldItem() && !model.IsHeldSelected())
                model.ToggleHeldSelection();
            // Neither remaining count may go below zero after any click.
            if (model.ItemsLeft() < 0 || model.PiecesLeft() < 0)
                __builtin_trap();
        }
    }
    return 0;
}
