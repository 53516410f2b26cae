// The acceleration test on a software GL (Mesa's, through SDL's offscreen
// driver): recognised by its name, as the game does it, against the blend and
// clipping tests drawn and read back, as it ran before; once on a renderer kept
// for all rounds, once with the window's renderer made for each test and let go
// again for the software path, as the game's first display set-up does.
// Milliseconds per test are printed.
//
// The rounds above run with the GL library loaded once for the whole process. A
// real start pays for loading it too: before the rounds, fresh copies of this
// program each open the window and either run the test once and let the renderer
// go (as the game's first set-up does) or only open the window for the software
// path (the peer: a start that never tries GL). Each prints its milliseconds and
// the resident memory it gained, and the two are printed side by side.
#include "bench/BenchRounds.h"
#include "bench/ResidentMemory.h"
#include "framework/display/D3DTester.h"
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

// In a fresh process: the window opened and, with GL, the test run once and the
// renderer let go; prints "milliseconds resident-MB-gained".
int FirstLoad(bool withGL)
{
    const double before =
        bench::ReadResidentMemory("/proc/self/status").value_or(bench::ResidentMemory{}).rss;
    const auto start = std::chrono::steady_clock::now();
    platform::Window window;
    window.create("bench", 800, 600, false);
    if (withGL)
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

bool RunFresh(const std::string& self, bool withGL, Start& start)
{
    const std::string command = self + " " + kFirstLoad + (withGL ? " gl" : " none");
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

// Fresh starts taken in turns, so that both see the same spells of load.
void PrintFirstLoads(const std::string& self, int rounds)
{
    std::vector<double> msGL, mbGL, msNone, mbNone;
    for (int i = 0; i < rounds; ++i)
    {
        Start gl, none;
        if (!RunFresh(self, true, gl) || !RunFresh(self, false, none))
        {
            std::printf("fresh start: the child did not report\n");
            return;
        }
        msGL.push_back(gl.ms), mbGL.push_back(gl.mb), msNone.push_back(none.ms), mbNone.push_back(none.mb);
    }
    const auto range = [](const std::vector<double>& v) {
        return std::pair{*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
    };
    std::printf("%-52s %10s %18s %12s\n", "fresh start, window opened", "ms median", "[min-max]",
                "MB gained");
    const auto row = [&](const char* label, const std::vector<double>& ms, const std::vector<double>& mb)
    {
        const auto [low, high] = range(ms);
        std::printf("%-52s %10.1f    [%6.1f-%6.1f] %12.1f\n", label, Median(ms), low, high, Median(mb));
    };
    row("GL loaded, tested, let go (ours)", msGL, mbGL);
    row("software path only (peer)", msNone, mbNone);
    std::printf("%-52s %10.1f %18s %12.1f\n\n", "cost of the GL test at a fresh start",
                Median(msGL) - Median(msNone), "", Median(mbGL) - Median(mbNone));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kFirstLoad) == 0)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        return FirstLoad(std::strcmp(argv[2], "gl") == 0);
    }
    // A screen of its own for the renderer, whatever the caller's display is.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    std::vector<char*> args = benchrounds::WithRoundDefaults(argc, argv);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    // The shell that runs each child would be /proc/self/exe there: the path is read here.
    PrintFirstLoads(std::filesystem::read_symlink("/proc/self/exe").string(), 9);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
