#include "framework/graphics/FrameRecording.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/FrameDamage.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <utility>

namespace Quib
{
namespace
{

// The recording that holds back drawing on this thread right now.
thread_local FrameRecording* tRecording = nullptr;
std::atomic<uint64_t> gStamps{0};
std::atomic<bool> gVerify{false};
std::atomic<int> gMismatches{0};

int32_t SourceFlags(const MemoryImage& source)
{
    using D = RecordedDraw;
    const auto* surfaced = dynamic_cast<const DDImage*>(&source);
    const auto flag = [](bool set, int32_t bit) { return set ? bit : 0; };
    return D::kMemoryPicture | flag(source.mHasTrans, D::kHasTrans) | flag(source.mHasAlpha, D::kHasAlpha) |
           flag(source.mForced, D::kForced) | flag(source.mFlagsStale, D::kFlagsStale) |
           flag(surfaced != nullptr && surfaced->mFirstPixelColorKey, D::kFirstPixelColorKey) |
           flag(source.mVolatile, D::kVolatile) |
           flag(surfaced != nullptr && surfaced->mSurface, D::kHasSurface);
}

void Execute(DDImage& target, const RecordedDraw& d)
{
    using Kind = RecordedDraw::Kind;
    switch (d.mKind)
    {
    case Kind::FillRect:
        target.FillRect(d.mDestRect, d.mColor, d.mDrawMode);
        break;
    case Kind::Blit:
        target.Blit(d.mSource, d.mX, d.mY, d.mSrcRect, d.mColor, d.mDrawMode);
        break;
    case Kind::BlitMirrored:
        target.BlitMirrored(d.mSource, d.mX, d.mY, d.mSrcRect, d.mColor, d.mDrawMode);
        break;
    case Kind::BlitSubpixel:
        target.BlitSubpixel(d.mSource, d.mFloatX, d.mFloatY, d.mSrcRect, d.mClip, d.mColor, d.mDrawMode);
        break;
    case Kind::BlitRotated:
        target.BlitRotated(d.mSource, d.mFloatX, d.mFloatY, d.mSrcRect, d.mClip, d.mColor, d.mDrawMode,
                           d.mAngle, d.mCenterX, d.mCenterY);
        break;
    case Kind::BlitStretched:
        target.BlitStretched(d.mSource, d.mDestRect, d.mSrcRect, d.mClip, d.mColor, d.mDrawMode,
                             d.mFilterFlag);
        break;
    case Kind::BlitStretchedMirrored:
        target.BlitStretchedMirrored(d.mSource, d.mDestRect, d.mSrcRect, d.mClip, d.mColor, d.mDrawMode,
                                     d.mFilterFlag);
        break;
    case Kind::BlitTransformed:
        target.BlitTransformed(d.mSource, d.mFloatX, d.mFloatY, d.Matrix(), d.mClip, d.mColor, d.mDrawMode,
                               d.mSrcRect, d.mFilterFlag);
        break;
    case Kind::DrawLine:
        target.DrawLine(d.mLine[0], d.mLine[1], d.mLine[2], d.mLine[3], d.mColor, d.mDrawMode);
        break;
    case Kind::DrawAntialiasedLine:
        target.DrawAntialiasedLine(d.mLine[0], d.mLine[1], d.mLine[2], d.mLine[3], d.mColor, d.mDrawMode);
        break;
    }
}

// The target's pixels as the surface holds them, row after row, into `pixels`
// (emptied when the surface cannot be read). The vector keeps its size from
// check to check, so nothing is cleared or allocated on the way.
void CopyPixels(DDImage& target, std::vector<uint8_t>& pixels)
{
    if (!target.LockSurface())
    {
        pixels.clear();
        return;
    }
    const LockedSurfaceDesc& lock = target.mLockedDesc;
    const size_t rowBytes = size_t(target.GetWidth()) * size_t(lock.bitCount / 8);
    pixels.resize(rowBytes * size_t(target.GetHeight()));
    for (int32_t y = 0; y < target.GetHeight(); ++y)
        std::memcpy(pixels.data() + size_t(y) * rowBytes, lock.bits + std::ptrdiff_t(y) * lock.pitch,
                    rowBytes);
    target.UnlockSurface();
}

// Whether the target's pixels are those CopyPixels took into `pixels`,
// compared where the surface holds them.
bool SamePixels(DDImage& target, const std::vector<uint8_t>& pixels)
{
    if (!target.LockSurface())
        return pixels.empty();
    const LockedSurfaceDesc& lock = target.mLockedDesc;
    const size_t rowBytes = size_t(target.GetWidth()) * size_t(lock.bitCount / 8);
    bool same = pixels.size() == rowBytes * size_t(target.GetHeight());
    for (int32_t y = 0; same && y < target.GetHeight(); ++y)
        same = std::memcmp(pixels.data() + size_t(y) * rowBytes, lock.bits + std::ptrdiff_t(y) * lock.pitch,
                           rowBytes) == 0;
    target.UnlockSurface();
    return same;
}

} // namespace

FrameRecording::~FrameRecording()
{
    Attach(nullptr);
}

void FrameRecording::Attach(DDImage* target)
{
    if (target == mTarget)
        return;
    if (mState == State::Recording)
        Flush();
    if (mTarget != nullptr)
        mTarget->mFrameRecording = nullptr;
    mTarget = target;
    if (mTarget != nullptr)
        mTarget->mFrameRecording = this;
    Forget();
}

void FrameRecording::Detach(const DDImage* target)
{
    if (target != mTarget)
        return;
    if (tRecording == this)
        tRecording = nullptr;
    mTarget = nullptr;
    mState = State::Idle;
    mDraws.clear();
    Forget();
}

void FrameRecording::Begin()
{
    mDraws.clear();
    mCovered = false;
    mCover = 0;
    ++mSerial;
    // The hardware path keeps its frame in the device: nothing is held back there.
    if (mTarget == nullptr || mTarget->DrawsThrough3D() || tRecording != nullptr)
    {
        mState = State::Idle;
        mHeld = false;
        return;
    }
    mState = State::Recording;
    tRecording = this;
}

void FrameRecording::End()
{
    if (tRecording == this)
        tRecording = nullptr;
    if (mState == State::Recording)
    {
        if (mHeld && mCovered && mDraws == mPrevious)
        {
            ++mFramesUnchanged;
            if (gVerify)
                Verify();
        }
        else
        {
            if (mHeld && mCovered && DrawDifferences())
            {
                ++mFramesInPart;
                if (gVerify)
                    Verify();
            }
            else
            {
                DrawFrom(mCovered ? mCover : 0);
            }
            mHeld = true;
            std::swap(mPrevious, mDraws);
            // The next frame compares with what these operations drew, never with
            // their pictures, which may be gone by then.
            for (RecordedDraw& draw : mPrevious)
                draw.mSource = nullptr;
            mPreviousCover = mCovered ? mCover : 0;
        }
    }
    else if (mState == State::Interrupted)
    {
        Forget();
    }
    mState = State::Idle;
    mDraws.clear();
}

void FrameRecording::Forget()
{
    mUnshownWhole = true;
    mHeld = false;
    mPrevious.clear();
}

bool FrameRecording::Take(const RecordedDraw& draw)
{
    if (mState != State::Recording)
    {
        if (mState != State::Drawing)
        {
            // Drawn outside a held-back frame: what the screen holds is no longer known.
            mUnshownWhole = true;
            mHeld = false;
        }
        return false;
    }
    RecordedDraw& kept = mDraws.emplace_back(draw);
    if (auto* source = dynamic_cast<MemoryImage*>(kept.mSource))
    {
        if (source == mTarget)
        {
            // Drawn from itself: the result depends on what the frame drew before.
            mDraws.pop_back();
            Flush();
            return false;
        }
        // A volatile picture is drawn straight from its pixels, which may be written
        // through GetBits with no change marked: it never passes for the one drawn before.
        kept.mSourceStamp = source->mVolatile ? NextStamp() : source->mContentStamp;
        kept.mSourceFlags = SourceFlags(*source);
        kept.mSourceWidth = source->GetWidth();
        kept.mSourceHeight = source->GetHeight();
        source->mRecordedIn = mSerial;
    }
    else if (kept.mSource != nullptr)
    {
        // A picture without a content stamp is never taken for the one drawn before.
        kept.mSourceStamp = NextStamp();
    }
    if (CoversTarget(kept))
    {
        mCovered = true;
        mCover = mDraws.size() - 1;
    }
    return true;
}

void FrameRecording::TargetTouched()
{
    if (mState == State::Recording)
    {
        Flush();
        return;
    }
    if (mState != State::Drawing)
    {
        mUnshownWhole = true;
        mHeld = false;
    }
}

void FrameRecording::BeforeChange(const MemoryImage* image)
{
    FrameRecording* recording = tRecording;
    if (recording == nullptr || image == nullptr)
        return;
    if (image == recording->mTarget || image->mRecordedIn == recording->mSerial)
        recording->Flush();
}

uint64_t FrameRecording::NextStamp()
{
    return ++gStamps;
}

std::vector<Rect> FrameRecording::UnshownAreas() const
{
    if (mUnshownWhole)
        return {Rect(0, 0, mTarget != nullptr ? mTarget->GetWidth() : 0,
                     mTarget != nullptr ? mTarget->GetHeight() : 0)};
    return mUnshown;
}

void FrameRecording::NoteUnshown(const std::vector<Rect>& areas)
{
    // Frames drawn between two presents mostly draw the same places again: the
    // present copies and compares each place once.
    for (const Rect& area : areas)
    {
        if (std::any_of(mUnshown.begin(), mUnshown.end(),
                        [&](const Rect& kept) { return area.Intersection(kept) == area; }))
            continue;
        std::erase_if(mUnshown, [&](const Rect& kept) { return kept.Intersection(area) == kept; });
        mUnshown.push_back(area);
    }
}

void FrameRecording::Shown()
{
    mUnshownWhole = false;
    mUnshown.clear();
}

void FrameRecording::SetVerify(bool verify)
{
    gVerify = verify;
}

int FrameRecording::Mismatches()
{
    return gMismatches;
}

void FrameRecording::Flush()
{
    if (tRecording == this)
        tRecording = nullptr;
    DrawFrom(mCovered ? mCover : 0);
    mDraws.clear();
    mState = State::Interrupted;
}

void FrameRecording::DrawFrom(size_t first)
{
    if (mTarget == nullptr)
        return;
    mUnshownWhole = true;
    const State was = mState;
    mState = State::Drawing;
    const bool locked = mTarget->LockSurface();
    for (size_t i = first; i < mDraws.size(); ++i)
        Execute(*mTarget, mDraws[i]);
    if (locked)
        mTarget->UnlockSurface();
    mState = was;
}

bool FrameRecording::DrawDifferences()
{
    // Both frames from their covers on: whatever differs between the two lists lies
    // between their common beginning and their common end.
    const RecordedDraw* now = mDraws.data() + mCover;
    const RecordedDraw* before = mPrevious.data() + mPreviousCover;
    const size_t nowCount = mDraws.size() - mCover;
    const size_t beforeCount = mPrevious.size() - mPreviousCover;
    size_t head = 0;
    while (head < nowCount && head < beforeCount && now[head] == before[head])
        ++head;
    if (head == 0)
        return false;
    size_t tail = 0;
    while (tail < nowCount - head && tail < beforeCount - head &&
           now[nowCount - 1 - tail] == before[beforeCount - 1 - tail])
        ++tail;
    const Rect whole(0, 0, mTarget->GetWidth(), mTarget->GetHeight());
    // Two lists of one length are compared place by place: a pixel that no
    // operation differing from the one in its place reaches is drawn alike by both.
    // Otherwise all between the common beginning and end may differ.
    const bool paired = nowCount == beforeCount;
    const auto alike = [&](size_t i) { return paired ? now[i] == before[i] : i >= nowCount - tail; };
    // Where an opaque operation drawn alike in both lies, both frames show that
    // operation and what follows it, whatever differed before it.
    std::vector<std::pair<size_t, Rect>> covers;
    for (size_t i = head; i < nowCount; ++i)
        if (alike(i))
            if (const std::optional<Rect> area = OpaqueArea(now[i], whole);
                area && area->mWidth > 0 && area->mHeight > 0)
                covers.emplace_back(i, *area);
    FrameDamage damage(whole.mWidth, whole.mHeight);
    std::vector<Rect> hidden;
    // The operation's pixels, less what covers after its place hide.
    const auto mark = [&](const RecordedDraw& draw, size_t place)
    {
        const std::optional<Rect> bounds = DrawBounds(draw, whole);
        if (!bounds)
            return false;
        hidden.clear();
        for (const auto& [at, area] : covers)
            if (at > place)
                hidden.push_back(area);
        for (const Rect& shown : Uncovered(*bounds, hidden))
            damage.Add(shown);
        return true;
    };
    for (size_t i = head; i < nowCount - tail; ++i)
        if (!alike(i) && !mark(now[i], i))
            return false;
    for (size_t i = head; i < beforeCount - tail; ++i)
        if (paired ? !alike(i) && !mark(before[i], i) : !mark(before[i], nowCount - tail - 1))
            return false;
    // What cannot be drawn in pieces is drawn whole inside one area.
    std::vector<Rect> unsplit;
    for (size_t i = 0; i < nowCount; ++i)
        if (!DrawsAlikeInPieces(now[i]))
        {
            const std::optional<Rect> bounds = DrawBounds(now[i], whole);
            if (!bounds)
                return false;
            if (bounds->mWidth > 0 && bounds->mHeight > 0)
                unsplit.push_back(*bounds);
        }
    double share = 0;
    const std::vector<Rect> areas = damage.AreasHoldingWhole(unsplit, share);
    // Drawn in pieces, most of the frame would cost more than drawn whole.
    if (share > 0.6)
        return false;
    NoteUnshown(areas);
    const State was = mState;
    mState = State::Drawing;
    const bool locked = mTarget->LockSurface();
    // Operation by operation, in the frame's order within each area; no two areas overlap.
    for (size_t i = 0; i < nowCount; ++i)
        for (const Rect& area : areas)
            if (const std::optional<RecordedDraw> piece = DrawClippedTo(now[i], area))
                Execute(*mTarget, *piece);
    if (locked)
        mTarget->UnlockSurface();
    mState = was;
    return true;
}

void FrameRecording::Verify()
{
    const State was = mState;
    mState = State::Drawing;
    CopyPixels(*mTarget, mVerifyBefore);
    mState = was;
    // Drawn again only to compare: the screen is meant to be as it was.
    const bool whole = mUnshownWhole;
    DrawFrom(mCover);
    mUnshownWhole = whole;
    mState = State::Drawing;
    const bool same = SamePixels(*mTarget, mVerifyBefore);
    mState = was;
    if (!same)
    {
        ++gMismatches;
        std::fprintf(stderr, "A frame drawn in part or held back differs from the same frame drawn whole\n");
    }
}

bool FrameRecording::CoversTarget(const RecordedDraw& draw) const
{
    const Rect whole(0, 0, mTarget->GetWidth(), mTarget->GetHeight());
    return OpaqueArea(draw, whole) == whole;
}

} // namespace Quib
