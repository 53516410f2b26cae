// The acceleration test on a software GL (Mesa's, through SDL's offscreen
// driver): recognised by its name, as the game does it, against the blend and
// clipping tests drawn and read back, as it ran before; once on a renderer kept
// for all rounds, once with the window's renderer made for each test and let go
// again for the software path, as the game's first display set-up does.
// Milliseconds per test are printed.
//
// The rounds above run with the GL library loaded once for the whole process. A
// real start pays for loading it too: before the rounds, fresh copies of this
// program each open the window (on a machine taken to have a graphics device)
// and then either load the GL, run the test once and let the renderer go (as
// every start did before), or first ask whether a GL on that window could draw
// on a card at all and test only then (as the display does now), or only open
// the window for the software path (the peer: a start that never tries GL).
// Each prints its milliseconds and the resident memory it gained, side by side.
// They run on the offscreen driver with the loader's software switch on and,
// when $DISPLAY names an X server, on it with the switch off.
#include "bench/BenchRounds.h"
#include "bench/ResidentMemory.h"
#include "framework/display/D3DTester.h"
#include "platform/CardGl.h"
#include "platform/RenderDevice.h"
#include "platform/Window.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace Quib;

namespace
{

struct Bench
{
    Bench()
    {
        window.create("bench", 800, 600, false);
        device = window.renderDevice();
    }

