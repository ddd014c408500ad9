// Where the recorder reads velokin.002 and velokin.001 unless --data names a
// folder.
#pragma once

#include <string>

namespace velokin {

// The installed data folder when the recorder runs from an install that has
// the picture there, else builtIn (the build tree's folder).
std::string RecordDataFolder(const std::string& builtIn);

}  // namespace velokin
