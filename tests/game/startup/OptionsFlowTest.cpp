#include "framework/graphics/Image.h"
#include "framework/widgets/Checkbox.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/OptionsScreen.h"
#include "game/records/OptionsData.h"
#include "tests/game/support/KeptFolder.h"
#include "tests/game/support/MenuSteps.h"

#include <gtest/gtest.h>

namespace
{

using namespace gameharness;

TEST(OptionsFlowTest, VolumesAndFullScreenChosenOnTheScreenAreSavedAndReadBack)
{
    KeptFolder folder("orvellan-options");
    bool windowedBefore = false;
    {
        GameHarness game(HarnessOptions{.dataFolder = folder.path});
        MainMenu* menu = ReachMainMenu(game);
        ASSERT_NE(menu, nullptr);
        windowedBefore = game.App().mIsWindowed;
        OptionsScreen* options = OpenOptions(game, *menu);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->mFullscreenBox->IsChecked(), !windowedBefore);

        // The values a dragged thumb reports.
        options->OnSliderValue(OptionsScreen::SLIDER_MUSIC, 0.25);
        options->OnSliderValue(OptionsScreen::SLIDER_SOUND, 1.0);
        options->OnSliderValue(OptionsScreen::SLIDER_AMBIENT, 0.0);
        ClickOn(game, *options->mFullscreenBox);
        game.Update(2);
        OptionsData& data = *game.App().mOptions;
        EXPECT_EQ(data.mFullscreen, windowedBefore);
        // The box alone does not switch the mode; the next slider report does.
        EXPECT_EQ(game.App().mIsWindowed, windowedBefore);
        options->OnSliderValue(OptionsScreen::SLIDER_MUSIC, 0.5);
        game.Update(2);
        EXPECT_EQ(game.App().mIsWindowed, !windowedBefore);
        EXPECT_DOUBLE_EQ(options->mMusicSlider->mVal, 0.5);
        // With the mode as chosen, further reports leave it.
        options->OnSliderValue(OptionsScreen::SLIDER_SOUND, 1.0);
        EXPECT_EQ(game.App().mIsWindowed, !windowedBefore);

        ClickOn(game, *options->mOkButton);
        ASSERT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() == menu; }, 200));
        EXPECT_EQ(game.App().mIsWindowed, !windowedBefore);
        data.mGameCompleted = true;
        game.RequestClose();
        ASSERT_TRUE(game.RunUntil([&] { return game.App().mExitDialog != nullptr; }, 50));
        game.App().OnDialogClosed(0, 0);
        game.RunUntil([&] { return game.IsShutDown(); }, 50);
    }
    GameHarness again(HarnessOptions{.dataFolder = folder.path});
    again.Boot();
    const OptionsData& read = *again.App().mOptions;
    EXPECT_DOUBLE_EQ(read.mMusicVolume, 0.5);
    EXPECT_DOUBLE_EQ(read.mSoundVolume, 1.0);
    EXPECT_DOUBLE_EQ(read.mAmbientVolume, 0.0);
    EXPECT_EQ(read.mFullscreen, windowedBefore);
    EXPECT_TRUE(read.mGameCompleted);
    EXPECT_EQ(again.App().mIsWindowed, !windowedBefore);
}

// With the full-screen box changed, the first value a dragged thumb reports
// switches the screen mode, which makes a new window. The desktop sends the
// release to the window the thumb was pressed in, which is gone by then: the
// drag ends with that window, there and back.
TEST(OptionsFlowTest, ADragThatSwitchesTheScreenModeEndsWithTheWindowItStartedIn)
{
    GameHarness game;
    MainMenu* menu = ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    OptionsScreen* options = OpenOptions(game, *menu);
    ASSERT_NE(options, nullptr);
    const OptionsData& data = *game.App().mOptions;
    Quib::Slider& slider = *options->mMusicSlider;
    const int thumbWidth = slider.mThumbImage->GetWidth();
    const int y = slider.mY + slider.mHeight / 2;
    for (const bool windowed : {game.App().mIsWindowed, !game.App().mIsWindowed})
    {
        SCOPED_TRACE(windowed ? "from a window to full screen" : "from full screen to a window");
        ClickOn(game, *options->mFullscreenBox);
        game.Update(2);
        const int thumbX = slider.mX + int((slider.mWidth - thumbWidth) * slider.mVal) + thumbWidth / 2;
        game.MoveMouse(thumbX, y);
        game.PressMouse(thumbX, y);
        game.Update(2);
        ASSERT_TRUE(slider.mDragging);
        const uint32_t pressedIn = game.App().MainWindowId();
        game.MoveMouse(thumbX + 20, y);
        game.Update(4);
        ASSERT_NE(game.App().MainWindowId(), pressedIn);
        EXPECT_EQ(game.App().mIsWindowed, !windowed);
        EXPECT_FALSE(slider.mDragging);

        // The thumb stays where the drag left it while the pointer moves on.
        const double volume = data.mMusicVolume;
        game.MoveMouse(thumbX - 100, y);
        game.Update(2);
        EXPECT_DOUBLE_EQ(data.mMusicVolume, volume);
        EXPECT_DOUBLE_EQ(slider.mVal, volume);
    }
    // The first click after the switches is a whole one.
    ClickOn(game, *options->mOkButton);
    EXPECT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() == menu; }, 200));
}

} // namespace
