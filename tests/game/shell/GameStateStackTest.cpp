#include "game/shell/GameStateStack.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Log = std::vector<std::string>;

// A state that writes what it is told into a shared log and may act on it.
class LoggingState : public GameStateInterface
{
public:
    LoggingState(std::string name, Log& log) : mName(std::move(name)), mLog(log) {}

    void OnEntered(GameStateStack* stack) override { Note("entered", stack); }
    void OnLeft(GameStateStack* stack) override { Note("left", stack); }
    void OnCovered(GameStateStack* stack) override { Note("covered", stack); }
    void OnUncovered(GameStateStack* stack) override { Note("uncovered", stack); }

    std::function<void(const std::string&, GameStateStack*)> mReaction;

private:
    void Note(const std::string& what, GameStateStack* stack)
    {
        mLog.push_back(mName + " " + what + " (" + std::to_string(stack->States().size()) + ")");
        if (mReaction)
            mReaction(what, stack);
    }

    std::string mName;
    Log& mLog;
};

TEST(GameStateStackTest, PushAndPopTellTheStatesInOrder)
{
    Log log;
    GameStateStack stack;
    LoggingState a("a", log), b("b", log);
    PushGameState(&a, &stack);
    PushGameState(&b, &stack);
    RemoveGameState(&b, &stack);
    RemoveGameState(&b, &stack);
    RemoveGameState(&a, &stack);
    EXPECT_EQ(log, (Log{"a entered (1)", "a covered (1)", "b entered (2)", "b left (1)", "a uncovered (1)",
                        "a left (0)"}));
    EXPECT_TRUE(stack.Empty());
}

TEST(GameStateStackTest, NullEntriesAreCarriedButNeverTold)
{
    Log log;
    GameStateStack stack;
    LoggingState a("a", log);
    PushGameState(nullptr, &stack);
    PushGameState(&a, &stack);
    RemoveGameState(stack.Top(), &stack);
    PushGameState(&a, &stack);
    RemoveGameState(stack.Top(), &stack);
    RemoveGameState(stack.Top(), &stack);
    EXPECT_EQ(log, (Log{"a entered (2)", "a left (1)", "a entered (2)", "a left (1)"}));
    EXPECT_TRUE(stack.Empty());
}

TEST(GameStateStackTest, StatesThatPushFromTheirNoticesSeeTheStackAsItIsThen)
{
    Log log;
    GameStateStack stack;
    LoggingState menu("menu", log), intro("intro", log), dialog("dialog", log);
    // The intro replaces itself: it is already off the stack when it pushes the
    // menu, and the menu, now the top, is told it is uncovered as well.
    intro.mReaction = [&](const std::string& what, GameStateStack* s)
    {
        if (what == "left")
            PushGameState(&menu, s);
    };
    PushGameState(&intro, &stack);
    RemoveGameState(stack.Top(), &stack);
    ASSERT_EQ(stack.Top(), &menu);

    // A screen that is uncovered is on top again when it reacts.
    menu.mReaction = [&](const std::string& what, GameStateStack* s)
    {
        if (what == "uncovered")
        {
            EXPECT_EQ(s->Top(), &menu);
        }
    };
    PushGameState(&dialog, &stack);
    RemoveGameState(stack.Top(), &stack);
    EXPECT_EQ(log, (Log{"intro entered (1)", "intro left (0)", "menu entered (1)", "menu uncovered (1)",
                        "menu covered (1)", "dialog entered (2)", "dialog left (1)", "menu uncovered (1)"}));
}

TEST(GameStateStackTest, ClearTellsEveryStateFromTheTopDownThenEmpties)
{
    Log log;
    GameStateStack stack;
    LoggingState a("a", log), b("b", log);
    PushGameState(&a, &stack);
    PushGameState(nullptr, &stack);
    PushGameState(&b, &stack);
    log.clear();
    ClearGameStates(&stack);
    EXPECT_EQ(log, (Log{"b left (3)", "a left (3)"}));
    EXPECT_TRUE(stack.Empty());
}

