// The intro's words: the scroller's lines and the farewell's, built in unless
// a greeting brings its own.
#pragma once

#include "driver/farewell.h"
#include "scroller/scroll_lines.h"

namespace velokin {

struct IntroWords {
  ScrollLines scroll;
  FarewellText farewell = BuiltInFarewell();
};

}  // namespace velokin
