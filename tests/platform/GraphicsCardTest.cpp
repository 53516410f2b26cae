/*
 * Checks the two device-folder probes against small folders of empty files built under the temp
 * directory. A render node under dri, or the vendor driver's numbered node, counts as a graphics
 * card, and vendorDriverPresentIn answers true only for the latter. A display node alone, control
 * nodes, link folders and names that only begin like a node count for neither probe. A folder that
 * does not exist counts as nothing.
 */
#include "platform/GraphicsCard.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace
{

// Device folders made of empty files: the probe only reads the names.
TEST(GraphicsCard, KnownByItsDeviceNodes)
{
    const struct
    {
        const char* mName;
        std::vector<const char*> mNodes;
        bool mPresent;
        bool mVendor;
    } cases[] = {
        {"no device folder at all", {}, false, false},
        {"a display node alone: a driver that only shows pictures", {"dri/card0"}, false, false},
        {"a display node and its render node", {"dri/card0", "dri/renderD128"}, true, false},
        {"a render node only", {"dri/renderD128"}, true, false},
        {"the vendor driver's node", {"nvidia0"}, true, true},
        {"only the vendor driver's control node", {"nvidiactl", "nvidia-modeset"}, false, false},
        {"the kernel's folder of links, without nodes", {"dri/by-path/pci-render"}, false, false},
        {"names that only start like nodes",
         {"dri/renderD", "dri/renderDx", "renderD128", "nvidia"},
         false,
         false},
        {"other devices", {"null", "tty0", "snd/pcmC0D0p"}, false, false},
    };
    // The process id keeps runs in separate processes from sharing one folder.
    const auto root = std::filesystem::temp_directory_path() / ("orvellan-dev-" + std::to_string(getpid()));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Cleared before each case so that the nodes of the case before cannot make this one pass
        // or fail.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        for (const char* node : c.mNodes)
        {
            const auto path = root / node;
            // Parent folders such as dri or dri/by-path are made first; each node is then an
            // ordinary file holding a single zero byte.
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path).put('\0');
        }
        EXPECT_EQ(platform::graphicsCardPresentIn(root.string()), c.mPresent);
        EXPECT_EQ(platform::vendorDriverPresentIn(root.string()), c.mVendor);
    }
    // Once the folder is gone, both probes answer false for a path that does not exist.
    std::filesystem::remove_all(root);
    EXPECT_FALSE(platform::graphicsCardPresentIn(root.string()));
    EXPECT_FALSE(platform::vendorDriverPresentIn(root.string()));
}

} // namespace
