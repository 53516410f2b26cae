/*
 * The application object: a single instance that registers itself as gSharkInterface and as the
 * sound-effect host. Init reads the resource manifest, loads the start groups, strings and
 * cursors, then builds the game-state stack, the scene catalogue, the profiles and an optional
 * title screen. Meanwhile RunLoadingThread fills the background group and counts its progress.
 * Closing the window goes through Shutdown: during loading it quits at once, and otherwise it
 * pushes an ExitQuestion above every state, whose answer returns through OnDialogClosed. Losing
 * focus pauses the clock, the stopwatches and the music, and draws a dimmed pause layer over a
 * frozen frame.
 */
#include "game/shell/SharkInterface.h"

#include "framework/display/DDInterface.h"
#include "framework/foundation/DebugPrintf.h"
#include "framework/foundation/Paths.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/resources/MusicInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/SoundInstance.h"
#include "framework/resources/SoundManager.h"
#include "framework/resources/SoundPlayer.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/records/DataFolder.h"
#include "game/shell/CustomDialog.h"
#include "game/shell/ExitQuestion.h"
#include "game/shell/GameClock.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/MusicTracks.h"
#include "game/shell/PackFolder.h"
#include "game/shell/Resources.h"
#include "game/shell/ScreenBase.h"
#include "game/shell/SfxIndexTable.h"
#include "game/shell/StringTable.h"
#include "platform/Files.h"
#include "platform/Window.h"

#include <algorithm>
#include <utility>
#include <vector>

// The constructor sets this pointer, and the destructor clears it only while it still names that
// instance. FadeOutMusic and FadeInMusic test it for null.
SharkInterface* gSharkInterface = nullptr;

namespace
{

// These groups are loaded in order during Init, and each one must also have a fetch entry in
// kResourceGroups that succeeds.
const char* const kStartGroups[] = {"Init", "LegalScreens", "IntroSequence"};
const char* const kBackgroundGroup = "GameResources";
const char* const kIconFile = "images/icon.png";

} // namespace

SharkInterface* SharkInterface::GetInstance()
{
    // The constructor stores itself in gSharkInterface, so the new expression's result needs no
    // keeping. Later calls return the same instance.
    if (gSharkInterface == nullptr)
        new SharkInterface();
    return gSharkInterface;
}

SharkInterface::SharkInterface()
{
    gSharkInterface = this;
    gSoundEffectHost = this;
    mCompanyName = "Quennivar";
    mProductName = "Orvellan";
    mTitle = "Orvellan";
    mProductVersion = "v0.02";
    mWidth = 800;
    mHeight = 600;
    mFullScreenBitDepth = 32;
    // LoadSettings overwrites this from the options file.
    mIsWindowed = false;
    mMaximiseBoxAllowed = true;
    mMainLoop.mVSyncUpdates = true;
    mMainLoop.mWaitForVSync = true;
    mAutoEnable3D = true;
}

SharkInterface::~SharkInterface()
{
    // The widgets leave the manager first, so the screens deleted below are no longer attached
    // when they are destroyed.
    if (mWidgetManager)
        mWidgetManager->RemoveAllChildren(false, false);
    mOptions.reset();
    delete mTitleScreen;
    mTitleScreen = nullptr;
    // The remaining states are told they have left, topmost first, before the stack goes; nothing
    // is uncovered.
    if (mGameStates)
        ClearGameStates(mGameStates.get());
    mGameStates.reset();
    mProfiles.reset();
    mSfxIndexTable.reset();
    mSoundPlayer.reset();
    mPausedFrame.reset();
    if (mMusicInterface)
        mMusicInterface->UnloadAllTracks();
    if (mResourceManager)
        mResourceManager->UnloadGroup("");
    if (gSoundEffectHost == this)
        gSoundEffectHost = nullptr;
    if (gSharkInterface == this)
        gSharkInterface = nullptr;
}

