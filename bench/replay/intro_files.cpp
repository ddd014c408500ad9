/*
 * Loads the intro's picture and tune from one directory, falling back to the test picture when the
 * picture file cannot be opened and to an empty tune when the tune cannot.
 */
#include "bench/replay/intro_files.h"

#include <fstream>
#include <iterator>

#include "driver/intro.h"
#include "tests/support/test_picture.h"

namespace velokin {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

IntroFiles ReadIntroFiles(const std::string& directory) {
  IntroFiles files;
  const std::optional<std::vector<uint8_t>> picture = ReadWholeFile(directory + "/" + PictureFileName);
  // A picture file that opens but is empty still counts as built.
  files.builtPicture = picture.has_value();
  files.picture = picture ? *picture : TestPictureFile();
  files.tune = ReadWholeFile(directory + "/" + TuneFileName).value_or(std::vector<uint8_t>());
  return files;
}

}  // namespace velokin
