/*
 * Plays a byte string as a script that draws the same scene on two screens, one through a
 * FrameRecording and one plainly, and reports how their frames compare. Bytes turns the input into
 * bounded numbers, PlanDraw, ReadRecipe and ReadChange decode operations from it, and Apply and
 * Draw carry them out through Graphics. Player keeps a scene of at most kMostDraws operations and
 * kSlots pictures per screen. On each frame it draws both screens, compares them pixel by pixel
 * with FirstDifference, and copies the recording's counters into the result. Past the end of the
 * input every read gives zero, and an empty input plays no frame.
 */
#include "tests/support/FrameScript.h"

#include "framework/foundation/Color.h"
#include "framework/foundation/Matrix3.h"
#include "framework/foundation/Rect.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/FrameRecording.h"
#include "framework/graphics/Graphics.h"
#include "tests/framework/graphics/SurfaceTestDisplay.h"
#include "tests/support/RandomImage.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

using namespace Quib;

namespace testsupport
{
namespace
{

// Large beside the recording's tiles, so that most changes are drawn in part.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Pictures a planned draw may refer to, per screen; a draw names one by index.
constexpr size_t kSlots = 5;
// The scene never holds more draws than this, which also keeps Frame's never-matching change
// position above every index.
constexpr size_t kMostDraws = 10;
// Play stops after this many frames even if bytes remain.
constexpr int kMostFrames = 80;

// Reads the script's bytes in order; every decode function takes what it needs from the same
// reader, so both screens see identical decisions.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    bool Done() const { return mAt >= mSize; }
    // Gives 0 once the input is used up, so decoding never fails and a short input plays as if
    // padded with zeros.
    uint8_t Next() { return mAt < mSize ? mData[mAt++] : 0; }
    // Uniform enough in [low, high], both included.
    int Range(int low, int high)
    {
        const int span = high - low + 1;
        // A span wider than one byte can cover takes two bytes; e.g. Range(-30, 320) has span 351,
        // so its value is a 16-bit number taken modulo 351.
        const int value = span > 256 ? Next() << 8 | Next() : Next();
        // E.g. Range(1, 70) with byte 200 gives 1 + 200 % 70 = 61.
        return low + value % span;
    }
    // A place that is whole or falls between pixels.
    float Place(int low, int high)
    {
        const int whole = Range(low, high);
        const uint8_t part = Next();
        // Always reads the fraction byte; below 128 it is ignored, otherwise its low seven bits
        // are the fraction, e.g. 192 gives whole + 64/128 = whole + 0.5.
        return part < 128 ? float(whole) : float(whole) + float(part & 0x7F) / 128.0f;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
};

enum class Op : uint8_t
{
    Blit,
    BlitCut,
    Mirrored,
    Subpixel,
    Rotated,
    Stretched,
    StretchedMirrored,
    Transformed,
    Fill,
    Line,
    // An opaque fill over the whole screen, or over a large part of it: what was
    // drawn before it there shows nowhere, and is left out of held-back frames.
    Cover,
};

// One operation of the scene the frames draw, kept from frame to frame as the
// game keeps its widgets.
struct PlannedDraw
{
    // Which kind of drawing this entry does; ops that draw a picture draw nothing while its slot
    // is empty.
    Op op = Op::Blit;
    size_t slot = 0;
    // Kept as floats so subpixel and rotated draws use the fraction; the other ops truncate it.
    float x = 0;
    float y = 0;
    int width = 0;
    int height = 0;
    double angle = 0;
    Rect clip;
    Color color;
    bool tint = false;
    // Set while drawing picture ops, fills and lines; a Cover always draws in normal mode.
    bool additive = false;
    // For a Cover this flag picks a whole-screen fill instead of a stretch setting.
    bool unfiltered = false;
};

PlannedDraw PlanDraw(Bytes& bytes)
{
    PlannedDraw planned;
    constexpr Op kOps[] = {
        // Mostly pictures put at a place, as a game's frames are.
        Op::Blit, Op::Blit, Op::Blit, Op::Blit, Op::BlitCut, Op::Mirrored, Op::Subpixel, Op::Subpixel,
        Op::Rotated, Op::Stretched, Op::StretchedMirrored, Op::Transformed, Op::Fill, Op::Fill, Op::Line,
        Op::Blit,
        // Opaque covers, and stretches, which may make their pictures' surfaces, to go under them.
        Op::Cover, Op::Stretched, Op::Cover};
    // The table has 19 entries, so Blit, listed five times, comes up for 5 of 19 byte values.
    planned.op = kOps[bytes.Next() % std::size(kOps)];
    planned.slot = bytes.Next() % kSlots;
    planned.x = bytes.Place(-30, kWidth);
    planned.y = bytes.Place(-30, kHeight);
    planned.width = bytes.Range(1, 70);
    planned.height = bytes.Range(1, 50);
    // A quarter of the time (byte below 64) the angle is zero; otherwise it runs from -3.14 to
    // 3.14 in hundredths.
    planned.angle = bytes.Next() < 64 ? 0.0 : double(bytes.Range(-314, 314)) / 100.0;
    // Most draws (byte below 160) clip to the whole screen; the rest get a clip that may start off
    // screen or be empty.
    planned.clip = bytes.Next() < 160 ? Rect(0, 0, kWidth, kHeight)
                                      : Rect(bytes.Range(-10, kWidth), bytes.Range(-10, kHeight),
                                             bytes.Range(0, kWidth), bytes.Range(0, kHeight));
    // Alpha is 255 for bytes below 128 and only otherwise read from a further byte.
    planned.color = Color(bytes.Next(), bytes.Next(), bytes.Next(), bytes.Next() < 128 ? 255 : bytes.Next());
    planned.tint = bytes.Next() < 64;
    planned.additive = bytes.Next() < 32;
    planned.unfiltered = bytes.Next() < 128;
    return planned;
}

// How a slot's picture is made: kept in memory, or on a surface of the display's format.
struct Recipe
{
    int width = 1;
    int height = 1;
    AlphaMix mix = AlphaMix::Uniform;
    uint64_t seed = 0;
    bool surfaced = false;
    bool isVolatile = false;
};

// Decodes a picture's size, alpha mix, seed and kind; the number of bytes read varies only with
// isVolatile.
Recipe ReadRecipe(Bytes& bytes)
{
    Recipe recipe;
    recipe.width = bytes.Range(1, 64);
    recipe.height = bytes.Range(1, 48);
    recipe.mix = AlphaMix(bytes.Next() % 4);
    // Seeds run from 1000 to 1255, so two recipes with the same byte make the same pixels.
    recipe.seed = bytes.Next() + 1000u;
    recipe.surfaced = bytes.Next() < 128;
    // A byte below 100, about two in five, makes the picture volatile.
    recipe.isVolatile = bytes.Next() < 100;
    // Mostly opaque when volatile, as changing pictures mostly are: an opaque
    // surface picture gets a surface of its own, and then no longer blends.
    if (recipe.isVolatile && bytes.Next() < 128)
        recipe.mix = AlphaMix::Opaque;
    return recipe;
}

// Builds a slot's picture from its recipe: a DDImage when surfaced, a plain MemoryImage otherwise,
// given the recipe's random pixels.
std::unique_ptr<MemoryImage> MakePicture(const Recipe& recipe, surfacetest::FakeDisplay& display)
{
    const std::vector<uint32_t> pixels = RandomPixels(recipe.seed, recipe.width, recipe.height, recipe.mix);
    std::unique_ptr<MemoryImage> picture;
    if (recipe.surfaced)
        picture = std::make_unique<DDImage>(&display);
    else
        picture = std::make_unique<MemoryImage>(&display);
    picture->SetBits(pixels.data(), recipe.width, recipe.height, true);
    if (recipe.isVolatile)
        picture->SetVolatile(true);
    return picture;
}

// One change to a slot's picture.
enum class How : uint8_t
{
    Remake,
    Delete,
    DrawInto,
    ToggleVolatile,
    WritePixel,
    // The caches and the surface dropped: the next unfiltered stretch of an opaque
    // surface picture makes the surface again.
    DropCaches,
};

struct Change
{
    How how = How::Remake;
    Recipe recipe;
    Color color;
    Rect fill;
    uint8_t pixel = 0;
    uint8_t alpha = 0;
};

Change ReadChange(Bytes& bytes)
{
    Change change;
    constexpr How kHows[] = {How::Remake,     How::Delete,     How::DrawInto,  How::ToggleVolatile,
                             How::WritePixel, How::DropCaches, How::DropCaches};
    // Seven entries with DropCaches twice, so a byte picks it 2 times in 7.
    change.how = kHows[bytes.Next() % std::size(kHows)];
    // Every field is read whatever the change is, so the bytes consumed do not depend on which
    // change is chosen.
    change.recipe = ReadRecipe(bytes);
    change.color = Color(bytes.Next(), bytes.Next(), bytes.Next(), bytes.Next());
    change.fill = Rect(bytes.Range(0, 40), bytes.Range(0, 30), bytes.Range(1, 30), bytes.Range(1, 30));
    change.pixel = bytes.Next();
    change.alpha = bytes.Next();
    return change;
}

// Applies one change to one slot; called once per screen with the same Change so both picture sets
// stay alike.
void Apply(const Change& change, std::unique_ptr<MemoryImage>& picture, surfacetest::FakeDisplay& display)
{
    // An empty slot is always remade, even when the change asks to delete, draw into or edit it.
    if (change.how == How::Remake || picture == nullptr)
    {
        picture.reset();
        picture = MakePicture(change.recipe, display);
    }
    else if (change.how == How::Delete)
    {
        picture.reset();
    }
    else if (change.how == How::DrawInto)
    {
        Graphics into(picture.get());
        into.SetColor(change.color);
        into.FillRect(change.fill.mX, change.fill.mY, change.fill.mWidth, change.fill.mHeight);
    }
    else if (change.how == How::ToggleVolatile)
    {
        picture->SetVolatile(!picture->mVolatile);
    }
    else if (change.how == How::WritePixel)
    {
        uint32_t* bits = picture->GetBits();
        // A picture is at least 1 by 1, so count is never zero and the modulo below is defined.
        const size_t count = size_t(picture->GetWidth()) * size_t(picture->GetHeight());
        // Only the alpha comes from the script; the colour bits are fixed.
        bits[change.pixel % count] = uint32_t(change.alpha) << 24 | 0x00A05020u;
        // Written through the raw bits, so the picture is told they changed.
        picture->MarkBitsChanged();
    }
    else
    {
        picture->DeleteAllCaches();
    }
}

// Draws one planned operation onto a screen with a fresh Graphics, so clip, colour, tint and modes
// never carry over between draws.
void Draw(DDImage& screen, const PlannedDraw& planned, MemoryImage* picture)
{
    Graphics g(&screen);
    g.ClipRect(planned.clip.mX, planned.clip.mY, planned.clip.mWidth, planned.clip.mHeight);
    g.SetColor(planned.color);
    g.SetTintImages(planned.tint);
    g.SetDrawMode(planned.additive ? DRAW_MODE_ADDITIVE : DRAW_MODE_NORMAL);
    g.SetUnfilteredStretch(planned.unfiltered);
    // Truncated toward zero: a place of -0.5 draws at 0.
    const int x = int(planned.x);
    const int y = int(planned.y);
    if (planned.op == Op::Fill)
    {
        g.FillRect(x, y, planned.width, planned.height);
    }
    else if (planned.op == Op::Cover)
    {
        // A Cover is forced opaque and normal mode, so whatever lay beneath it is wholly replaced.
        g.SetColor(Color(planned.color.mRed, planned.color.mGreen, planned.color.mBlue, 255));
        g.SetDrawMode(DRAW_MODE_NORMAL);
        // The stretch flag, of no use to a fill, chooses the size.
        if (planned.unfiltered)
            g.FillRect(0, 0, kWidth, kHeight);
        else
            g.FillRect(x - 2 * planned.width, y - 2 * planned.height, 5 * planned.width, 5 * planned.height);
    }
    else if (planned.op == Op::Line)
    {
        // Two lines, one plain and one antialiased, crossing the planned box.
        g.DrawLine(x, y, x + planned.width, y + planned.height - 35);
        g.DrawAntialiasedLine(x, y + planned.height, x + planned.width, y);
    }
    else if (picture != nullptr)
    {
        const Rect whole(0, 0, picture->GetWidth(), picture->GetHeight());
        switch (planned.op)
        {
        case Op::Blit:
            g.DrawImage(picture, x, y);
            break;
        case Op::BlitCut:
            // Draws a cut of about the picture's upper left quarter, starting one pixel in.
            g.DrawImage(picture, x, y, Rect(1, 1, whole.mWidth / 2 + 1, whole.mHeight / 2 + 1));
            break;
        case Op::Mirrored:
            g.DrawImageMirrored(picture, x, y, true);
            break;
        case Op::Subpixel:
            // Uses the unrounded place, so the fraction read by Place takes effect here.
            g.DrawImageSubpixel(picture, planned.x, planned.y);
            break;
        case Op::Rotated:
            g.DrawImageRotated(picture, planned.x, planned.y, planned.angle, float(whole.mWidth) / 2,
                               float(whole.mHeight) / 2);
            break;
        case Op::Stretched:
            g.DrawImageStretched(picture, Rect(x, y, planned.width, planned.height), whole);
            break;
        case Op::StretchedMirrored:
            g.DrawImageMirrored(picture, Rect(x, y, planned.width, planned.height), whole, true);
            break;
        case Op::Transformed:
        {
            Matrix3 matrix;
            matrix.RotateRad(float(planned.angle));
            matrix.Scale(0.5f + float(planned.width) / 100.0f, 0.5f + float(planned.height) / 80.0f);
            g.DrawImageWithMatrix(picture, matrix, planned.x, planned.y);
            break;
        }
        default:
            break;
        }
    }
}

// Where two surfaces of one size and format first differ, row by row.
std::optional<std::pair<int, int>> FirstDifference(platform::Surface& a, platform::Surface& b)
{
    // Returns the first differing pixel scanning row by row, or nothing if all match; a failed
    // lock reports (-1, -1), which the caller counts as a difference.
    platform::LockedSurface left;
    platform::LockedSurface right;
    if (a.Lock(left) != platform::SurfaceResult::Ok)
        return std::pair(-1, -1);
    if (b.Lock(right) != platform::SurfaceResult::Ok)
    {
        // The first surface is already locked and must be let go before giving up.
        a.Unlock();
        return std::pair(-1, -1);
    }
    // Compares whole pixels in the surface format's bytes, so the surfaces must share size and
    // format.
    const int bytes = a.Format().BytesPerPixel();
    std::optional<std::pair<int, int>> found;
    for (int y = 0; y < a.Height() && !found; ++y)
    {
        const uint8_t* l = left.bits + std::ptrdiff_t(y) * left.pitch;
        const uint8_t* r = right.bits + std::ptrdiff_t(y) * right.pitch;
        for (int x = 0; x < a.Width() && !found; ++x)
            if (std::memcmp(l + x * bytes, r + x * bytes, size_t(bytes)) != 0)
                found = std::pair(x, y);
    }
    b.Unlock();
    a.Unlock();
    return found;
}

// Drives one script: two screens on one FakeDisplay, each with its own five picture slots, the
// shared scene, and the running result.
class Player
{
public:
    Player(const uint8_t* data, size_t size, const platform::PixelFormat& format, bool checkFrames)
        : mBytes(data, size), mDisplay(format), mCheckFrames(checkFrames),
          mMismatchesBefore(FrameRecording::Mismatches())
    {
        // Frame checking is a process-wide switch; the mismatch count is taken first so only this
        // run's reports are counted.
        FrameRecording::SetVerify(mCheckFrames);
        for (DDImage* screen : {&mRecorded, &mPlain})
        {
            std::shared_ptr<platform::Surface> surface;
            // Both screens get system-memory surfaces of the same size and format, so
            // FirstDifference can compare them byte for byte.
            mDisplay.CreateSurface(kWidth, kHeight, platform::SurfaceMemory::System, surface);
            screen->SetSurface(surface);
        }
        // Only the first screen is recorded; the second is drawn directly as the reference.
        mRecording.Attach(&mRecorded);
    }

