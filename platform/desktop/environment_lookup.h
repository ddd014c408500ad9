// The environment as the host's decisions read it: getenv in the program, a
// table in the tests.
#pragma once

#include <functional>

namespace velokin {

using EnvironmentLookup = std::function<const char*(const char*)>;

}  // namespace velokin
