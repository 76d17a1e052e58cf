/*
 * Tells whether a window manager has claimed the window's X display by reading the root window's
 * _NET_SUPPORTING_WM_CHECK property through the X connection SDL reports. Builds without X11
 * answer true, and so do windows that SDL cannot describe or that use another driver.
 */
#include "platform/sdl/x11_desktop.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#define VELMORA_X11 1
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace vm {

// A window manager of today announces itself on the root window with
// _NET_SUPPORTING_WM_CHECK (kiosks and consoles often run none).
bool windowManagerRunning(SDL_Window* window) {
#if defined(VELMORA_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // With only_if_exists True, XInternAtom gives None rather than creating the atom, so no client
    // has ever named it.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data) == Success &&
                 type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace vm
