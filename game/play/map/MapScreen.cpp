/*
 * Shows the level map. For the profile's current level it builds one scene playfield per map
 * marker and a preview button for each, and it drives every transition through action sequences
 * whose finish ids arrive in OnActionFinished. Entering fades from black, zooms in, shows the
 * first story once, slides the buttons in, and then checks for a level end or shows the tutorial.
 * Picking a scene fades to black and pushes that scene, and OnUncovered handles every return. A
 * finished level slides the buttons out, shows a cutscene and then a letter, zooms out, dims,
 * advances the level, undims and zooms in again. The pending flags tell OnCovered and OnUncovered
 * which of the map's own screens lies on top.
 */
#include "game/play/map/MapScreen.h"

#include "framework/foundation/Paths.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/SceneFile.h"
#include "game/play/map/MapScreenMakers.h"
#include "game/play/map/ScenePreviewButton.h"
#include "game/play/screen/SandboxWidget.h"
#include "game/play/screen/ScenePlayfield.h"
#include "game/play/tutorial/TutorialRequest.h"
#include "game/records/LevelMapTable.h"
#include "game/shell/ActionFunctor.h"
#include "game/shell/ActionSteps.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/ResourceGroupLoad.h"
#include "game/shell/Resources.h"
#include "game/shell/SharkInterface.h"
#include "game/shell/SoundEffectHost.h"
#include "game/shell/StringTable.h"
#include "game/shell/TriggerAction.h"

#include <algorithm>

namespace
{

// Durations are in milliseconds. kDimAlpha is the partial darkness used while the level changes,
// and kExitButtonRise is how far the exit button rises above y 600.
constexpr int kFadeMs = 250;
constexpr int kZoomMs = 600;
constexpr int kButtonDelayMs = 80;
constexpr int kExitButtonSlideMs = 200;
constexpr int32_t kExitButtonRise = 58;
constexpr int32_t kDimAlpha = 100;

PlayerProfile* CurrentProfile()
{
    return gSharkInterface != nullptr ? gSharkInterface->GetCurrentProfile() : nullptr;
}

std::string MapPictureFolder()
{
    // The folder is built with backslash separators under the current folder.
    return Quib::GetCurrentFolder() + "\\content\\images\\map\\";
}

// The alpha is set to from and then moved by delta. Fade(&a, 255, -255), for example, goes from
// 255 to 0.
std::unique_ptr<ActionSequence> Fade(int32_t* alpha, int32_t from, int32_t delta)
{
    using namespace steps;
    return InOrder(Set(alpha, from), Tween(alpha, delta, kFadeMs));
}

} // namespace

MapScreen::MapScreen()
{
    // A failed load leaves mBuilt false, and the destructor, OnEntered, OnUncovered, updating and
    // drawing all check that flag.
    if (!LoadResourceGroup("Map", &FetchGroupMap))
        return;
    mLoadingText = StringTable::GetInstance().Lookup("LBL_LOADING");
    PlayerProfile* profile = CurrentProfile();
    // Without a profile the map shows level 1.
    mLevel = profile != nullptr ? profile->mLevel : 1;
    BuildScenePlayfields();
    BuildSceneButtons();
    BuildZoomSequences();
    LoadLevelPicture();
    // Its display copies are made while the loading line shows; left to the map's
    // first frame, they would take their time out of the fade from black.
    IMAGE_HALVORA_MAP->PrepareForDisplay();

    MenuItemLook layout;
    // The exit button is centred on the 800-pixel-wide screen and starts at mExitButtonY.
    layout.x = 400 - IMAGE_BUTTON_MAIN_MENU_SMALL->GetWidth() / 2;
    layout.y = mExitButtonY;
    layout.label = StringTable::GetInstance().Lookup("BTN_MAIN_EXIT");
    layout.labelY = 38;
    layout.hoverPicture = IMAGE_BUTTON_MAIN_MENU_OVER_SMALL;
    layout.pressedPicture = IMAGE_BUTTON_MAIN_MENU_DOWN_SMALL;
    mExitButton = CreateMenuItem(layout, IMAGE_BUTTON_MAIN_MENU_SMALL);
    mExitButton->mOnClick = [this] { OnExitButton(); };

    // The screen starts fully black, and entering fades it back in.
    mFadeColor = Quib::Color(0, 0, 0, 255);
    mFadeToBlack = Fade(&mFadeColor.mAlpha, 0, 255);
    mFadeFromBlack = Fade(&mFadeColor.mAlpha, 255, -255);
    mDimIn = Fade(&mFadeColor.mAlpha, 0, kDimAlpha);
    mDimOut = Fade(&mFadeColor.mAlpha, kDimAlpha, -kDimAlpha);
    BuildButtonSequences();
    // mBuilt is set only once every sequence exists, since IsAnimating and UpdateFraction use them
    // all once it is true.
    mBuilt = true;
    if (gSharkInterface != nullptr)
        gSharkInterface->SaveProfiles();
}