    ~Player()
    {
        // The recording lets go of the screen before the pictures it may still hold go.
        mRecording.Attach(nullptr);
        // Turned off only if this player turned it on.
        if (mCheckFrames)
            FrameRecording::SetVerify(false);
    }

    FrameScriptResult Play()
    {
        while (!mBytes.Done() && mResult.frames < kMostFrames)
        {
            // Twelve commands: 0–1 change a picture, 2–3 add a draw, 4 remove one, 5–7 move one,
            // and the rest draw a frame, as does any command that cannot act on the scene as it
            // stands.
            const uint8_t command = mBytes.Next() % 12;
            if (command < 2)
                ChangePicture(mBytes.Next() % kSlots);
            else if (command < 4 && mScene.size() < kMostDraws)
                mScene.push_back(PlanDraw(mBytes));
            else if (command == 4 && !mScene.empty())
                mScene.erase(mScene.begin() + std::ptrdiff_t(mBytes.Next() % mScene.size()));
            else if (command < 8 && !mScene.empty())
                Move(mScene[mBytes.Next() % mScene.size()]);
            else
                Frame();
        }
        return mResult;
    }

private:
    // The same change to the pictures of both screens.
    void ChangePicture(size_t slot)
    {
        const Change change = ReadChange(mBytes);
        Apply(change, mRecordedPictures[slot], mDisplay);
        Apply(change, mPlainPictures[slot], mDisplay);
    }

