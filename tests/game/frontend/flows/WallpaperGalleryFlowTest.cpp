#include "framework/files/PakFile.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "game/frontend/BonusHelpScreen.h"
#include "game/frontend/BonusScreen.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/WallpaperInstaller.h"
#include "game/records/DataFolder.h"
#include "game/shell/CustomDialog.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/MenuSteps.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

using namespace gameharness;

// The desktop's settings tool as the game would call it: every command is
// recorded, and the desktop accepts them or offers no way.
class FakeDesktop
{
public:
    FakeDesktop()
    {
        platform::setCommandRunner(
            [this](const std::vector<std::string>& argv)
            {
                mCommands.push_back(argv);
                return mAccepts;
            });
    }
    ~FakeDesktop() { platform::setCommandRunner({}); }

    std::vector<std::vector<std::string>> mCommands;
    bool mAccepts = true;
};

BonusScreen* OpenGallery(GameHarness& game, MainMenu& menu)
{
    ClickOn(game, *menu.mBonusButton);
    if (!game.RunUntil([&] { return game.Top<BonusScreen>() != nullptr; }, 200))
        return nullptr;
    BonusScreen* gallery = game.Top<BonusScreen>();
    return game.RunUntil([&] { return !gallery->mSlideIn->IsRunning(); }, 100) ? gallery : nullptr;
}

// The gallery at rest, opened from the menu by a player just named.
BonusScreen* OpenGalleryAsNewPlayer(GameHarness& game)
{
    MainMenu* menu = ReachMainMenu(game);
    if (menu == nullptr)
        return nullptr;
    AddPlayer(game, "Ada");
    return OpenGallery(game, *menu);
}

void Press(GameHarness& game, BonusScreen& gallery, int button)
{
    ClickOn(game, *gallery.mButtons[size_t(button)]);
    game.Update(2);
}

std::vector<uint8_t> PackWallpaper(int page)
{
    return PakReadWholeFile(WallpaperPicturePath(page), size_t(1) << 25).value_or(std::vector<uint8_t>());
}

TEST(WallpaperGalleryFlowTest, WithoutAProfileEveryPageIsLockedAndNothingReachesTheDesktop)
{
    FakeDesktop desktop;
    GameHarness game;
    MainMenu* menu = ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    // The player named on the way in is deleted again: no profile is left.
    game.App().DeleteProfile(0);
    BonusScreen* gallery = OpenGallery(game, *menu);
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->mPageY, 9);
    for (int page = 0; page < BonusScreen::kPageCount; ++page)
        EXPECT_FALSE(gallery->IsUnlocked(page)) << page;
    ASSERT_NE(gallery->mPagePicture, nullptr);
    Press(game, *gallery, BonusScreen::BUTTON_SET_WALLPAPER);
    EXPECT_TRUE(desktop.mCommands.empty());
    EXPECT_EQ(game.Top<BonusScreen>(), gallery);

    Press(game, *gallery, BonusScreen::BUTTON_BACK);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<MainMenu>() == menu; }, 100));
    EXPECT_TRUE(WaitForMenuAtRest(game, *menu));
}