MapScreen::~MapScreen()
{
    if (mBuilt)
        Quib::gApp->mResourceManager->UnloadGroup("Map");
}

const LevelMapEntry* MapScreen::CurrentEntry() const
{
    // Levels count from 1 and the table from 0, so level 1 reads entry 0.
    return LevelMapTable::GetInstance()->GetLevel(mLevel - 1);
}

void MapScreen::BuildScenePlayfields()
{
    mPlayfields.clear();
    const LevelMapEntry* entry = CurrentEntry();
    if (entry == nullptr)
        return;
    for (int32_t i = 0; i < entry->GetMarkerCount(); ++i)
        mPlayfields.push_back(BuildScenePlayfield(i));
}

std::unique_ptr<SandboxWidget> MapScreen::BuildScenePlayfield(int32_t index)
{
    const LevelMapEntry* entry = CurrentEntry();
    const SceneMarker& marker = *entry->GetMarker(index);
    PlayerProfile* profile = CurrentProfile();
    // Progress is looked up by the marker's position, and without a record the ten-items list is
    // used.
    const SceneProgress* byPosition = profile != nullptr ? profile->mLevelProgress.GetScene(index) : nullptr;
    int32_t listMode = byPosition != nullptr ? byPosition->mListMode : kTenItemsListMode;
    // A revisit marker always uses the full list, whatever the record says.
    if (marker.mRevisit)
        listMode = kFullListMode;
    auto playfield = MakeScenePlayfield(marker.SceneName(), LevelMapTable::LevelName(entry->mArea), listMode,
                                        marker.mRevisit);
    playfield->Resize(0, 0, 800, 600);
    return playfield;
}

void MapScreen::BuildSceneButtons()
{
    // The old buttons leave the widget manager before the vector destroys them.
    if (mManager != nullptr)
        RemoveButtonsFrom(mManager);
    mSceneButtons.clear();
    const LevelMapEntry* entry = CurrentEntry();
    const std::string folder = MapPictureFolder();
    // At most kMaxSceneButtons buttons are made. UpdateButtons and IsSceneDone rely on the button
    // index matching the playfield index.
    for (size_t i = 0; i < mPlayfields.size() && i < kMaxSceneButtons; ++i)
    {
        SandboxWidget& playfield = *mPlayfields[i];
        const std::string sceneName = playfield.GetSceneName();
        std::unique_ptr<Quib::Image> picture(Quib::gApp->LoadImage(folder + sceneName, 1));
        // The hover picture has the same name with "o" appended.
        std::unique_ptr<Quib::Image> hover(Quib::gApp->LoadImage(folder + sceneName + "o", 1));
        auto button = std::make_unique<ScenePreviewButton>(int32_t(i), sceneName, playfield.GetDisplayName(),
                                                           this, this, std::move(hover));
        // A missing picture leaves the button the size of the pictures the pack draws for every scene.
        const int32_t width = picture ? picture->GetWidth() : IMAGE_MAP_SCENE_COMPLETED->GetWidth();
        const int32_t height = picture ? picture->GetHeight() : IMAGE_MAP_SCENE_COMPLETED->GetHeight();
        button->mPicture = std::move(picture);
        // The button starts at kHiddenY, and the entry sequence slides it into view.
        button->Resize(0, ScenePreviewButton::kHiddenY, width, height);
        // The last argument is false only on the final level before the finale has been played.
        button->UpdateFromPlayfield(playfield, CurrentProfile(), mLevel != kFinalLevel || IsFinalePlayed());
        button->mMarkerX = entry->GetMarker(int32_t(i))->mX;
        button->mMarkerY = entry->GetMarker(int32_t(i))->mY;
        mSceneButtons.push_back(std::move(button));
    }
    // On level 1 every button except index 1 stays locked until that scene has no items left and
    // its mini-game is done.
    if (mLevel == 1)
        LockSceneButtons();
    PlaceSceneButtons();
}