    void Move(PlannedDraw& planned)
    {
        // Four ways to move: a step in x, a step in y that may add a quarter pixel, a small turn,
        // or a new slot.
        const uint8_t how = mBytes.Next() % 4;
        if (how == 0)
            planned.x += float(mBytes.Range(-6, 6));
        else if (how == 1)
            planned.y += float(mBytes.Range(-6, 6)) + (mBytes.Next() < 128 ? 0.0f : 0.25f);
        else if (how == 2)
            planned.angle += 0.05;
        else
            planned.slot = mBytes.Next() % kSlots;
    }

    // Each screen draws from pictures of its own, so that drawing one frame never
    // touches the pictures the other holds back.
    void Frame()
    {
        // Now and then a picture changes while the frame is drawn, after some of its operations.
        const size_t changeAfter = mBytes.Next() < 230 ? kMostDraws + 1 : mBytes.Next() % (mScene.size() + 1);
        const size_t changeSlot = mBytes.Next() % kSlots;
        // The change is decoded once and applied to each screen's own pictures at the same point
        // in its drawing.
        const Change change = ReadChange(mBytes);
        const auto draw = [&](DDImage& screen, std::array<std::unique_ptr<MemoryImage>, kSlots>& pictures)
        {
            {
                Graphics g(&screen);
                g.SetColor(Color(30, 60, 90, 255));
                g.FillRect(0, 0, kWidth, kHeight);
            }
            // Runs one step past the last draw so a change placed after every draw still happens.
            for (size_t i = 0; i <= mScene.size(); ++i)
            {
                if (i == changeAfter)
                    Apply(change, pictures[changeSlot], mDisplay);
                if (i < mScene.size())
                    Draw(screen, mScene[i], pictures[mScene[i].slot].get());
            }
        };
        // The plain screen is drawn first and outside the recording.
        draw(mPlain, mPlainPictures);
        mRecording.Begin();
        // Drawn between Begin and End, so the recording sees the whole frame, including any
        // mid-frame picture change.
        draw(mRecorded, mRecordedPictures);
        mRecording.End();
        ++mResult.frames;
        // The counters are copied after every frame, so the result is current whenever Play stops.
        mResult.framesUnchanged = mRecording.mFramesUnchanged;
        mResult.framesInPart = mRecording.mFramesInPart;
        mResult.checkReports = FrameRecording::Mismatches() - mMismatchesBefore;
        const std::optional<std::pair<int, int>> at = FirstDifference(*mRecorded.mSurface, *mPlain.mSurface);
        // Every differing frame is counted, but only the first one is described.
        if (!at || mResult.framesDifferent++ > 0)
            return;
        std::ostringstream text;
        // The frame number is zero-based, since frames was already incremented.
        text << "frame " << mResult.frames - 1 << " differs first at (" << at->first << ", " << at->second
             << ")";
        mResult.firstDifference = text.str();
    }

    Bytes mBytes;
    surfacetest::FakeDisplay mDisplay;
    bool mCheckFrames;
    // Mismatch count at construction, subtracted so reports from earlier runs are left out.
    int mMismatchesBefore;
    std::array<std::unique_ptr<MemoryImage>, kSlots> mRecordedPictures;
    std::array<std::unique_ptr<MemoryImage>, kSlots> mPlainPictures;
    // Declared after the picture arrays, so the screens and the recording are destroyed before the
    // pictures.
    DDImage mRecorded{&mDisplay};
    DDImage mPlain{&mDisplay};
    // Attached in the constructor to mRecorded and let go in the destructor before the pictures
    // go.
    FrameRecording mRecording;
    std::vector<PlannedDraw> mScene;
    FrameScriptResult mResult;
};

} // namespace

// Plays the script on a fresh player and returns its result; each call starts from empty slots and
// an empty scene.
FrameScriptResult PlayFrameScript(const uint8_t* data, size_t size, const platform::PixelFormat& format,
                                  bool checkFrames)
{
    return Player(data, size, format, checkFrames).Play();
}

} // namespace testsupport
