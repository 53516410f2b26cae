/*
 * Plays a story script as an overlay screen: the script's blocks run one per update, summoning and
 * moving portraits, showing and hiding a speech bubble, pausing for an OK click or a sound, fading
 * the screen and showing pictures. Animations are actions kept in mRunning and advanced on each
 * update. A block marked to wait holds until they all end, mReady holds the script while the OK
 * button is up, and a running fade or sound delay holds it too. Bad blocks are reported and
 * skipped. Once every block has run and nothing moves, the screen pops itself off the state stack.
 */
#include "game/play/story/StoryDialog.h"

#include "framework/app/QuibAppBase.h"
#include "framework/foundation/DebugPrintf.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/story/StoryLayout.h"
#include "game/shell/ActionDelay.h"
#include "game/shell/ActionSequence.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/MenuItem.h"
#include "game/shell/ParalelAction.h"
#include "game/shell/RelIncrementator.h"
#include "game/shell/ResourceGroupLoad.h"
#include "game/shell/Resources.h"
#include "game/shell/Setter.h"
#include "game/shell/SoundEffectHost.h"
#include "game/shell/StringTable.h"

#include <algorithm>

namespace
{

// The envelope rises from just below the screen's bottom edge by its own height plus
// kEnvelopeClearance, over kEnvelopeRiseMs milliseconds.
constexpr int32_t kEnvelopeRiseMs = 400;
constexpr int32_t kEnvelopeClearance = 100;
// Ids passed to Start with this screen as listener; OnActionFinished only singles out
// kTextOutActionId, so these only label the actions.
constexpr int kFadeToBlackId = 0;
constexpr int kFadeFromBlackId = 1;
constexpr int kMoveId = 1;
constexpr int kTextInId = 2;

// Moves the value by delta relative to wherever it is when the action starts, spread over the
// duration.
std::unique_ptr<Action> Tween(int32_t* target, int32_t delta, int32_t durationMs)
{
    return std::make_unique<RelIncrementator<int32_t>>(ActionTimer(durationMs), target, delta);
}

// Sets the value at once, then moves it by the delta over the duration.
std::unique_ptr<ActionSequence> SetThenTween(int32_t* target, int32_t start, int32_t delta,
                                             int32_t durationMs)
{
    auto sequence = std::make_unique<ActionSequence>();
    sequence->Append(std::make_unique<Setter<int32_t>>(target, start));
    sequence->Append(Tween(target, delta, durationMs));
    return sequence;
}

} // namespace

StoryDialog::StoryDialog(const std::string& scriptName, bool withEnvelope)
    : mWithEnvelope(withEnvelope), mScriptName(scriptName)
{
    if (!LoadResourceGroup("StoryDialog", &FetchGroupStoryDialog))
    {
        // Without its pictures the screen leaves on its first update, mEnvelopeSlide stays null
        // and the destructor unloads nothing.
        mLoadFailed = true;
        return;
    }
    // Centred on x 400; starting at the bottom edge, the slide's negative delta lifts it into
    // view.
    mEnvelopeX = 400 - IMAGE_ENVELOPE_DOWN1->GetWidth() / 2;
    mEnvelopeY = kStoryScreenHeight;
    mEnvelopeSlide = std::make_unique<ActionSequence>();
    mEnvelopeSlide->Append(
        Tween(&mEnvelopeY, -(IMAGE_ENVELOPE_DOWN1->GetHeight() + kEnvelopeClearance), kEnvelopeRiseMs));
    // Problems found while reading go to Report, so a broken script still plays what it can.
    LoadScript(scriptName);

    MenuItemLook layout;
    layout.label = "OK";
    layout.labelX = 1;
    layout.labelY = 18;
    layout.hoverPicture = IMAGE_BUTTON_STORY_SMALL_OVER2;
    mOkButton = CreateMenuItem(layout, IMAGE_BUTTON_STORY_SMALL_NORMAL2);
    mOkButton->mFont = FONT_ITEM_LABELS;
    mOkButton->mId = kOkButtonId;
    // Over the bubble, which is itself drawn in the overlay pass.
    mOkButton->mOverlayPriority = kOverlayPriority + 1;
    mOkButton->mOnClick = [this] { OnOkClicked(); };
}

