/*
 * The main menu screen builds six buttons that start past the right edge, a chimney-smoke particle
 * field and two looping cloud offsets, and advances all of their actions each frame in
 * UpdateFraction. A click goes through Choose, which records the choice and starts the slide-out.
 * When the slide-out finishes (action id 1), OnActionFinished acts on the recorded choice: it
 * pushes a screen, asks a yes/no question or starts the game. Starting a game fades to black
 * (action id 2) and then adds the loading overlay to the widget manager; when the menu is
 * uncovered again it fades back in and slides the buttons in. Dialog answers come back through
 * OnDialogClosed, which may start the game or ask a further question.
 */
#include "game/frontend/MainMenu.h"

#include "framework/app/QuibAppBase.h"
#include "framework/foundation/Paths.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/MusicInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/BonusScreen.h"
#include "game/frontend/CustomLoadingScreen.h"
#include "game/frontend/OptionsScreen.h"
#include "game/frontend/SelectProfile.h"
#include "game/frontend/WoodenButton.h"
#include "game/minigames/gallery/PuzzleScreen.h"
#include "game/records/OptionsData.h"
#include "game/records/ProfileList.h"
#include "game/shell/ActionSteps.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/MusicTracks.h"
#include "game/shell/Resources.h"
#include "game/shell/SharkInterface.h"
#include "game/shell/StringTable.h"

namespace
{

// Start x of the five picture buttons, past the right edge of the 800-pixel screen so they begin
// unseen; the slide-in tweens move them left from here.
constexpr int kButtonStartX = 850;
// The profile strip starts at 840 and slides left by 380 to end at x 460; the slide-out moves it
// back by the same amount.
constexpr int kProfileStartX = 840;
constexpr int kProfileSlide = 380;
// Five picture buttons plus the profile strip; Buttons() indexes them 0 to 5 in that order.
constexpr int kButtonCount = 6;

std::unique_ptr<MenuItem> MakeMainButton(const char* labelKey, int y)
{
    // Every main button shares the start x and the label offset 38; only the label and the row
    // differ.
    return MakeWoodenButton(labelKey, kButtonStartX, y, 38);
}

std::unique_ptr<Quib::Image> LoadLogo(const char* name)
{
    // Draw skips either logo while its pointer is null, so a logo that does not load is simply
    // left out.
    return std::unique_ptr<Quib::Image>(Quib::gApp->LoadImage(Quib::GetCurrentFolder() + name, 1));
}

} // namespace

MainMenu::MainMenu(ProfileList* profiles, OptionsData* options) : mProfiles(profiles), mOptions(options)
{
    Resize(0, 0, 800, 600);
    // Both cloud source rects start 800 wide; UpdateFraction rewrites their x and width every
    // frame from the offsets.
    mFrontCloudSource = Quib::Rect(0, 0, 800, IMAGE_MAIN_MENU_CLOUDS_FRONT->GetHeight());
    mBackCloudSource = Quib::Rect(0, 0, 800, IMAGE_MAIN_MENU_CLOUDS_BACK->GetHeight());
    mMakerLogo = LoadLogo("\\content\\images\\menu\\MainMenuTrelvansLogo.png");
    mSecondLogo = LoadLogo("\\content\\images\\menu\\MainMenuSecondLogo.png");
    // The buttons must exist before BuildSequences, which takes the addresses of their x fields.
    BuildParticles();
    BuildButtons();
    BuildSequences();
    // Without any profile the profile selection opens over the menu, which
    // slides in once that screen is gone.
    if (mProfiles == nullptr || mProfiles->GetProfileCount() == 0)
        return;
    // Listener id 0 is ignored by OnActionFinished; only the slide-out (id 1) and the fade to
    // black (id 2) lead to work there.
    mSlideIn->Start(this, 0);
    mTitleSlideIn->Start(nullptr, 10);
}

MainMenu::~MainMenu() = default;