void SharkInterface::Init()
{
    // The options file takes the registry's place, as LoadSettings explains.
    mUseRegistry = false;
    QuibAppBase::Init();
    if (mShutdown)
        return;
    mWidgetManager->mWidgetFlags =
        (mWidgetManager->mWidgetFlags | Quib::TREE_UPDATE | Quib::TREE_REDRAW) & ~Quib::TREE_CLIP;
    // The framework's own manifest step ends the program with success; a game
    // without its manifest has failed to start.
    if (!mResourceManager->ReadManifest("properties\\resources.xml"))
        FailStart(mResourceManager->GetErrorMessage());
    LoadStartGroups();

    StringTable& strings = StringTable::GetInstance();
    if (!strings.Load())
        FailStart(std::string("Could not read ") + StringTable::kFileName);
    mPauseText = strings.Lookup("LBL_PAUSE_SCREEN_NAME");
    // Half the text's width, so DrawOverlay can centre the pause text on x 400.
    mPauseTextHalfWidth = int(FONT_BUTTON_LABELS->GetStringWidth(mPauseText) * 0.5);

    SetCustomCursorImage(0, IMAGE_CUSTOM_POINTER);
    SetCustomCursorImage(1, IMAGE_CUSTOM_HAND);
    SetCustomCursorImage(2, IMAGE_CUSTOM_DRAGGING);
    SetCustomCursorImage(3, IMAGE_CUSTOM_TEXT);
    SetCustomCursorImage(11, IMAGE_CUSTOM_POINTER_EMPTY);
    SetCustomCursorsEnabled(true);
    // This flag gates OnDisplayModeChange, so mode changes made before this point do not touch the
    // options.
    mInitDone = true;

    mSfxIndexTable = std::make_unique<SfxIndexTable>();
    mSfxIndexTable->Load();
    mGameStates = std::make_unique<GameStateStack>();
    mSceneCatalogue = LevelItemTable();
    LoadSceneCatalogue();
    mProfiles = std::make_unique<ProfileList>(std::string());
    // Each default place has a whole name of its own in the string table.
    mProfiles->GetHighScores().FillDefaults([&](int i)
                                            { return strings.Lookup("ScoreNameEntry" + std::to_string(i)); });
    LoadSaveData();
    if (mStartScreens.mMakeTitle)
    {
        // The title screen is optional and comes from the start-screens factory. It stands beside
        // the stack as a direct child of the widget manager.
        mTitleScreen = mStartScreens.mMakeTitle(*this);
        mTitleScreen->Resize(0, 0, mWidth, mHeight);
    }
    mSoundPlayer = std::make_unique<Quib::SoundPlayer>(mSoundManager.get());
    // This total counts the background group, and RunLoadingThread counts mLoading.mDone against
    // it.
    mLoading.mTotal = mResourceManager->CountGroupResources(kBackgroundGroup);
    RegisterMusicTracks();
    if (mTitleScreen != nullptr)
    {
        mWidgetManager->AddChild(mTitleScreen);
        mWidgetManager->SetFocusWidget(mTitleScreen);
    }
}

void SharkInterface::LoadStartGroups()
{
    for (const char* group : kStartGroups)
    {
        const bool loaded = mResourceManager->LoadGroup(group);
        const ResourceGroup* entry = nullptr;
        // A linear search for the group's entry; when several match, the last one wins.
        for (const ResourceGroup& candidate : kResourceGroups)
            if (candidate.name == group)
                entry = &candidate;
        if (!loaded || entry == nullptr || !entry->fetch(mResourceManager.get()))
        {
            // Shutdown is requested before FailStart shows the error and exits with code 1.
            mShutdownRequested = true;
            FailStart(mResourceManager->GetErrorMessage());
        }
    }
}

void SharkInterface::FailStart(const std::string& text)
{
    mExitCode = 1;
    ShowError(text);
    QuibAppBase::RestoreDisplayAndExit(1);
}

void SharkInterface::LoadSettings()
{
    // The game's own options file takes the place of the registry settings.
    CreateDataFolder();
    mOptions = std::make_unique<OptionsData>();
    mOptions->Load(this);
    mIsWindowed = !mOptions->mFullscreen;
}

void SharkInterface::OnDisplayModeChange()
{
    // Once Init is done, a display-mode change the player makes is kept in the options' fullscreen
    // flag.
    if (mInitDone && mOptions)
        mOptions->mFullscreen = !mIsWindowed;
}

void SharkInterface::SaveProfiles()
{
    if (mProfiles)
        mProfiles->SaveProfiles();
}

