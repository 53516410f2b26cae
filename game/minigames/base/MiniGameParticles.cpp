/*
 * Plays four animated sparkles at the corners of a board image, started one after another. The
 * constructor builds one action chain of four triggers, 150 ms apart, each calling
 * StartNextCorner. Start rewinds the corner index and runs that chain. UpdateFraction advances the
 * chain and every corner that is playing. The draw methods translate each playing corner by its
 * offset from this widget.
 */
#include "game/minigames/base/MiniGameParticles.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/shell/ActionDelay.h"
#include "game/shell/ActionFunctor.h"
#include "game/shell/Resources.h"
#include "game/shell/TriggerAction.h"

#include <algorithm>

MiniGameParticles::MiniGameParticles()
{
    for (auto& corner : mCorners)
    {
        corner = std::make_unique<AnimatedWidget>();
        corner->SetAnimation(PARTICLE_ANIM_001);
    }
    // By default the sparkles sit around the match background, shifted 3 left and 16 up.
    PlaceParticlesAroundBoard(IMAGE_MG_MATCH_BACKGROUND, this, -3, -16);
    std::unique_ptr<Action> burst;
    for (int i = 0; i < 4; ++i)
    {
        std::unique_ptr<Action> trigger = std::make_unique<TriggerAction>(
            std::make_unique<ActionFunctor<MiniGameParticles>>(this, &MiniGameParticles::StartNextCorner));
        // Each trigger after the first waits 150 ms, so the four corners start at 0, 150, 300 and
        // 450 ms.
        if (i > 0)
            burst = Then(std::move(burst), std::make_unique<ActionDelay>(ActionTimer(150)));
        // On the first pass burst is still empty, so the first trigger becomes the start of the
        // chain.
        burst = burst ? Then(std::move(burst), std::move(trigger)) : std::move(trigger);
    }
    mBurst.reset(static_cast<ActionSequence*>(burst.release()));
}

MiniGameParticles::~MiniGameParticles() = default;

void PlaceParticlesAroundBoard(Quib::Image* board, MiniGameParticles* particles, int dx, int dy)
{
    particles->PlaceAround(board, dx, dy);
}

void MiniGameParticles::PlaceAround(Quib::Image* board, int dx, int dy)
{
    // Missing images leave the corners where they were.
    if (board == nullptr || PARTICLE_ANIM_001 == nullptr)
        return;
    // One cell's height is the image height over its rows; a row count of 0 is treated as 1, so
    // there is no division by zero.
    const int w = PARTICLE_ANIM_001->GetCellWidth(),
              h = PARTICLE_ANIM_001->GetHeight() / std::max(1, int(PARTICLE_ANIM_001->mRows));
    // The board is taken as centred on (400, 290), and half a cell is subtracted so each sparkle's
    // centre lands on a corner. For a 600x400 board, 64x64 cells and offsets -3, -16: left =
    // 400-300-32-3 = 65, top = 290-200-32-16 = 42, right 665, bottom 442.
    const int left = 400 - board->GetWidth() / 2 - w / 2 + dx;
    const int top = 290 - board->GetHeight() / 2 - h / 2 + dy;
    const int right = left + board->GetWidth(), bottom = top + board->GetHeight();
    // The corners run top-left, top-right, bottom-right, bottom-left, so the burst fires
    // clockwise.
    const int xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i)
        mCorners[size_t(i)]->Move(xs[i], ys[i]);
}

void MiniGameParticles::Start()
{
    mNextCorner = 0;
    // No listener is passed, so the end of the chain calls nothing back.
    mBurst->Start(nullptr, 0);
}

void MiniGameParticles::StartNextCorner()
{
    // Extra triggers after the fourth corner do nothing.
    if (mNextCorner >= 4)
        return;
    AnimatedWidget& corner = *mCorners[size_t(mNextCorner++)];
    corner.Restart();
    corner.mState = AnimatedWidget::STATE_PLAYING;
}

void MiniGameParticles::UpdateFraction(float)
{
    if (mBurst->IsRunning())
        mBurst->Update();
    for (auto& corner : mCorners)
        if (corner->mState == AnimatedWidget::STATE_PLAYING)
            corner->Update();
    MarkDirty();
}

// Drawn here and again as an overlay above the buttons and the end dialog, so
// a sparkle's soft glow is blended twice in each frame.
void MiniGameParticles::Draw(Quib::Graphics* g)
{
    RequestOverlayDraw(300);
    DrawOverlay(g);
}

void MiniGameParticles::DrawOverlay(Quib::Graphics* g)
{
    for (auto& corner : mCorners)
    {
        if (corner->mState != AnimatedWidget::STATE_PLAYING)
            continue;
        g->PushState();
        // The corner's own coordinates are turned into an offset from this widget before its
        // overlay draws.
        g->Translate(corner->mX - mX, corner->mY - mY);
        corner->DrawOverlay(g);
        g->PopState();
    }
}
