#pragma once

namespace platform
{

class Window;

// What tells, without loading a GL library, whether a GL made for a window
// could draw on a graphics card at all.
struct CardGlFacts
{
    // The window is shown by an X server, and whether that server lets its
    // clients draw straight onto a card (the kernel's DRI extensions or a
    // vendor driver's own).
    bool xServer = false;
    bool xDirectRendering = false;
    // The user asked the GL loader for a GL that draws on the processor.
    bool softwareAsked = false;
    // A vendor driver outside the kernel's display layer is installed: its GL
    // ignores that request.
    bool vendorDriver = false;
};

// False only where every GL the desktop could hand this window draws on the
// processor: an X server that offers no direct rendering (its clients' GL is
// rasterised by the processor), or a software GL asked for that no vendor
// driver overrides. True where only a loaded GL could tell.
bool cardGlPossible(const CardGlFacts& facts);
// The facts for this window: its display server, the environment, the devices.
CardGlFacts cardGlFacts(const Window& window);
// Whether a value of the loader's software switch surely reads as on to it
// ("1", "true", "yes", "y" in any case); null and anything else are off.
bool softwareSwitchOn(const char* value);

} // namespace platform