void MapScreen::LockSceneButtons()
{
    if (mSceneButtons.size() < 2)
        return;
    // Despite its name, this is the button at index 1, which is the one that unlocks the others.
    const ScenePreviewButton& first = *mSceneButtons[1];
    if (first.mItemsLeft == 0 && first.mMiniGameDone)
        return;
    for (auto& button : mSceneButtons)
        if (button->mIndex != 1)
            button->mLocked = true;
}

void MapScreen::UnlockSceneButtons()
{
    for (auto& button : mSceneButtons)
        if (button->mIndex != 1)
            button->mLocked = false;
}

int32_t MapScreen::SceneButtonX(int32_t index, int32_t count, int32_t firstWidth)
{
    // Buttons are spread at equal steps and centred using the first button's width. With 3 buttons
    // 100 wide, the step is 200 and x is 150, 350 and 550.
    const int32_t step = 800 / (count + 1);
    return (index + 1) * step - int32_t(float(firstWidth) * 0.5f);
}

void MapScreen::PlaceSceneButtons()
{
    if (mSceneButtons.empty())
        return;
    const int32_t count = int32_t(mSceneButtons.size());
    for (size_t i = 0; i < mSceneButtons.size(); ++i)
    {
        ScenePreviewButton& button = *mSceneButtons[i];
        button.Move(SceneButtonX(int32_t(i), count, mSceneButtons.front()->mWidth), button.mY);
        // The slide sequences are rebuilt for each button every time the buttons are placed.
        button.BuildSlideSequences();
    }
}

void MapScreen::BuildZoomSequences()
{
    using namespace steps;
    const LevelMapEntry* entry = CurrentEntry();
    const int32_t sx = entry != nullptr ? entry->mScrollX : 0;
    const int32_t sy = entry != nullptr ? entry->mScrollY : 0;
    // Zooming in starts from (0, 0) at half scale and moves by the scroll offset and by +0.5 in
    // scale, ending at full scale.
    mZoomIn = InOrder(
        Together(Set(&mPanX, 0), Set(&mPanY, 0), Set(&mScale, 0.5f)),
        Together(Tween(&mPanX, sx, kZoomMs), Tween(&mPanY, sy, kZoomMs), Tween(&mScale, 0.5f, kZoomMs)));
    // Zooming out is purely relative and undoes a finished zoom in, going back to (0, 0) at half
    // scale.
    mZoomOut =
        Together(Tween(&mPanX, -sx, kZoomMs), Tween(&mPanY, -sy, kZoomMs), Tween(&mScale, -0.5f, kZoomMs));
}

