#pragma once

class GameStateStack;

// Takes off the screens above the main menu, whatever lies between (the
// level map, a scene opened straight from the menu, dialogs); the quit
// question, when it stands, stays above. Without a menu on the stack the
// bottom screen stays, so the stack is never left empty.
void PopToMainMenu(GameStateStack* stack);