TEST(WallpaperGalleryFlowTest, ScenesUnlockTheirPagesWhichPageRoundAndAreCopiedAndSetOnTheDesktop)
{
    FakeDesktop desktop;
    GameHarness game;
    MainMenu* menu = ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    AddPlayer(game, "Ada");
    // What finishing scenes 2 and 30 leaves in the profile.
    for (const char* scene : {"Scene2", "Scene30"})
        game.App().GetCurrentProfile()->mWallpaperUnlocks.SetIfClear(scene, true);
    BonusScreen* gallery = OpenGallery(game, *menu);
    ASSERT_NE(gallery, nullptr);
    for (int page = 0; page < BonusScreen::kPageCount; ++page)
        EXPECT_EQ(gallery->IsUnlocked(page), page == 0 || page == 2 || page == 30) << page;

    // Left from the first page wraps to the last, right from there back to the first.
    Press(game, *gallery, BonusScreen::BUTTON_PREVIOUS);
    EXPECT_EQ(gallery->mPage, 30);
    Press(game, *gallery, BonusScreen::BUTTON_NEXT);
    EXPECT_EQ(gallery->mPage, 0);
    Press(game, *gallery, BonusScreen::BUTTON_NEXT);
    Press(game, *gallery, BonusScreen::BUTTON_NEXT);
    ASSERT_EQ(gallery->mPage, 2);
    ASSERT_NE(gallery->mPagePicture, nullptr);
    EXPECT_EQ(gallery->mPagePicture->GetWidth(), 768);
    EXPECT_EQ(gallery->mPagePicture->GetHeight(), 576);

    Press(game, *gallery, BonusScreen::BUTTON_SET_WALLPAPER);
    const std::string copy = GetDataFolder() + "/Wallpaper2.jpg";
    const std::optional<std::vector<uint8_t>> copied = platform::readFile(copy);
    ASSERT_TRUE(copied);
    EXPECT_EQ(*copied, PackWallpaper(2));
    ASSERT_EQ(desktop.mCommands.size(), 2u);
    const std::vector<std::string>& setPicture = desktop.mCommands[0];
    ASSERT_EQ(setPicture.size(), 5u);
    EXPECT_EQ(setPicture[0], "gsettings");
    EXPECT_EQ(setPicture[3], "picture-uri");
    EXPECT_EQ(setPicture[4].rfind("file://", 0), 0u);
    EXPECT_NE(setPicture[4].find("/Quennivar/Wallpaper2.jpg"), std::string::npos);
    EXPECT_EQ(game.Top<BonusScreen>(), gallery);

    // A locked page sets nothing.
    Press(game, *gallery, BonusScreen::BUTTON_NEXT);
    Press(game, *gallery, BonusScreen::BUTTON_SET_WALLPAPER);
    EXPECT_EQ(desktop.mCommands.size(), 2u);
}

// The gallery at rest drawn on a cleared screen, unfiltered as the widget
// manager stretches without hardware acceleration.
void DrawGalleryAlone(BonusScreen& gallery, Quib::MemoryImage& screen)
{
    screen.Create(800, 600);
    screen.Clear();
    Quib::Graphics g(&screen);
    g.SetUnfilteredStretch(true);
    gallery.Draw(&g);
}

// Within the blend's rounding of the colour, in every channel.
bool NearColour(uint32_t pixel, uint32_t colour)
{
    for (int shift : {0, 8, 16, 24})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

// The smallest rectangle holding every pixel of one colour, as (left, top, right, bottom) inclusive.
std::array<int, 4> BoundsOf(Quib::MemoryImage& screen, uint32_t colour)
{
    std::array<int, 4> bounds{800, 600, -1, -1};
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (NearColour(screen.GetBits()[size_t(y) * 800 + size_t(x)], colour))
                bounds = {std::min(bounds[0], x), std::min(bounds[1], y), std::max(bounds[2], x),
                          std::max(bounds[3], y)};
    return bounds;
}

// Whatever its size, a page is reduced by the same factor, 0.78125, and centred
// on (412, page y + 225); the pack's wallpapers are the size that this turns
// into the inside of the black frame.
TEST(WallpaperGalleryFlowTest, APageIsReducedByOneFactorAndCentredInTheFrame)
{
    GameHarness game;
    BonusScreen* gallery = OpenGalleryAsNewPlayer(game);
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->mPageY, 9);
    ASSERT_TRUE(gallery->IsUnlocked(0));

    constexpr uint32_t kGreen = 0xFF20C040u;
    struct Case
    {
        int width, height;
        std::array<int, 4> drawn;
    };
    for (const Case& c : {Case{768, 576, {112, 9, 711, 458}}, Case{640, 480, {162, 46, 661, 420}},
                          Case{384, 288, {262, 121, 561, 345}}, Case{512, 512, {212, 34, 611, 433}}})
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto picture = std::make_unique<Quib::MemoryImage>();
        const std::vector<uint32_t> green(size_t(c.width) * size_t(c.height), kGreen);
        picture->SetBits(green.data(), c.width, c.height, true);
        gallery->mPagePicture = std::move(picture);
        Quib::MemoryImage screen;
        DrawGalleryAlone(*gallery, screen);
        EXPECT_EQ(BoundsOf(screen, kGreen), c.drawn);
    }

    // The pack's own page fills the frame and leaves its black outline whole around it.
    gallery->ShowPage(0);
    ASSERT_NE(gallery->mPagePicture, nullptr);
    Quib::MemoryImage screen;
    DrawGalleryAlone(*gallery, screen);
    auto at = [&](int x, int y) { return screen.GetBits()[size_t(y) * 800 + size_t(x)]; };
    for (int y : {8, 100, 300, 459})
        EXPECT_EQ(at(111, y), 0xFF000000u) << y;
    for (int x : {111, 300, 600, 712})
    {
        EXPECT_EQ(at(x, 8), 0xFF000000u) << x;
        EXPECT_EQ(at(x, 459), 0xFF000000u) << x;
    }
    for (int y : {9, 200, 458})
    {
        EXPECT_EQ(at(712, y), 0xFF000000u) << y;
        // The picture is opaque right up to the outline, on all four sides.
        for (int x : {112, 711})
            EXPECT_NE(at(x, y), 0xFF000000u) << x << "," << y;
    }
}

