/*
 * Runs mini-game widgets without a window for the flow tests. The app sets up an 800x600 screen
 * and, from the content pack folder, the resource manifest, string table and two resource groups
 * before any game is built. Tests then drive play through Step, which advances the app's clock and
 * updates the widget tree, and through Point and Click for the pointer. DrawFrame renders into a
 * memory image that tests compare or save. The free helpers take a game through its entry help and
 * its end dialog.
 */
#include "tests/game/minigames/flows/MiniGameAppSupport.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/minigames/base/MiniGameHelpScreen.h"
#include "game/minigames/base/MiniGameWidget.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/Resources.h"
#include "game/shell/StringTable.h"
#include "platform/Files.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace minigametest
{

MiniGameApp::MiniGameApp()
{
    mWidth = 800;
    mHeight = 600;
    mFullScreenBitDepth = 32;
    mOnlyAllowOneCopyToRun = false;
    mUseRegistry = false;
    mTitle = "Mini-games";
    mPreviousFolder = platform::currentDirectory();
    // The manifest path read below is relative, so the folder must change before ReadManifest.
    EXPECT_TRUE(platform::changeDirectory(ORVELLAN_CONTENT_PACK_DIR));
    Init();
    mScreen.Create(800, 600);
    mWidgetManager->mDrawImage = &mScreen;
    mWidgetManager->SetMouseMapping(Quib::Rect(0, 0, 800, 600), Quib::Rect(0, 0, 800, 600));
    mWidgetManager->mWidgetFlags =
        (mWidgetManager->mWidgetFlags | Quib::TREE_UPDATE | Quib::TREE_REDRAW) & ~Quib::TREE_CLIP;
    // Sound effects go through this app, which is what lets Played look them up in mSounds.
    gSoundEffectHost = this;
    EXPECT_TRUE(mResourceManager->ReadManifest("properties/resources.xml"));
    StringTable::GetInstance().Load();
    EXPECT_TRUE(MiniGameWidget::LoadGroup("Init", &FetchGroupInit));
    EXPECT_TRUE(MiniGameWidget::LoadGroup("GameResources", &FetchGroupGameResources));
}

MiniGameApp::~MiniGameApp()
{
    // Clearing the states queues their widgets for deferred deletion, and flushing frees them
    // while the resource manager still exists.
    ClearGameStates(&mStack);
    FlushDeletes();
    gSoundEffectHost = nullptr;
    // Its sounds live in this object's sound files, which go before the base does.
    mResourceManager.reset();
    StringTable::DeleteInstance();
    platform::changeDirectory(mPreviousFolder);
}

void MiniGameApp::FlushDeletes()
{
    mMainLoop.FlushDeferredDeletes();
}

void MiniGameApp::Step(int updates, uint32_t msEach)
{
    for (int i = 0; i < updates; ++i)
    {
        // Each update moves the clock by msEach and then updates the widgets by one whole step.
        mTime.Advance(msEach);
        mWidgetManager->UpdateWidgetsFraction(1.0f);
    }
}

void MiniGameApp::Point(int x, int y)
{
    // Only the last pointer position is stored and no move event is sent, so widgets see it on the
    // next update.
    mWidgetManager->mLastMouseX = x;
    mWidgetManager->mLastMouseY = y;
}

void MiniGameApp::Click(int x, int y, int clickCode)
{
    // The move comes first so the widget under the pointer is known before the press and release.
    mWidgetManager->HandleMouseMove(x, y);
    mWidgetManager->HandleMouseDown(x, y, clickCode);
    mWidgetManager->HandleMouseUp(x, y, clickCode);
}

Quib::SharedImageHandle MiniGameApp::GetSharedImage(const std::string& fileName, const std::string& variant,
                                                    bool* isNew)
{
    if (!mNextPictureMissing)
        return QuibAppBase::GetSharedImage(fileName, variant, isNew);
    // One request only: the flag clears, so the request after it loads normally.
    mNextPictureMissing = false;
    if (isNew != nullptr)
        *isNew = false;
    return {};
}

bool MiniGameApp::Played(int32_t soundId) const
{
    return std::find(mSounds.begin(), mSounds.end(), soundId) != mSounds.end();
}

void MiniGameApp::DrawFrame(const std::string& pngFile)
{
    // A fixed opaque fill means untouched pixels match from frame to frame, and marking every
    // top-level child dirty redraws the whole tree, not just what changed.
    std::fill_n(mScreen.GetBits(), 800 * 600, 0xFF3A2E26u);
    mScreen.MarkBitsChanged();
    for (Quib::Widget* widget : mWidgetManager->mChildren)
        widget->MarkDirty();
    mWidgetManager->DrawDirtyWidgets();
    // With an empty name the frame is only drawn, not saved.
    if (pngFile.empty())
        return;
    ImageLib::Image image(800, 600);
    std::copy(mScreen.GetBits(), mScreen.GetBits() + 800 * 600, image.mBits.begin());
    ImageLib::SavePngFile(pngFile, image);
}

LabelInk ItemLabelInk(MiniGameApp& app)
{
    // The frame is drawn with and then without the item-label font. Any differing pixel counts as
    // label ink, and it counts as darkened when a channel is more than 2 darker with the label
    // than without it.
    app.DrawFrame();
    const std::vector<uint32_t> with(app.mScreen.GetBits(), app.mScreen.GetBits() + 800 * 600);
    Quib::Font* font = FONT_ITEM_LABELS;
    FONT_ITEM_LABELS = nullptr;
    app.DrawFrame();
    FONT_ITEM_LABELS = font;
    const uint32_t* without = app.mScreen.GetBits();
    LabelInk ink;
    for (size_t i = 0; i < with.size(); ++i)
    {
        if (with[i] == without[i])
            continue;
        ++ink.changed;
        for (int shift : {0, 8, 16})
            // A faint edge of white text may round a channel down by one.
            if (int((with[i] >> shift) & 0xFF) < int((without[i] >> shift) & 0xFF) - 2)
            {
                ++ink.darkened;
                break;
            }
    }
    return ink;
}

void EnterFromScene(MiniGameApp& app, MiniGameWidget* game, MiniGameOwner* owner)
{
    game->SetOwnerScene(owner);
    // Only a scene entry allows Skip; a game built from the gallery keeps it off.
    game->mSkipAllowed = true;
    PushGameState(game, &app.mStack);
    CloseEntryHelp(app);
}

void CloseEntryHelp(MiniGameApp& app)
{
    // 30 updates for help to open, 30 to slide in, a click, and 30 more to close it.
    app.Step(30);
    auto* help = dynamic_cast<MiniGameHelpScreen*>(app.mStack.Top());
    ASSERT_NE(help, nullptr);
    app.Step(30); // slid in
    help->OnMouseButtonDown(10, 10, 0, 1);
    app.Step(30);
    ASSERT_NE(app.mStack.Top(), help);
}

void ExpectEndDialogAndLeave(MiniGameApp& app, MiniGameWidget* game)
{
    ASSERT_TRUE(game->mSolved);
    // The end dialog comes on the 16th update after the solve: after 15 the game must still be on
    // top.
    app.Step(15);
    EXPECT_EQ(app.mStack.Top(), game);
    app.Step(1);
    auto* dialog = dynamic_cast<CustomDialog*>(app.mStack.Top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mDialogId, MiniGameWidget::DIALOG_ID_MINI_GAME_END);
    EXPECT_TRUE(app.Played(SFX_MG_END));
    game->OnDialogClosed(MiniGameWidget::DIALOG_ID_MINI_GAME_END, 0);
    app.Step(40);
    // The game only has to be gone from the stack, which need not be empty afterwards.
    EXPECT_TRUE(std::find(app.mStack.States().begin(), app.mStack.States().end(), game) ==
                app.mStack.States().end());
}

std::string FrameFile(const std::string& name)
{
    // Saved frames go beside the content pack, in a folder made on demand.
    const std::string folder = std::string(ORVELLAN_CONTENT_PACK_DIR) + "/../minigame-frames";
    platform::createDirectories(folder);
    return folder + "/" + name + ".png";
}

} // namespace minigametest