void MainMenu::BuildParticles()
{
    struct Plume
    {
        int x, y, size;
        float growth;
    };
    // Three chimneys of the foreground, from the nearest to the farthest.
    mParticles.mBounds = Quib::Rect(-200, 0, 600, 600);
    // Each plume gives the emitter position, a square emitter size and a growth rate; the nearer
    // chimneys get larger, faster-growing smoke.
    for (const Plume& plume : {Plume{236, 254, 10, 2.0f}, Plume{166, 274, 7, 1.3f}, Plume{109, 292, 4, 0.6f}})
    {
        auto emitter =
            std::make_unique<ParticleEmitter>(&mParticles, plume.x, plume.y, plume.size, plume.size);
        emitter->mGrowth = plume.growth;
        // The field takes ownership of the emitter.
        mParticles.AddEmitter(std::move(emitter));
    }
}

void MainMenu::BuildButtons()
{
    // Rows are spaced by the button height minus 2, so each button overlaps the one above by 2
    // pixels; with h = 40 the rows are 280, 318, 356, 394 and 432.
    const int h = IMAGE_BUTTON_MAIN_MENU->GetHeight();
    mPlayButton = MakeMainButton("BTN_MAIN_PLAY", 280);
    mOptionsButton = MakeMainButton("BTN_MAIN_OPTIONS", 278 + h);
    mPuzzlesButton = MakeMainButton("BTN_MAIN_PUZZLES", 276 + 2 * h);
    mBonusButton = MakeMainButton("BTN_MAIN_BONUS", 274 + 3 * h);
    mExitButton = MakeMainButton("BTN_MAIN_EXIT", 272 + 4 * h);
    MenuItemLook layout;
    layout.label = StringTable::GetInstance().Lookup("LBL_MAIN_CLICK_HERE");
    layout.labelY = 19;
    // The profile strip has no picture, only a label; the welcome line is centred on it.
    mProfileButton = CreateMenuItem(layout, nullptr);
    mProfileButton->Resize(kProfileStartX, 38, 280, 26);

    // The lambdas capture this; the buttons are members of the menu and are destroyed with it.
    mPlayButton->mOnClick = [this] { OnPlayClicked(); };
    mOptionsButton->mOnClick = [this] { OnOptionsClicked(); };
    mPuzzlesButton->mOnClick = [this] { OnPuzzlesClicked(); };
    mBonusButton->mOnClick = [this] { OnBonusClicked(); };
    mExitButton->mOnClick = [this] { OnExitClicked(); };
    mProfileButton->mOnClick = [this] { OnProfileClicked(); };
}

MenuItem* MainMenu::Buttons(int index) const
{
    // The order is fixed: the five picture buttons in row order, then the profile strip, which
    // BuildSequences relies on when it resets only the first five to kButtonStartX.
    MenuItem* const buttons[kButtonCount] = {mPlayButton.get(),  mOptionsButton.get(), mPuzzlesButton.get(),
                                             mBonusButton.get(), mExitButton.get(),    mProfileButton.get()};
    // There is no range check, so callers must pass 0 to kButtonCount - 1.
    return buttons[index];
}

