// The characters that outside text never shows as themselves: they would
// move the cursor, change the direction of what follows, join the quote
// mark before them, or show as nothing at all.
#pragma once

#include <cstddef>

namespace velokin {

struct HiddenRange {
  char32_t first;
  char32_t last;
};

// In ascending order, none touching the next.
extern const HiddenRange HiddenCharacters[];
extern const size_t HiddenRangeCount;

}  // namespace velokin
