/*
 * Two dialogs used during demo playback. Each builds its child widgets in its constructor, adds
 * them to the widget manager when it is attached and removes them when it is detached, and keeps
 * them in front of itself when the z order changes. Each writes its result through a reference to
 * the playback target. The marker list sets that target from a double-clicked entry, and lays its
 * list and two scroll bars out on every Resize. The jump dialog saves the typed time and turns it
 * into the target with JumpTargetFromText when Ok is pressed.
 */
#include "framework/app/DemoPlaybackDialogs.h"

#include "framework/widgets/WidgetManager.h"
#include "platform/VirtualKeys.h"

#include <algorithm>

namespace Quib
{
namespace
{

// Each dialog has one such child, so the list and the edit field can share the same id.
constexpr int kListId = 100;
constexpr int kEditId = 100;
// Caps both what the field accepts and what is saved and parsed on Ok.
constexpr size_t kMaxJumpText = 500;
// The list fills the client area but for this margin all round.
constexpr int kListMargin = 10;
constexpr int kVertScrollId = 1;
constexpr int kHorzScrollId = 2;
constexpr int kScrollbarBreadth = 16;

} // namespace

MarkerListDialog::MarkerListDialog(int id, std::unique_ptr<Font> font, std::vector<MarkerListEntry> entries,
                                   int updateCount, int& playbackTarget)
    : PlaybackDialog(id, "Marker List", DIALOG_MODE_SINGLE, std::move(font), 200, 200),
      mList(std::make_unique<ListWidget>(mFont.get(), this)),
      mVertScrollbar(std::make_unique<ScrollbarWidget>(mList.get())),
      mHorzScrollbar(std::make_unique<ScrollbarWidget>(mList.get())), mEntries(std::move(entries)),
      mUpdateCount(updateCount), mPlaybackTarget(playbackTarget)
{
    // The Yes button acts as the caption's close box; Resize puts it in the caption.
    mYesButton->mLabel = "X";
    mList->mId = kListId;
    mVertScrollbar->mId = kVertScrollId;
    mHorzScrollbar->mId = kHorzScrollId;
    mHorzScrollbar->SetHorizontal(true);
    for (ScrollbarWidget* bar : {mVertScrollbar.get(), mHorzScrollbar.get()})
        bar->SetHideWhenUnneeded(true);
    // The list drives both bars, which were created with it as their target.
    mList->mScrollbar = mVertScrollbar.get();
    mList->mHorzScrollbar = mHorzScrollbar.get();
    int widest = 0;
    for (const MarkerListEntry& entry : mEntries)
    {
        mList->AddLine(entry.mText, false);
        widest = std::max(widest, mFont->GetStringWidth(entry.mText));
    }
    // The font's average character width: the base of its dialog units.
    mList->SetHorizontalExtent(widest + mUnits.mBaseX);
    Place();
}

void MarkerListDialog::OnAttached(WidgetManager* manager)
{
    Dialog::OnAttached(manager);
    manager->AddChild(mList.get());
    manager->AddChild(mVertScrollbar.get());
    manager->AddChild(mHorzScrollbar.get());
}

void MarkerListDialog::OnDetached(WidgetManager* manager)
{
    Dialog::OnDetached(manager);
    // Children are removed in the reverse of the order they were added.
    manager->RemoveChild(mHorzScrollbar.get());
    manager->RemoveChild(mVertScrollbar.get());
    manager->RemoveChild(mList.get());
}

void MarkerListDialog::OnZOrderChanged()
{
    Dialog::OnZOrderChanged();
    // Only while attached; the list is kept just in front of the dialog so the dialog's frame does
    // not cover it.
    if (mWidgetManager != nullptr)
        mWidgetManager->MoveInFront(mList.get(), this);
}

void MarkerListDialog::Resize(int x, int y, int width, int height)
{
    Dialog::Resize(x, y, width, height);
    const Rect caption = CaptionRect();
    // A square four pixels smaller than the caption, inset 2 from its top and right edges: a
    // caption 20 high gives a 16 by 16 box whose left edge is 18 from the caption's right.
    const int box = caption.mHeight - 4;
    mYesButton->Resize(caption.mX + caption.mWidth - box - 2, caption.mY + 2, box, box);
    const Rect client = ClientRect();
    // The max(0, ...) keeps a dialog too small for the margins from giving the list a negative
    // size.
    LayOutList(Rect(client.mX + kListMargin, client.mY + kListMargin,
                    std::max(0, client.mWidth - 2 * kListMargin),
                    std::max(0, client.mHeight - 2 * kListMargin)));
}

// Each bar takes its breadth from the box only while it is needed, and
// the room one takes can make the other needed.
void MarkerListDialog::LayOutList(const Rect& box)
{
    bool vertical = false, horizontal = false;
    // Repeats until the bars needed match the bars allowed for. With many long lines, the first
    // pass measures without bars and finds both needed. The second pass subtracts 16 from each
    // side; if both are still needed, it settles.
    for (bool settled = false; !settled;)
    {
        const int width = std::max(0, box.mWidth - (vertical ? kScrollbarBreadth : 0));
        const int height = std::max(0, box.mHeight - (horizontal ? kScrollbarBreadth : 0));
        mList->Resize(box.mX, box.mY, width, height);
        const bool needsVertical = double(mList->GetLineCount()) > mList->mPageSize;
        // The list's text must fit within its width less 8 pixels before the horizontal bar can be
        // hidden.
        const bool needsHorizontal = mList->mHorizontalExtent > width - 8;
        settled = needsVertical == vertical && needsHorizontal == horizontal;
        vertical = needsVertical;
        horizontal = needsHorizontal;
    }
    // The bars sit just right of and just below the list's final size; each hides itself while it
    // is not needed.
    mVertScrollbar->ResizeScrollbar(box.mX + mList->mWidth, box.mY, kScrollbarBreadth, mList->mHeight);
    mHorzScrollbar->ResizeScrollbar(box.mX, box.mY + mList->mHeight, mList->mWidth, kScrollbarBreadth);
}

void MarkerListDialog::OnListClick(int, int lineIndex, int clickCount)
{
    // Only a double click on a real line counts.
    if (clickCount != 2 || lineIndex < 0 || size_t(lineIndex) >= mEntries.size())
        return;
    const int update = mEntries[size_t(lineIndex)].mUpdate;
    // Markers at or before the current update count are ignored, so this dialog never moves
    // playback back.
    if (update <= mUpdateCount)
        return;
    mPlaybackTarget = update;
    mResult = 0;
}

JumpToTimeDialog::JumpToTimeDialog(int id, std::unique_ptr<Font> font, const std::string& registryKey,
                                   int demoLength, int frameTimeMs, int& playbackTarget)
    : PlaybackDialog(id, "Jump To Time", DIALOG_MODE_OK_CANCEL, std::move(font), 200, 50),
      mEdit(std::make_unique<EditWidget>(kEditId, this)), mRegistryKey(registryKey), mDemoLength(demoLength),
      mFrameTimeMs(frameTimeMs), mPlaybackTarget(playbackTarget)
{
    mYesButton->mLabel = "Ok";
    mNoButton->mLabel = "Cancel";
    mEdit->SetFont(mFont.get());
    mEdit->mMaxChars = int(kMaxJumpText);
    // The last saved text comes back selected from its start to the cursor at its end, so typing
    // replaces it.
    mEdit->SetText(LoadDemoJumpTime(mRegistryKey));
    mEdit->mHilitePos = 0;
    mEdit->mCursorPos = int(mEdit->mString.size());
    Place();
}

void JumpToTimeDialog::OnAttached(WidgetManager* manager)
{
    Dialog::OnAttached(manager);
    manager->AddChild(mEdit.get());
    // Keys go to the field as soon as the dialog shows.
    manager->SetFocusWidget(mEdit.get());
}

void JumpToTimeDialog::OnDetached(WidgetManager* manager)
{
    Dialog::OnDetached(manager);
    manager->RemoveChild(mEdit.get());
}

void JumpToTimeDialog::OnZOrderChanged()
{
    Dialog::OnZOrderChanged();
    if (mWidgetManager != nullptr)
        mWidgetManager->MoveInFront(mEdit.get(), this);
}

void JumpToTimeDialog::Resize(int x, int y, int width, int height)
{
    Dialog::Resize(x, y, width, height);
    const Rect client = ClientRect();
    // Placed in dialog units, so the layout scales with the font's character size.
    mEdit->Resize(client.mX + mUnits.X(5), client.mY + mUnits.Y(5), mUnits.X(190), mUnits.Y(15));
    mYesButton->Resize(client.mX + mUnits.X(30), client.mY + mUnits.Y(25), mUnits.X(60), mUnits.Y(15));
    mNoButton->Resize(client.mX + mUnits.X(100), client.mY + mUnits.Y(25), mUnits.X(60), mUnits.Y(15));
}

void JumpToTimeDialog::OnButtonReleased(int id)
{
    if (id == DIALOG_FIRST_BUTTON_ID)
    {
        const std::string text = mEdit->mString.substr(0, kMaxJumpText);
        SaveDemoJumpTime(mRegistryKey, text);
        // The target changes only on Ok; Cancel and the close path leave it as it was. The base
        // class then handles the button either way.
        mPlaybackTarget = JumpTargetFromText(text, mDemoLength, mFrameTimeMs);
    }
    Dialog::OnButtonReleased(id);
}

// Ok is the default button.
void JumpToTimeDialog::OnEditReturn(int, const std::string&)
{
    OnButtonReleased(DIALOG_FIRST_BUTTON_ID);
}

// Escape is Cancel, as the dialog's Cancel button is the one a dialog
// answers Escape with; the field never sees it.
bool JumpToTimeDialog::AcceptsKey(int, int keyCode)
{
    // Every key but Escape reaches the field.
    if (keyCode != platform::VK_ESCAPE)
        return true;
    OnButtonReleased(DIALOG_SECOND_BUTTON_ID);
    return false;
}

} // namespace Quib
