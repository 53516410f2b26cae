#pragma once

#include "framework/foundation/Transform2D.h"
#include "framework/widgets/Widget.h"
#include "game/play/SceneFile.h"
#include "game/play/screen/ItemState.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Quib
{
class Image;
}

class Action;
class ItemOwner;

// One clickable object of a scene's picture, a listed item or a decoy, read
// from the scene file. It stays outside the widget tree: the playfield owns
// it, updates it once a tick, draws it translated to its place and starts and
// ends its collection. A found item flies to the screen's centre (the diary
// page to the diary button), grows, then shrinks, spins and fades away; a hint
// makes it pulse and sparkle.
class ItemWidget : public Quib::Widget
{
public:
    static constexpr int32_t kFlightSteps = 10;
    static constexpr int32_t kDiaryPageFlightSteps = 20;
    // The centre of the 800 x 600 screen, where found items fly.
    static constexpr int32_t kScreenCentreX = 400, kScreenCentreY = 300;
    static constexpr int32_t kPulseTicks = 360;
    static constexpr int32_t kPulseStep = 14;
    static constexpr int32_t kLowPulseAlpha = 50;
    // Items in flight are drawn over the picture: pieces, then found items,
    // then taken hints.
    static constexpr int32_t kPieceFlightLayer = 300, kItemFlightLayer = 400, kHintFlashLayer = 500;
    // The overlay priority that marks an item whose overlay the playfield draws.
    static constexpr int kOverlayMarker = 999;

    // `index` is the item's place among the playfield's items; `image` may be
    // null (a picture that did not load), and the item is then never drawn.
    ItemWidget(const SceneItemRecord& record, size_t index, std::unique_ptr<Quib::Image> image,
               ItemOwner* owner);
    ~ItemWidget() override;

    void Update() override;
    void Draw(Quib::Graphics* g) override;
    void Move(int x, int y) override;
    void DrawOverlay(Quib::Graphics* g) override;
    virtual void StartCollect();
    // Ends a running collection at once, in its end place, and reports it.
    virtual void OnCollected(bool quiet);

    void StartSparkle();
    void StartHintPulse();
    bool IsSparkling() const;
    // Resting or pulsing for a hint: neither collecting nor collected.
    bool IsIdle() const { return mState == ItemIdle; }
    bool IsIdleOrPulsing() const { return mState == ItemIdle || mState == ItemPulsing; }

    float mPosX = 0, mPosY = 0;
    float mAngle = 0;
    int32_t mRed = 0, mGreen = 0, mBlue = 0, mAlpha = 0;
    int32_t mLayer = 0;
    int32_t mType = 0;
    int32_t mTypeId = 0;
    std::string mName;
    std::string mImageName;
    std::unique_ptr<Quib::Image> mImage;
    ItemOwner* mOwner;
    bool mClickable = true;
    int32_t mState = ItemIdle;
    int32_t mFadeStep = 2;
    int32_t mStepX = 0, mStepY = 0, mStepCount = 0;
    float mScaleX = 1, mScaleY = 1, mSpin = 0;
    Quib::Transform2D mTransform;
    bool mPulseRising = false;
    int32_t mPulseAlpha = 0;
    int32_t mMajorGroupId = -1, mMinorGroupId = -1;
    int32_t mSparkleCell = 0;
    std::unique_ptr<Action> mSparkle;
    int32_t mFlightSteps = kFlightSteps;
    size_t mIndex;

protected:
    // A hint's pulse lasts this many ticks.
    virtual int32_t PulseTicks() const { return kPulseTicks; }
    // One tick of the hint pulse.
    void UpdatePulse();
    // Colour and tint of the picture, then the picture at (0, 0) while it
    // rests or pulses and through the transform otherwise.
    void DrawPicture(Quib::Graphics* g, const Quib::Color& restingColor, bool tinted);
    // A cell of a strip centred on the item, in white, moved by the offset.
    void DrawCentredCell(Quib::Graphics* g, Quib::Image* strip, int32_t cell, int32_t offsetX = 0,
                         int32_t offsetY = 0);
    void ResetForCollect();
};
