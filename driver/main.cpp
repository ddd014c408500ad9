// Entry point: the real machine is the SDL host.
#include <cstdio>
#include <string>

#include "driver/program.h"
#include "platform/sdl/sdl_host.h"

int main() {
  std::string error;
  std::unique_ptr<velokin::Platform> host = velokin::CreateSdlHost(error);
  if (!host) {
    std::fprintf(stderr, "velokin: %s\n", error.c_str());
    return 1;
  }
  return velokin::RunProgram(*host);
}
