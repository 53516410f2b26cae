#include "game/shell/GameStateStack.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

bool GameStateStack::Contains(const GameStateInterface* state) const
{
    return std::find(mStates.begin(), mStates.end(), state) != mStates.end();
}

void PushGameState(GameStateInterface* state, GameStateStack* stack)
{
    auto aboveAll = std::find(stack->mStates.begin(), stack->mStates.end(), stack->mAboveAll);
    if (stack->mAboveAll != nullptr && aboveAll != stack->mStates.end())
    {
        // Whatever lies under the state above all is covered already.
        stack->mStates.insert(aboveAll, state);
        if (state != nullptr)
        {
            state->OnEntered(stack);
            if (stack->Contains(state))
                state->OnCovered(stack);
        }
        return;
    }
    if (GameStateInterface* top = stack->Top())
        top->OnCovered(stack);
    stack->mStates.push_back(state);
    if (state != nullptr)
        state->OnEntered(stack);
}

void PushGameStateAboveAll(GameStateInterface* state, GameStateStack* stack)
{
    PushGameState(state, stack);
    if (stack->Contains(state))
        stack->mAboveAll = state;
}

void RemoveGameState(GameStateInterface* state, GameStateStack* stack)
{
    auto it = std::find(stack->mStates.rbegin(), stack->mStates.rend(), state);
    if (it == stack->mStates.rend())
        return;
    const bool wasTop = it == stack->mStates.rbegin();
    // Off the stack before it is told, so that whatever it pushes from OnLeft lands above the new top.
    stack->mStates.erase(std::next(it).base());
    if (state == stack->mAboveAll)
        stack->mAboveAll = nullptr;
    if (state != nullptr)
        state->OnLeft(stack);
    // A state taken off from under another one uncovers nothing: the one now
    // under that state was covered when it came and stays so.
    if (!wasTop)
        return;
    if (GameStateInterface* top = stack->Top())
        top->OnUncovered(stack);
}

void RemoveGameStatesAbove(const GameStateInterface* state, GameStateStack* stack)
{
    while (true)
    {
        const std::vector<GameStateInterface*>& states = stack->States();
        auto base = std::find(states.begin(), states.end(), state);
        if (base == states.end())
            return;
        auto above = std::find_if(states.rbegin(), std::make_reverse_iterator(base + 1),
                                  [stack](const GameStateInterface* s)
                                  { return stack->AboveAll() == nullptr || s != stack->AboveAll(); });
        if (above == std::make_reverse_iterator(base + 1))
            return;
        RemoveGameState(*above, stack);
    }
}

void RemoveAllGameStates(GameStateStack* stack)
{
    while (!stack->Empty())
        RemoveGameState(stack->Top(), stack);
}

void ClearGameStates(GameStateStack* stack)
{
    // Each state is told while it is still in the vector.
    for (std::size_t i = stack->mStates.size(); i-- > 0;)
        if (GameStateInterface* state = stack->mStates[i])
            state->OnLeft(stack);
    stack->mStates.clear();
    stack->mAboveAll = nullptr;
}

std::string GameStateName(const GameStateInterface* state)
{
    if (state == nullptr)
        return "none";
    const char* mangled = typeid(*state).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
