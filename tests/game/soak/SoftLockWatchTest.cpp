
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/ScreenBase.h"
#include "tests/game/soak/SoakStep.h"
#include "tests/game/support/PlayStart.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

using namespace gameharness;

// Runs the soak's input over the game as it stands for up to the updates;
// the update at which the watch reported a soft-lock, or -1.
int64_t SoakUntilSoftLock(GameHarness& game, int64_t updates, bool sendInput)
{
    std::mt19937 random(5);
    soak::SoakInput input(game, random);
    soak::SoftLockWatch watch;
    for (int64_t run = 0; run < updates;)
    {
        bool softLock = false;
        if (sendInput)
        {
            const soak::StepTaken step = soak::TakeStep(game, input, watch, random);
            run += step.updates;
            softLock = step.softLock;
        }
        else
        {
            game.Update(10);
            run += 10;
            softLock = watch.Observe(game, 10);
        }
        if (softLock)
            return run;
    }
    return -1;
}

// A screen with no way out, alone on the stack, is what a soft-lock looks
// like; the watch reports it once a minute of game time has passed under the
// soak's input, and not before, nor while nobody plays.
TEST(SoftLockWatchTest, AScreenWithNoWayOutIsASoftLockOnceAMinuteOfInputChangedNothing)
{
    GameHarness game;
    ASSERT_TRUE(StartOverPlainScreen(game));
    EXPECT_EQ(SoakUntilSoftLock(game, 2 * soak::SoftLockWatch::kWindowUpdates, false), -1);
    const int64_t found = SoakUntilSoftLock(game, 3 * soak::SoftLockWatch::kWindowUpdates, true);
    EXPECT_GE(found, soak::SoftLockWatch::kWindowUpdates);
    EXPECT_LT(found, 2 * soak::SoftLockWatch::kWindowUpdates);
}

// A square of a board that takes clicks and does nothing with them.
class Square : public Quib::Widget
{
};

// The one control that leads on: it opens a screen over its own.
class WayOut : public Quib::Widget
{
public:
    explicit WayOut(GameStateStack* stack) : mStack(stack) {}

    void OnMouseButtonDown(int, int, int, int) override
    {
        auto* next = new ScreenBase();
        next->Resize(0, 0, 800, 600);
        PushGameState(next, mStack);
    }

private:
    GameStateStack* mStack;
};

// Beside a board of four hundred squares, one small control leads on: a
// player stuck there tries each kind of control, and so does the soak, so the
// screen is no soft-lock however many squares outnumber the way out.
TEST(SoftLockWatchTest, AWayOutOutnumberedByTheSquaresOfABoardIsFoundWithinAMinute)
{
    GameHarness game;
    ASSERT_TRUE(StartOverPlainScreen(game));
    GameStateStack* stack = game.App().mGameStates.get();
    auto* floor = dynamic_cast<ScreenBase*>(game.States().back());
    ASSERT_NE(floor, nullptr);
    std::vector<std::unique_ptr<Square>> squares;
    for (int i = 0; i < 400; ++i)
    {
        squares.push_back(std::make_unique<Square>());
        squares.back()->Resize(20 + 30 * (i % 20), 20 + 28 * (i / 20), 26, 24);
        floor->AddChild(squares.back().get());
    }
    WayOut wayOut(stack);
    wayOut.Resize(700, 540, 24, 24);
    floor->AddChild(&wayOut);

    game.Update();
    ASSERT_EQ(game.App().mWidgetManager->FindEnabledWidgetAt(33, 32), squares[0].get());
    ASSERT_EQ(game.App().mWidgetManager->FindEnabledWidgetAt(712, 552), &wayOut);

    std::mt19937 random(1);
    soak::SoakInput input(game, random);
    soak::SoftLockWatch watch;
    bool softLock = false;
    for (int64_t run = 0;
         !softLock && game.States().size() == 1 && run < 2 * soak::SoftLockWatch::kWindowUpdates;)
    {
        const soak::StepTaken step = soak::TakeStep(game, input, watch, random);
        run += step.updates;
        softLock = step.softLock;
    }
    EXPECT_FALSE(softLock);
    EXPECT_EQ(game.States().size(), 2u);
    floor->RemoveChild(&wayOut);
    for (const std::unique_ptr<Square>& square : squares)
        floor->RemoveChild(square.get());
    ClearGameStates(stack);
}

} // namespace