void MainMenu::BuildSequences()
{
    using namespace steps;
    // Tween takes a change, not a target. A 200-wide picture gives slide 260, so the play button
    // goes from 850 to 590, and the slide-out adds the 260 back.
    const int slide = IMAGE_BUTTON_MAIN_MENU->GetWidth() + 60;
    MenuItem* const following[] = {mOptionsButton.get(), mPuzzlesButton.get(), mBonusButton.get(),
                                   mExitButton.get()};

    auto reset = std::make_unique<ParalelAction>();
    // The reset returns each button to its start x before every slide-in; without it, repeated
    // slide-ins, each adding -slide, would drift further left.
    for (int i = 0; i < kButtonCount - 1; ++i)
        reset->Append(Set(&Buttons(i)->mX, kButtonStartX));
    reset->Append(Set(&mProfileButton->mX, kProfileStartX));
    // Play and the profile strip move together first; the loop below then adds each following
    // button after a 10-unit wait, staggering them from top to bottom.
    mSlideIn = InOrder(std::move(reset), Together(Tween(&mPlayButton->mX, -slide, 200),
                                                  Tween(&mProfileButton->mX, -kProfileSlide, 200)));
    // The slide-out has no reset: it starts from wherever the slide-in left the buttons.
    mSlideOut = InOrder(
        Together(Tween(&mPlayButton->mX, slide, 200), Tween(&mProfileButton->mX, kProfileSlide, 200)));
    for (MenuItem* button : following)
    {
        mSlideIn->Append(Wait(10));
        mSlideIn->Append(Tween(&button->mX, -slide, 200));
        mSlideOut->Append(Wait(10));
        mSlideOut->Append(Tween(&button->mX, slide, 200));
    }

    // The title goes from -400 to 69 (-400 + 469); the slide-out moves it 340 to the left, to
    // -271.
    mTitleSlideIn = InOrder(Set(&mTitleX, -400), Tween(&mTitleX, 469, 400));
    mTitleSlideOut = InOrder(Tween(&mTitleX, -340, 400));
    // Each cloud offset runs from 800 down to 0 and the loop restarts it at 800; the back layer
    // takes longer, so it drifts more slowly.
    mFrontCloudLoop = std::make_unique<LoopAction>(
        InOrder(Set(&mFrontCloudOffset, 800), Tween(&mFrontCloudOffset, -800, 36000)));
    mBackCloudLoop = std::make_unique<LoopAction>(
        InOrder(Set(&mBackCloudOffset, 800), Tween(&mBackCloudOffset, -800, 48000)));
    // Alpha ends at 255 after +255 and at 0 after -255, because the tweens add to the value that
    // Set gave.
    mFadeToBlack = InOrder(Set(&mFadeColor.mAlpha, 0), Tween(&mFadeColor.mAlpha, 255, 200));
    mFadeFromBlack = InOrder(Set(&mFadeColor.mAlpha, 255), Tween(&mFadeColor.mAlpha, -255, 200));
}

bool MainMenu::HasProfile() const
{
    // Returns false with no profile list or no current profile; Play and the welcome line both
    // depend on this.
    return mProfiles != nullptr && mProfiles->GetCurrentProfile() != nullptr;
}

void MainMenu::OnAttached(Quib::WidgetManager* manager)
{
    ScreenBase::OnAttached(manager);
    for (int i = 0; i < kButtonCount; ++i)
        manager->AddChild(Buttons(i));
    mFrontCloudLoop->Start(nullptr, 20);
    mBackCloudLoop->Start(nullptr, 21);
}

void MainMenu::OnDetached(Quib::WidgetManager* manager)
{
    for (int i = 0; i < kButtonCount; ++i)
        manager->RemoveChild(Buttons(i));
    ScreenBase::OnDetached(manager);
}

void MainMenu::OnEntered(GameStateStack* stack)
{
    // AskQuestion, OpenProfileSelection and the screens opened on a choice all push onto this
    // stack, so they need OnEntered to have run first.
    mStack = stack;
    ScreenBase::OnEntered(stack);
    SharkInterface* app = SharkInterface::GetInstance();
    Quib::MusicInterface* music = app->mMusicInterface.get();
    // While the theme already plays, neither music nor ambience is restarted; with no music
    // interface, neither is started at all.
    if (music == nullptr || music->IsTrackPlaying(MUSIC_MAIN_THEME))
        return;
    if (mOptions != nullptr)
        app->SetMusicVolume(mOptions->GetMusicVolume());
    FadeInMusic(MUSIC_MAIN_THEME);
    if (mOptions != nullptr)
        app->PlayLoopSound(mOptions->GetAmbientVolume(), AMBIENT_SOUND_2);
}

// The menu leaves only as the program ends. The overlay that builds the map
// stands beside the stack, so nothing else takes it away when the program
// ends before it has handed the map over.
void MainMenu::OnLeft(GameStateStack* stack)
{
    // Only the first loading overlay found is withdrawn.
    for (Quib::Widget* child : Quib::gApp->mWidgetManager->GetChildren())
        if (auto* overlay = dynamic_cast<CustomLoadingScreen*>(child))
        {
            overlay->Withdraw();
            break;
        }
    ScreenBase::OnLeft(stack);
}