void MapScreen::BuildButtonSequences()
{
    using namespace steps;
    // The entry sequence hides the level picture and puts the exit button at y 600, below the
    // screen.
    mEntrySeq = InOrder(Together(Set(&mLevelAlpha, 0), Set(&mExitButtonY, 600)));
    for (size_t i = 0; i < mSceneButtons.size(); ++i)
    {
        // The set step must come just before its trigger, because the shared mTriggerIndex tells
        // the trigger which button to slide.
        mEntrySeq->Append(Set(&mTriggerIndex, int32_t(i)));
        mEntrySeq->Append(std::make_unique<TriggerAction>(
            std::make_unique<ActionFunctor<MapScreen>>(this, &MapScreen::SlideTriggeredButtonIn)));
        // A wait follows each button except the one at position kMaxSceneButtons - 1.
        if (i + 1 < kMaxSceneButtons)
            mEntrySeq->Append(Wait(kButtonDelayMs));
    }
    // Finally the exit button rises from 600 to 542 while the level picture fades in.
    mEntrySeq->Append(Together(Tween(&mExitButtonY, -kExitButtonRise, kExitButtonSlideMs),
                               Tween(&mLevelAlpha, 255, kExitButtonSlideMs)));

    // The exit sequence undoes that: the button drops from 542 to 600 and the picture fades out,
    // and then the buttons slide out from last to first.
    mExitSeq = InOrder(Together(Set(&mLevelAlpha, 255), Set(&mExitButtonY, 600 - kExitButtonRise)),
                       Together(Tween(&mExitButtonY, kExitButtonRise, kExitButtonSlideMs),
                                Tween(&mLevelAlpha, -255, kExitButtonSlideMs)));
    for (size_t i = mSceneButtons.size(); i-- > 0;)
    {
        mExitSeq->Append(Set(&mTriggerIndex, int32_t(i)));
        mExitSeq->Append(std::make_unique<TriggerAction>(
            std::make_unique<ActionFunctor<MapScreen>>(this, &MapScreen::SlideTriggeredButtonOut)));
        if (i > 0)
            mExitSeq->Append(Wait(kButtonDelayMs));
    }
}

void MapScreen::SlideTriggeredButtonIn()
{
    // An index outside the buttons does nothing.
    if (size_t(mTriggerIndex) < mSceneButtons.size())
        mSceneButtons[size_t(mTriggerIndex)]->mSlideIn->Start(nullptr, 0);
}

void MapScreen::SlideTriggeredButtonOut()
{
    if (size_t(mTriggerIndex) < mSceneButtons.size())
        mSceneButtons[size_t(mTriggerIndex)]->mSlideOut->Start(nullptr, 0);
}

void MapScreen::LoadLevelPicture()
{
    const LevelMapEntry* entry = CurrentEntry();
    mLevelPicture.reset();
    // The picture's file is named after the level's area, as "level" followed by the area number.
    if (entry != nullptr)
        mLevelPicture.reset(
            Quib::gApp->LoadImage(MapPictureFolder() + "level" + std::to_string(entry->mArea), 1));
    // Ready before the frame that first shows it, which falls in the fade from
    // black or in the undimming after a level change.
    if (mLevelPicture)
        mLevelPicture->PrepareForDisplay();
}

bool MapScreen::IsAnimating() const
{
    // The dim sequences are not counted here.
    return mBuilt && (mFadeToBlack->IsRunning() || mFadeFromBlack->IsRunning() || mZoomIn->IsRunning() ||
                      mZoomOut->IsRunning() || mEntrySeq->IsRunning() || mExitSeq->IsRunning());
}

bool MapScreen::IsFinalePlayed() const
{
    PlayerProfile* profile = CurrentProfile();
    return profile != nullptr && profile->mStoryFlags.IsCutsceneShown(kFinaleEnd);
}

