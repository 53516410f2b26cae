/*
 * Unwinds the game-state stack to the main menu nearest the top, or to the bottom screen when
 * there is no menu, with mUnwinding set during the removal.
 */
#include "game/frontend/MainMenuReturn.h"

#include "game/frontend/MainMenu.h"
#include "game/shell/GameStateStack.h"

#include <algorithm>

void PopToMainMenu(GameStateStack* stack)
{
    const std::vector<GameStateInterface*>& states = stack->States();
    if (states.empty())
        return;
    // The search runs from the top, so the topmost menu is the one kept.
    auto menu = std::find_if(states.rbegin(), states.rend(),
                             [](const GameStateInterface* state)
                             { return dynamic_cast<const MainMenu*>(state) != nullptr; });
    const GameStateInterface* base = menu != states.rend() ? *menu : states.front();
    stack->mUnwinding = true;
    RemoveGameStatesAbove(base, stack);
    stack->mUnwinding = false;
}
