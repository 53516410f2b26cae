/*
 * One soak step: a random input, drawn over every kind of control alike once the watch is
 * restless, then 1 to 12 updates; the watch then counts the input if it counts and observes the
 * step's updates less the unwatched ones.
 */
#include "tests/game/soak/SoakStep.h"

namespace soak
{

StepTaken TakeStep(gameharness::GameHarness& game, SoakInput& input, SoftLockWatch& watch,
                   std::mt19937& random)
{
    const int& updatesRun = game.App().mMainLoop.mUpdateStepsRun;
    const int before = updatesRun;
    const InputSent sent = input.SendOne(
        watch.Restless() ? ControlPick::EveryKindAlike : ControlPick::AnyAlike, watch.JustMoved());
    game.Update(1 + int(random() % 12));
    if (sent.counts)
        watch.CountInput();
    StepTaken step;
    step.closeRequest = sent.closeRequest;
    step.close = sent.close;
    step.updates = updatesRun - before;
    step.softLock = watch.Observe(game, step.updates - sent.unwatchedUpdates);
    return step;
}

} // namespace soak
