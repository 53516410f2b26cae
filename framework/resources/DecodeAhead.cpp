/*
 * Decodes a queue of image requests on worker threads ahead of a loader that claims them in order
 * with Take. Begin ends any earlier run, rebuilds the entries and starts the workers, and End
 * stops, joins and empties them. Each entry moves from Queued through Decoding and Decoded to Gone
 * under mLock, and mChanged wakes both sides on every change. The window caps how many entries are
 * being decoded or are decoded but not yet taken.
 */
#include "framework/resources/DecodeAhead.h"

#include <algorithm>

namespace ImageLib
{
namespace
{

// The run last begun on this thread, found through OfThisThread; End clears it only when it names
// the run being ended.
thread_local DecodeAhead* tRun = nullptr;

} // namespace

// Both limits are at least 1, so a zero never gives a run with no workers or a window no entry
// fits in.
DecodeAhead::DecodeAhead(unsigned workers, size_t window)
    : mWorkers(std::max(workers, 1u)), mWindow(std::max<size_t>(window, 1))
{
}

DecodeAhead::~DecodeAhead()
{
    End();
}

unsigned DecodeAhead::DefaultWorkers()
{
    const unsigned processors = std::thread::hardware_concurrency();
    // One fewer than the processors, kept within 1 to 3: 8 processors give 7, clamped to 3; 2 give
    // 1; 0 (unknown) or 1 give 1.
    return std::clamp(processors > 1 ? processors - 1 : 1u, 1u, 3u);
}

DecodeAhead* DecodeAhead::OfThisThread()
{
    return tRun;
}

void DecodeAhead::Begin(std::vector<DecodeRequest> requests)
{
    // The old workers are joined first, so no thread still holds a reference into mEntries while
    // it is rebuilt.
    End();
    {
        std::lock_guard lock(mLock);
        mEntries.clear();
        mEntries.reserve(requests.size());
        for (DecodeRequest& request : requests)
            mEntries.push_back({std::move(request), State::Queued, false, nullptr});
        mNext = 0;
        mWaiting = 0;
        mMostWaiting = 0;
        mStopping = false;
    }
    tRun = this;
    // No more threads than requests: two requests start at most two workers.
    const unsigned workers = unsigned(std::min<size_t>(mWorkers, mEntries.size()));
    for (unsigned i = 0; i < workers; ++i)
        mThreads.emplace_back([this] { Work(); });
}

void DecodeAhead::End()
{
    {
        std::lock_guard lock(mLock);
        mStopping = true;
    }
    mChanged.notify_all();
    for (std::thread& thread : mThreads)
        thread.join();
    mThreads.clear();
    {
        std::lock_guard lock(mLock);
        mEntries.clear();
        mWaiting = 0;
    }
    if (tRun == this)
        tRun = nullptr;
}

size_t DecodeAhead::MostWaiting() const
{
    std::lock_guard lock(mLock);
    return mMostWaiting;
}

// An entry being decoded belongs to its worker, so it is only flagged, and that worker discards
// the image and frees the window slot. A decoded entry frees its slot here.
void DecodeAhead::Drop(Entry& entry)
{
    switch (entry.mState)
    {
    case State::Queued:
        entry.mState = State::Gone;
        break;
    case State::Decoding:
        entry.mDropped = true;
        break;
    case State::Decoded:
        entry.mImage.reset();
        entry.mState = State::Gone;
        --mWaiting;
        break;
    case State::Gone:
        break;
    }
}

// Entries before the match count as skipped by the loader and are dropped. Gives nullopt when no
// live entry has this name and colour; a contained null is just what the worker's decode produced.
std::optional<std::unique_ptr<Image>> DecodeAhead::Take(const std::string& name, uint32_t alphaColor)
{
    std::unique_lock lock(mLock);
    const auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                    [&](const Entry& entry)
                                    {
                                        return entry.mState != State::Gone && !entry.mDropped &&
                                               entry.mRequest.mAlphaColor == alphaColor &&
                                               entry.mRequest.mName == name;
                                    });
    if (found == mEntries.end())
        return std::nullopt;
    for (auto passed = mEntries.begin(); passed != found; ++passed)
        Drop(*passed);
    // The passed requests no longer hold the window: a worker reaches this one next.
    mChanged.notify_all();
    Entry& entry = *found;
    mChanged.wait(lock, [&] { return entry.mState == State::Decoded; });
    std::optional<std::unique_ptr<Image>> taken = std::move(entry.mImage);
    entry.mState = State::Gone;
    --mWaiting;
    lock.unlock();
    mChanged.notify_all();
    return taken;
}

void DecodeAhead::Work()
{
    std::unique_lock lock(mLock);
    for (;;)
    {
        while (mNext < mEntries.size() && mEntries[mNext].mState == State::Gone)
            ++mNext;
        if (mStopping || mNext == mEntries.size())
            return;
        // mWaiting counts entries decoding or decoded but untaken: with a window of 5 and 5
        // waiting, workers sleep until Take or Drop frees a slot.
        if (mWaiting >= mWindow)
        {
            mChanged.wait(lock);
            continue;
        }
        Entry& entry = mEntries[mNext++];
        entry.mState = State::Decoding;
        mMostWaiting = std::max(mMostWaiting, ++mWaiting);
        // The request is copied so the decode runs unlocked. The entry reference stays valid
        // because mEntries is rebuilt only after End joins the workers.
        const DecodeRequest request = entry.mRequest;
        lock.unlock();
        std::unique_ptr<Image> image = DecodeImageFile(request.mName, true, request.mAlphaColor);
        lock.lock();
        // A request dropped mid-decode loses its image and gives its window slot back.
        if (entry.mDropped)
        {
            entry.mState = State::Gone;
            --mWaiting;
        }
        else
        {
            entry.mImage = std::move(image);
            entry.mState = State::Decoded;
        }
        mChanged.notify_all();
    }
}

} // namespace ImageLib
