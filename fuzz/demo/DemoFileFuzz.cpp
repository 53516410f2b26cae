/*
 * Decodes the input as a demo file with an empty product version and, if that succeeds, plays it
 * back into a target that ignores every event, one update at a time. Each update replays input
 * events, asks whether the update may run, then calls one outside-result reader picked by the
 * update number. The loop stops after at most 100000 updates or once the event data has been read
 * to its end.
 */
#include "framework/foundation/Buffer.h"
#include "framework/services/DemoFile.h"
#include "framework/services/DemoRecorder.h"
#include "framework/services/DemoReplayTarget.h"
#include "fuzz/FuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

// Takes every replayed input and window event and does nothing with it, and always says the
// program is not shutting down.
class NullTarget : public Quib::DemoReplayTarget
{
public:
    bool IsShuttingDown() override { return false; }
    void MouseMove(int, int) override {}
    void MouseDown(int, int, int) override {}
    void MouseUp(int, int, int) override {}
    void MouseWheel(int) override {}
    void KeyDown(uint32_t) override {}
    void KeyUp(uint32_t) override {}
    void KeyChar(uint8_t) override {}
    void ReplayActivation(bool) override {}
    void ReplayMinimised(bool) override {}
    void ReplayClose() override {}
    void ReplayMouseInside(bool) override {}
    void ReplayDisplayMode(bool, int) override {}
};

} // namespace

// A demo file with an empty product version, decoded and then played to its
// end, with the outside-result readers taking turns with the input replay.
ORVELLAN_FUZZ_TARGET(demofile)
{
    const std::vector<uint8_t> bytes(data, data + size);
    Quib::DemoFileHeader header;
    Quib::Buffer events;
    std::string error;
    if (!Quib::DecodeDemoFile(bytes, "", header, events, error))
        return 0;

    // The clock lambda captures update by reference, so on each call it reads the loop's current
    // update count.
    int update = 0;
    Quib::DemoRecorder demo([&] { return update; });
    demo.StartPlayback(header, events);
    NullTarget target;
    // Caps playback even when the header claims a longer demo: mDemoLength 250000 gives last
    // 100000, while 42 gives 42.
    const int last = header.mDemoLength < 100000 ? header.mDemoLength : 100000;
    for (; update <= last && !demo.Stream().Data().ReadExhausted(); ++update)
    {
        demo.ReplayDemoEvents(target);
        demo.AllowsUpdate(update, demo.LoadingFinishedInDemo());
        // update % 4 picks the reader: 1 buffer, 2 registry, 3 string, 0 HTTP result; e.g. update
        // 6 reads a registry value.
        switch (update % 4)
        {
        case 1:
        {
            Quib::Buffer buffer;
            demo.RecordOrReplayBuffer(buffer);
            break;
        }
        case 2:
            demo.ReplayRegistryRead();
            break;
        case 3:
        {
            std::string text;
            demo.RecordOrReplayString(text);
            break;
        }
        default:
        {
            uint8_t code = 0;
            std::string text;
            demo.ReplayHttpResult(uint32_t(update), code, text);
            break;
        }
        }
    }
    return 0;
}
