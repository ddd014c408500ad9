// Decodes a RAD version 1 file into the records the writer takes, so that
// written files can be checked by reading them back.
#pragma once

#include <cstdint>
#include <vector>

#include "rad_tune.h"

namespace velokin {

// Throws TuneError when the bytes are not a well-formed version 1 tune: bad
// signature or version, a part running past the end, a pattern offset
// pointing outside the file.
RadTune ReadRadTune(const std::vector<uint8_t>& bytes);

}  // namespace velokin
