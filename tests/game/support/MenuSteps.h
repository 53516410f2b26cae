#pragma once

// Steps the front end's flow tests share on the game harness.

#include "tests/game/support/GameHarness.h"

#include <string>

class MainMenu;
class CustomDialog;
class OptionsScreen;
class PlayerNameEntry;
class SelectProfile;

namespace Quib
{
class Widget;
}

namespace gameharness
{

// Boots and skips the intro as soon as it can be skipped, drawing nothing until
// the intro has gone; false when no intro came or it never went.
bool SkipIntro(GameHarness& game);
// Boots, skips the intro, names the first player when there is none yet
// (drawing nothing until the menu comes), and waits until the menu's buttons
// and title rest; null when it never gets there.
MainMenu* ReachMainMenu(GameHarness& game, const std::string& firstPlayer = "Anna");
// Waits until the menu's buttons and title have slid in.
bool WaitForMenuAtRest(GameHarness& game, MainMenu& menu);
// Clicks the menu's Options and waits until the options have slid in; null when they never do.
OptionsScreen* OpenOptions(GameHarness& game, MainMenu& menu);
// Clicks the menu's profile button and waits until the selection rests; null when it never does.
SelectProfile* OpenProfileSelection(GameHarness& game, MainMenu& menu);
// A click on the line of the selection's list.
void ClickLine(GameHarness& game, SelectProfile& selection, int line);
// A left click at the widget's centre.
void ClickOn(GameHarness& game, const Quib::Widget& widget);
bool IsInWidgetTree(GameHarness& game, const Quib::Widget* widget);
// Waits for the dialog to rest and clicks its first button (OK or YES), or NO.
bool AnswerDialog(GameHarness& game, CustomDialog& dialog, bool yes);
// Updates until the name entry on top has its panel at rest; null when none comes.
PlayerNameEntry* WaitForNameEntry(GameHarness& game);
// Replaces the name field's text by typing: Backspace over what is there, then the text.
void TypeName(GameHarness& game, const std::string& utf8);
// A new profile of that name, made current, with a file name of its own.
void AddPlayer(GameHarness& game, const std::string& name);
// The game's screen stack.
GameStateStack* Stack(GameHarness& game);

// Puts the screen on top at the game's full size and lets it run that many updates.
template <class Screen> Screen* Push(GameHarness& game, Screen* screen, int updates)
{
    screen->Resize(0, 0, 800, 600);
    PushGameState(screen, Stack(game));
    game.Update(updates);
    return screen;
}

} // namespace gameharness
