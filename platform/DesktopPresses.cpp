#include "platform/DesktopPresses.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform
{

void releaseDesktopPresses(SDL_Window* window)
{
    int x = 0;
    int y = 0;
    const uint32_t held =
        SDL_GetMouseState(&x, &y) & (SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (held == 0 || window == nullptr || SDL_GetMouseFocus() != window ||
        SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    // The left, middle and right buttons carry the same numbers in both layers.
    for (unsigned button : {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT})
    {
        if ((held & SDL_BUTTON(button)) == 0)
            continue;
        XEvent event{};
        event.xbutton.type = ButtonRelease;
        event.xbutton.display = display;
        event.xbutton.window = info.info.x11.window;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = button;
        event.xbutton.same_screen = True;
        XSendEvent(display, info.info.x11.window, False, NoEventMask, &event);
    }
    // Read back at once, while the window is still known to the video layer.
    XSync(display, False);
    SDL_PumpEvents();
}

} // namespace platform
