#include "framework/widgets/WidgetManager.h"
#include "game/shell/CustomDialog.h"
#include "tests/game/soak/CloseRequest.h"
#include "tests/game/soak/SoakNames.h"
#include "tests/game/soak/SoakTargets.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace soak
{

namespace
{

// The close message is handled by the next update; a few more for slack.
constexpr int kAskUpdates = 10;
// The panel slides in within 200 ms.
constexpr int kSlideUpdates = 100;
// After No: the panel slides out and the screen under it is uncovered.
constexpr int kAnswerUpdates = 200;
// A player who reads the question first takes one to four seconds.
constexpr int kShortestReading = 100;
constexpr int kLongestReading = 400;
// One close in this many is answered Yes, which ends the program.
constexpr int kOneYesIn = 8;

// Keys that lead somewhere on most screens, and the letters of the answers.
constexpr SDL_Keycode kReadingKeys[] = {SDLK_ESCAPE, SDLK_RETURN, SDLK_SPACE, SDLK_TAB, SDLK_BACKSPACE,
                                        SDLK_n,      SDLK_y,      SDLK_F1,    SDLK_LEFT};

bool IsOver(const Quib::Widget& widget, Point point)
{
    const Quib::WidgetPoint origin = widget.GetAbsolutePosition();
    return point.x >= origin.mX && point.x < origin.mX + widget.mWidth && point.y >= origin.mY &&
           point.y < origin.mY + widget.mHeight;
}

Point CentreOf(const Quib::Widget& widget)
{
    const Quib::WidgetPoint origin = widget.GetAbsolutePosition();
    return {std::clamp(origin.mX + widget.mWidth / 2, 0, 799),
            std::clamp(origin.mY + widget.mHeight / 2, 0, 599)};
}

// The centres of the visible, enabled controls, the question's own left out:
// where a player's clicks under the question would have gone before it came.
void CollectControlsOffTheQuestion(const Quib::Widget& widget, const CustomDialog& question,
                                   std::vector<Point>& controls)
{
    if (!widget.mVisible || &widget == &question || &widget == question.mFirstButton.get() ||
        &widget == question.mNoButton.get())
        return;
    if (dynamic_cast<const ScreenBase*>(&widget) == nullptr && !widget.mDisabled && widget.mWidth > 0 &&
        widget.mHeight > 0)
        controls.push_back(CentreOf(widget));
    for (const Quib::Widget* child : widget.GetChildren())
        CollectControlsOffTheQuestion(*child, question, controls);
}

// One close request from the message to the answer.
class QuestionRound
{
public:
    QuestionRound(gameharness::GameHarness& game, std::mt19937& random, bool mayQuit)
        : mGame(game), mRandom(random), mMayQuit(mayQuit)
    {
    }

    CloseAnswered Play()
    {
        const int before = mApp.mMainLoop.mUpdateStepsRun;
        CloseAnswered answered = AskAndAnswer();
        answered.updates = mApp.mMainLoop.mUpdateStepsRun - before;
        return answered;
    }

private:
    CloseAnswered AskAndAnswer()
    {
        if (mApp.mExitDialog != nullptr)
            return Fault("a close request asked nothing: the application still holds a question, on " +
                         StackText(mGame));
        mGame.RequestClose();
        mGame.RunUntil([&] { return mApp.mExitDialog != nullptr; }, kAskUpdates);
        mQuestion = mApp.mExitDialog;
        if (mQuestion == nullptr)
            return Fault("a close request asked nothing on " + StackText(mGame));
        const bool yes = Below(kOneYesIn) == 0 && mMayQuit;
        if (!yes && Below(2) == 0)
        {
            const int reading = kShortestReading + Below(kLongestReading - kShortestReading);
            const int& updatesRun = mApp.mMainLoop.mUpdateStepsRun;
            for (const int end = updatesRun + reading; updatesRun < end && mAnswered.fault.empty();)
            {
                if (std::string fault = Lost(); !fault.empty())
                    return Fault(fault);
                SendReadingInput();
            }
            if (!mAnswered.fault.empty())
                return mAnswered;
        }
        return Answer(yes);
    }

    int Below(int bound) { return int(mRandom() % unsigned(bound)); }

    CloseAnswered Fault(const std::string& what)
    {
        mAnswered.fault = what;
        return mAnswered;
    }

    bool OnTheStack() const
    {
        const std::vector<GameStateInterface*>& states = mGame.States();
        return std::find(states.begin(), states.end(), mQuestion) != states.end();
    }

    // Why the question no longer stands above all, or empty. Until it is
    // answered it must stay the application's question and the top of the
    // stack; only then may it be looked at (a state taken off is deleted).
    std::string Lost() const
    {
        if (mGame.IsShutDown())
            return "the game ended with the quit question unanswered";
        if (!OnTheStack())
            return "the quit question left the stack unanswered, leaving " + StackText(mGame);
        if (mApp.mExitDialog != mQuestion)
            return "the application forgot the quit question while it stands on " + StackText(mGame);
        if (mGame.States().back() != mQuestion)
            return "the quit question is buried: " + StackText(mGame);
        return {};
    }

    bool OnAnAnswer(Point point) const
    {
        return IsOver(*mQuestion->mFirstButton, point) || IsOver(*mQuestion->mNoButton, point);
    }

    // The widget a click there reaches, when it is not the question's.
    std::string ReachedUnder(Point point)
    {
        const Quib::Widget* hit = mApp.mWidgetManager->FindEnabledWidgetAt(point.x, point.y);
        for (const Quib::WidgetContainer* up = hit; up != nullptr; up = up->mParent)
            if (up == mQuestion || up == mQuestion->mFirstButton.get() || up == mQuestion->mNoButton.get())
                return {};
        return hit != nullptr ? ClassName(typeid(*hit)) : std::string();
    }

    // A random point off the question's buttons, or a control under the
    // question when one lies off them.
    Point SomewhereOffTheAnswers()
    {
        if (Below(2) == 0)
        {
            std::vector<Point> controls;
            for (const Quib::Widget* child : mApp.mWidgetManager->GetChildren())
                CollectControlsOffTheQuestion(*child, *mQuestion, controls);
            std::erase_if(controls, [&](Point point) { return OnAnAnswer(point); });
            if (!controls.empty())
                return controls[size_t(Below(int(controls.size())))];
        }
        Point point;
        do
            point = {Below(800), Below(600)};
        while (OnAnAnswer(point));
        return point;
    }

    void CheckMouse(Point point)
    {
        if (const std::string hit = ReachedUnder(point); !hit.empty() && mAnswered.fault.empty())
            mAnswered.fault = "the mouse at (" + std::to_string(point.x) + ", " + std::to_string(point.y) +
                              ") reached " + hit + " under the quit question, on " + StackText(mGame);
    }

    // Keys and typing go to the focus widget; those that take them are the edit fields.
    void CheckReadingKeys()
    {
        Quib::Widget* focus = mApp.mWidgetManager->mFocusWidget;
        if (focus == nullptr || !focus->AcceptsFocus() || !mAnswered.fault.empty())
            return;
        for (const Quib::WidgetContainer* up = focus; up != nullptr; up = up->mParent)
            if (up == mQuestion)
                return;
        mAnswered.fault = "typing reached " + ClassName(typeid(*focus)) + " under the quit question, on " +
                          StackText(mGame);
    }

    // One input of a player reading the question: anything but its answers.
    void SendReadingInput()
    {
        const int kind = Below(10);
        if (kind < 4)
        {
            const Point point = SomewhereOffTheAnswers();
            CheckMouse(point);
            mGame.Click(point.x, point.y, kind == 3);
        }
        else if (kind == 4)
            Drag();
        else if (kind == 5)
        {
            const Point point = SomewhereOffTheAnswers();
            CheckMouse(point);
            mGame.MoveMouse(point.x, point.y);
        }
        else if (kind == 6)
        {
            CheckReadingKeys();
            mGame.PressKey(kReadingKeys[Below(int(std::size(kReadingKeys)))]);
        }
        else if (kind == 7)
        {
            CheckReadingKeys();
            mGame.TypeText(std::string(1, char('a' + Below(26))));
        }
        else if (kind == 8)
            mGame.Update(20 + Below(80));
        else if (Below(2) == 0)
        {
            mGame.LoseFocus();
            const int away = 1 + Below(100);
            mGame.Update(away);
            mGame.RegainFocus();
        }
        else
            AskAgain();
        mGame.Update(1 + Below(12));
    }

    void Drag()
    {
        Point point = SomewhereOffTheAnswers();
        CheckMouse(point);
        const Point from = point;
        mGame.MoveMouse(point.x, point.y);
        mGame.PressMouse(point.x, point.y);
        for (int moves = 2 + Below(5); moves > 0; --moves)
        {
            mGame.Update(1 + Below(3));
            point = {std::clamp(point.x + Below(201) - 100, 0, 799),
                     std::clamp(point.y + Below(201) - 100, 0, 599)};
            mGame.MoveMouse(point.x, point.y);
        }
        if (!Lost().empty() || OnAnAnswer(point))
            point = from;
        mGame.ReleaseMouse(point.x, point.y);
    }

    // A second close while the question stands asks nothing more.
    void AskAgain()
    {
        mGame.RequestClose();
        mGame.Update();
        if (mAnswered.fault.empty() && mApp.mExitDialog != mQuestion && OnTheStack())
            mAnswered.fault =
                "a second close request replaced the standing quit question, on " + StackText(mGame);
    }

    CloseAnswered Answer(bool yes)
    {
        mGame.RunUntil([&] { return !Lost().empty() || !mQuestion->IsAnimating(); }, kSlideUpdates);
        if (std::string fault = Lost(); !fault.empty())
            return Fault(fault);
        const MenuItem& button = yes ? *mQuestion->mFirstButton : *mQuestion->mNoButton;
        const Point centre = CentreOf(button);
        const Quib::Widget* hit = mApp.mWidgetManager->FindEnabledWidgetAt(centre.x, centre.y);
        if (hit != &button)
            return Fault(std::string("a click on the quit question's ") + (yes ? "Yes" : "No") + " reaches " +
                         (hit != nullptr ? ClassName(typeid(*hit)) : "nothing") + ", on " + StackText(mGame));
        mGame.Click(centre.x, centre.y);
        if (yes)
        {
            mAnswered.quit = mGame.RunUntil([&] { return mGame.IsShutDown(); }, kAnswerUpdates);
            if (!mAnswered.quit)
                return Fault("Yes to the quit question left the game running, on " + StackText(mGame));
            return mAnswered;
        }
        if (!mGame.RunUntil([&] { return mApp.mExitDialog == nullptr && !OnTheStack(); }, kAnswerUpdates))
            return Fault("the quit question stands " + std::to_string(kAnswerUpdates) +
                         " updates after a click on its No, on " + StackText(mGame));
        return mAnswered;
    }

    gameharness::GameHarness& mGame;
    SharkInterface& mApp = mGame.App();
    std::mt19937& mRandom;
    const bool mMayQuit;
    CustomDialog* mQuestion = nullptr;
    CloseAnswered mAnswered;
};

} // namespace

CloseAnswered SendCloseRequest(gameharness::GameHarness& game, std::mt19937& random, bool mayQuit)
{
    return QuestionRound(game, random, mayQuit).Play();
}

} // namespace soak