bool MapScreen::IsSceneDone(size_t index) const
{
    const SandboxWidget& playfield = *mPlayfields[index];
    PlayerProfile* profile = CurrentProfile();
    const SceneProgress* record =
        profile != nullptr ? profile->mLevelProgress.FindScene(playfield.GetSceneName()) : nullptr;
    if (record == nullptr)
        return false;
    // On the final level no scene counts as done until the finale has been played.
    if (mLevel == kFinalLevel && !IsFinalePlayed())
        return false;
    // The flag that counts depends on whether this playfield is a second visit.
    return playfield.mSecondVisit ? record->mDoneSecondVisit : record->mDoneFirstVisit;
}

bool MapScreen::IsLevelDone() const
{
    for (size_t i = 0; i < mPlayfields.size(); ++i)
        if (!IsSceneDone(i))
            return false;
    // A level with no playfields is never done.
    return !mPlayfields.empty();
}

// Returns true only when it has just started the level end. The final level never ends this way.
bool MapScreen::CheckLevelEnd()
{
    // The level end slides the buttons out: it waits while they or the map move.
    if (mLevelComplete || mLevel == kFinalLevel || mZoomIn->IsRunning() || mZoomOut->IsRunning() ||
        mEntrySeq->IsRunning() || mExitSeq->IsRunning() || !IsLevelDone())
        return false;
    PlayGameSound(SFX_END_LEVEL);
    mLevelComplete = true;
    // The STEP_BUTTONS_OUT id is reused here: with mLevelComplete set, its handler shows the level
    // cutscene instead of leaving the map.
    mExitSeq->Start(this, STEP_BUTTONS_OUT);
    return true;
}

void MapScreen::UpdateButtons()
{
    for (size_t i = 0; i < mSceneButtons.size(); ++i)
        mSceneButtons[i]->UpdateFromPlayfield(*mPlayfields[i], CurrentProfile(),
                                              mLevel != kFinalLevel || IsFinalePlayed());
}

void MapScreen::FadeOutToScene()
{
    mFadeToBlack->Start(this, STEP_TO_SCENE);
}

void MapScreen::OpenSceneAfterFade(int32_t index)
{
    // The index is stored because the fade's finish reaches OnButtonClicked, which opens
    // mSelectedScene.
    mSelectedScene = index;
    FadeOutToScene();
}

void MapScreen::OnExitButton()
{
    if (IsAnimating())
        return;
    mExitSeq->Start(this, STEP_BUTTONS_OUT);
}

// The argument is ignored, and the stored mSelectedScene is opened instead.
void MapScreen::OnButtonClicked(int32_t)
{
    if (IsAnimating())
        return;
    OpenScene(mSelectedScene);
}

void MapScreen::OpenScene(int32_t index)
{
    if (index < 0 || size_t(index) >= mPlayfields.size())
        return;
    const MapScreenMakers& makers = GetMapScreenMakers();
    // The scene screen comes from the registered maker. Without a maker, or with a null screen,
    // nothing is pushed.
    ScreenBase* scene = makers.mMakeScene ? makers.mMakeScene(*this, *mPlayfields[size_t(index)]) : nullptr;
    if (scene != nullptr)
        PushGameState(scene, mStack);
}

// With no screen to push, the map acts as if that screen had already closed, so the pending flags
// still move on through OnUncovered.
void MapScreen::PushOwnScreen(ScreenBase* screen)
{
    if (screen != nullptr)
    {
        screen->Resize(0, 0, 800, 600);
        PushGameState(screen, mStack);
        return;
    }
    OnUncovered(mStack);
}

void MapScreen::ShowMapTutorial()
{
    // Raised before the push, so that the map stays in view under its tutorial.
    mTutorialUp = true;
    // If the tutorial is not shown, the flag drops again so the map is not treated as covered by
    // it.
    if (!ShowTutorialOnce(CurrentProfile(), 0, 0, mStack))
        mTutorialUp = false;
}

