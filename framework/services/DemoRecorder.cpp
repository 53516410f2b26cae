/*
 * Records a run's input messages and outside results (file reads, existence checks, writes,
 * registry and HTTP results, opaque buffers) into a DemoStream as events stamped with the update
 * count, and in playback reads them back in place of the live calls. Recording starts at
 * StartRecording, playback at ReadDemoFile or StartPlayback; both seed the same two random
 * generators and put the pointer at 0,0, so relative moves line up. Input is replayed per update
 * by ReplayDemoEvents, gated by AllowsUpdate, while outside results are taken in call order
 * through TakeNextEvent, so playback must make the same calls in the same order. After
 * SetWindowClosed, playback answers these calls with fixed results instead of reading the stream.
 */
#include "framework/services/DemoRecorder.h"

#include "framework/files/PakFile.h"
#include "framework/foundation/Paths.h"
#include "framework/foundation/RandomGenerator.h"
#include "framework/services/DemoEvents.h"
#include "framework/services/DemoReplayTarget.h"
#include "platform/FileWriteErrors.h"
#include "platform/Files.h"
#include "platform/Random.h"

#include <algorithm>
#include <cstdlib>

namespace Quib
{
namespace
{

using namespace platform;

// The number of values an absolute coordinate field holds; storedCoordinate wraps by it.
constexpr int kCoordinateRange = 1 << kDemoCoordinateBits;
// A move is recorded as relative only when both deltas' magnitudes stay below this, so they fit
// the signed field; with the six bits the 0x3F mask keeps, that is 32, allowing -31 to 31.
constexpr int kRelativeLimit = 1 << (kDemoRelativeBits - 1);

// Relies on the mouse messages lying in one range from WM_MOUSEMOVE to WM_MBUTTONDBLCLK, covering
// moves and the down, up and double-click messages of all three buttons; the wheel is handled
// before this is asked.
bool isMouseMessage(uint32_t id)
{
    return id >= WM_MOUSEMOVE && id <= WM_MBUTTONDBLCLK;
}

// Click code and down flag of a button message; false for a plain move.
bool buttonOf(uint32_t id, int& clickCode, bool& down)
{
    // Left is positive and right negative, with 2 or -2 for a double click, which counts as a
    // down; a middle double click is stored as a plain middle down.
    switch (id)
    {
    case WM_LBUTTONDOWN:
        clickCode = 1, down = true;
        return true;
    case WM_LBUTTONUP:
        clickCode = 1, down = false;
        return true;
    case WM_LBUTTONDBLCLK:
        clickCode = 2, down = true;
        return true;
    case WM_RBUTTONDOWN:
        clickCode = -1, down = true;
        return true;
    case WM_RBUTTONUP:
        clickCode = -1, down = false;
        return true;
    case WM_RBUTTONDBLCLK:
        clickCode = -2, down = true;
        return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        clickCode = 3, down = true;
        return true;
    case WM_MBUTTONUP:
        clickCode = 3, down = false;
        return true;
    default:
        return false;
    }
}

// The coordinate a 12-bit field reads back as.
int storedCoordinate(int value)
{
    // With the 12-bit field, -5 gives (-5 % 4096) = -5, plus 4096 is 4091, mod 4096 stays 4091,
    // the value the unsigned read at playback returns.
    return ((value % kCoordinateRange) + kCoordinateRange) % kCoordinateRange;
}

// The largest file read whole; a recording stores its size in 32 bits, and
// the save files these reads are for are a few kilobytes.
constexpr long kMaxWholeFileBytes = long(1) << 28;

// Reads an archive or disk file whole, as the file layer's callers expect, or
// its first maxBytes. A read beyond the limit counts as one that cannot be made.
std::optional<std::vector<uint8_t>> readFileStart(const std::string& path, size_t maxBytes)
{
    PakFile* file = PakFileOpen(path, "rb");
    if (!file)
        return std::nullopt;
    PakFileSeek(file, 0, 2);
    // The file length clamped to maxBytes; a negative position from PakFileTell counts as an empty
    // file.
    const long size = std::min<unsigned long>(std::max(PakFileTell(file), 0L), maxBytes);
    PakFileSeek(file, 0, 0);
    // The file is closed before the refusal, as on the other exits.
    if (size > kMaxWholeFileBytes)
    {
        PakFileClose(file);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file skips the read and comes back as an empty vector, which counts as a successful
    // read.
    const size_t read = bytes.empty() ? 0 : PakFileRead(bytes.data(), 1, bytes.size(), file);
    PakFileClose(file);
    // A read that stops short failed (an I/O error, a file cut while it was
    // read); its part of the file is no file.
    if (read != bytes.size())
        return std::nullopt;
    return bytes;
}

// The 32-bit value at the buffer's read cursor, without moving it.
uint32_t peekU32(const Buffer& buffer)
{
    // Bit n of the result is the stream bit at cursor + n, taken from byte n/8 at bit n%8; bits
    // past the stream's end read as 0. The cursor stays put, so an event that turns out not to
    // match is left for its owner.
    uint32_t value = 0;
    const int64_t position = buffer.ReadPosition();
    for (int bit = 0; bit < 32; ++bit)
    {
        const int64_t at = position + bit;
        if (at >= buffer.BitSize())
            break;
        if ((buffer.Bytes()[at / 8] >> (at % 8)) & 1)
            value |= 1u << bit;
    }
    return value;
}

} // namespace

DemoRecorder::DemoRecorder(UpdateCounter updateCount) : mUpdateCount(std::move(updateCount)) {}

void DemoRecorder::StartRecording(uint32_t randomSeed)
{
    mRecording = true;
    mPlaying = false;
    mRandomSeed = randomSeed;
    mStream = DemoStream();
    // Playback starts its pointer at 0,0 too, so the first relative delta is measured from the
    // same point in both.
    mMouseX = mMouseY = 0;
    SeedRandom(randomSeed);
    // The C runtime generator is seeded as well, since the game draws from it and playback reseeds
    // it from the stored seed.
    platform::srand(randomSeed);
}

bool DemoRecorder::ReadDemoFile(const std::string& fileName, const std::string& productVersion,
                                std::string& error)
{
    // A demo is a recording of input, never near this size; the limit keeps a
    // wrong file from being read whole.
    constexpr uint64_t kMaxDemoBytes = uint64_t(1) << 28;
    // Any failure of the limited read, including a file past the limit, gives the same not-found
    // message.
    const auto bytes = platform::readFile(platform::nativePath(fileName), kMaxDemoBytes);
    if (!bytes)
    {
        error = "Demo file not found: " + fileName;
        return false;
    }
    DemoFileHeader header;
    Buffer events;
    // DecodeDemoFile sets the error text itself.
    if (!DecodeDemoFile(*bytes, productVersion, header, events, error))
        return false;

    StartPlayback(std::move(header), events);
    return true;
}

void DemoRecorder::StartPlayback(DemoFileHeader header, const Buffer& events)
{
    mRandomSeed = header.mRandomSeed;
    SeedRandom(mRandomSeed);
    platform::srand(mRandomSeed);
    mMarkers = std::move(header.mMarkers);
    mDemoLength = header.mDemoLength;
    mStream = DemoStream();
    // An empty event stream leaves the fresh stream empty, and AssignBytes is skipped.
    if (events.ByteCount() > 0)
        mStream.Data().AssignBytes(events.Bytes(), events.ByteCount());
    mStream.RestartTiming();
    mMouseX = mMouseY = 0;
    // Flags from an earlier playback are cleared so a new one does not start closed or with
    // loading already done.
    mLoadingFinishedInDemo = false;
    mWindowClosed = false;
    mPlaying = true;
    mRecording = false;
}

bool DemoRecorder::WriteDemoFile(const std::string& fileName, const std::string& productVersion)
{
    if (!mRecording)
        return false;
    DemoFileHeader header;
    header.mRandomSeed = mRandomSeed;
    header.mProductVersion = productVersion;
    // The demo length is the update count at the moment the file is written.
    header.mDemoLength = Now();
    const std::vector<uint8_t> bytes = EncodeDemoFile(header, mStream.Data());
    return platform::writeFileAtomic(platform::nativePath(fileName), bytes.data(), bytes.size());
}

void DemoRecorder::RecordMessage(const platform::Message& message, uint32_t mainWindow,
                                 uint32_t invisibleWindow, const std::function<void(int&, int&)>& mapMouse)
{
    Buffer& data = mStream.Data();
    const uint32_t id = message.message;
    switch (id)
    {
    case WM_ACTIVATEAPP:
        // Only the main window's activation is recorded, as one bit for active or not.
        if (message.window == mainWindow)
        {
            mStream.BeginEvent(Now(), DemoCode::kActivate);
            data.PutBits(message.wParam != 0 ? 1 : 0, 1);
        }
        return;
    case WM_CLOSE:
        // A close of either the main or the invisible window is recorded.
        if (message.window == mainWindow || message.window == invisibleWindow)
            mStream.BeginEvent(Now(), DemoCode::kClose);
        return;
    case WM_SIZE:
        mStream.BeginEvent(Now(), DemoCode::kMinimise);
        // Every WM_SIZE is recorded; only a minimise stores true, so a restore or maximise replays
        // as not minimised.
        data.PutFlag(message.wParam == SIZE_MINIMIZED);
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        mStream.BeginEvent(Now(),
                           id == WM_KEYDOWN || id == WM_SYSKEYDOWN ? DemoCode::kKeyDown : DemoCode::kKeyUp);
        // Only the low byte of the key code is kept.
        data.PutBits(uint32_t(message.wParam & 0xFF), 8);
        return;
    case WM_CHAR:
        mStream.BeginEvent(Now(), DemoCode::kChar);
        // The leading 0 bit tells ApplyEvent to read an 8-bit character; a 1 there would select 16
        // bits.
        data.PutBits(0, 1);
        data.PutBits(uint32_t(message.wParam & 0xFF), 8);
        return;
    case WM_MOUSEWHEEL:
        mStream.BeginEvent(Now(), DemoCode::kWheel);
        // Wheel steps: a high word of -240 divided by WHEEL_DELTA (120) gives -2, stored as 254
        // and read back signed as -2.
        data.PutBits(uint32_t(hiWordSigned(intptr_t(message.wParam)) / WHEEL_DELTA) & 0xFF, 8);
        return;
    default:
        break;
    }
    // Messages outside the mouse range are not recorded.
    if (!isMouseMessage(id))
        return;

    // A replaced window's positions move nothing (its buttons act where the
    // pointer is), and playback must do the same.
    if (message.window == mainWindow)
    {
        // The position is recorded before a button event so playback presses at the right place.
        int x = loWordSigned(message.lParam);
        int y = hiWordSigned(message.lParam);
        if (mapMouse)
            mapMouse(x, y);
        RecordPointer(x, y);
    }
    int clickCode = 0;
    bool down = false;
    // Button events are recorded for any window, unlike the position above.
    if (buttonOf(id, clickCode, down))
    {
        mStream.BeginMouseEvent(Now(), DemoMouseKind::kButton);
        data.PutBits(down ? 1 : 0, 1);
        // The mask keeps the low three bits of the two's-complement code, which the signed read at
        // playback turns back into the negative right-button codes.
        data.PutBits(uint32_t(clickCode) & 0x7, kDemoClickBits);
    }
}

void DemoRecorder::RecordPointer(int x, int y)
{
    // Deltas from the last recorded position; a zero move writes no event at all.
    const int dx = x - mMouseX;
    const int dy = y - mMouseY;
    Buffer& data = mStream.Data();
    if (std::abs(dx) < kRelativeLimit && std::abs(dy) < kRelativeLimit)
    {
        if (dx == 0 && dy == 0)
            return;
        mStream.BeginMouseEvent(Now(), DemoMouseKind::kMoveBy);
        data.PutBits(uint32_t(dx) & 0x3F, kDemoRelativeBits);
        data.PutBits(uint32_t(dy) & 0x3F, kDemoRelativeBits);
        mMouseX = x;
        mMouseY = y;
        return;
    }
    // A jump too large for the relative form, such as from 0,0 to 100,40, is stored as absolute
    // coordinates.
    mStream.BeginEvent(Now(), DemoCode::kMoveTo);
    data.PutBits(uint32_t(x) & 0xFFF, kDemoCoordinateBits);
    data.PutBits(uint32_t(y) & 0xFFF, kDemoCoordinateBits);
    // Playback only knows the stored form; later relative moves start from it.
    mMouseX = storedCoordinate(x);
    mMouseY = storedCoordinate(y);
}

void DemoRecorder::RecordMouseEnterLeave(bool entered)
{
    mStream.BeginEvent(Now(), entered ? DemoCode::kMouseEnter : DemoCode::kMouseLeave);
}

void DemoRecorder::RecordLoadingDone()
{
    mStream.BeginEvent(Now(), DemoCode::kLoadingDone);
}

void DemoRecorder::RecordDisplayMode(bool windowed, int refreshRate)
{
    if (!mRecording)
        return;
    mStream.BeginEvent(Now(), DemoCode::kDisplayMode);
    mStream.Data().PutFlag(windowed);
    mStream.Data().PutU8(uint8_t(refreshRate));
}

void DemoRecorder::WriteFiller()
{
    mStream.BeginEvent(Now(), DemoCode::kFiller);
}

void DemoRecorder::ReplayDemoEvents(DemoReplayTarget& target)
{
    if (!mPlaying)
        return;
    // Events stamped with the current update are applied one after another; the loop returns at
    // the first later stamp, at the stream's end, or when the target shuts down.
    while (!target.IsShuttingDown())
    {
        if (Now() != mStream.LastEventUpdate() || mStream.Data().ReadExhausted())
            return;
        if (!mStream.ReadEventHeader(Now()))
            continue;
        // The event is taken before its payload is read by ApplyEvent.
        mStream.TakeEvent();
        ApplyEvent(target);
    }
}

void DemoRecorder::ApplyEvent(DemoReplayTarget& target)
{
    Buffer& data = mStream.Data();
    if (mStream.PendingIsMouse())
    {
        // Relative moves add signed deltas to the replayed position; button events act at that
        // position, matching how they were recorded.
        if (mStream.PendingCode() == DemoMouseKind::kMoveBy)
        {
            // A payload cut short by the stream's end is not applied.
            if (!mStream.HasBits(2 * kDemoRelativeBits))
                return;
            mMouseX += data.GetBits(kDemoRelativeBits, true);
            mMouseY += data.GetBits(kDemoRelativeBits, true);
            target.MouseMove(mMouseX, mMouseY);
            return;
        }
        if (!mStream.HasBits(1 + kDemoClickBits))
            return;
        const bool down = data.GetBits(1, false) != 0;
        const int clickCode = data.GetBits(kDemoClickBits, true);
        if (down)
            target.MouseDown(mMouseX, mMouseY, clickCode);
        else
            target.MouseUp(mMouseX, mMouseY, clickCode);
        return;
    }
    switch (mStream.PendingCode())
    {
    case DemoCode::kMoveTo:
        if (!mStream.HasBits(2 * kDemoCoordinateBits))
            return;
        // Unsigned reads, matching the wrapped values the recorder keeps after an absolute move.
        mMouseX = data.GetBits(kDemoCoordinateBits, false);
        mMouseY = data.GetBits(kDemoCoordinateBits, false);
        target.MouseMove(mMouseX, mMouseY);
        return;
    case DemoCode::kActivate:
        target.ReplayActivation(data.GetBits(1, false) != 0);
        return;
    case DemoCode::kMinimise:
        target.ReplayMinimised(data.GetFlag());
        return;
    case DemoCode::kKeyDown:
        target.KeyDown(uint32_t(data.GetBits(8, false)));
        return;
    case DemoCode::kKeyUp:
        target.KeyUp(uint32_t(data.GetBits(8, false)));
        return;
    case DemoCode::kChar:
    {
        // The leading bit picks 16 or 8 bits for the character; only the low byte reaches the
        // target.
        const int bits = data.GetBits(1, false) ? 16 : 8;
        target.KeyChar(uint8_t(data.GetBits(bits, false)));
        return;
    }
    case DemoCode::kClose:
        target.ReplayClose();
        return;
    case DemoCode::kMouseEnter:
        target.ReplayMouseInside(true);
        return;
    case DemoCode::kMouseLeave:
        target.ReplayMouseInside(false);
        return;
    case DemoCode::kLoadingDone:
        // Checked by AllowsUpdate so replay waits until the live run finishes loading at the same
        // point.
        mLoadingFinishedInDemo = true;
        return;
    case DemoCode::kWheel:
        target.MouseWheel(data.GetBits(8, true));
        return;
    case DemoCode::kDisplayMode:
    {
        const bool windowed = data.GetFlag();
        target.ReplayDisplayMode(windowed, data.GetU8());
        return;
    }
    // Unknown codes read no payload here.
    default:
        return;
    }
}

void DemoRecorder::ReplayStartDisplayMode(DemoReplayTarget& target)
{
    // Consumes the first event only when it is a display-mode event; anything else stays for the
    // regular replay.
    if (!mPlaying || mStream.Data().ReadExhausted() || !mStream.ReadEventHeader(Now()))
        return;
    if (mStream.PendingIsMouse() || mStream.PendingCode() != DemoCode::kDisplayMode)
        return;
    mStream.TakeEvent();
    ApplyEvent(target);
}

bool DemoRecorder::AllowsUpdate(int updateCount, bool loadingHandled)
{
    // An update must wait while the live loading state differs from the one the demo has reached.
    if (loadingHandled != mLoadingFinishedInDemo)
        return false;
    // Once the stream is used up with no event pending, updates run freely.
    if (mStream.Data().ReadExhausted() && mStream.IsHeaderPending())
        return true;
    return !mStream.ReadEventHeader(updateCount);
}

void DemoRecorder::TakeNextEvent()
{
    // The header's stamp is not checked and its result is ignored: outside results are consumed in
    // the order their calls are made.
    mStream.ReadEventHeader(Now());
    mStream.TakeEvent();
}

std::optional<uint32_t> DemoRecorder::ReadPayloadSize()
{
    // Needs 32 bits for the size, and the size may not exceed the bytes left, so a corrupt value
    // such as 0xFFFFFFFF yields no size instead of a huge read; the size bits stay consumed either
    // way.
    if (!mStream.HasBits(32))
        return std::nullopt;
    const uint32_t size = mStream.Data().GetU32();
    if (int64_t(size) > mStream.BytesLeft())
        return std::nullopt;
    return size;
}

void DemoRecorder::RecordOrReplayBuffer(Buffer& buffer)
{
    // Recording stores the size and bytes and leaves the buffer as it is; standing in replaces it
    // with the recorded bytes; otherwise it is untouched. Every path rewinds the read cursor.
    if (mRecording)
    {
        mStream.BeginEvent(Now(), DemoCode::kOpaqueBuffer);
        mStream.Data().PutU32(uint32_t(buffer.ByteCount()));
        if (buffer.ByteCount() > 0)
            mStream.Data().PutBytes(buffer.Bytes(), buffer.ByteCount());
    }
    else if (StandsInForOutside())
    {
        TakeNextEvent();
        // A size the stream cannot hold replays as an empty buffer.
        const uint32_t size = ReadPayloadSize().value_or(0);
        buffer.Reset();
        for (uint32_t i = 0; i < size; ++i)
            buffer.PutU8(mStream.Data().GetU8());
    }
    buffer.RewindRead();
}

void DemoRecorder::RecordOrReplayString(std::string& text)
{
    Buffer buffer;
    // The text goes through a buffer so recording returns it unchanged and playback returns the
    // recorded text instead.
    buffer.PutText(text);
    RecordOrReplayBuffer(buffer);
    text = buffer.GetText();
}

void DemoRecorder::RecordOrReplayBool(bool& flag)
{
    Buffer buffer;
    buffer.PutFlag(flag);
    RecordOrReplayBuffer(buffer);
    flag = buffer.GetFlag();
}

bool DemoRecorder::ReadBufferFromFile(const std::string& path, Buffer& buffer, bool doNotRecord,
                                      size_t maxBytes)
{
    // Playback does not touch the disk: the recorded event's first bit says whether the read
    // succeeded, and the bytes follow.
    if (mPlaying && !doNotRecord)
    {
        if (mWindowClosed)
            return false;
        TakeNextEvent();
        if (!mStream.HasBits(1) || !mStream.Data().GetBits(1, false))
            return false;
        const auto size = ReadPayloadSize();
        if (!size)
            return false;
        buffer.Reset();
        for (uint32_t i = 0; i < *size; ++i)
            buffer.PutU8(mStream.Data().GetU8());
        buffer.RewindRead();
        return true;
    }
    // With doNotRecord the file is read live even during playback, and nothing is recorded.
    const bool record = mRecording && !doNotRecord;
    const auto bytes = readFileStart(path, maxBytes);
    if (!bytes)
    {
        if (record)
        {
            mStream.BeginEvent(Now(), DemoCode::kFileRead);
            // A failed read is recorded as a single 0 bit.
            mStream.Data().PutBits(0, 1);
        }
        return false;
    }
    buffer.Reset();
    buffer.AssignBytes(bytes->data(), bytes->size());
    if (record)
    {
        mStream.BeginEvent(Now(), DemoCode::kFileRead);
        mStream.Data().PutBits(1, 1);
        // Size then bytes, the layout ReadPayloadSize and the loop above read back.
        mStream.Data().PutU32(uint32_t(bytes->size()));
        mStream.Data().PutBytes(bytes->data(), bytes->size());
    }
    return true;
}

bool DemoRecorder::FileExists(const std::string& path)
{
    if (mPlaying)
    {
        if (mWindowClosed)
            return true;
        TakeNextEvent();
        return mStream.Data().GetBits(1, false) != 0;
    }
    PakFile* file = PakFileOpen(path, "rb");
    // A file that is there but cannot be opened (no permission, a pipe, a
    // dangling link, too many open files) is not a missing one: taken for
    // missing, it would be written over with a new file and lost.
    const bool exists = file != nullptr || platform::entryExists(path);
    PakFileClose(file);
    if (mRecording)
    {
        mStream.BeginEvent(Now(), DemoCode::kFileExists);
        mStream.Data().PutBits(exists ? 1 : 0, 1);
    }
    return exists;
}

bool DemoRecorder::WriteBytesToFile(const std::string& path, const void* bytes, size_t count)
{
    if (mPlaying)
    {
        if (mWindowClosed)
            return true;
        TakeNextEvent();
        return mStream.Data().GetBits(1, false) != 0;
    }
    // Missing parent directories are made before the write.
    MakeDirectories(DirectoryOfPath(path));
    // Save files are replaced whole, so a crash or a full disk keeps the old one.
    mLastWriteError = 0;
    const bool written = platform::writeFileAtomic(platform::nativePath(path), bytes, count, mLastWriteError);
    if (mRecording)
    {
        mStream.BeginEvent(Now(), DemoCode::kFileWrite);
        mStream.Data().PutBits(written ? 1 : 0, 1);
    }
    return written;
}

bool DemoRecorder::WriteBufferToFile(const std::string& path, const Buffer& buffer)
{
    return WriteBytesToFile(path, buffer.Bytes(), buffer.ByteCount());
}

void DemoRecorder::RecordHttpResult(uint32_t transfer, uint8_t resultCode, const std::string& resultText)
{
    if (!mRecording)
        return;
    mStream.BeginEvent(Now(), DemoCode::kHttpResult);
    mStream.Data().PutU32(transfer);
    // The code and the text follow the transfer number, which ReplayHttpResult peeks at to match
    // events.
    mStream.Data().PutU8(resultCode);
    // For result code 2 the text is stored empty, so playback hands back an empty text for it.
    mStream.Data().PutText(resultCode == 2 ? std::string() : resultText);
}

bool DemoRecorder::ReplayHttpResult(uint32_t transfer, uint8_t& resultCode, std::string& resultText)
{
    // The event must be due now, be an HTTP result, hold at least the transfer number, code and 16
    // more bits, and carry this transfer's number; otherwise nothing is consumed.
    if (!StandsInForOutside() || !mStream.ReadEventHeader(Now()) || mStream.PendingIsMouse() ||
        mStream.PendingCode() != DemoCode::kHttpResult || !mStream.HasBits(32 + 8 + 16) ||
        peekU32(mStream.Data()) != transfer)
        return false;
    mStream.TakeEvent();
    Buffer& data = mStream.Data();
    // Skips the transfer number already compared by peekU32.
    data.GetU32();
    resultCode = data.GetU8();
    resultText = data.GetText();
    return true;
}

void DemoRecorder::RecordRegistryWrite(bool success)
{
    if (!mRecording)
        return;
    mStream.BeginEvent(Now(), DemoCode::kRegistryWrite);
    mStream.Data().PutBits(success ? 1 : 0, 1);
}

bool DemoRecorder::ReplayRegistryWrite()
{
    // After a real close, writes are reported as successful.
    if (mWindowClosed)
        return true;
    TakeNextEvent();
    return mStream.Data().GetBits(1, false) != 0;
}

void DemoRecorder::RecordRegistryRead(const std::optional<RegistryValue>& value)
{
    if (!mRecording)
        return;
    Buffer& data = mStream.Data();
    mStream.BeginEvent(Now(), DemoCode::kRegistryRead);
    // A presence bit; a missing value is recorded as that bit alone.
    data.PutBits(value ? 1 : 0, 1);
    if (!value)
        return;
    // Type, size and bytes, in the order ReplayRegistryRead takes them.
    data.PutU32(value->mType);
    data.PutU32(uint32_t(value->mData.size()));
    if (!value->mData.empty())
        data.PutBytes(value->mData.data(), value->mData.size());
}

std::optional<DemoRecorder::RegistryValue> DemoRecorder::ReplayRegistryRead()
{
    if (mWindowClosed)
        return std::nullopt;
    TakeNextEvent();
    Buffer& data = mStream.Data();
    // No stored value, or a stream too short for the type, replays as no value.
    if (!mStream.HasBits(1) || !data.GetBits(1, false) || !mStream.HasBits(32))
        return std::nullopt;
    RegistryValue value;
    value.mType = data.GetU32();
    const auto size = ReadPayloadSize();
    if (!size)
        return std::nullopt;
    value.mData.resize(*size);
    data.GetBytes(value.mData.data(), value.mData.size());
    return value;
}

} // namespace Quib
