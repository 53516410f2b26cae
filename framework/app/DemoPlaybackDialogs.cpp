#include "framework/app/DemoPlaybackDialogs.h"

#include "framework/widgets/WidgetManager.h"
#include "platform/VirtualKeys.h"

#include <algorithm>

namespace Quib
{
namespace
{

constexpr int kListId = 100;
constexpr int kEditId = 100;
constexpr size_t kMaxJumpText = 500;
// The list fills the client area but for this margin all round.
constexpr int kListMargin = 10;

} // namespace

MarkerListDialog::MarkerListDialog(int id, std::unique_ptr<Font> font, std::vector<MarkerListEntry> entries,
                                   int updateCount, int& playbackTarget)
    : PlaybackDialog(id, "Marker List", DIALOG_MODE_SINGLE, std::move(font), 200, 200),
      mList(std::make_unique<ListWidget>(mFont.get(), this)), mEntries(std::move(entries)),
      mUpdateCount(updateCount), mPlaybackTarget(playbackTarget)
{
    mYesButton->mLabel = "X";
    mList->mId = kListId;
    for (const MarkerListEntry& entry : mEntries)
        mList->AddLine(entry.mText, false);
    Place();
}

void MarkerListDialog::OnAttached(WidgetManager* manager)
{
    Dialog::OnAttached(manager);
    manager->AddChild(mList.get());
}

void MarkerListDialog::OnDetached(WidgetManager* manager)
{
    Dialog::OnDetached(manager);
    manager->RemoveChild(mList.get());
}

void MarkerListDialog::OnZOrderChanged()
{
    Dialog::OnZOrderChanged();
    if (mWidgetManager != nullptr)
        mWidgetManager->MoveInFront(mList.get(), this);
}

void MarkerListDialog::Resize(int x, int y, int width, int height)
{
    Dialog::Resize(x, y, width, height);
    const Rect caption = CaptionRect();
    const int box = caption.mHeight - 4;
    mYesButton->Resize(caption.mX + caption.mWidth - box - 2, caption.mY + 2, box, box);
    const Rect client = ClientRect();
    mList->Resize(client.mX + kListMargin, client.mY + kListMargin,
                  std::max(0, client.mWidth - 2 * kListMargin),
                  std::max(0, client.mHeight - 2 * kListMargin));
}

void MarkerListDialog::OnListClick(int, int lineIndex, int clickCount)
{
    if (clickCount != 2 || lineIndex < 0 || size_t(lineIndex) >= mEntries.size())
        return;
    const int update = mEntries[size_t(lineIndex)].mUpdate;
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
    mEdit->SetText(LoadDemoJumpTime(mRegistryKey));
    mEdit->mHilitePos = 0;
    mEdit->mCursorPos = int(mEdit->mString.size());
    Place();
}

void JumpToTimeDialog::OnAttached(WidgetManager* manager)
{
    Dialog::OnAttached(manager);
    manager->AddChild(mEdit.get());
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
    if (keyCode != platform::VK_ESCAPE)
        return true;
    OnButtonReleased(DIALOG_SECOND_BUTTON_ID);
    return false;
}

} // namespace Quib
