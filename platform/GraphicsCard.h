#pragma once

#include <string>

namespace platform
{

// Whether the machine offers this process a graphics device a GL can draw on:
// a kernel render node (dri/renderD*) or the node of a vendor driver that lives
// outside the kernel's display layer (nvidia0, nvidia1, ...). A display node
// alone (dri/card*) belongs to a driver that only shows pictures (a firmware
// framebuffer, a plain virtual card). Without one every renderer the desktop
// could hand out draws on the processor.
bool graphicsCardPresent();
// The same question asked of another device folder.
bool graphicsCardPresentIn(const std::string& deviceFolder);
// Whether a vendor driver's device node is there.
bool vendorDriverPresent();
bool vendorDriverPresentIn(const std::string& deviceFolder);

} // namespace platform
