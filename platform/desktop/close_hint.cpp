/*
 * Steps a copy of the page down by line feeds until the bottom row is reached, then writes there.
 */
#include "platform/desktop/close_hint.h"

namespace velokin {

TextPage WithCloseHint(TextPage page) {
  if (page.CursorColumn() != 0 || page.CursorRow() == TextRows - 1) {
    page.Write("\r\n", CloseHintAttribute);
  }
  while (page.CursorRow() < TextRows - 1) {
    page.Write("\n", CloseHintAttribute);
  }
  page.Write(CloseHintText, CloseHintAttribute);
  return page;
}

}  // namespace velokin
