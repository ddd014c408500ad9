/*
 * Decodes code page 437 to UTF-8 a byte at a time.
 */
#include "platform/web/page_text.h"

#include <cstdint>

#include "codec/cp437.h"
#include "greeting/greeting_text.h"

namespace velokin {

std::string Utf8OfCp437(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) {
    // Where char is signed, bytes from 0x80 up would be negative.
    AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  }
  return out;
}

}  // namespace velokin
