/*
 * Chooses the title's form by whether the codeset has the em dash.
 */
#include "platform/sdl/title_text.h"

#include "platform/sdl/console_charset.h"

namespace velokin {

TitleText TitleText::ForCodeset(const std::string& codeset) { return TitleText(CodesetHas(codeset, U'\u2014')); }

}  // namespace velokin
