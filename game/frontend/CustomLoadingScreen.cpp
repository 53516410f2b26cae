/*
 * Bridges to the level map through a chain of steps, each started by the previous one's end.
 * Attaching fades from black to the backdrop; STEP_FADED_IN shows the loading text and pauses;
 * STEP_BUILD_MAP builds the map, hides the text and pauses again; STEP_FADE_OUT fades to black;
 * and STEP_BLACK_AGAIN marks the handover as due. UpdateFraction then pushes the map, or uncovers
 * the state below if no map was built, and withdraws. The screen owns the map until the map is
 * pushed.
 */
#include "game/frontend/CustomLoadingScreen.h"

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/LevelMapOpener.h"
#include "game/frontend/ShadowedText.h"
#include "game/shell/ActionSteps.h"
#include "game/shell/GameStateStack.h"
#include "game/shell/Resources.h"
#include "game/shell/ScreenBase.h"
#include "game/shell/SharkInterface.h"
#include "game/shell/StringTable.h"

#include <algorithm>

CustomLoadingScreen::CustomLoadingScreen()
{
    using namespace steps;
    mFadeOut = InOrder(Set(&mFadeColor.mAlpha, 0), Tween(&mFadeColor.mAlpha, 255, 200));
    mFadeIn = InOrder(Set(&mFadeColor.mAlpha, 255), Tween(&mFadeColor.mAlpha, -255, 200));
    // The same 100 ms delay is started twice, with a different id each time.
    mPause = std::make_unique<ActionDelay>(ActionTimer(100));
    mText = StringTable::GetInstance().Lookup("LBL_LOADING");
}

// A map built but never handed over (the program closed meanwhile) goes with the overlay.
CustomLoadingScreen::~CustomLoadingScreen()
{
    delete mMapScreen;
}

void CustomLoadingScreen::OnAttached(Quib::WidgetManager* manager)
{
    Quib::Widget::OnAttached(manager);
    mFadeIn->Start(this, STEP_FADED_IN);
}

void CustomLoadingScreen::OnActionFinished(int id)
{
    switch (id)
    {
    case STEP_FADED_IN:
        mShowText = true;
        mPause->Start(this, STEP_BUILD_MAP);
        break;
    case STEP_BUILD_MAP:
        // MakeLevelMap may return null; HandOver then uncovers the state below instead of pushing
        // anything.
        mMapScreen = MakeLevelMap();
        if (mMapScreen != nullptr)
            mMapScreen->Resize(0, 0, 800, 600);
        mShowText = false;
        mPause->Start(this, STEP_FADE_OUT);
        break;
    case STEP_FADE_OUT:
        mFadeOut->Start(this, STEP_BLACK_AGAIN);
        break;
    case STEP_BLACK_AGAIN:
        mHandOverDue = true;
        break;
    default:
        break;
    }
}

void CustomLoadingScreen::HandOver()
{
    SharkInterface* app = SharkInterface::GetInstance();
    GameStateStack* stack = app->mGameStates.get();
    // Clearing mMapScreen here passes the map to the stack, so the destructor no longer deletes
    // it.
    ScreenBase* map = std::exchange(mMapScreen, nullptr);
    if (map != nullptr)
        PushGameState(map, stack);
    else if (GameStateInterface* below = stack->Top())
        below->OnUncovered(stack);
    Withdraw();
}

// Deletion is deferred because HandOver calls this from inside this widget's own UpdateFraction.
void CustomLoadingScreen::Withdraw()
{
    if (mWidgetManager != nullptr)
        mWidgetManager->RemoveChild(this);
    Quib::gApp->DeferWidgetDelete(this);
}

void CustomLoadingScreen::UpdateFraction(float fraction)
{
    Quib::Widget::UpdateFraction(fraction);
    mFadeOut->Update();
    mFadeIn->Update();
    if (mPause->IsRunning())
        mPause->Update();
    // The alpha is kept within 0 to 255 before Draw uses it.
    mFadeColor.mAlpha = std::clamp(mFadeColor.mAlpha, 0, 255);
    // Pushed over an open exit question, the map would hide it: the player could
    // neither answer it nor close the window again, which asks no second question.
    if (mHandOverDue && SharkInterface::GetInstance()->mExitDialog == nullptr)
        HandOver();
}

void CustomLoadingScreen::Draw(Quib::Graphics* g)
{
    // The backdrop is always drawn; the black fill over it at the current alpha does the fading.
    g->DrawImage(IMAGE_INTRO_BACK_GRAY, 0, 0);
    if (mFadeColor.mAlpha > 0)
    {
        g->SetColor(mFadeColor);
        g->FillRect(0, 0, mWidth, mHeight);
    }
    if (mShowText)
    {
        const int width = FONT_BUTTON_LABELS->GetStringWidth(mText);
        DrawShadowedString(g, FONT_BUTTON_LABELS, mText, 400 - width / 2, 550);
    }
}