void MapScreen::OnActionFinished(int id)
{
    PlayerProfile* profile = CurrentProfile();
    const MapScreenMakers& makers = GetMapScreenMakers();
    switch (id)
    {
    // After the final fade to black, the game is marked in progress and saved before the map
    // removes itself.
    case STEP_LEFT:
        if (profile != nullptr)
            profile->mGameInProgress = true;
        if (gSharkInterface != nullptr)
            gSharkInterface->SaveProfiles();
        RemoveGameState(this, mStack);
        break;
    case STEP_ARRIVED:
        mZoomIn->Start(this, STEP_ZOOMED_IN);
        break;
    case STEP_DIMMED:
        // The level changes while the screen is dimmed and the loading text shows.
        AdvanceLevel();
        mDimOut->Start(this, STEP_UNDIMMED);
        break;
    case STEP_UNDIMMED:
        mLoadingShown = false;
        mZoomIn->Start(this, STEP_ZOOMED_IN);
        break;
    case STEP_TO_SCENE:
        // mSceneOpened makes the next uncovering fade back in from black.
        mSceneOpened = true;
        OnButtonClicked(mSelectedScene);
        break;
    case STEP_ZOOMED_IN:
        // On the first arrival the first story is shown in place of the buttons. They slide in
        // from OnUncovered once the story closes.
        if (profile == nullptr || profile->mStoryFlags.IsCutsceneShown(kFirstStory))
        {
            mEntrySeq->Start(this, STEP_BUTTONS_IN);
            break;
        }
        profile->mStoryFlags.MarkCutsceneShown(kFirstStory);
        mFirstStoryShown = true;
        PushOwnScreen(makers.mMakeStory ? makers.mMakeStory(kFirstStory, false) : nullptr);
        break;
    case STEP_ZOOMED_OUT_TO_LEAVE:
        mFadeToBlack->Start(this, STEP_LEFT);
        break;
    case STEP_ZOOMED_OUT_TO_NEXT_LEVEL:
        mLoadingShown = true;
        mDimIn->Start(this, STEP_DIMMED);
        break;
    case STEP_BUTTONS_IN:
        // A level that was finished while the map was away ends now, before anything else is asked.
        if (!CheckLevelEnd())
            ShowMapTutorial();
        break;
    case STEP_BUTTONS_OUT:
        // From the exit button the map zooms out, fades to black and leaves, in that order.
        if (!mLevelComplete)
        {
            mZoomOut->Start(this, STEP_ZOOMED_OUT_TO_LEAVE);
            break;
        }
        mLevelStoryPending = true;
        // From a level end the cutscene for the level is shown, for example "cutscene2" for level
        // 2. Its closing leads OnUncovered to the letter "EnvelopeText2".
        PushOwnScreen(makers.mMakeStory ? makers.mMakeStory("cutscene" + std::to_string(mLevel), true)
                                        : nullptr);
        break;
    default:
        break;
    }
}

void MapScreen::AdvanceLevel()
{
    // The level wraps back to 1 after the last one; with 5 levels, 5 becomes 1.
    mLevel += 1;
    if (mLevel > LevelMapTable::GetInstance()->GetLevelCount())
        mLevel = 1;
    // The profile is updated before the playfields are rebuilt, because BuildScenePlayfield reads
    // its progress.
    if (PlayerProfile* profile = CurrentProfile())
    {
        profile->mLevel = mLevel;
        profile->ResetLevelProgress();
        profile->PrepareCurrentLevel(gSharkInterface->GetLevelPreparationSource());
    }
    BuildScenePlayfields();
    BuildSceneButtons();
    mPanX = 0;
    mPanY = 0;
    BuildZoomSequences();
    // New buttons join the manager only if the map is attached.
    if (mManager != nullptr)
        AddButtonsTo(mManager);
    // The button sequences are rebuilt after the buttons because they hold one trigger per button.
    BuildButtonSequences();
    LoadLevelPicture();
}

SceneProgress* MapScreen::RecordOf(size_t index) const
{
    PlayerProfile* profile = CurrentProfile();
    return profile != nullptr ? profile->mLevelProgress.FindScene(mPlayfields[index]->GetSceneName())
                              : nullptr;
}

