/*
 * Collects the driver names SDL reports and two yes-or-no findings: whether the X server lists a
 * direct rendering extension, and whether a render node in the device folder is accessible.
 * ProbeDisplay fills one DisplayFacts from these; a failed lookup counts as no or as empty text.
 */
#include "platform/sdl/display_probe.h"

#include <SDL_syswm.h>
#include <dirent.h>
#include <unistd.h>

#include <cstring>

namespace velokin {

namespace {

constexpr const char* DrmDeviceFolder = "/dev/dri";

#if defined(SDL_VIDEO_DRIVER_X11)
bool ServerRendersDirect(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the caller's SDL version set in info before the call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (XQueryExtension(info.info.x11.display, extension, &opcode, &firstEvent, &firstError) != 0) {
      return true;
    }
  }
  return false;
}
#else
bool ServerRendersDirect(SDL_Window*) { return false; }
#endif

// A string_view must not be built from a null pointer.
std::string_view OrEmpty(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

}  // namespace

DisplayFacts ProbeDisplay(SDL_Window* window) {
  DisplayFacts facts{};
  facts.videoDriver = OrEmpty(SDL_GetCurrentVideoDriver());
  facts.renderDriver = OrEmpty(SDL_GetHint(SDL_HINT_RENDER_DRIVER));
  // The X query runs only under the x11 driver.
  facts.serverRendersDirect = facts.videoDriver == "x11" && ServerRendersDirect(window);
  facts.renderNodeUsable = RenderNodeUsable(DrmDeviceFolder);
  return facts;
}

bool RenderNodeUsable(const std::string& folder) {
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) {
    return false;
  }
  bool usable = false;
  while (const dirent* entry = ::readdir(entries)) {
    // Seven characters are compared, so renderD128 matches and card0 does not.
    if (std::strncmp(entry->d_name, "renderD", 7) == 0 &&
        ::access((folder + "/" + entry->d_name).c_str(), R_OK | W_OK) == 0) {
      usable = true;
      break;
    }
  }
  ::closedir(entries);
  return usable;
}

}  // namespace velokin
