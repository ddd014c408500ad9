// The recorder's two data files, read as the program reads them: only a
// plain file, so a FIFO or a device never holds the recording up waiting
// for a writer, and a folder is refused with a reason instead of a throw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velokin {

struct DataFile {
  std::optional<std::vector<uint8_t>> bytes;  // none: see problem
  std::string problem;                        // such as "is not a plain file"
};

DataFile ReadDataFile(const std::string& path);

}  // namespace velokin
