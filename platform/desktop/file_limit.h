// Whether the limit on open files (ulimit -n) is what stopped something: a
// connection that cannot get its descriptor fails with a reason that says
// nothing of it ("x11 not available").
#pragma once

#include <optional>
#include <string>

namespace velokin {

// "only N files may be open at once (ulimit -n)" when fewer than a few more
// can be opened now; none when there is room.
std::optional<std::string> FewFilesLeft();

}  // namespace velokin
