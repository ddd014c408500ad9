// The two data files for headless runs of the intro: the built ones when
// they are there, otherwise the small painted picture of the driver tests
// and no tune, so a run still shows every phase.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velokin {

struct IntroFiles {
  std::vector<uint8_t> picture;  // a whole PCX file, header included
  std::vector<uint8_t> tune;     // a whole RAD module; empty when none was built
  bool builtPicture;             // false: the painted stand-in
};

// Reads velokin.002 and velokin.001 from directory.
IntroFiles ReadIntroFiles(const std::string& directory);

}  // namespace velokin