void MapScreen::ReopenSceneFullList(int32_t index)
{
    if (index < 0 || size_t(index) >= mPlayfields.size())
        return;
    if (SceneProgress* record = RecordOf(size_t(index)))
        record->SetClock(0, SceneProgress::kDefaultClockMinutes, 0, 0);
    mPlayfields[size_t(index)] = BuildScenePlayfield(index);
    OpenScene(index);
}

void MapScreen::ResetSceneAfterTimeout()
{
    if (mSelectedScene < 0 || size_t(mSelectedScene) >= mPlayfields.size())
        return;
    if (SceneProgress* record = RecordOf(size_t(mSelectedScene)))
        record->Reset();
    mPlayfields[size_t(mSelectedScene)] = BuildScenePlayfield(mSelectedScene);
}

void MapScreen::OnEntered(GameStateStack* stack)
{
    // The stack is stored even when the map was not built.
    mStack = stack;
    if (!mBuilt)
        return;
    FadeOutMusic(0);
    mFadeFromBlack->Start(this, STEP_ARRIVED);
    ScreenBase::OnEntered(stack);
}

void MapScreen::OnLeft(GameStateStack* stack)
{
    FadeInMusic(0);
    ScreenBase::OnLeft(stack);
    mStack = nullptr;
}

// When one of the map's own screens lies on top, the ambient sound keeps playing and the base
// class is not told.
void MapScreen::OnCovered(GameStateStack* stack)
{
    // A story, letter or tutorial of the map's own lies on top: the map stays visible under it.
    if (mTutorialUp || mFirstStoryShown || mLevelStoryPending || mEnvelopePending)
        return;
    if (gSharkInterface != nullptr)
        gSharkInterface->StopLoopSound(AMBIENT_SOUND_2);
    ScreenBase::OnCovered(stack);
}

void MapScreen::OnUncovered(GameStateStack* stack)
{
    mStack = stack;
    if (!mBuilt)
        return;
    if (gSharkInterface != nullptr)
    {
        gSharkInterface->SaveProfiles();
        gSharkInterface->PlayLoopSound(
            gSharkInterface->mOptions ? gSharkInterface->mOptions->GetAmbientVolume() : 0, AMBIENT_SOUND_2);
    }
    // Here the level cutscene has closed, so the letter follows, and nothing else runs this time.
    if (mLevelStoryPending)
    {
        mLevelStoryPending = false;
        mEnvelopePending = true;
        const MapScreenMakers& makers = GetMapScreenMakers();
        PushOwnScreen(makers.mMakeLetter ? makers.mMakeLetter("EnvelopeText" + std::to_string(mLevel))
                                         : nullptr);
        return;
    }
    // Here the letter has closed, so the zoom out starts the level change.
    if (mEnvelopePending)
    {
        mLevelComplete = false;
        mEnvelopePending = false;
        mZoomOut->Start(this, STEP_ZOOMED_OUT_TO_NEXT_LEVEL);
        return;
    }
    if (mFirstStoryShown)
    {
        mFirstStoryShown = false;
        mEntrySeq->Start(this, STEP_BUTTONS_IN);
    }
    if (mSceneOpened)
    {
        mSceneOpened = false;
        mFadeFromBlack->Start(this, STEP_BACK_FROM_SCENE);
    }
    // Reopening pushes the scene again at once, so the rest of the uncovering is skipped.
    if (mReopenFullList)
    {
        mReopenFullList = false;
        ReopenSceneFullList(mSelectedScene);
        return;
    }
    if (mResetAfterTimeout)
    {
        mResetAfterTimeout = false;
        ResetSceneAfterTimeout();
    }
    // The map is added back to the widget manager unless it is only returning from its tutorial.
    if (!mTutorialUp && Quib::gApp->mWidgetManager != nullptr)
        Quib::gApp->mWidgetManager->AddChild(this);
    UpdateButtons();
    // A level that was finished in the scene just left may end here.
    CheckLevelEnd();
    mTutorialUp = false;
}

