// The farewell as the window holds it: the program has ended, so nothing
// on the screen says what the window waits for; a line at the bottom does.
#pragma once

#include <string_view>

#include "platform/services/text_page.h"

namespace velokin {

constexpr std::string_view CloseHintText = "Press a key or click to close this window.";
constexpr uint8_t CloseHintAttribute = 0x08;  // dark grey: it is no part of the farewell

// page with the hint on its bottom row; what is on that row moves up a row
// first.
TextPage WithCloseHint(TextPage page);

}  // namespace velokin
