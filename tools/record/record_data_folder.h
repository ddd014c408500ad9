// Where the recorder reads velokin.002 and velokin.001 unless --data names a
// folder.
#pragma once

#include <string>

namespace velokin {

// The installed data folder when the recorder runs from an install that has
// the picture there, else the build tree's top folder, found from the
// recorder's place in it (so no build path is compiled in, and a package
// built in any folder has the same bytes).
std::string RecordDataFolder();

}  // namespace velokin
