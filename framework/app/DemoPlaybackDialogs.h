#pragma once

#include "framework/app/PlaybackDialog.h"
#include "framework/services/PlaybackAids.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace Quib
{

// The markers of the demo being played that still lie ahead; a double click
// on one makes it the playback target and ends the dialog. The caption's
// close box ends it too. Scroll bars show along the list's right and lower
// edges while its lines are longer or more than it shows.
class MarkerListDialog : public PlaybackDialog, public ListListener
{
public:
    MarkerListDialog(int id, std::unique_ptr<Font> font, std::vector<MarkerListEntry> entries,
                     int updateCount, int& playbackTarget);

    void OnAttached(WidgetManager* manager) override;
    void OnDetached(WidgetManager* manager) override;
    void OnZOrderChanged() override;
    void Resize(int x, int y, int width, int height) override;
    void OnListClick(int id, int lineIndex, int clickCount) override;

    std::unique_ptr<ListWidget> mList;
    std::unique_ptr<ScrollbarWidget> mVertScrollbar;
    std::unique_ptr<ScrollbarWidget> mHorzScrollbar;

private:
    void LayOutList(const Rect& box);

    std::vector<MarkerListEntry> mEntries;
    int mUpdateCount;
    int& mPlaybackTarget;
};

// A time to jump to, counted back from the end of the recording; the last
// one typed is offered again, all selected. Return answers Ok, Escape Cancel.
class JumpToTimeDialog : public PlaybackDialog, public EditListener
{
public:
    JumpToTimeDialog(int id, std::unique_ptr<Font> font, const std::string& registryKey, int demoLength,
                     int frameTimeMs, int& playbackTarget);

    void OnAttached(WidgetManager* manager) override;
    void OnDetached(WidgetManager* manager) override;
    void OnZOrderChanged() override;
    void Resize(int x, int y, int width, int height) override;
    void OnButtonReleased(int id) override;
    void OnEditReturn(int id, const std::string& text) override;
    bool AcceptsKey(int id, int keyCode) override;

    std::unique_ptr<EditWidget> mEdit;

private:
    std::string mRegistryKey;
    int mDemoLength;
    int mFrameTimeMs;
    int& mPlaybackTarget;
};

} // namespace Quib
