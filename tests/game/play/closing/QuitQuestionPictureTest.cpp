// How the question whether to quit looks over the pause menu.
#include "framework/graphics/Image.h"
#include "game/frontend/PauseMenu.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/MenuItem.h"
#include "game/shell/Resources.h"
#include "tests/game/play/closing/CloseSweep.h"
#include "tests/game/play/screen/SceneFlowSupport.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using gameharness::GameHarness;

struct Area
{
    int left, top, right, bottom;
};

// Where the areas overlap the question's panel at rest, a few pixels in from
// its rim, whose edge lets what lies under it show.
std::vector<Area> UnderThePanel(const CustomDialog& question, const std::vector<Area>& areas)
{
    constexpr int kRim = 4;
    const Area panel{question.mPanelX + kRim, question.mPanelY + kRim,
                     question.mPanelX + IMAGE_YES_NO_DIALOG->GetWidth() - kRim,
                     question.mPanelY + IMAGE_YES_NO_DIALOG->GetHeight() - kRim};
    std::vector<Area> overlaps;
    for (const Area& area : areas)
    {
        const Area overlap{std::max(panel.left, area.left), std::max(panel.top, area.top),
                           std::min(panel.right, area.right), std::min(panel.bottom, area.bottom)};
        if (overlap.left < overlap.right && overlap.top < overlap.bottom)
            overlaps.push_back(overlap);
    }
    return overlaps;
}

// Asks the question, lets it rest with the pointer away from its buttons,
// takes the pixels where the areas lie under its panel and answers No.
std::vector<uint32_t> PixelsOfTheQuestion(GameHarness& game, const std::vector<Area>& areas)
{
    game.MoveMouse(2, 2);
    CustomDialog* question = scenetest::AskToQuit(game);
    EXPECT_NE(question, nullptr);
    if (question == nullptr)
        return {};
    game.Update(5);
    std::vector<uint32_t> pixels;
    for (const Area& area : UnderThePanel(*question, areas))
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                pixels.push_back(game.Pixel(x, y));
    EXPECT_TRUE(scenetest::AnswerToQuit(game, *question, false));
    return pixels;
}

// The pause menu's buttons lie in part where the question's panel comes; the
// panel is drawn whole over them, as it is over a room with nothing open.
TEST(QuitQuestionPictureTest, ThePauseMenusButtonsDoNotCutThroughTheQuestion)
{
    fullrun::FullRunSession run;
    run.DrawLevels(0, 0);
    ASSERT_TRUE(run.Start());
    GameHarness& game = run.Game();
    for (int seen = 1; seen < TutorialFlags::kCount; ++seen)
        run.Profile().mTutorialFlags.Set(seen);
    ASSERT_TRUE(closesweep::ClickRoomButton(run, 0));
    PauseMenu* pause = liveness::AwaitPauseMenu(game);
    ASSERT_NE(pause, nullptr);
    std::vector<Area> buttons;
    for (const MenuItem* button :
         {pause->mResumeButton.get(), pause->mOptionsButton.get(), pause->mMainMenuButton.get()})
        buttons.push_back(
            {button->mX, button->mY, button->mX + button->mWidth, button->mY + button->mHeight});

    game.ResumeDrawing();
    const std::vector<uint32_t> overThePauseMenu = PixelsOfTheQuestion(game, buttons);
    ASSERT_EQ(liveness::AwaitPauseMenu(game), pause);
    gameharness::ClickOn(game, *pause->mResumeButton);
    ASSERT_TRUE(closesweep::RoomComes(run));
    const std::vector<uint32_t> overTheRoom = PixelsOfTheQuestion(game, buttons);
    ASSERT_FALSE(overTheRoom.empty()) << "no pause button lies under the question's panel";
    ASSERT_EQ(overThePauseMenu.size(), overTheRoom.size());
    size_t differing = 0;
    for (size_t i = 0; i < overTheRoom.size(); ++i)
        differing += overThePauseMenu[i] != overTheRoom[i];
    EXPECT_EQ(differing, 0u) << "of " << overTheRoom.size() << " pixels where the pause menu's buttons lie";
}

} // namespace
