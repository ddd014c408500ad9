#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace velokin {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velokin-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    throw std::runtime_error("no temporary folder from " + pattern + ": " + std::strerror(errno));
  }
  // Resolved, so it reads the same as the working folder once a test
  // changes into it.
  path_ = std::filesystem::canonical(name.data()).string();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace velokin
