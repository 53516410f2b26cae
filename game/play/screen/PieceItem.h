#pragma once

#include "game/play/screen/ItemWidget.h"

#include <cstdint>
#include <memory>

class Action;
class CombinedItem;

// One piece of the scene's usable object. Found, it flies to the screen's
// centre and on onto its combined item in the inventory, which keeps it as
// one of its parts. In the first scene, once its tutorial has told of the
// pieces, its alpha falls from 255 to 0 and rises back, 300 ms each way, and
// the hint sparkle sweeps its strip forwards and back, a second each way;
// the pulse stops when the piece is taken.
class PieceItem : public ItemWidget
{
public:
    static constexpr int32_t kPulseMs = 300;
    static constexpr int32_t kSparkleSweepMs = 1000;
    static constexpr int32_t kPiecePulseTicks = 400;
    // The one piece whose sparkle stands off its centre, on its tip.
    static constexpr const char* kOffCentreName = "tweezers_2.png";
    static constexpr int32_t kOffCentreX = 33, kOffCentreY = -10;

    PieceItem(const SceneItemRecord& record, size_t index, std::unique_ptr<Quib::Image> image,
              ItemOwner* owner);
    ~PieceItem() override;

    void Update() override;
    void Draw(Quib::Graphics* g) override;
    void DrawOverlay(Quib::Graphics* g) override;
    void StartCollect() override;
    void OnCollected(bool quiet) override;

    // Both idle loops; nothing when they run already.
    void StartIdleLoops();
    bool IsIdleSparkling() const;

    CombinedItem* mCombined = nullptr;
    std::unique_ptr<Action> mPulseLoop;
    bool mPulseLoopActive = false;
    int32_t mLoopAlpha = 255;
    std::unique_ptr<Action> mSparkleLoop;
    // The idle sparkle keeps its own cell, so that a hint's sweep over the
    // piece does not make it jump.
    int32_t mIdleSparkleCell = 0;

protected:
    int32_t PulseTicks() const override { return kPiecePulseTicks; }

private:
    // Moves to the combined item's place, truncated.
    void MoveOntoCombined();
};
