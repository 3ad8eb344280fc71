#pragma once
// What the display offers a window, asked without loading OpenGL: whether a GPU may be behind
// its OpenGL (making a GL context only to find that Mesa rasterises it on the CPU leaves
// Mesa's threads and libraries in the process for good: tens of MB and one thread per core),
// and the size the X server really gave the window.

#include <SDL.h>

namespace hideaway {

// False when the environment says GL would run on the CPU: LIBGL_ALWAYS_SOFTWARE or a software
// GALLIUM_DRIVER, no GPU device node (/dev/dri/renderD*, /dev/nvidiactl), or an X server that
// offers no direct rendering (DRI2, DRI3 or NV-GLX; Xvfb and VNC servers offer none). True
// when a GPU may be there; the GL renderer's own name then tells.
bool gpuMayBeThere(SDL_Window* window);

// The window's size as the X server has it, in pixels; false on another video driver.
bool xWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace hideaway
