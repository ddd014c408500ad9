#include "tools/record/record_data_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/desktop/data_search.h"

namespace velokin {

std::string RecordDataFolder() {
  // Run from the build tree, the installed folder (seen from there) does not
  // exist, and the build's own data files are the ones meant.
  const std::string installed = InstalledDataFolder();
  std::error_code error;
  if (!installed.empty() && std::filesystem::is_regular_file(installed + "/velokin.002", error)) {
    return installed;
  }
  const std::string program = ProgramFolder();
  if (program.empty()) {
    return ".";
  }
  return (std::filesystem::path(program) / VELOKIN_BUILT_DATA_FROM_PROGRAM).lexically_normal().string();
}

}  // namespace velokin