StoryDialog::~StoryDialog()
{
    // The group is unloaded only when the constructor managed to load it.
    if (!mLoadFailed)
        Quib::gApp->mResourceManager->UnloadGroup("StoryDialog");
}

void StoryDialog::LoadScript(const std::string& name)
{
    StoryScript script = ReadStoryScript(StoryScriptPath(name));
    mBlocks = std::move(script.mBlocks);
    for (const std::string& problem : script.mProblems)
        Report(problem);
}

void StoryDialog::Report(const std::string& problem)
{
    // Problems are kept in mProblems as well as printed, one per skipped block or script fault.
    mProblems.push_back(problem);
    Quib::DebugPrintf("Story \"%s\": %s\n", mScriptName.c_str(), problem.c_str());
}

void StoryDialog::OnEntered(GameStateStack* stack)
{
    // Kept so that Leave can pop this screen later.
    mStack = stack;
    ScreenBase::OnEntered(stack);
}

void StoryDialog::OnAttached(Quib::WidgetManager* manager)
{
    ScreenBase::OnAttached(manager);
    mManager = manager;
    // Attached again after being covered, the envelope stays where it rose to.
    if (mWithEnvelope && mEnvelopeSlide && !mEnvelopeStarted)
    {
        mEnvelopeStarted = true;
        mEnvelopeSlide->Start(nullptr, 0);
    }
    // A script waiting for OK when something covered it still needs its button.
    if (mOkShown)
        manager->AddChild(mOkButton.get());
}

void StoryDialog::OnDetached(Quib::WidgetManager* manager)
{
    if (mOkButton)
        manager->RemoveChild(mOkButton.get());
    ScreenBase::OnDetached(manager);
}

void StoryDialog::OnMouseButtonDown(int, int, int, int) {}

void StoryDialog::OnOkClicked()
{
    // A second click before the button is gone does nothing; setting mReady lets UpdateFraction
    // run the next block.
    if (mReady)
        return;
    mReady = true;
    HideOkButton();
}

void StoryDialog::ShowOkButton()
{
    mOkShown = true;
    if (mManager != nullptr)
        mManager->AddChild(mOkButton.get());
}

void StoryDialog::HideOkButton()
{
    mOkShown = false;
    if (mManager != nullptr)
        mManager->RemoveChild(mOkButton.get());
}

void StoryDialog::OnActionFinished(int id)
{
    // The bubble's fade-out has ended; clearing the text stops DrawOverlay drawing the bubble
    // until ShowText sets it again.
    if (id == kTextOutActionId)
        mShownText.reset();
}

void StoryDialog::Leave()
{
    mFinished = true;
    // Pops only when this screen is on top; either way mFinished stops all further updates.
    if (mStack != nullptr && mStack->Top() == this)
        RemoveGameState(this, mStack);
}

void StoryDialog::UpdateFraction(float)
{
    if (mFinished)
        return;
    // Checked before mEnvelopeSlide is used, since a failed load leaves it null.
    if (mLoadFailed)
    {
        Leave();
        return;
    }
    if (mEnvelopeSlide->IsRunning())
        mEnvelopeSlide->Update();
    for (const std::unique_ptr<Action>& action : mRunning)
        if (action->IsRunning())
            action->Update();
    // Finished actions are dropped, so idle means nothing a block started is still moving.
    std::erase_if(mRunning, [](const std::unique_ptr<Action>& action) { return !action->IsRunning(); });
    const bool idle = mRunning.empty();
    // A running fade holds the script: no block runs until it ends.
    if (mFade && mFade->IsRunning())
    {
        mFade->Update();
        return;
    }
    if (mNextBlock < mBlocks.size())
    {
        const StoryBlock& block = mBlocks[mNextBlock];
        // A block that asks to wait holds until all movement stops, and every block holds while
        // the OK button is up (mReady false).
        if ((block.mNeedWait && !idle) || !mReady)
            return;
        // A sound block's delay must run out before the next block; it is only advanced here, so
        // it counts only while the script is otherwise ready to go on.
        if (mWaitDelay)
        {
            mWaitDelay->Update();
            if (mWaitDelay->IsRunning())
                return;
        }
        // One block per update, so even blocks that need no waiting start on successive frames.
        RunBlock(block);
        ++mNextBlock;
        return;
    }
    // A script that ends on a wait for OK keeps its button up until it is clicked.
    if (idle && mReady)
        Leave();
}