void MainMenu::OnCovered(GameStateStack*) {}

void MainMenu::OnUncovered(GameStateStack*)
{
    if (mChoice == CHOICE_STARTING)
    {
        mFadeColor.mAlpha = 255;
        // Back from a started game the screen is still black from the fade-out, so alpha is set to
        // full and faded out; no listener is needed.
        mFadeFromBlack->Start(nullptr, 51);
    }
    // OnDialogClosed removes the resume dialog while the choice is still play, and only then
    // starts the game or asks again, so the buttons must stay out here.
    if (mChoice == CHOICE_PLAY)
        return;
    mSlideIn->Start(this, 0);
    // The back choice comes from answering No to the new-game question; the title never left for
    // play, so it is not slid in again.
    if (mChoice != CHOICE_BACK)
        mTitleSlideIn->Start(nullptr, 0);
}

void MainMenu::UpdateFraction(float fraction)
{
    ScreenBase::UpdateFraction(fraction);
    mParticles.Update();
    // Update is called on all eight sequences each frame, so whichever one has been started
    // advances.
    for (Action* action :
         {static_cast<Action*>(mFadeToBlack.get()), static_cast<Action*>(mSlideIn.get()),
          static_cast<Action*>(mTitleSlideIn.get()), static_cast<Action*>(mFadeFromBlack.get()),
          static_cast<Action*>(mSlideOut.get()), static_cast<Action*>(mTitleSlideOut.get()),
          static_cast<Action*>(mFrontCloudLoop.get()), static_cast<Action*>(mBackCloudLoop.get())})
        action->Update();
    // This wraps the cloud strip. With offset 300 the whole image is drawn at x 300, and its last
    // 300 pixels (source x 500, width 300) fill the gap at x 0, so the layer scrolls without a
    // seam.
    mFrontCloudSource.mX = 800 - mFrontCloudOffset;
    mFrontCloudSource.mWidth = mFrontCloudOffset;
    mBackCloudSource.mX = 800 - mBackCloudOffset;
    mBackCloudSource.mWidth = mBackCloudOffset;
}

void MainMenu::Draw(Quib::Graphics* g)
{
    // At a full fade the black fill writes the same pixels whatever lies below it:
    // while it reaches every pixel the menu may draw on, the picture under it is left
    // undrawn. The menu stays so, behind the map and the scenes, for most of a game.
    if (mFadeColor.mAlpha == 255 && g->GetDrawMode() == Quib::DRAW_MODE_NORMAL &&
        g->FillCoversClip(0, 0, 800, 600))
    {
        g->SetTintImages(false);
        g->SetColor(mFadeColor);
        g->FillRect(0, 0, 800, 600);
        DrawWelcomeLine(g);
        return;
    }
    g->SetTintImages(true);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    // Layers go back to front: base, back clouds, front clouds, title, smoke, foreground, then
    // logos.
    g->DrawImage(IMAGE_MAIN_MENU_BACK_BASE, 0, 0);
    g->DrawImage(IMAGE_MAIN_MENU_CLOUDS_BACK, mBackCloudOffset, 100);
    g->DrawImage(IMAGE_MAIN_MENU_CLOUDS_BACK, 0, 100, mBackCloudSource);
    g->DrawImage(IMAGE_MAIN_MENU_CLOUDS_FRONT, mFrontCloudOffset, 100);
    g->DrawImage(IMAGE_MAIN_MENU_CLOUDS_FRONT, 0, 100, mFrontCloudSource);
    g->DrawImage(IMAGE_MAIN_MENU_TITLE, mTitleX, 18);
    mParticles.Draw(g);
    // Tint and colour are set again after the particles, so the foreground is drawn in plain white
    // whatever the particles left set.
    g->SetTintImages(true);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    g->DrawImage(IMAGE_MAIN_MENU_HALVORA, 0, 0);
    // The logos mirror the exit button: each pixel it moves left moves them one pixel right, so
    // they slide in and out with the buttons.
    if (mMakerLogo)
        g->DrawImage(mMakerLogo.get(), 570 - mExitButton->mX, 516);
    if (mSecondLogo)
        g->DrawImage(mSecondLogo.get(), 674 - mExitButton->mX, 516);
    g->SetTintImages(false);
    // A partial fade covers everything but the welcome line, which stays visible during the fade
    // and at full black.
    if (mFadeColor.mAlpha > 0)
    {
        g->SetColor(mFadeColor);
        g->FillRect(0, 0, 800, 600);
    }
    DrawWelcomeLine(g);
}

