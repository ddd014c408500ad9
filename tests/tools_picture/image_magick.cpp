/*
 * Runs the configured converter through a shell pipe and gathers its raw RGB bytes, empty on
 * failure.
 */
#include "image_magick.h"

#include <cstdio>

namespace velokin {

bool HaveConvert() { return std::string(VELOKIN_CONVERT).find("convert") != std::string::npos; }

std::vector<uint8_t> ConvertToRgb(const std::string& path) {
  // Depth 8 fixes three bytes a pixel, so 2 by 2 pixels give 12.
  const std::string command = std::string(VELOKIN_CONVERT) + " '" + path + "' -depth 8 rgb:- 2>/dev/null";
  std::vector<uint8_t> rgb;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return rgb;
  }
  uint8_t buffer[65536];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    rgb.insert(rgb.end(), buffer, buffer + got);
  }
  // The exit status is known only now, so a failed run's partial output is dropped here.
  if (pclose(pipe) != 0) {
    rgb.clear();
  }
  return rgb;
}

}  // namespace velokin