TEST(GameStateStackTest, AStateTakenOffFromUnderAnotherUncoversNothing)
{
    Log log;
    GameStateStack stack;
    LoggingState scene("scene", log), pause("pause", log), tutorial("tutorial", log);
    PushGameState(&scene, &stack);
    PushGameState(&pause, &stack);
    PushGameState(&tutorial, &stack);
    log.clear();
    // The pause menu's slide ends under the tutorial: the tutorial stays, and the
    // scene, covered by the pause menu, stays covered until the tutorial leaves.
    RemoveGameState(&pause, &stack);
    EXPECT_EQ(log, (Log{"pause left (2)"}));
    EXPECT_EQ(stack.States(), (std::vector<GameStateInterface*>{&scene, &tutorial}));
    RemoveGameState(&tutorial, &stack);
    EXPECT_EQ(log, (Log{"pause left (2)", "tutorial left (1)", "scene uncovered (1)"}));
}

TEST(GameStateStackTest, TheStateAboveAllStaysOnTopOfEverythingPushedWhileItStands)
{
    Log log;
    GameStateStack stack;
    LoggingState scene("scene", log), question("question", log), tutorial("tutorial", log),
        story("story", log);
    // The tutorial opens the story as soon as it is entered: both come under the question.
    tutorial.mReaction = [&](const std::string& what, GameStateStack* s)
    {
        if (what == "entered")
            PushGameState(&story, s);
    };
    PushGameState(&scene, &stack);
    PushGameStateAboveAll(&question, &stack);
    PushGameState(&tutorial, &stack);
    EXPECT_EQ(stack.States(), (std::vector<GameStateInterface*>{&scene, &tutorial, &story, &question}));
    EXPECT_EQ(stack.AboveAll(), &question);
    EXPECT_EQ(log,
              (Log{"scene entered (1)", "scene covered (1)", "question entered (2)", "tutorial entered (3)",
                   "story entered (4)", "story covered (4)", "tutorial covered (4)"}));
    log.clear();

    // Answered no: what came meanwhile is uncovered in its turn, and the stack
    // is an ordinary one again.
    RemoveGameState(&question, &stack);
    EXPECT_EQ(stack.AboveAll(), nullptr);
    RemoveGameState(&story, &stack);
    PushGameState(&question, &stack);
    EXPECT_EQ(stack.Top(), &question);
    EXPECT_EQ(log, (Log{"question left (3)", "story uncovered (3)", "story left (2)",
                        "tutorial uncovered (2)", "tutorial covered (2)", "question entered (3)"}));
}

TEST(GameStateStackTest, UnwindingTakesOffWhatIsAboveTheBaseButLeavesTheStateAboveAll)
{
    struct Case
    {
        bool questionStands;
        Log expected;
    };
    const Case cases[] = {
        {false,
         {"pause left (3)", "scene uncovered (3)", "scene left (2)", "map uncovered (2)", "map left (1)",
          "menu uncovered (1)"}},
        {true, {"pause left (4)", "scene left (3)", "map left (2)"}},
    };
    for (const Case& c : cases)
    {
        Log log;
        GameStateStack stack;
        LoggingState menu("menu", log), map("map", log), scene("scene", log), pause("pause", log),
            question("question", log);
        for (LoggingState* state : {&menu, &map, &scene, &pause})
            PushGameState(state, &stack);
        if (c.questionStands)
            PushGameStateAboveAll(&question, &stack);
        log.clear();
        RemoveGameStatesAbove(&menu, &stack);
        EXPECT_EQ(log, c.expected) << "question standing: " << c.questionStands;
        EXPECT_EQ(stack.States().front(), &menu);
        EXPECT_EQ(stack.Top(), c.questionStands ? static_cast<GameStateInterface*>(&question) : &menu);

        // A base not on the stack unwinds nothing; the end of the program takes everything.
        log.clear();
        RemoveGameStatesAbove(&pause, &stack);
        EXPECT_TRUE(log.empty());
        RemoveAllGameStates(&stack);
        EXPECT_TRUE(stack.Empty());
        EXPECT_EQ(stack.AboveAll(), nullptr);
    }
}

} // namespace
