#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/MainMenu.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/MenuSteps.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// The whole menu once its buttons and title have slid in: sky, clouds, smoke,
// the house, the logos and the five buttons, drawn headless on the fake clock.
TEST(MainMenuPictureTest, TheMenuAtRestMatchesItsPicture)
{
    gameharness::GameHarness game;
    MainMenu* menu = gameharness::ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    game.Update(2);
    auto* screen = dynamic_cast<Quib::MemoryImage*>(game.App().mWidgetManager->mDrawImage);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(testsupport::MatchesGolden(*screen, "game/main-menu.png"));
}

// Behind the map and the scenes the menu stays faded to black. Drawn over any
// picture, it gives the frame it gave when it drew its whole picture under the
// fade: one image a column wider than the fill, where the fill cannot cover all
// the menu may draw and the whole picture is drawn, is the reference.
TEST(MainMenuPictureTest, AFullFadeGivesTheSameFrameWhateverLiesBelow)
{
    gameharness::GameHarness game;
    MainMenu* menu = gameharness::ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    menu->mFadeColor.mAlpha = 255;
    const auto drawn = [&](int width, uint32_t seed)
    {
        std::vector<uint32_t> noise(size_t(width) * 600);
        for (uint32_t& p : noise)
            p = seed = seed * 1664525u + 1013904223u;
        auto image = std::make_unique<Quib::MemoryImage>(nullptr);
        image->SetBits(noise.data(), width, 600, true);
        Quib::Graphics g(image.get());
        menu->Draw(&g);
        return image;
    };
    const auto reference = drawn(801, 1);
    const auto first = drawn(800, 2);
    const auto second = drawn(800, 3);
    size_t differing = 0, lit = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const uint32_t expected = reference->GetBits()[y * 801 + x];
            differing += first->GetBits()[y * 800 + x] != expected;
            differing += second->GetBits()[y * 800 + x] != expected;
            lit += (expected & 0x00FFFFFF) != 0;
        }
    EXPECT_EQ(differing, 0u);
    // The welcome line is drawn over the black.
    EXPECT_GT(lit, 0u);
}

} // namespace
