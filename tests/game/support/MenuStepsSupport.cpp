/*
 * Drives the front end through its screens by feeding clicks and keys to the harness and polling
 * with RunUntil. Each wait is bounded by a number of updates, so a step that never settles returns
 * false or null instead of hanging. The undrawn helpers in the anonymous namespace run under a
 * PausedDrawing taken by the public entry points, so the intro and the name entry advance without
 * drawing frames. The menu's slide-in is then awaited with drawing back on. Screens are found as
 * the top of the game's state stack, and clicks land at widget centres worked out from each
 * widget's position and size.
 */
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/CustomEditWidget.h"
#include "game/frontend/IntroScreen.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/OptionsScreen.h"
#include "game/frontend/PlayerNameEntry.h"
#include "game/frontend/SelectProfile.h"
#include "game/shell/CustomDialog.h"
#include "tests/game/support/MenuSteps.h"

namespace gameharness
{

GameStateStack* Stack(GameHarness& game)
{
    // The App keeps ownership of the stack; Push and PlayStart's floor hand their screens to it
    // through this pointer.
    return game.App().mGameStates.get();
}

namespace
{

// Skips the intro of a booted game.
bool SkipIntroUndrawn(GameHarness& game)
{
    game.FinishLoading();
    IntroScreen* intro = nullptr;
    // The assignment inside the first predicate keeps the intro it found, so the second predicate
    // reads that same screen's phase. The second RunUntil runs only when the first succeeded, so
    // intro is not null there. The intro gets up to 1500 updates to appear, then up to 400 to
    // reach PHASE_TEXTS, and only then is Space pressed.
    if (!game.RunUntil([&] { return (intro = game.Top<IntroScreen>()) != nullptr; }, 1500) ||
        !game.RunUntil([&] { return intro->mPhase == IntroScreen::PHASE_TEXTS; }, 400))
        return false;
    game.PressKey(SDLK_SPACE);
    // Success means no IntroScreen is on top within 400 updates after the key.
    return game.RunUntil([&] { return game.Top<IntroScreen>() == nullptr; }, 400);
}

// Names the first player when the game asks for one and waits for the menu.
MainMenu* ReachMainMenuUndrawn(GameHarness& game, const std::string& firstPlayer)
{
    // A game with no player shows SelectProfile instead of the menu, so either screen on top ends
    // the wait.
    if (!SkipIntroUndrawn(game) ||
        !game.RunUntil(
            [&] { return game.Top<MainMenu>() != nullptr || game.Top<SelectProfile>() != nullptr; }, 400))
        return nullptr;
    // On the naming path the name entry must settle before typing, and Return confirms the name.
    // The menu then gets up to 300 updates to appear.
    if (game.Top<SelectProfile>() != nullptr)
    {
        if (WaitForNameEntry(game) == nullptr)
            return nullptr;
        TypeName(game, firstPlayer);
        game.PressKey(SDLK_RETURN);
        if (!game.RunUntil([&] { return game.Top<MainMenu>() != nullptr; }, 300))
            return nullptr;
    }
    // Non-null on both paths: the first wait ended with the menu on top unless SelectProfile was
    // there, and the naming path waited for the menu itself.
    return game.Top<MainMenu>();
}

} // namespace

// The title, the intro and the name entry have tests of their own; on the way
// to what a test looks at, drawing their frames was most of what it cost.
bool SkipIntro(GameHarness& game)
{
    game.Boot();
    // The pause lasts until the return, so no frame of the intro is drawn.
    PausedDrawing paused(game);
    return SkipIntroUndrawn(game);
}

MainMenu* ReachMainMenu(GameHarness& game, const std::string& firstPlayer)
{
    game.Boot();
    MainMenu* menu = nullptr;
    {
        PausedDrawing paused(game);
        menu = ReachMainMenuUndrawn(game, firstPlayer);
    }
    // The menu is returned only when both the button and the title slide animations stopped within
    // 300 updates.
    return menu != nullptr && WaitForMenuAtRest(game, *menu) ? menu : nullptr;
}

bool WaitForMenuAtRest(GameHarness& game, MainMenu& menu)
{
    return game.RunUntil([&] { return !menu.mSlideIn->IsRunning() && !menu.mTitleSlideIn->IsRunning(); },
                         300);
}

OptionsScreen* OpenOptions(GameHarness& game, MainMenu& menu)
{
    ClickOn(game, *menu.mOptionsButton);
    // The options screen gets 200 updates to come on top, then 100 for its slide-in to stop.
    if (!game.RunUntil([&] { return game.Top<OptionsScreen>() != nullptr; }, 200))
        return nullptr;
    OptionsScreen* options = game.Top<OptionsScreen>();
    return game.RunUntil([&] { return !options->mSlideIn->IsRunning(); }, 100) ? options : nullptr;
}

SelectProfile* OpenProfileSelection(GameHarness& game, MainMenu& menu)
{
    ClickOn(game, *menu.mProfileButton);
    if (!game.RunUntil([&] { return game.Top<SelectProfile>() != nullptr; }, 300))
        return nullptr;
    SelectProfile* selection = game.Top<SelectProfile>();
    // Resting for the selection means IsBusy has turned false within 100 updates.
    return game.RunUntil([&] { return !selection->IsBusy(); }, 100) ? selection : nullptr;
}

void ClickLine(GameHarness& game, SelectProfile& selection, int line)
{
    const Quib::ListWidget& list = *selection.mList;
    game.Click(list.mX + list.mWidth / 2, list.mY + 4 + line * list.mItemHeight + list.mItemHeight / 2);
    game.Update(2);
}

void ClickOn(GameHarness& game, const Quib::Widget& widget)
{
    // Integer halves, so for an odd width or height the point falls on the lower pixel of the
    // middle pair.
    game.Click(widget.mX + widget.mWidth / 2, widget.mY + widget.mHeight / 2);
}

bool IsInWidgetTree(GameHarness& game, const Quib::Widget* widget)
{
    // Only the widget manager's direct children are compared, so a widget nested inside another
    // reads as absent.
    for (const Quib::Widget* child : game.App().mWidgetManager->GetChildren())
        if (child == widget)
            return true;
    return false;
}

bool AnswerDialog(GameHarness& game, CustomDialog& dialog, bool yes)
{
    // Waits up to 300 updates for the dialog's animation to end before clicking. It returns false
    // when the wait fails or when the dialog has no button of the asked kind.
    if (!game.RunUntil([&] { return !dialog.IsAnimating(); }, 300))
        return false;
    const MenuItem* button = yes ? dialog.mFirstButton.get() : dialog.mNoButton.get();
    if (button == nullptr)
        return false;
    // No update follows the click, so the caller runs the updates that process it.
    ClickOn(game, *button);
    return true;
}

PlayerNameEntry* WaitForNameEntry(GameHarness& game)
{
    if (!game.RunUntil([&] { return game.Top<PlayerNameEntry>() != nullptr; }, 300))
        return nullptr;
    PlayerNameEntry* entry = game.Top<PlayerNameEntry>();
    return game.RunUntil([&] { return !entry->IsBusy(); }, 100) ? entry : nullptr;
}

void TypeName(GameHarness& game, const std::string& utf8)
{
    PlayerNameEntry* entry = game.Top<PlayerNameEntry>();
    // Presses one Backspace per element of the field's string. With no name entry on top, nothing
    // is erased and the text still goes to the game.
    const size_t length = entry != nullptr ? entry->mNameEdit->mString.size() : 0;
    for (size_t i = 0; i < length; ++i)
        game.PressKey(SDLK_BACKSPACE);
    // Two updates after the erasing and two after the text let the game take in each before the
    // next step.
    game.Update(2);
    game.TypeText(utf8);
    game.Update(2);
}

void AddPlayer(GameHarness& game, const std::string& name)
{
    auto profile = std::make_unique<PlayerProfile>();
    profile->mName = name;
    // The file name comes from the profile store for that name before the App takes ownership of
    // the profile.
    profile->mFileName = game.App().mProfiles->MakeNewFileName(name);
    game.App().AddProfile(std::move(profile));
}

} // namespace gameharness