void MapScreen::AddButtonsTo(Quib::WidgetManager* manager)
{
    for (auto& button : mSceneButtons)
        manager->AddChild(button.get());
}

void MapScreen::RemoveButtonsFrom(Quib::WidgetManager* manager)
{
    for (auto& button : mSceneButtons)
        manager->RemoveChild(button.get());
}

void MapScreen::OnAttached(Quib::WidgetManager* manager)
{
    ScreenBase::OnAttached(manager);
    mManager = manager;
    AddButtonsTo(manager);
    if (mExitButton)
        manager->AddChild(mExitButton.get());
}

void MapScreen::OnDetached(Quib::WidgetManager* manager)
{
    RemoveButtonsFrom(manager);
    if (mExitButton)
        manager->RemoveChild(mExitButton.get());
    mManager = nullptr;
    ScreenBase::OnDetached(manager);
}

void MapScreen::UpdateFraction(float)
{
    if (!mBuilt)
        return;
    // Every sequence is updated every frame and does work only while running. The zoom out is
    // updated only while it runs.
    mFadeToBlack->Update();
    mFadeFromBlack->Update();
    mDimIn->Update();
    mDimOut->Update();
    mZoomIn->Update();
    if (mZoomOut->IsRunning())
        mZoomOut->Update();
    mEntrySeq->Update();
    mExitSeq->Update();
    // Both alphas are kept within 0..255 for drawing.
    mFadeColor.mAlpha = std::clamp(mFadeColor.mAlpha, 0, 255);
    mLevelAlpha = std::clamp(mLevelAlpha, 0, 255);
    // The exit button follows the animated mExitButtonY.
    if (mExitButton->mY != mExitButtonY)
        mExitButton->Move(mExitButton->mX, mExitButtonY);
    MarkDirty();
}

void MapScreen::Draw(Quib::Graphics* g)
{
    if (!mBuilt)
        return;
    g->SetFont(FONT_ITEM_LABELS);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    Quib::Image* map = IMAGE_HALVORA_MAP;
    Quib::Transform2D transform;
    transform.Scale(mScale, mScale);
    // The map is drawn scaled, offset by the pan plus half its scaled size. A 1600-pixel-wide map
    // at scale 0.5, for example, sits at the pan plus 400.
    g->DrawImageWithTransform(map, transform, float(mPanX) + float(map->GetWidth()) * mScale * 0.5f,
                              float(mPanY) + float(map->GetHeight()) * mScale * 0.5f);
    if (mLevelPicture)
    {
        // The level picture is tinted with mLevelAlpha, so it fades with the entry and exit
        // sequences.
        g->SetColor(Quib::Color(255, 255, 255, mLevelAlpha));
        g->SetTintImages(true);
        g->DrawImage(mLevelPicture.get(), 0, 0);
        g->SetTintImages(false);
    }
    RequestOverlayDraw(1);
}

void MapScreen::DrawOverlay(Quib::Graphics* g)
{
    g->SetColor(mFadeColor);
    g->FillRect(0, 0, 800, 600);
    // The loading text shows only while mLoadingShown is set, that is, from the zoom out for the
    // next level until the undimming ends.
    if (!mLoadingShown)
        return;
    g->SetFont(FONT_BUTTON_LABELS);
    // The text is centred at x 400 with a black copy one pixel down and right. A 120-pixel-wide
    // text, for example, is drawn in white at x 340.
    const int32_t half = int32_t(float(FONT_BUTTON_LABELS->GetStringWidth(mLoadingText)) * 0.5f);
    g->SetColor(Quib::Color(0, 0, 0, 255));
    g->DrawString(mLoadingText, 401 - half, 551);
    g->SetColor(Quib::Color(255, 255, 255, 255));
    g->DrawString(mLoadingText, 400 - half, 550);
}
