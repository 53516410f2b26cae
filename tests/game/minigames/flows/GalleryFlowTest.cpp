// The puzzle gallery: locked and open games, every game built
// from the shared table at its place, and a game played from the gallery that
// changes nothing in the profile.
#include "game/minigames/gallery/MiniGameFactory.h"
#include "game/minigames/gallery/PuzzleScreen.h"
#include "game/minigames/queens/QueensBoard.h"
#include "game/minigames/queens/QueensMiniGame.h"
#include "game/records/PlayerProfile.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/Resources.h"
#include "tests/game/minigames/flows/MiniGameAppSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using minigametest::EnterFromScene;
using minigametest::FrameFile;
using minigametest::MiniGameApp;
using minigametest::RecordingOwner;

TEST(GalleryFlow, LockedGamesStayShutAndOpenOnesAreBuiltAtTheirPlace)
{
    MiniGameApp app;
    PlayerProfile profile;
    for (int index : {0, 1, 2, 3, 4, 5, 8, 9})
        profile.mWallpaperUnlocks.mEntries[size_t(index)].mUnlocked = true;
    auto* gallery = new PuzzleScreen(&profile, false);
    gallery->Resize(0, 0, 800, 600);
    PushGameState(gallery, &app.mStack);
    ASSERT_EQ(gallery->mButtons.size(), 30u);
    app.DrawFrame(FrameFile("puzzle_gallery"));
    gallery->mButtons[6]->OnMouseButtonDown(10, 10, 0, 1); // locked
    EXPECT_EQ(app.mStack.Top(), gallery);
    gallery->mButtons[5]->OnMouseButtonDown(10, 10, 0, 1);
    auto* game = dynamic_cast<MiniGameWidget*>(app.mStack.Top());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->mX, 150);
    EXPECT_EQ(game->mY, 30);
    EXPECT_FALSE(game->mSkipAllowed);
    EXPECT_FALSE(gallery->mButtons[0]->mVisible);
    app.Step(30);
    ClearGameStates(&app.mStack);
    app.FlushDeletes();
}

// The gallery stays drawn under a game opened from it: its buttons go, its
// title stays, dimmed by the game's backdrop.
TEST(GalleryFlow, TheTitleShowsDimmedUnderAGame)
{
    MiniGameApp app;
    PlayerProfile profile;
    profile.mWallpaperUnlocks.mEntries[0].mUnlocked = true;
    auto* gallery = new PuzzleScreen(&profile, false);
    gallery->Resize(0, 0, 800, 600);
    PushGameState(gallery, &app.mStack);
    const std::string title = gallery->mTitle;
    auto frameWithTitle = [&](const std::string& text)
    {
        gallery->mTitle = text;
        app.DrawFrame();
        return std::vector<uint32_t>(app.mScreen.GetBits(), app.mScreen.GetBits() + 800 * 600);
    };
    const std::vector<uint32_t> open = frameWithTitle(title);
    const std::vector<uint32_t> untitled = frameWithTitle("");
    // The brightest pixel of the title, in the band above the games' boards.
    size_t brightest = 0;
    for (size_t i = 0; i < 800 * 20; ++i)
        if (open[i] != untitled[i] && (open[i] & 0xFF) > (open[brightest] & 0xFF))
            brightest = i;
    ASSERT_NE(open[brightest], untitled[brightest]);
    gallery->mButtons[0]->OnMouseButtonDown(10, 10, 0, 1);
    app.Step(60);
    const std::vector<uint32_t> covered = frameWithTitle(title);
    const std::vector<uint32_t> coveredUntitled = frameWithTitle("");
    EXPECT_LT(covered[brightest] & 0xFF, open[brightest] & 0xFF);
    EXPECT_GT(covered[brightest] & 0xFF, coveredUntitled[brightest] & 0xFF);
    ClearGameStates(&app.mStack);
    app.FlushDeletes();
}

// The reversi score line and the wave matching's labels are white over their
// boards, with no shadow under them.
TEST(GalleryFlow, TheReversiScoreAndTheWaveLabelsAreWhiteAlone)
{
    for (int index : {6, 15})
    {
        MiniGameApp app;
        ASSERT_NE(CreateMiniGameByIndex(index, &app.mStack), nullptr);
        minigametest::CloseEntryHelp(app);
        const minigametest::LabelInk ink = minigametest::ItemLabelInk(app);
        EXPECT_GT(ink.changed, 100) << index;
        EXPECT_EQ(ink.darkened, 0) << index;
        ClearGameStates(&app.mStack);
        app.FlushDeletes();
    }
}