PlayerProfile* SharkInterface::GetCurrentProfile() const
{
    return mProfiles ? mProfiles->GetCurrentProfile() : nullptr;
}

void SharkInterface::SaveIndex()
{
    if (mProfiles)
        mProfiles->SaveIndex();
}

void SharkInterface::LoadSaveData()
{
    if (mProfiles)
        mProfiles->LoadSaveData();
}

PlayerProfile* SharkInterface::GetProfile(int index) const
{
    return mProfiles ? mProfiles->GetProfile(index) : nullptr;
}

void SharkInterface::AddProfile(std::unique_ptr<PlayerProfile> profile)
{
    if (mProfiles)
        mProfiles->AddProfile(std::move(profile));
}

void SharkInterface::DeleteProfile(int index)
{
    if (mProfiles)
        mProfiles->DeleteProfile(index);
}

void SharkInterface::FillProfileList(Quib::ListWidget* list) const
{
    if (list == nullptr || !mProfiles)
        return;
    for (const std::string& name : mProfiles->GetProfileNames())
        list->AddLine(name, false);
}

void SharkInterface::LoadSceneCatalogue()
{
    mSceneCatalogue.LoadSceneFiles(Quib::GetCurrentFolder());
}

LevelPreparationSource SharkInterface::GetLevelPreparationSource() const
{
    return {&mSceneCatalogue, StringTable::GetInstance().Lookup("ITEM_NAME_DIARY")};
}

void SharkInterface::OnInitFinished()
{
    SetWindowIcon();
    mAllowExtendedChars = true;
}

bool SharkInterface::OnChangeDirectory(const std::string& folder)
{
    // An empty pack folder means failure, and then no directory change is tried.
    const std::string packFolder = FindPackFolder(folder);
    return !packFolder.empty() && platform::changeDirectory(packFolder);
}

void SharkInterface::SetWindowIcon()
{
    // A failed icon leaves the desktop's default; nothing else depends on it.
    std::unique_ptr<Quib::DDImage> icon(LoadImage(kIconFile, 0));
    if (icon && mMainWindow)
        mMainWindow->setIcon(icon->GetBits(), icon->GetWidth(), icon->GetHeight());
}

void SharkInterface::RunLoadingThread()
{
    mResourceManager->BeginGroupLoad(kBackgroundGroup);
    while (mResourceManager->LoadNextInGroup())
    {
        // Progress counts each resource. A shutdown stops the loop without recording an error.
        ++mLoading.mDone;
        if (mShutdown)
            return;
    }
    // The message is kept for ReportLoadingError, which Shutdown calls when the requested shutdown
    // arrives.
    if (mResourceManager->ErrorOccurred() || !FetchGroupGameResources(mResourceManager.get()))
    {
        mLoadingError = mResourceManager->GetErrorMessage();
        mShutdownRequested = true;
    }
}

void SharkInterface::ReportLoadingError()
{
    // The error is shown at most once, and only when loading recorded one.
    if (mLoadingError.empty() || mLoadingErrorReported)
        return;
    mLoadingErrorReported = true;
    mExitCode = 1;
    ShowError(mLoadingError);
}

void SharkInterface::OnLoadingFinished()
{
    // After a failed load mLoadingFinished stays false, so Shutdown quits without asking and
    // OnShutdown saves no options.
    if (mShutdownRequested)
        return;
    if (mTitleScreen != nullptr)
        mTitleScreen->MarkDirty();
    mLoadingFinished = true;
}

void SharkInterface::UpdateStep()
{
    // Nothing is updated while the window is unfocused, which holds the whole game still.
    if (!mInputQueue.mFocused)
        return;
    QuibAppBase::UpdateStep();
}