Quib::Image* StoryDialog::PictureNamed(const std::string& name)
{
    // A name that resolves to another kind of resource, such as a sound id, gives null rather than
    // an image.
    ResourceValue value = GetResourceById(GetResourceIdByName(name));
    Quib::Image** picture = std::get_if<Quib::Image*>(&value);
    return picture != nullptr ? *picture : nullptr;
}

void StoryDialog::RunBlock(const StoryBlock& block)
{
    // mNextBlock is raised only after this returns, so Block0 names the script's first block.
    const std::string where = "Block" + std::to_string(mNextBlock);
    const StringTable& strings = StringTable::GetInstance();
    switch (block.mType)
    {
    case STORY_BLOCK_SUMMON_CHARACTER:
        // A skipped summon takes no index, so later move blocks that counted on it address a
        // different character or fail the range check.
        if (Quib::Image* picture = PictureNamed(block.mTextKey))
            SummonCharacter(block.mX, block.mY, picture, block.mMirrored);
        else
            Report(where + " summons the picture \"" + block.mTextKey +
                   "\", which the game does not have; skipped");
        break;
    case STORY_BLOCK_MOVE_CHARACTER:
        // The unsigned cast turns a negative index into a huge one, so it fails this check too.
        if (size_t(block.mCharacter) < mCharacters.size())
            MoveCharacter(block.mCharacter, block.mX, block.mY, block.mDuration);
        else
            Report(where + " moves character " + std::to_string(block.mCharacter) + " of " +
                   std::to_string(mCharacters.size()) + "; skipped");
        break;
    case STORY_BLOCK_SHOW_TEXT:
        // The speaker name is optional; an empty name key needs no table entry.
        if (!strings.Contains(block.mTextKey) ||
            (!block.mNameKey.empty() && !strings.Contains(block.mNameKey)))
            Report(where + " shows the text \"" + block.mTextKey + "\" by \"" + block.mNameKey +
                   "\", not both in the string table; skipped");
        else
            ShowText(block);
        break;
    case STORY_BLOCK_HIDE_TEXT:
        HideText(block.mDuration);
        break;
    case STORY_BLOCK_WAIT_USER:
        // Holds UpdateFraction until OnOkClicked; a script that ends here keeps its button up
        // until it is clicked.
        mReady = false;
        ShowOkButton();
        // A zero x keeps the button where ShowText or the constructor left it; the y is only used
        // along with a nonzero x.
        if (block.mX != 0)
            mOkButton->Move(block.mX, block.mY);
        break;
    case STORY_BLOCK_PLAY_SOUND:
    {
        ResourceValue sound = GetResourceById(GetResourceIdByName(block.mResource));
        if (const int32_t* soundId = std::get_if<int32_t>(&sound))
        {
            // The script waits block.mDuration milliseconds whether or not a sound host exists to
            // play the sound.
            StartWait(block.mDuration);
            if (gSoundEffectHost != nullptr)
                gSoundEffectHost->PlaySoundEffect(*soundId);
        }
        else
            Report(where + " plays the sound \"" + block.mResource +
                   "\", which the game does not have; skipped");
        break;
    }
    case STORY_BLOCK_FADE_IN_SCREEN:
        // Fade-in starts the black cover clear and turns it opaque; fade-out starts it opaque and
        // clears it (see MakeFade).
        MakeFade(false);
        break;
    case STORY_BLOCK_FADE_OUT_SCREEN:
        MakeFade(true);
        break;
    case STORY_BLOCK_SHOW_PICTURE:
    case STORY_BLOCK_SHOW_THE_END:
        if (Quib::Image* picture = PictureNamed(block.mTextKey))
        {
            mPicture = picture;
            mPictureX = block.mX;
            mPictureY = block.mY;
            // Once a THE_END block has shown, the black backdrop stays for the rest of the script.
            mTheEnd = mTheEnd || block.mType == STORY_BLOCK_SHOW_THE_END;
        }
        else
            Report(where + " shows the picture \"" + block.mTextKey +
                   "\", which the game does not have; skipped");
        break;
    default:
        break;
    }
}

