// The greeting the page was given, as greeting_page.js leaves it in the
// module's files: the link's fragment, else a greeting.txt from beside the
// page, else none.
#pragma once

#include <optional>

#include "driver/intro_words.h"

namespace velokin {

// The words to run with: a greeting's, or the intro's own (also for a
// damaged link, which the page then names). None when the greeting is
// refused; the page then shows the one line that says why.
std::optional<IntroWords> PageGreeting();

}  // namespace velokin