TEST(WallpaperGalleryFlowTest, ADesktopWithoutAWayOrAFailedCopyIsAMessageAndTheGalleryComesBack)
{
    FakeDesktop desktop;
    GameHarness game;
    BonusScreen* gallery = OpenGalleryAsNewPlayer(game);
    ASSERT_NE(gallery, nullptr);
    struct Case
    {
        bool desktopAccepts;
        bool copyBlocked;
        const char* message;
    };
    const char* const notSet =
        "This desktop offers the game no way to change its wallpaper. The picture has been "
        "copied into the game's data folder: choose it there in your desktop's background "
        "settings.";
    const char* const notCopied =
        "The picture could not be copied into the game's data folder, so your wallpaper stays as it was.";
    for (const Case& c : {Case{false, false, notSet}, Case{true, true, notCopied}})
    {
        SCOPED_TRACE(c.message);
        desktop.mAccepts = c.desktopAccepts;
        desktop.mCommands.clear();
        // A folder where the copy should go makes the copy fail.
        if (c.copyBlocked)
        {
            platform::removeFile(GetDataFolder() + "/Wallpaper0.jpg");
            ASSERT_TRUE(platform::createDirectories(GetDataFolder() + "/Wallpaper0.jpg/x"));
        }
        Press(game, *gallery, BonusScreen::BUTTON_SET_WALLPAPER);
        ASSERT_TRUE(game.RunUntil([&] { return game.Top<CustomDialog>() != nullptr; }, 50));
        EXPECT_EQ(game.Top<CustomDialog>()->mText, c.message);
        EXPECT_EQ(desktop.mCommands.empty(), c.copyBlocked);
        // The gallery slid away under the message and returns after it.
        EXPECT_TRUE(gallery->mSlideOut->IsRunning());
        ASSERT_TRUE(AnswerDialog(game, *game.Top<CustomDialog>(), true));
        ASSERT_TRUE(game.RunUntil([&] { return game.Top<BonusScreen>() == gallery; }, 100));
        ASSERT_TRUE(game.RunUntil([&] { return !gallery->mSlideIn->IsRunning(); }, 100));
        EXPECT_EQ(gallery->mPageY, 9);
    }
}

TEST(WallpaperGalleryFlowTest, HelpRisesOverTheGalleryWhichSlidesAwayAndBackWhenHelpCloses)
{
    GameHarness game;
    MainMenu* menu = ReachMainMenu(game);
    ASSERT_NE(menu, nullptr);
    BonusScreen* gallery = OpenGallery(game, *menu);
    ASSERT_NE(gallery, nullptr);
    const int restY = gallery->mButtons[BonusScreen::BUTTON_HELP]->mY;
    Press(game, *gallery, BonusScreen::BUTTON_HELP);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<BonusHelpScreen>() != nullptr; }, 10));
    BonusHelpScreen* help = game.Top<BonusHelpScreen>();
    ASSERT_TRUE(game.RunUntil([&] { return !help->mSlideIn->IsRunning(); }, 200));
    EXPECT_EQ(help->mPanelY, 30.0f);
    EXPECT_GT(help->mDimColor.mAlpha, 100);
    EXPECT_EQ(gallery->mButtons[BonusScreen::BUTTON_HELP]->mY, restY + 154);
    EXPECT_TRUE(IsInWidgetTree(game, gallery));

    ClickOn(game, *help->mBackButton);
    ASSERT_TRUE(game.RunUntil([&] { return game.Top<BonusScreen>() == gallery; }, 200));
    ASSERT_TRUE(game.RunUntil([&] { return !gallery->mSlideIn->IsRunning(); }, 100));
    EXPECT_EQ(gallery->mButtons[BonusScreen::BUTTON_HELP]->mY, restY);
}

} // namespace