TEST(GalleryFlow, EveryGameIsBuiltFromTheTable)
{
    MiniGameApp app;
    for (int index = 0; index < kGalleryMiniGameCount; ++index)
    {
        const SceneMiniGame& entry = *GalleryMiniGame(index);
        MiniGameWidget* game = CreateMiniGameByIndex(index, &app.mStack);
        ASSERT_NE(game, nullptr) << index;
        EXPECT_EQ(app.mStack.Top(), game);
        EXPECT_EQ(game->mX, entry.mX) << index;
        EXPECT_EQ(game->mY, entry.mY) << index;
        EXPECT_EQ(game->mOwnerPlayfield, nullptr);
        ClearGameStates(&app.mStack);
        app.FlushDeletes();
    }
    EXPECT_EQ(CreateMiniGameByIndex(30, &app.mStack), nullptr);
    EXPECT_TRUE(app.mStack.Empty());
}

namespace
{

// Where a game puts Skip's left edge and Reset's right edge, and their row.
struct BottomButtonPlaces
{
    int skipLeft, resetRight, y;
};

BottomButtonPlaces PlacesOf(MiniGameKind kind)
{
    switch (kind)
    {
    case MiniGameKind::Jigsaw:
    case MiniGameKind::MemoryCards:
        return {100, 700, 520};
    case MiniGameKind::RotatingTiles:
        return {150, 650, 528};
    case MiniGameKind::FindDifferences:
    {
        const int boardWidth = IMAGE_MG_MATCH_BACKGROUND->GetWidth();
        return {(800 - boardWidth) / 2, (800 - boardWidth) / 2 + boardWidth, 520};
    }
    case MiniGameKind::BoxPushing:
        return {144, 8 * 60 + 156, 520};
    default:
        return {150, 650, 520};
    }
}

} // namespace

// Skip and Reset keep their places whether Skip is shown or not: from a scene
// every game shows Skip beside Reset on one line, with space between them,
// and in the gallery, without Skip, Reset stands where it does in a scene.
TEST(GalleryFlow, SkipAndResetStandApartInEveryGame)
{
    MiniGameApp app;
    RecordingOwner owner;
    for (int index = 0; index < kGalleryMiniGameCount; ++index)
    {
        for (bool fromScene : {true, false})
        {
            SCOPED_TRACE(std::to_string(index) + (fromScene ? " from a scene" : " from the gallery"));
            MiniGameWidget* game = fromScene ? CreateMiniGame(*GalleryMiniGame(index))
                                             : CreateMiniGameByIndex(index, &app.mStack);
            if (fromScene)
                EnterFromScene(app, game, &owner);
            // Once built: the game's group holds the board pictures the places depend on.
            const BottomButtonPlaces places = PlacesOf(GalleryMiniGame(index)->mKind);
            const MenuItem& skip = *game->mSkipButton;
            const MenuItem& reset = *game->mResetButton;
            EXPECT_EQ(skip.mX, places.skipLeft);
            EXPECT_EQ(reset.mX + reset.mWidth, places.resetRight);
            EXPECT_EQ(skip.mY, places.y);
            EXPECT_EQ(reset.mY, places.y);
            EXPECT_LT(skip.mX + skip.mWidth, reset.mX);
            ClearGameStates(&app.mStack);
            app.FlushDeletes();
        }
    }
}

TEST(GalleryFlow, AGameSolvedInTheGalleryLeavesTheProfileAlone)
{
    MiniGameApp app;
    PlayerProfile profile;
    profile.mWallpaperUnlocks.mEntries[8].mUnlocked = true;
    const PlayerProfile before = profile;
    auto* gallery = new PuzzleScreen(&profile, false);
    gallery->Resize(0, 0, 800, 600);
    PushGameState(gallery, &app.mStack);
    gallery->mButtons[8]->OnMouseButtonDown(10, 10, 0, 1);
    auto* game = dynamic_cast<ToManyQueens*>(app.mStack.Top());
    ASSERT_NE(game, nullptr);
    app.Step(30);
    RemoveGameState(app.mStack.Top(), &app.mStack); // the help panel
    std::optional<std::vector<int>> columns = SolveQueens(4);
    for (int row = 0; row < 4; ++row)
    {
        game->mQueens[size_t(row)]->OnMouseButtonDown(5, 5, 0, 1);
        game->mCells[size_t(row * 4 + (*columns)[size_t(row)])]->OnMouseButtonDown(5, 5, 0, 1);
    }
    ASSERT_TRUE(game->mSolved);
    app.Step(20);
    ASSERT_NE(dynamic_cast<CustomDialog*>(app.mStack.Top()), nullptr);
    game->OnDialogClosed(MiniGameWidget::DIALOG_ID_MINI_GAME_END, 0);
    app.Step(40);
    EXPECT_EQ(app.mStack.Top(), gallery);
    EXPECT_TRUE(gallery->mButtons[0]->mVisible);
    EXPECT_TRUE(profile.mWallpaperUnlocks == before.mWallpaperUnlocks);
    EXPECT_TRUE(profile.mPlayTime == before.mPlayTime);
}