void MainMenu::DrawWelcomeLine(Quib::Graphics* g)
{
    if (!HasProfile() || FONT_BUTTON_LABELS == nullptr)
        return;
    const std::string line =
        StringTable::GetInstance().Lookup("LBL_MAIN_WELCOME") + mProfiles->GetCurrentProfile()->mName;
    const int width = FONT_BUTTON_LABELS->GetStringWidth(line);
    const MenuItem& p = *mProfileButton;
    // The line is centred on the profile strip: a strip at x 460 with width 280 and a 100-wide
    // line give x = 460 + 140 - 50 = 550.
    const int x = p.mX + p.mWidth / 2 - width / 2;
    g->SetFont(FONT_BUTTON_LABELS);
    // A black copy one pixel right and down is drawn first, then the white text on top, to make a
    // drop shadow.
    g->SetColor(Quib::Color(0, 0, 0, 255));
    g->DrawString(line, x + 1, p.mY - 5);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    g->DrawString(line, x, p.mY - 6);
}

void MainMenu::Choose(int choice)
{
    // Clicks during either slide are dropped, so a second click cannot overwrite the choice before
    // the slide-out finishes.
    if (mSlideIn->IsRunning() || mSlideOut->IsRunning())
        return;
    mChoice = choice;
    // Id 1 makes OnActionFinished act on mChoice once the buttons are off screen.
    mSlideOut->Start(this, 1);
    // For play the title stays in place, which is why OnUncovered does not slide it in again after
    // a back choice.
    if (choice != CHOICE_PLAY)
        mTitleSlideOut->Start(nullptr, 0);
}

void MainMenu::OnPlayClicked()
{
    // Playing needs a profile to play with: without one the player is led to make one.
    Choose(HasProfile() ? CHOICE_PLAY : CHOICE_PROFILE);
}

void MainMenu::OnOptionsClicked()
{
    Choose(CHOICE_OPTIONS);
}

void MainMenu::OnPuzzlesClicked()
{
    Choose(CHOICE_PUZZLES);
}

void MainMenu::OnBonusClicked()
{
    Choose(CHOICE_BONUS);
}

void MainMenu::OnExitClicked()
{
    Choose(CHOICE_EXIT);
}

void MainMenu::OnProfileClicked()
{
    Choose(CHOICE_PROFILE);
}

void MainMenu::AskQuestion(const char* textKey, int32_t dialogId)
{
    // The yes/no answer comes back through OnDialogClosed, together with dialogId.
    auto* dialog = new CustomDialog(StringTable::GetInstance().Lookup(textKey), dialogId,
                                    CustomDialog::BUTTONS_YES_NO, true, false);
    dialog->Resize(0, 0, 800, 600);
    dialog->SetListener(this);
    PushGameState(dialog, mStack);
}

void MainMenu::OpenProfileSelection()
{
    auto* selection = new SelectProfile(false);
    selection->Resize(0, 0, 800, 600);
    // Without a current player the first line stays selected, so that Done always chooses one.
    if (HasProfile())
        selection->SelectLine(mProfiles->GetCurrentProfileIndex());
    PushGameState(selection, mStack);
}

void MainMenu::StartGame()
{
    mChoice = CHOICE_STARTING;
    // Id 2 together with this choice makes OnActionFinished add the loading overlay once the
    // screen is black.
    mFadeToBlack->Start(this, 2);
}