int32_t StoryDialog::SummonCharacter(int32_t x, int32_t y, Quib::Image* picture, bool mirrored)
{
    // Characters are never removed, so the returned index stays valid: the third summon gets index
    // 2.
    mCharacters.push_back({x, y, picture, mirrored});
    return int32_t(mCharacters.size()) - 1;
}

void StoryDialog::MoveCharacter(int32_t index, int32_t x, int32_t y, int32_t durationMs)
{
    StoryCharacter& character = mCharacters[size_t(index)];
    auto alongX = std::make_unique<ActionSequence>();
    // Deltas come from the current position, so the tweens end on the absolute target (x 100 to
    // 300 gives delta 200); both axes run in parallel.
    alongX->Append(Tween(&character.mX, x - character.mX, durationMs));
    auto alongY = std::make_unique<ActionSequence>();
    alongY->Append(Tween(&character.mY, y - character.mY, durationMs));
    auto move = std::make_unique<ParalelAction>();
    move->Append(std::move(alongX));
    move->Append(std::move(alongY));
    move->Start(this, kMoveId);
    mRunning.push_back(std::move(move));
}

void StoryDialog::ShowText(const StoryBlock& block)
{
    const StringTable& strings = StringTable::GetInstance();
    // With a speaker, the text reads as the name, a colon, a blank line, then the speech.
    mText = block.mNameKey.empty() ? std::string() : strings.Lookup(block.mNameKey) + ":\n\n";
    mText += strings.Lookup(block.mTextKey);
    // The bubble fades in from alpha 0 to 255 over the block's duration.
    std::unique_ptr<ActionSequence> fadeIn = SetThenTween(&mTextAlpha, 0, 255, block.mDuration);
    fadeIn->Start(this, kTextInId);
    mRunning.push_back(std::move(fadeIn));
    mTextX = block.mX;
    mTextY = block.mY;
    mTextWidth = block.mW;
    mTextHeight = block.mH;
    mTextArrow = block.mArrow;
    // mShownText is what DrawOverlay draws; it stays until a fade-out started by HideText
    // finishes.
    mShownText = mText;
    if (block.mNeedWait)
    {
        // The OK button is centred in the bubble's requested width, 45 pixels above its bottom: x
        // 100, width 400 and a 60-wide button give x 270.
        mOkX = block.mX + block.mW / 2 - IMAGE_BUTTON_STORY_SMALL_OVER2->GetWidth() / 2;
        mOkY = block.mY + block.mH - 45;
        mOkButton->Move(mOkX, mOkY);
    }
}

void StoryDialog::HideText(int32_t durationMs)
{
    if (mTextAlpha == 0)
        return;
    auto fadeOut = std::make_unique<ActionSequence>();
    // The delta is the current alpha negated, so a fade-in cut short still ends at zero: from 180
    // it moves by -180.
    fadeOut->Append(Tween(&mTextAlpha, -mTextAlpha, durationMs));
    fadeOut->Start(this, kTextOutActionId);
    mRunning.push_back(std::move(fadeOut));
}

void StoryDialog::StartWait(int32_t durationMs)
{
    // A new delay replaces any earlier one.
    mWaitDelay = std::make_unique<ActionDelay>(ActionTimer(durationMs));
    mWaitDelay->Start(nullptr, 0);
}

void StoryDialog::MakeFade(bool fromBlack)
{
    // With fromBlack the cover starts opaque and clears; otherwise it starts clear and turns
    // opaque, both over kFadeMs.
    mFadeColor = Quib::Color(0, 0, 0, fromBlack ? 255 : 0);
    mFade = fromBlack ? SetThenTween(&mFadeColor.mAlpha, 255, -255, kFadeMs)
                      : SetThenTween(&mFadeColor.mAlpha, 0, 255, kFadeMs);
    mFade->Start(this, fromBlack ? kFadeFromBlackId : kFadeToBlackId);
}
