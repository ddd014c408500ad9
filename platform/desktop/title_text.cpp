/*
 * Picks the title's dash by asking whether the codeset has U+2014.
 */
#include "platform/desktop/title_text.h"

#include "platform/desktop/console_charset.h"

namespace velokin {

TitleText TitleText::ForCodeset(const std::string& codeset) { return TitleText(CodesetHas(codeset, U'\u2014')); }

}  // namespace velokin
