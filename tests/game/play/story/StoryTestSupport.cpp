/*
 * Test helpers for story screens. StoryGame writes each given script into a pack folder as
 * content/stories/<name>.xml, boots a GameHarness on that folder and runs it until the intro
 * screen is on top. OpenStory and OpenLetter then push a full-screen dialog and run one update.
 * AnswerExitQuestionYes waits for the exit dialog to settle, presses its first button and expects
 * shutdown. RecordedSounds takes over the global sound host for its lifetime.
 */
#include "tests/game/play/story/StoryTestSupport.h"

#include "game/frontend/IntroScreen.h"
#include "game/play/story/StoryDialog.h"
#include "game/play/story/StoryEnvelope.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/MenuItem.h"

#include <gtest/gtest.h>

namespace storytest
{

StoryGame::StoryGame(const std::vector<std::pair<std::string, std::string>>& scripts)
{
    // The scripts are written before the harness is built, so the pack it boots from already holds
    // them.
    for (const auto& [name, text] : scripts)
        mPack.Write("content/stories/" + name + ".xml", text);
    mGame = std::make_unique<gameharness::GameHarness>(
        gameharness::HarnessOptions{.packFolder = mPack.Folder(), .dataFolder = {}});
    mGame->Boot();
    // The title on the way is not what these tests look at.
    gameharness::PausedDrawing paused(*mGame);
    mGame->FinishLoading();
    // Without the focus the game's updates stand still.
    mGame->RegainFocus();
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a constructor: a timeout
    // is recorded and the test goes on.
    EXPECT_TRUE(mGame->RunUntil([&] { return mGame->Top<IntroScreen>() != nullptr; }, 1000));
}

StoryDialog* StoryGame::OpenStory(const std::string& name, bool withEnvelope)
{
    auto* story = new StoryDialog(name, withEnvelope);
    story->Resize(0, 0, 800, 600);
    PushGameState(story, mGame->App().mGameStates.get());
    mGame->Update();
    return story;
}

StoryEnvelope* StoryGame::OpenLetter(const std::string& textKey)
{
    auto* letter = new StoryEnvelope(textKey);
    letter->Resize(0, 0, 800, 600);
    PushGameState(letter, mGame->App().mGameStates.get());
    mGame->Update();
    return letter;
}

void StoryGame::ClickMiddle(int x, int y, int width, int height)
{
    // Integer halves: x 100 and width 51 click at 125.
    mGame->Click(x + width / 2, y + height / 2);
    mGame->Update();
}

void AnswerExitQuestionYes(StoryGame& story)
{
    gameharness::GameHarness& game = story.Game();
    SharkInterface& app = game.App();
    // ASSERT returns from this void helper at once when the dialog never settles, so no click is
    // aimed at a null dialog.
    ASSERT_TRUE(
        game.RunUntil([&] { return app.mExitDialog != nullptr && !app.mExitDialog->IsAnimating(); }, 100));
    const MenuItem& yes = *app.mExitDialog->mFirstButton;
    story.ClickMiddle(yes.mX, yes.mY, yes.mWidth, yes.mHeight);
    EXPECT_TRUE(game.RunUntil([&] { return game.IsShutDown(); }, 100));
}

std::string Script(const std::string& blocks)
{
    return "<?xml version=\"1.0\"?>\n<Story>\n" + blocks + "\n</Story>\n";
}

RecordedSounds::RecordedSounds() : mPrevious(gSoundEffectHost)
{
    // mPrevious is put back by the destructor, so nested recorders must end in reverse order of
    // their start.
    gSoundEffectHost = this;
}

RecordedSounds::~RecordedSounds()
{
    gSoundEffectHost = mPrevious;
}

} // namespace storytest
