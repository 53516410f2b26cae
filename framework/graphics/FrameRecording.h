#pragma once

#include "framework/graphics/RecordedDraw.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quib
{

class DDImage;
class MemoryImage;

// Holds back the drawing of one frame into the screen image until the frame is
// complete. Operations that come before the last opaque cover of the whole
// screen are not drawn, as the cover replaces whatever they drew; from the cover
// on, a pixel's colour depends only on the operations that reach it. So a frame
// with exactly the operations of the frame before, over the same source
// pictures, is not drawn again, and one that differs only in some operations is
// drawn again only where those operations, as they were and as they are, reach.
//
// Anything that touches the screen's pixels other than through its drawing
// operations, and any change to a picture an operation held back still reads,
// draws what was held back at once; the rest of that frame is drawn as asked.
// Software drawing on the thread that draws the frames only.
class FrameRecording
{
public:
    FrameRecording() = default;
    FrameRecording(const FrameRecording&) = delete;
    FrameRecording& operator=(const FrameRecording&) = delete;
    ~FrameRecording();

    // The image the frames are drawn into; null for none. A new image starts unknown.
    void Attach(DDImage* target);
    void Detach(const DDImage* target);
    // The frame's drawing starts and ends.
    void Begin();
    void End();
    // The next frame is drawn whole.
    void Forget();

    // From the target's drawing operations: true when the operation is held for the frame's end.
    bool Take(const RecordedDraw& draw);
    // The target's pixels are about to be read or written other than by its operations.
    void TargetTouched();
    // Any picture's pixels or the way they draw are about to change, or are read directly.
    static void BeforeChange(const MemoryImage* image);
    // The state of a source picture that decides how it draws.
    static uint64_t NextStamp();

    // The parts of the target that may differ from what was last shown, possibly
    // overlapping: the whole target until Shown is first called, none when it is
    // all as shown.
    std::vector<Rect> UnshownAreas() const;
    void Shown();

    // Every frame held back unchanged is also drawn again and compared (for tests).
    static void SetVerify(bool verify);
    static int Mismatches();

    int mFramesUnchanged = 0;
    int mFramesInPart = 0;

private:
    enum class State
    {
        Idle,
        Recording,
        Interrupted,
        Drawing,
    };

    void Flush();
    void DrawFrom(size_t first);
    // Draws only where this frame's operations differ from the last one's; false
    // when that cannot be done exactly.
    bool DrawDifferences();
    void Verify();
    void NoteUnshown(const std::vector<Rect>& areas);
    bool CoversTarget(const RecordedDraw& draw) const;

    DDImage* mTarget = nullptr;
    State mState = State::Idle;
    // The screen holds what mPrevious draws over any picture.
    bool mHeld = false;
    bool mUnshownWhole = true;
    std::vector<Rect> mUnshown;
    uint64_t mSerial = 0;
    std::vector<RecordedDraw> mDraws;
    std::vector<RecordedDraw> mPrevious;
    size_t mCover = 0;
    bool mCovered = false;
    size_t mPreviousCover = 0;
    // The screen before Verify draws it again, to compare with what it draws.
    // Kept from frame to frame: fresh memory of a screen's size every frame
    // costs more than the drawing it checks.
    std::vector<uint8_t> mVerifyBefore;
};

} // namespace Quib
