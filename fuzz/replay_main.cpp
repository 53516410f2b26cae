// Replays every file of a fuzz corpus folder through one target once, so the
// corpus doubles as a regression test in the normal and the sanitizer builds:
// fuzz_replay TARGET CORPUS...
#include "fuzz/FuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fuzzreplay
{
namespace
{
// The map is built on first use, so AddTarget works whenever it is first called, even from another
// file's static initialiser.
std::map<std::string, Entry>& Targets()
{
    static std::map<std::string, Entry> targets;
    return targets;
}
} // namespace

bool AddTarget(const char* name, Entry entry)
{
    // A name that is already taken keeps its first entry, and the call returns false.
    return Targets().emplace(name, entry).second;
}
} // namespace fuzzreplay

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    // A target name and at least one corpus path are needed; otherwise the program exits with 2.
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s TARGET CORPUS...\n", argv[0]);
        return 2;
    }
    const auto found = fuzzreplay::Targets().find(argv[1]);
    if (found == fuzzreplay::Targets().end())
    {
        std::fprintf(stderr, "no fuzz target named %s\n", argv[1]);
        return 2;
    }
    const fuzzreplay::Entry entry = found->second;
    size_t count = 0;
    for (int i = 2; i < argc; ++i)
    {
        fs::path root(argv[i]);
        if (!fs::exists(root))
        {
            std::fprintf(stderr, "no corpus at %s\n", argv[i]);
            return 1;
        }
        std::vector<fs::path> files;
        // A directory is walked recursively for regular files, and any other existing path is
        // replayed as a single file.
        if (fs::is_directory(root))
        {
            for (const auto& item : fs::recursive_directory_iterator(root))
                if (item.is_regular_file())
                    files.push_back(item.path());
        }
        else
        {
            files.push_back(root);
        }
        for (const auto& file : files)
        {
            // The whole file is read as raw bytes, so an empty file still runs the target once
            // with size 0.
            std::ifstream in(file, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            // The target's return value is ignored, so only a crash or an abort fails the replay.
            entry(bytes.data(), bytes.size());
            ++count;
        }
    }
    std::printf("replayed %zu inputs\n", count);
    // Exits with 1 when nothing was replayed, for example an empty corpus directory, so an empty
    // run does not count as a pass.
    return count > 0 ? 0 : 1;
}