void SharkInterface::DrawOverlay(Quib::Graphics* g)
{
    // The pause layer is drawn only while the window is unfocused.
    if (mInputQueue.mFocused)
        return;
    // The screen image keeps what was drawn into it: a layer drawn straight onto it
    // every frame would darken it towards black, so each frame starts from the
    // last focused one.
    if (!mPausedFrame && mWidgetManager->mDrawImage != nullptr)
        mPausedFrame.reset(DuplicateImage(mWidgetManager->mDrawImage));
    // Without a draw image the layer dims whatever is already there.
    if (mPausedFrame)
        g->DrawImage(mPausedFrame.get(), 0, 0);
    g->SetColor(Quib::Color(0, 0, 0, 200));
    g->FillRect(0, 0, mWidth, mHeight);
    if (FONT_BUTTON_LABELS == nullptr)
        return;
    g->SetFont(FONT_BUTTON_LABELS);
    g->SetColor(Quib::Color(0, 0, 0));
    // The text is drawn twice, a black shadow one pixel down and right and then white text,
    // centred on x 400 using the width worked out in Init.
    g->DrawString(mPauseText, 401 - mPauseTextHalfWidth, 297);
    g->SetColor(Quib::Color(255, 255, 255));
    g->DrawString(mPauseText, 400 - mPauseTextHalfWidth, 296);
}

void SharkInterface::OnDeactivated()
{
    GameClock& clock = GameClock::GetInstance();
    // The clock is paused only while it runs.
    if (clock.IsRunning())
        clock.Pause();
    if (mGameFrame != nullptr)
        mGameFrame->StopStopwatches();
    if (mMiniGame != nullptr)
        mMiniGame->StopStopwatches();
    if (mMusicInterface)
        mMusicInterface->PauseAllTracks();
}

void SharkInterface::OnActivated()
{
    GameClock::GetInstance().Resume();
    if (mGameFrame != nullptr)
        mGameFrame->StartStopwatches();
    if (mMiniGame != nullptr)
        mMiniGame->StartStopwatches();
    if (mMusicInterface)
    {
        // The options' volume is used when options exist, and the framework's otherwise.
        mMusicInterface->SetMusicVolume(mOptions ? mOptions->mMusicVolume : GetMusicVolume());
        mMusicInterface->ResumeAllTracks();
    }
    // The running loops are the scenes', the map's and the menu's ambient sounds.
    if (mSoundPlayer && mOptions)
        mSoundPlayer->SetAllLoopsVolume(mOptions->mAmbientVolume);
    // The frozen frame is dropped, so the next loss of focus takes a fresh one.
    mPausedFrame.reset();
    MarkAllDirty();
}

void SharkInterface::Shutdown()
{
    // These steps run on every close request: any loading error is reported and the profiles are
    // saved before the question is even asked.
    ReportLoadingError();
    SaveProfiles();
    // While loading, no question is asked and the program quits at once.
    if (!mLoadingFinished)
    {
        Quit(true);
        return;
    }
    // A second close while the question stands does nothing.
    if (mExitDialog != nullptr)
        return;
    std::unique_ptr<Quib::DDImage> frame;
    if (mWidgetManager->mDrawImage != nullptr)
        frame.reset(DuplicateImage(mWidgetManager->mDrawImage));
    auto* question = new ExitQuestion(
        std::move(frame), [this] { return IsScreenDrawnUnderExitQuestion(); },
        [this] { mExitDialog = nullptr; });
    question->Resize(0, 0, 800, 600);
    question->Move(0, 0);
    question->SetListener(this);
    mExitDialog = question;
    // Pushed above all, so screens pushed while the question stands go in under it.
    PushGameStateAboveAll(question, mGameStates.get());
}

const GameStateInterface* SharkInterface::ScreenClosedOn() const
{
    const std::vector<GameStateInterface*>& states = mGameStates->States();
    auto top = states.rbegin();
    // With a stack of menu, scene and the question, the answer is the scene; the question itself
    // never counts.
    if (top != states.rend() && *top == mExitDialog)
        ++top;
    return top != states.rend() ? *top : nullptr;
}

bool SharkInterface::IsScreenDrawnUnderExitQuestion() const
{
    const std::vector<GameStateInterface*>& states = mGameStates->States();
    auto question = std::find(states.begin(), states.end(), mExitDialog);
    // Asked over the title, which stands beside the stack.
    if (question == states.begin() || question == states.end())
        return mTitleScreen != nullptr && mTitleScreen->mWidgetManager != nullptr;
    // A covered screen either stays in the widget tree (the main menu, a scene) or leaves it.
    auto* below = dynamic_cast<Quib::Widget*>(*(question - 1));
    return below != nullptr && below->mWidgetManager != nullptr;
}

