#pragma once

struct SDL_Window;

namespace platform
{

// The desktop sends a held button's release to the window the button was
// pressed in. A window destroyed before the release takes it along, and the
// video layer would go on counting the button as held: it would then swallow
// the next press of that button as a repeat. This tells the video layer that
// the buttons held in `window` are up, while it still knows the window, so
// that their release events are queued for it. Nothing happens on a desktop
// that cannot be told (no X display, as in the tests).
void releaseDesktopPresses(SDL_Window* window);

} // namespace platform
