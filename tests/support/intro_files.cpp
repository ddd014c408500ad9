/*
 * Loads the intro's picture and tune from a folder, with a separate fallback for each file that
 * yields no data.
 */
#include "tests/support/intro_files.h"

#include <optional>

#include "driver/intro.h"
#include "tests/support/test_picture.h"
#include "tools/headless/headless_run.h"

namespace velokin {

IntroFiles ReadIntroFiles(const std::string& directory) {
  IntroFiles files;
  const std::optional<std::vector<uint8_t>> picture = ReadWholeFile(directory + "/" + PictureFileName);
  // Taken from the read itself, because picture gets filled either way.
  files.builtPicture = picture.has_value();
  files.picture = picture ? *picture : TestPictureFile();
  files.tune = ReadWholeFile(directory + "/" + TuneFileName).value_or(std::vector<uint8_t>());
  return files;
}

}  // namespace velokin