void MainMenu::OnActionFinished(int id)
{
    // The overlay goes to the widget manager directly, not onto the state stack; OnLeft withdraws
    // it if the program ends first.
    if (id == 2 && mChoice == CHOICE_STARTING)
    {
        auto* loading = new CustomLoadingScreen();
        loading->Resize(0, 0, 800, 600);
        SharkInterface::GetInstance()->mWidgetManager->AddChild(loading);
        return;
    }
    // Other ids, such as 0 from a slide-in, need no work.
    if (id != 1)
        return;
    // The profile may be null here; the puzzle screen receives it as it is.
    PlayerProfile* profile = mProfiles != nullptr ? mProfiles->GetCurrentProfile() : nullptr;
    if (mChoice == CHOICE_OPTIONS && mOptions != nullptr)
    {
        auto* options = new OptionsScreen(mOptions, true);
        options->Resize(0, 0, 800, 600);
        PushGameState(options, mStack);
    }
    else if (mChoice == CHOICE_PLAY && profile != nullptr)
    {
        // A saved game in progress is offered first; the choice stays play, so the buttons stay
        // out while the question is open.
        if (profile->mGameInProgress)
        {
            AskQuestion("LBL_MAIN_RESUME_CURRENT_GAME", DIALOG_RESUME);
            return;
        }
        // For a fresh game, the profile is reset from the level preparation source before the
        // fade.
        profile->ResetAll(SharkInterface::GetInstance()->GetLevelPreparationSource());
        StartGame();
    }
    else if (mChoice == CHOICE_PUZZLES)
    {
        auto* gallery = new PuzzleScreen(profile, mOptions != nullptr && mOptions->mGameCompleted);
        gallery->Resize(0, 0, 800, 600);
        PushGameState(gallery, mStack);
    }
    else if (mChoice == CHOICE_BONUS)
    {
        auto* gallery = new BonusScreen(mProfiles != nullptr ? mProfiles->GetCurrentProfile() : nullptr,
                                        mOptions != nullptr && mOptions->mGameCompleted);
        gallery->Resize(0, 0, 800, 600);
        PushGameState(gallery, mStack);
    }
    else if (mChoice == CHOICE_PROFILE)
    {
        OpenProfileSelection();
    }
    else if (mChoice == CHOICE_EXIT)
    {
        AskQuestion("LBL_MAIN_EXIT_THE_GAME", DIALOG_EXIT);
    }
    else
    {
        // A choice without the record it needs (no options, no player) brings
        // the buttons back rather than leaving the menu empty.
        OnUncovered(mStack);
    }
}

void MainMenu::OnDialogClosed(int32_t dialogId, int32_t result)
{
    // This is set before the dialog is removed, so that if the removal uncovers the menu,
    // OnUncovered sees back and slides the buttons in without the title.
    if (dialogId == DIALOG_NEW_GAME && result == CustomDialog::RESULT_NO)
        mChoice = CHOICE_BACK;
    RemoveClosedDialog(this, mStack);
    PlayerProfile* profile = mProfiles != nullptr ? mProfiles->GetCurrentProfile() : nullptr;
    // On exit, yes fades out the theme and quits; no leaves mChoice at exit, which OnUncovered
    // treats as a plain return.
    if (dialogId == DIALOG_EXIT)
    {
        if (result == CustomDialog::RESULT_YES)
        {
            FadeOutMusic(MUSIC_MAIN_THEME);
            SharkInterface::GetInstance()->Quit(true);
        }
        return;
    }
    // Declining to resume leads to the new-game question rather than back to the menu.
    if (dialogId == DIALOG_RESUME && result == CustomDialog::RESULT_NO)
    {
        AskQuestion("LBL_MAIN_CONTINUE_OR_NEW_GAME", DIALOG_NEW_GAME);
        return;
    }
    if (dialogId == DIALOG_NEW_GAME)
    {
        // No keeps the back choice set above; a missing profile also stops here.
        if (result == CustomDialog::RESULT_NO || profile == nullptr)
            return;
        // A new game resets progress and clears wallpaper unlocks; answering yes to resume skips
        // this and starts on the saved progress.
        profile->Reset(SharkInterface::GetInstance()->GetLevelPreparationSource());
        profile->ClearWallpaperUnlocks();
    }
    StartGame();
}
