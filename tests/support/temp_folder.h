// A folder of the test's own under the system's temporary folder: a fresh,
// unique name each time, removed with everything in it at the end, so tests
// running side by side, or by different users on one machine, never meet.
#pragma once

#include <string>

namespace velokin {

class TempFolder {
 public:
  TempFolder();  // throws std::runtime_error when no folder can be made
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace velokin
