/*
 * Scans a device folder for a GL-capable device node: renderD followed by a digit in its dri
 * subfolder, or nvidia followed by a digit in the folder itself.
 */
#include "platform/GraphicsCard.h"

#include <cctype>
#include <dirent.h>
#include <string_view>

namespace platform
{
namespace
{

template <typename Accept> bool anyEntry(const std::string& folder, Accept accept)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    bool found = false;
    // The scan stops at the first accepted entry. A folder that cannot be opened counts as no
    // match, and an opened one is closed either way.
    while (!found)
    {
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr)
            break;
        found = accept(std::string_view(entry->d_name));
    }
    ::closedir(dir);
    return found;
}

bool numberedNode(std::string_view name, std::string_view prefix)
{
    // A digit must follow the prefix directly: nvidia0 and renderD128 match, but nvidiactl does
    // not.
    return name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix &&
           std::isdigit(static_cast<unsigned char>(name[prefix.size()])) != 0;
}

} // namespace

bool graphicsCardPresentIn(const std::string& deviceFolder)
{
    const auto renderNode = [](std::string_view name) { return numberedNode(name, "renderD"); };
    return anyEntry(deviceFolder + "/dri", renderNode) || vendorDriverPresentIn(deviceFolder);
}

bool graphicsCardPresent()
{
    return graphicsCardPresentIn("/dev");
}

bool vendorDriverPresentIn(const std::string& deviceFolder)
{
    return anyEntry(deviceFolder, [](std::string_view name) { return numberedNode(name, "nvidia"); });
}

bool vendorDriverPresent()
{
    return vendorDriverPresentIn("/dev");
}

} // namespace platform
