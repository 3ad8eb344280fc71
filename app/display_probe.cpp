/*
 * Rules out a GPU step by step, from the environment to device nodes to the X server, and stops at
 * the first no; where X cannot be asked, that last step counts as yes. The size query shares the
 * same window lookup and the same borrowed X library, but reports failure when either is missing.
 */
#include "app/display_probe.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace hideaway {

namespace {

bool softwareByEnvironment() {
  const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Set but empty, "0" or "false" counts as off.
  if (always && *always && std::strcmp(always, "0") != 0 && std::strcmp(always, "false") != 0)
    return true;
  const char* gallium = std::getenv("GALLIUM_DRIVER");
  if (!gallium) return false;
  std::string_view g(gallium);
  return g == "llvmpipe" || g == "softpipe" || g == "swr";
}

bool gpuDeviceNode() {
#ifdef __linux__
  std::error_code e;
  if (std::filesystem::exists("/dev/nvidiactl", e)) return true;
  // If the directory cannot be opened, the error code makes this an empty loop, and the answer is
  // no.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", e)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
#else
  return true;
#endif
}

// SDL's own libX11, already loaded by its X11 driver: looked up rather than linked.
struct X11 {
  // RTLD_NOLOAD yields a handle only if the library is already loaded; that handle counts as a
  // reference, which the destructor gives back.
  void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  ~X11() {
    if (library) dlclose(library);
  }
  template <class F>
  F get(const char* name) const {
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
  }
};

bool x11Of(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL needs the version filled in before the query, or the query fails.
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// On X11: whether the server offers any direct-rendering extension.
bool xOffersDirectRendering(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11Of(window, info)) return true;
  X11 x;
  auto query = x.get<int (*)(Display*, const char*, int*, int*, int*)>("XQueryExtension");
  if (!query) return true;
  for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (query(info.info.x11.display, name, &opcode, &event, &error)) return true;
  }
  return false;
}

}  // namespace

bool xWindowSize(SDL_Window* window, int& width, int& height) {
  SDL_SysWMinfo info;
  if (!x11Of(window, info)) return false;
  X11 x;
  auto attributes = x.get<int (*)(Display*, Window, XWindowAttributes*)>("XGetWindowAttributes");
  auto sync = x.get<int (*)(Display*, int)>("XSync");
  if (!attributes || !sync) return false;
  // Waits until the server has handled earlier requests, such as a resize; 0 keeps the queued
  // events.
  sync(info.info.x11.display, 0);
  XWindowAttributes a{};
  if (!attributes(info.info.x11.display, info.info.x11.window, &a)) return false;
  width = a.width, height = a.height;
  return true;
}

bool gpuMayBeThere(SDL_Window* window) {
  if (softwareByEnvironment() || !gpuDeviceNode()) return false;
  return xOffersDirectRendering(window);
}

}  // namespace hideaway