void SharkInterface::OnDialogClosed(int32_t, int32_t result)
{
    if (result == CustomDialog::RESULT_YES)
    {
        // The dialog stays on the stack; the shutdown takes every screen off.
        SaveProfiles();
        Quit(true);
        return;
    }
    // Gone before the screen under it is uncovered: a scene goes on with what
    // it held back for the answer, or leaves for the map, which may open the
    // next one at once.
    RemoveGameState(std::exchange(mExitDialog, nullptr), mGameStates.get());
    // Set by OnTitleScreenFinished when the title ended while the question stood.
    if (mIntroPending)
        StartIntro();
}

void SharkInterface::Quit(bool quit)
{
    // Quit(false) does nothing.
    if (quit)
        QuibAppBase::Shutdown();
}

void SharkInterface::OnShutdown()
{
    if (!mGameStates)
        return;
    // A replayed recording is checked against the screen its player closed on,
    // whichever way the program ends.
    Quib::DebugPrintf("Closing on %s\n", GameStateName(ScreenClosedOn()).c_str());
    RemoveAllGameStates(mGameStates.get());
    // A load that never finished saves no options.
    if (mOptions && mLoadingFinished)
    {
        mOptions->Save();
        SaveProfiles();
    }
    RemoveAllGameStates(mGameStates.get());
}

void SharkInterface::OnTitleScreenFinished()
{
    // Cleared so the destructor no longer deletes the title screen.
    mTitleScreen = nullptr;
    mResourceManager->UnloadGroup("TitleScreen");
    mIntroPending = false;
    // The intro waits for the exit question's answer.
    if (mExitDialog != nullptr)
    {
        // The intro waits for the exit question's answer.
        mIntroPending = true;
        return;
    }
    StartIntro();
}

void SharkInterface::StartIntro()
{
    mIntroPending = false;
    if (!mStartScreens.mMakeIntro)
        return;
    ScreenBase* intro = mStartScreens.mMakeIntro(*this);
    intro->Resize(0, 0, 800, 600);
    PushGameState(intro, mGameStates.get());
    // The intro takes the keyboard focus from the departed title screen.
    mWidgetManager->SetFocusWidget(intro);
}

void SharkInterface::RegisterMusicTracks()
{
    if (!mMusicInterface)
        return;
    // A track's number is its position in kMusicTrackFiles.
    for (int track = 0; track < int(std::size(kMusicTrackFiles)); ++track)
        mMusicInterface->LoadTrack(track, kMusicTrackFiles[track]);
}

void SharkInterface::PlaySoundEffect(int32_t soundId)
{
    // The options' sound volume is used when options exist, and the framework's otherwise.
    PlaySoundEffectAtVolume(soundId, mOptions ? mOptions->mSoundVolume : GetSfxVolume());
}

void SharkInterface::PlaySoundEffectAtVolume(int soundId, double volume)
{
    if (!mSoundManager)
        return;
    Quib::SoundInstance* instance = mSoundManager->CreateInstance(soundId);
    // An unknown sound id yields no instance and plays nothing.
    if (instance == nullptr)
        return;
    instance->SetVolume(volume);
    instance->Play(false, true);
}

void SharkInterface::PlayLoopSound(double volume, int soundId)
{
    // Negative sound ids are ignored.
    if (!mSoundPlayer || soundId < 0)
        return;
    mSoundPlayer->StartLoop(soundId);
    // The volume is set after the loop has started, for that sound id.
    mSoundPlayer->SetLoopVolume(soundId, volume);
}

void SharkInterface::StopLoopSound(int soundId)
{
    if (mSoundPlayer)
        mSoundPlayer->StopLoop(soundId);
}

std::pair<float, float> SharkInterface::GetMousePosition() const
{
    return {float(mWidgetManager->mLastMouseX), float(mWidgetManager->mLastMouseY)};
}

void FadeOutMusic(int track)
{
    // Does nothing before the application exists or without a music interface.
    if (gSharkInterface != nullptr && gSharkInterface->mMusicInterface)
        gSharkInterface->mMusicInterface->FadeOutTrack(track, true, 0.005);
}

void FadeInMusic(int track)
{
    if (gSharkInterface != nullptr && gSharkInterface->mMusicInterface)
        gSharkInterface->mMusicInterface->FadeInTrack(track, 0, 0.009, false);
}
