// The window closed along what a room tells the player by itself: its story
// as it opens, a tutorial, and the letter after the chapter's story at the
// first room's end, each arriving and going.
#include "game/play/map/MapScreen.h"
#include "game/play/story/StoryDialog.h"
#include "game/play/story/StoryEnvelope.h"
#include "game/play/tutorial/Tutorial.h"
#include "game/shell/ActionSequence.h"
#include "game/shell/MenuItem.h"
#include "tests/game/play/closing/CloseSweep.h"
#include "tests/game/support/MenuSteps.h"

#include <gtest/gtest.h>

namespace
{

using fullrun::FullRunSession;
using gameharness::ClickOn;
using gameharness::GameHarness;
using namespace closesweep;

// The scripted player plays on until the screen of type T stands on top over a room.
template <class T> T* PlayUntilOverTheRoom(FullRunSession& run, const std::function<bool(T&)>& ready)
{
    GameHarness& game = run.Game();
    // The play's own result is not used; the return below decides.
    run.Player().PlayUntil(
        [&]
        {
            T* top = game.Top<T>();
            return top != nullptr && liveness::SceneOnStack(game) != nullptr && ready(*top);
        },
        kScreenUpdates * 10);
    // nullptr when the play ran out with no room on the stack; otherwise whatever T stands on top,
    // which is nullptr when none does.
    return liveness::SceneOnStack(game) != nullptr ? game.Top<T>() : nullptr;
}

bool Arrived(FullRunSession&)
{
    // A `comes` check that is always true: after No nothing here is checked before RunCase plays
    // on to a room.
    return true;
}

bool StoryWaitsForOk(FullRunSession& run, StoryDialog& story)
{
    // The OK button must be in the widget tree as well as awaited, so the click lands on it.
    return story.IsWaitingForOk() && gameharness::IsInWidgetTree(run.Game(), story.mOkButton.get());
}

bool LetterAtRest(FullRunSession& run, StoryEnvelope& letter)
{
    // At rest means not animating, with its OK button in the widget tree.
    return !letter.IsAnimating() && gameharness::IsInWidgetTree(run.Game(), letter.mOkButton.get());
}

bool TutorialAtRest(Tutorial& tutorial)
{
    // The open sequence has ended and the close button shows.
    return !tutorial.mOpenSeq->IsRunning() && tutorial.mCloseButton->mVisible;
}

const std::vector<Sweep>& StorySweeps()
{
    // The two tutorial sweeps pass true, so tutorials stay unseen; for every other sweep RunCase
    // marks them seen and none comes between the steps.
    static const std::vector<Sweep> sweeps = {
        {"TheRoomsStoryArriving",
         [](FullRunSession& run)
         { return PlayUntilOverTheRoom<StoryDialog>(run, [](StoryDialog&) { return true; }) != nullptr; },
         60, 30, ComesOnTop<StoryDialog>},
        {"TheRoomsStoryClosedByItsOk",
         [](FullRunSession& run)
         {
             // The ready check captures `run` so that StoryWaitsForOk can look in its widget tree.
             StoryDialog* story = PlayUntilOverTheRoom<StoryDialog>(run, [&](StoryDialog& shown)
                                                                    { return StoryWaitsForOk(run, shown); });
             if (story == nullptr)
                 return false;
             ClickOn(run.Game(), *story->mOkButton);
             return run.Game().Update();
         },
         60, 30, Arrived},
        {"TheRoomsTutorialArriving",
         [](FullRunSession& run)
         { return PlayUntilOverTheRoom<Tutorial>(run, [](Tutorial&) { return true; }) != nullptr; },
         20, 10, ComesOnTop<Tutorial>, true},
        {"TheRoomsTutorialClosed",
         [](FullRunSession& run)
         {
             // The plain function becomes the std::function<bool(Tutorial&)> the template takes.
             Tutorial* tutorial = PlayUntilOverTheRoom<Tutorial>(run, TutorialAtRest);
             if (tutorial == nullptr)
                 return false;
             ClickOn(run.Game(), *tutorial->mCloseButton);
             return run.Game().Update();
         },
         20, 10, RoomComes, true},
        {"TheLetterArriving",
         [](FullRunSession& run)
         { return PlayUntilOverTheRoom<StoryEnvelope>(run, [](StoryEnvelope&) { return true; }) != nullptr; },
         140, 70, ComesOnTop<StoryEnvelope>},
        // The room fades to the map once the letter has gone.
        {"TheLetterClosedByItsOk",
         [](FullRunSession& run)
         {
             // The letter must rest with its OK in the widget tree; the sweep then asks at 0, 60,
             // 120 and 180 along the room's way out to the map.
             StoryEnvelope* letter = PlayUntilOverTheRoom<StoryEnvelope>(
                 run, [&](StoryEnvelope& shown) { return LetterAtRest(run, shown); });
             if (letter == nullptr)
                 return false;
             ClickOn(run.Game(), *letter->mOkButton);
             return run.Game().Update();
         },
         180, 60, ComesOnTop<MapScreen>},
    };
    // Built once on first use, so cases and names read the same list.
    return sweeps;
}

class QuitOverStoriesTest : public testing::TestWithParam<SweepCase>
{
};

TEST_P(QuitOverStoriesTest, TheQuestionStaysOnTopAndTheGameGoesOnAfterNo)
{
    // GetParam().sweep indexes the list CasesOf was built from.
    RunCase(StorySweeps()[GetParam().sweep], GetParam());
}

// Each case is named by CaseName from the same static list.
INSTANTIATE_TEST_SUITE_P(AlongEveryArrivalAndGoing, QuitOverStoriesTest,
                         testing::ValuesIn(CasesOf(StorySweeps())),
                         [](const testing::TestParamInfo<SweepCase>& info)
                         { return CaseName(StorySweeps(), info.param); });

} // namespace
