// What the command line may change about the host. The defaults are the
// program as it runs without options.
#pragma once

#include <optional>
#include <string>

namespace velokin {

enum class ViewportScaling {
  FourToThree,  // the largest 4:3 rectangle: rows shown 3 or 4 pixels tall alike
  WholePixels,  // every picture pixel the same whole number of window pixels
};

struct WindowOptions {
  int width = 0;  // 0: the default size
  int height = 0;
  bool fullscreen = false;
  ViewportScaling scaling = ViewportScaling::FourToThree;
};

struct HostOptions {
  WindowOptions window;
  bool mute = false;
  bool terminal = false;                // the picture in the terminal, no window
  std::string dataFolder;               // empty: the current folder, then the usual places
  std::string greetingFile;             // empty: the intro's own words
  std::optional<std::string> openLink;  // set: the words of the greeting this link carries
  std::optional<std::string> linkBase;  // set: print the greeting's link (empty: the default page) and end
  std::string qrFile;                   // set: write the link's QR code there (.png or .svg) and end
};

}  // namespace velokin
