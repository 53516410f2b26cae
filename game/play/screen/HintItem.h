#pragma once

#include "game/play/screen/ItemWidget.h"

#include <cstdint>
#include <memory>

class Action;

// A hidden bonus hint: a strip of frames side by side, of which the first
// rests in the picture. Taken, it flashes through the strip, 50 ms a frame,
// and is removed.
class HintItem : public ItemWidget
{
public:
    static constexpr int32_t kFlashFrameMs = 50;

    HintItem(const SceneItemRecord& record, size_t index, std::unique_ptr<Quib::Image> image,
             ItemOwner* owner);
    ~HintItem() override;

    void Update() override;
    void Draw(Quib::Graphics* g) override;
    void StartCollect() override;

    int32_t mFrameIndex = 0;
    std::unique_ptr<Action> mFlash;
};
