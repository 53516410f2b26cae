/*
 * Prepares everything a crash report needs before any crash, keeping it in fixed global buffers,
 * and installs a crash handler and a terminate handler while static objects are constructed. When
 * either handler fires, Report reads the process's memory map and walks the stack. It then saves
 * any demo being recorded, writes the report through WriteCrashReport into the report file, and
 * starts the report program detached with the report path as its argument. AttachApplication and
 * SetReportFolder refresh those buffers once the application exists. IsReportCommand lets the
 * started program recognise that command line.
 */
#include "framework/crash/CrashReporter.h"

#include "framework/app/QuibAppBase.h"
#include "framework/crash/CrashReportText.h"
#include "framework/crash/CrashedRecording.h"
#include "framework/crash/SafeText.h"
#include "framework/foundation/Buffer.h"
#include "framework/services/DemoFile.h"
#include "platform/CommandOutput.h"
#include "platform/CrashSignals.h"
#include "platform/Environment.h"
#include "platform/Files.h"

#include <cstring>
#include <exception>

namespace Quib
{

namespace
{

// Everything the handler needs is made before the crash and kept in fixed
// buffers, so that the handler itself never allocates.
constexpr size_t kPathCapacity = 4096;
char gReportFolder[kPathCapacity] = "";
char gReportPath[kPathCapacity] = "crash.txt";
char gProgram[kPathCapacity] = "";
char gCommandWord[] = "-crashreport";
// The argument list points into the buffers themselves, so later CopyInto calls into gProgram or
// gReportPath change what the report program receives without rebuilding the list: program,
// -crashreport, report path.
char* gProgramArgv[] = {gProgram, gCommandWord, gReportPath, nullptr};
// The demo being recorded: where it goes and its file's header, made ready
// when the application is attached.
char gDemoPath[kPathCapacity] = "";
// The demo file's encoded header; a size under four means no recording is saved at the crash.
char gDemoHeader[1024];
size_t gDemoHeaderSize = 0;
char gSystemText[256] = "";
// The text of /proc/self/maps, up to 256 KiB less one byte kept for the terminator.
char gMaps[1 << 18];
constexpr size_t kMaxFrames = 64;
uintptr_t gProgramCounters[kMaxFrames];
uintptr_t gFrames[kMaxFrames];
std::terminate_handler gPreviousTerminate = nullptr;
bool gInstalled = false;

// Copies at most capacity - 1 characters and always terminates: with capacity 4096, a
// 5000-character text keeps its first 4095.
void CopyInto(char* target, size_t capacity, const std::string& text)
{
    const size_t count = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(target, text.data(), count);
    target[count] = 0;
}

// Output callback for WriteCrashReport; the context is the address of the open report file's
// descriptor.
void WriteToFile(void* context, const char* bytes, size_t count)
{
    platform::crash::writeBytes(*static_cast<int*>(context), bytes, count);
}

// The stack mapping that holds the stack pointer bounds the frame walk, so a
// damaged frame chain never leads the walk outside it.
void StackRange(uintptr_t stackPointer, size_t mapsSize, uintptr_t& low, uintptr_t& high)
{
    low = high = 0;
    char* line = gMaps;
    char* end = gMaps + mapsSize;
    while (line < end)
    {
        char* cursor = line;
        uintptr_t start = 0, stop = 0;
        auto hex = [&](uintptr_t& value)
        {
            while (cursor < end)
            {
                const char c = *cursor;
                const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                if (digit < 0)
                    break;
                value = value * 16 + uintptr_t(digit);
                ++cursor;
            }
        };
        hex(start);
        if (cursor < end && *cursor == '-')
        {
            ++cursor;
            hex(stop);
            if (stackPointer >= start && stackPointer < stop)
            {
                low = start;
                high = stop;
                return;
            }
        }
        // Moves past this line's newline; the outer loop ends once that passes the text's end.
        while (line < end && *line != '\n')
            ++line;
        ++line;
    }
}

void AddDemoState(SafeText& text)
{
    // Adds one line saying whether a demo is recording or playing and at which update; it adds
    // nothing without an attached application or when neither is happening.
    QuibAppBase* app = gCrashReportApp;
    if (!app)
        return;
    const bool recording = app->mDemo.IsRecording();
    const bool playing = app->mDemo.IsPlaying();
    if (!recording && !playing)
        return;
    text.Add(recording ? "Demo: recording" : "Demo: playing").Add(" at update ");
    text.Decimal((long long)app->mMainLoop.mUpdateCount).Add("\r\n");
}

// The recording so far goes to its file (header and every event up to now),
// so the crash does not lose it; the report's process closes it. The lines
// that process needs are added to the report.
void SaveRecording(SafeText& text)
{
    QuibAppBase* app = gCrashReportApp;
    // A header under four bytes means AttachApplication found no recording or the header did not
    // fit its buffer.
    if (!app || !app->mDemo.IsRecording() || gDemoHeaderSize < 4)
        return;
    const Buffer& events = app->mDemo.Stream().Data();
    const uint32_t length = uint32_t(app->mMainLoop.mUpdateCount);
    // The header's last four bytes receive the update count, lowest byte first: 300 updates give
    // 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        gDemoHeader[gDemoHeaderSize - 4 + size_t(i)] = char(length >> (8 * i));
    const int fd = platform::crash::createFile(gDemoPath);
    if (fd < 0)
        return;
    platform::crash::writeBytes(fd, gDemoHeader, gDemoHeaderSize);
    if (events.ByteCount() > 0)
        platform::crash::writeBytes(fd, reinterpret_cast<const char*>(events.Bytes()), events.ByteCount());
    platform::crash::closeFile(fd);
    // These lines are added only after the file is written, so a failed create leaves them out of
    // the report.
    text.Add(kDemoFileKey).Add(gDemoPath).Add("\r\n");
    // The stream line holds the bits written so far and the update of the last event, separated by
    // one blank.
    text.Add(kDemoStreamKey).Decimal((long long)events.BitSize()).Add(" ");
    text.Decimal(app->mDemo.Stream().LastEventUpdate()).Add("\r\n");
}

void Report(const platform::CrashInfo& info, const ReportException& exception, const char* note)
{
    // One byte is kept back so the text can be terminated even when the file fills the buffer.
    const size_t mapsSize = platform::crash::readFile("/proc/self/maps", gMaps, sizeof gMaps - 1);
    gMaps[mapsSize] = 0;
    uintptr_t low, high;
    StackRange(info.stackPointer, mapsSize, low, high);
    // The unwind tables know every frame; the frame pointers are the way
    // left when they do not reach the crashing one.
    size_t frames =
        platform::crash::walkUnwindTables(info.programCounter, gProgramCounters, gFrames, kMaxFrames);
    if (frames == 0)
        frames = platform::crash::walkFramePointers(info.framePointer, low, high, gProgramCounters, gFrames,
                                                    kMaxFrames);
    static SafeText demo;
    // Static, so it must be cleared to drop text left by an earlier call.
    demo.Clear();
    AddDemoState(demo);
    SaveRecording(demo);
    const bool hasApplication = gCrashReportApp != nullptr;

    CrashReportInput input;
    input.mInfo = &info;
    input.mException = exception;
    input.mNote = note;
    input.mThreadId = platform::crash::threadId();
    input.mMaps = gMaps;
    input.mMapsSize = mapsSize;
    input.mProgramCounters = gProgramCounters;
    input.mFrames = gFrames;
    input.mFrameCount = frames;
    input.mSystem = gSystemText;
    // Without an application, both texts are empty.
    input.mApplication = hasApplication ? gCrashReportApp->CrashReportText() : "";
    input.mHooks = hasApplication ? gCrashReportApp->CrashReportHookText() : "";
    input.mDemo = demo.Text();

    // The folder is created first so that the report file can be created inside it.
    platform::crash::createFolders(gReportFolder);
    int fd = platform::crash::createFile(gReportPath);
    WriteCrashReport(input, WriteToFile, &fd);
    platform::crash::closeFile(fd);
    // The report program starts only when a program path is known, and it receives the argument
    // list held in gProgramArgv.
    if (gProgram[0])
        platform::crash::startDetached(gProgram, gProgramArgv);
}

void OnCrash(const platform::CrashInfo& info)
{
    Report(info, ExceptionForCrash(info), "");
}

[[noreturn]] void OnTerminate()
{
    static SafeText note;
    note.Clear();
    // An escaped exception is rethrown here only to read its message; anything not derived from
    // std::exception gets a fixed note.
    if (std::exception_ptr escaped = std::current_exception())
    {
        try
        {
            std::rethrow_exception(escaped);
        }
        catch (const std::exception& e)
        {
            note.Add("Exception text: ").Add(e.what());
        }
        catch (...)
        {
            note.Add("Exception text: (not a standard exception)");
        }
    }
    platform::CrashInfo info;
    // With no signal context, the handler's own return and frame addresses begin the walk, and the
    // frame address also selects the stack mapping that bounds it.
    info.programCounter = uintptr_t(__builtin_return_address(0));
    info.framePointer = uintptr_t(__builtin_frame_address(0));
    info.stackPointer = info.framePointer;
    Report(info, {kEscapedExceptionCode, ExceptionName(kEscapedExceptionCode)}, note.Text());
    // A terminate handler must not return, so the process ends by the abort signal.
    platform::dieBySignal(platform::kAbortSignal);
}

// A global object, so the handlers are installed during static initialisation before main and
// removed during static destruction.
struct InstallAtStart
{
    InstallAtStart() { CrashReporter::Install(); }
    ~InstallAtStart() { CrashReporter::Uninstall(); }
} gInstallAtStart;

} // namespace

void CrashReporter::Install()
{
    // Repeated calls do nothing; the previous terminate handler is kept so that Uninstall can put
    // it back.
    if (gInstalled)
        return;
    gInstalled = true;
    platform::crash::systemText(gSystemText, sizeof gSystemText);
    CopyInto(gProgram, sizeof gProgram, platform::programPath());
    // Until the application names its own folder, a report goes to the top of
    // the user's data folders, never to wherever the program was started.
    SetReportFolder(platform::userDataFolder());
    platform::installCrashHandler(OnCrash);
    gPreviousTerminate = std::set_terminate(OnTerminate);
}

void CrashReporter::Uninstall()
{
    if (!gInstalled)
        return;
    gInstalled = false;
    platform::uninstallCrashHandler();
    std::set_terminate(gPreviousTerminate);
}

void CrashReporter::SetReportFolder(const std::string& folder)
{
    std::string path = folder;
    // A slash is added when missing: folder data/Game gives report path data/Game/crash.txt.
    if (!path.empty() && path.back() != '/')
        path += '/';
    CopyInto(gReportFolder, sizeof gReportFolder, folder);
    CopyInto(gReportPath, sizeof gReportPath, path + "crash.txt");
}

std::string CrashReporter::GetReportPath()
{
    return gReportPath;
}

void CrashReporter::SetReportProgram(const std::string& program)
{
    CopyInto(gProgram, sizeof gProgram, program);
}

void CrashReporter::AttachApplication()
{
    QuibAppBase* app = gCrashReportApp;
    if (!app)
        return;
    app->UpdateCrashReportText();
    if (app->mDemo.IsRecording())
    {
        DemoFileHeader header;
        header.mRandomSeed = app->mDemo.RandomSeed();
        header.mProductVersion = app->mProductVersion;
        // The header is encoded with an empty event stream. It is kept only if it fits the
        // 1024-byte buffer; otherwise its size becomes 0 and SaveRecording writes nothing.
        const std::vector<uint8_t> bytes = EncodeDemoFile(header, Buffer());
        gDemoHeaderSize = bytes.size() <= sizeof gDemoHeader ? bytes.size() : 0;
        std::memcpy(gDemoHeader, bytes.data(), gDemoHeaderSize);
        CopyInto(gDemoPath, sizeof gDemoPath, platform::nativePath(app->mCommandLine.mDemoFileName));
    }
    // The report folder becomes the user data folder, then the company folder when one is set,
    // then the product name.
    std::string folder = platform::userDataFolder();
    if (!app->mCompanyFolder.empty())
        folder += app->mCompanyFolder + "/";
    folder += app->mProductName;
    SetReportFolder(folder);
}

bool CrashReporter::IsReportCommand(int argc, char** argv, std::string& reportPath)
{
    // Matches the command line that Report gives the report program: the command word first, the
    // report path second.
    if (argc >= 3 && std::strcmp(argv[1], gCommandWord) == 0)
    {
        reportPath = argv[2];
        return true;
    }
    return false;
}

} // namespace Quib
