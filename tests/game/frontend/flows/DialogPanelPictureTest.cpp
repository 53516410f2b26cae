/*
 * Drives the game from the intro through naming a player to the main menu, then opens the options
 * screen and the pause menu in turn over it. At each resting point it checks one fixed rectangle
 * of the screen against a stored golden picture. PanelMatches copies that rectangle, row by row,
 * out of the widget manager's draw image into a packed buffer, and MatchesGolden compares that
 * buffer with the fixture.
 */
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/OptionsScreen.h"
#include "game/frontend/PauseMenu.h"
#include "game/frontend/PlayerNameEntry.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/MenuSteps.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace gameharness;

// The dialog picture with everything a screen sets on it, and a margin round it.
constexpr int kPanelLeft = 160, kPanelTop = 30, kPanelWidth = 480, kPanelHeight = 570;

testing::AssertionResult PanelMatches(GameHarness& game, const std::string& fixture)
{
    // Only a MemoryImage exposes its pixels, so any other draw target fails the match with a
    // message.
    auto* screen = dynamic_cast<Quib::MemoryImage*>(game.App().mWidgetManager->mDrawImage);
    if (screen == nullptr)
        return testing::AssertionFailure() << "no screen image";
    std::vector<uint32_t> panel;
    // Screen rows are 800 pixels wide, so the first panel pixel sits at 30 * 800 + 160 = 24160.
    // The buffer fills with 480 * 570 values, row after row, in the layout MatchesGolden is given.
    for (int y = kPanelTop; y < kPanelTop + kPanelHeight; ++y)
        for (int x = kPanelLeft; x < kPanelLeft + kPanelWidth; ++x)
            panel.push_back(screen->GetBits()[size_t(y) * 800 + size_t(x)]);
    return testsupport::MatchesGolden(panel.data(), kPanelWidth, kPanelHeight, fixture);
}

// The name entry, the options and the pause menu at rest over the screens
// below them: the panel's leather, frame and every button, field and label.
TEST(DialogPanelPictureTest, ThePanelsAtRestMatchTheirPictures)
{
    GameHarness game;
    ASSERT_TRUE(SkipIntro(game));
    PlayerNameEntry* entry = WaitForNameEntry(game);
    ASSERT_NE(entry, nullptr);
    game.Update(2);
    EXPECT_TRUE(PanelMatches(game, "game/name-entry.png"));
    TypeName(game, "Anna");
    game.PressKey(SDLK_RETURN);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() != nullptr; }, 300));
    MainMenu* menu = game.Top<MainMenu>();
    ASSERT_TRUE(WaitForMenuAtRest(game, *menu));

    auto* options = Push(game, new OptionsScreen(game.App().mOptions.get(), true), 1);
    // The picture is taken only after the slide ends, so the panel sits at its resting place.
    ASSERT_TRUE(game.RunUntil([&] { return !options->mSlideIn->IsRunning(); }, 200));
    game.Update(2);
    EXPECT_TRUE(PanelMatches(game, "game/options-panel.png"));
    // Removing the options first leaves the pause menu drawn over the main menu alone.
    RemoveGameState(Stack(game)->Top(), Stack(game));
    game.Update(2);

    auto* pause = Push(game, new PauseMenu(), 1);
    // Both the slide and the dim must finish, because the dim changes what lies around the panel
    // inside the compared rectangle.
    ASSERT_TRUE(
        game.RunUntil([&] { return !pause->mSlideIn->IsRunning() && !pause->mDimIn->IsRunning(); }, 200));
    game.Update(2);
    EXPECT_TRUE(PanelMatches(game, "game/pause-panel.png"));
}

} // namespace