    platform::Window window;
    platform::RenderDevice* device = nullptr;
};

Bench& Shared()
{
    static Bench bench;
    return bench;
}

bool RunTest(platform::RenderDevice* device, bool acceptSoftware)
{
    D3DTester tester;
    tester.mUseRegistry = false;
    tester.mAcceptSoftwareRenderer = acceptSoftware;
    tester.SetVideoMemoryLimits(6, 14);
    tester.RunTest(device, nullptr, "");
    return tester.mFailureReason.empty();
}

void Run(benchmark::State& state, bool acceptSoftware)
{
    Bench& bench = Shared();
    if (bench.device == nullptr || !D3DTester::DrawsWithoutCard(bench.device->info()))
    {
        state.SkipWithError("the renderer here is no software GL");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(RunTest(bench.device, acceptSoftware));
}

void BM_TestRecognisesSoftwareGL(benchmark::State& state)
{
    Run(state, false);
}
BENCHMARK(BM_TestRecognisesSoftwareGL)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TestDrawsOnSoftwareGL(benchmark::State& state)
{
    Run(state, true);
}
BENCHMARK(BM_TestDrawsOnSoftwareGL)->Unit(benchmark::kMillisecond)->UseRealTime();

// As at the game's first display set-up: the window's renderer made, the test
// run on it, and the renderer let go for the software path.
void RunFromScratch(benchmark::State& state, bool acceptSoftware)
{
    platform::Window window;
    window.create("bench", 800, 600, false);
    for (auto _ : state)
    {
        platform::RenderDevice* device = window.renderDevice();
        benchmark::DoNotOptimize(RunTest(device, acceptSoftware));
        window.setSoftwarePresent(true);
    }
}

void BM_RendererMadeRecognisedAndLetGo(benchmark::State& state)
{
    RunFromScratch(state, false);
}
BENCHMARK(BM_RendererMadeRecognisedAndLetGo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RendererMadeDrawnOnAndLetGo(benchmark::State& state)
{
    RunFromScratch(state, true);
}
BENCHMARK(BM_RendererMadeDrawnOnAndLetGo)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr const char* kFirstLoad = "--first-load";

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

enum class StartKind
{
    Loaded,
    Told,
    None,
};

constexpr std::pair<StartKind, const char*> kStartNames[] = {
    {StartKind::Loaded, "loaded"}, {StartKind::Told, "told"}, {StartKind::None, "none"}};

const char* NameOf(StartKind kind)
{
    for (const auto& [k, name] : kStartNames)
        if (k == kind)
            return name;
    return "";
}

// The desktop a fresh copy opens its window on.
void UseDesktop(const std::string& desktop)
{
    if (desktop == "x11")
    {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
    else
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
}

// In a fresh process: the window opened and the start of the given kind; prints
// "milliseconds resident-MB-gained".
int FirstLoad(const std::string& kindName, const std::string& desktop)
{
    UseDesktop(desktop);
    StartKind kind = StartKind::None;
    for (const auto& [k, name] : kStartNames)
        if (kindName == name)
            kind = k;
    const double before =
        bench::ReadResidentMemory("/proc/self/status").value_or(bench::ResidentMemory{}).rss;
    const auto start = std::chrono::steady_clock::now();
    platform::Window window;
    window.create("bench", 800, 600, false);
    const bool tryGL = kind == StartKind::Loaded ||
                       (kind == StartKind::Told && platform::cardGlPossible(platform::cardGlFacts(window)));
    if (tryGL)
    {
        RunTest(window.renderDevice(), false);
        window.setSoftwarePresent(true);
    }
    const double took = Milliseconds(start);
    const double after = bench::ReadResidentMemory("/proc/self/status").value_or(bench::ResidentMemory{}).rss;
    std::printf("%.3f %.3f\n", took, after - before);
    return 0;
}

struct Start
{
    double ms = 0;
    double mb = 0;
};

bool RunFresh(const std::string& self, StartKind kind, const std::string& desktop, Start& start)
{
    const std::string command = self + " " + kFirstLoad + " " + NameOf(kind) + " " + desktop;
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr)
        return false;
    const bool read = std::fscanf(child, "%lf %lf", &start.ms, &start.mb) == 2;
    return pclose(child) == 0 && read;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Fresh starts taken in turns, so that all kinds see the same spells of load.
void PrintFirstLoads(const std::string& self, const std::string& desktop, const char* label, int rounds)
{
    std::vector<double> ms[3], mb[3];
    for (int i = 0; i < rounds; ++i)
        for (const auto& [kind, name] : kStartNames)
        {
            Start start;
            if (!RunFresh(self, kind, desktop, start))
            {
                std::printf("fresh start (%s, %s): the child did not report\n", name, label);
                return;
            }
            ms[int(kind)].push_back(start.ms);
            mb[int(kind)].push_back(start.mb);
        }
    const auto range = [](const std::vector<double>& v) {
        return std::pair{*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
    };
    std::printf("fresh start, window opened, %s\n", label);
    std::printf("%-52s %10s %18s %12s\n", "", "ms median", "[min-max]", "MB gained");
    const auto row = [&](const char* text, StartKind kind)
    {
        const auto [low, high] = range(ms[int(kind)]);
        std::printf("%-52s %10.1f    [%6.1f-%6.1f] %12.1f\n", text, Median(ms[int(kind)]), low, high,
                    Median(mb[int(kind)]));
    };
    row("GL loaded, tested, let go (before)", StartKind::Loaded);
    row("GL asked for only where a card could draw (ours)", StartKind::Told);
    row("software path only (peer)", StartKind::None);
    const auto cost = [&](const char* text, StartKind kind)
    {
        std::printf("%-52s %10.1f %18s %12.1f\n", text,
                    Median(ms[int(kind)]) - Median(ms[int(StartKind::None)]), "",
                    Median(mb[int(kind)]) - Median(mb[int(StartKind::None)]));
    };
    cost("cost of the refused GL at a fresh start (before)", StartKind::Loaded);
    cost("cost of the refused GL at a fresh start (ours)", StartKind::Told);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kFirstLoad) == 0)
        return FirstLoad(argv[2], argv[3]);
    const char* display = std::getenv("DISPLAY");
    const bool xServer = display != nullptr && *display != '\0';
    // A screen of its own for the renderer, whatever the caller's display is.
    UseDesktop("offscreen");
    std::vector<char*> args = benchrounds::WithRoundDefaults(argc, argv);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    // The shell that runs each child would be /proc/self/exe there: the path is read here.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    PrintFirstLoads(self, "offscreen", "offscreen driver, the GL loader's software switch on", 9);
    if (xServer)
        PrintFirstLoads(self, "x11", ("the X server " + std::string(display) + ", no switch").c_str(), 9);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
