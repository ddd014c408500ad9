// The greeting's own code for the maker page, compiled into a module of its
// own: the same check as the program's and the same link, so a greeting
// made on the page gives the link the command line gives.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/cp437.h"
#include "driver/farewell.h"
#include "glyphs/letters.h"
#include "glyphs/pictographs.h"
#include "greeting/greeting_file.h"
#include "greeting/greeting_link.h"
#include "greeting/greeting_text.h"
#include "platform/web/page_text.h"
#include "qr/link_qr.h"
#include "scroller/text_table.h"

namespace {

// The name the built-in banner's artwork spells.
constexpr std::string_view BuiltInBannerName = "VELOKIN";

std::string answer;        // kept until the next call, for the page to read
std::string linkError;     // why the last link could not be opened
std::vector<uint8_t> png;  // the last QR code's PNG file, the same
std::string qrError;

std::string Utf8Of(std::string_view cp437) {
  const size_t first = cp437.find_first_not_of(' ');
  const size_t last = cp437.find_last_not_of(' ');
  return first == std::string_view::npos ? std::string() : velokin::Utf8OfCp437(cp437.substr(first, last - first + 1));
}

}  // namespace

extern "C" {

// The intro's own words as a greeting file, for the maker to start from.
EMSCRIPTEN_KEEPALIVE const char* velokin_greeting_builtin() {
  answer = "[scroll]\n";
  for (const std::string_view line : velokin::ScrollText.lines) {
    answer += Utf8Of(line) + "\n";
  }
  answer += "[farewell]\nname: " + std::string(BuiltInBannerName) + "\ncontact: " + Utf8Of(velokin::FarewellContact) +
            "\ngoodbye: " + Utf8Of(velokin::FarewellGoodbye) + "\nsignature: " + Utf8Of(velokin::FarewellSignature) +
            "\n";
  return answer.c_str();
}

// "" when the greeting is fine, else every refusal in the order of the file,
// one a line ("greeting.txt:LINE:COLUMN: ..."), the lines joined by "\n".
EMSCRIPTEN_KEEPALIVE const char* velokin_greeting_check(const char* text) {
  answer = velokin::ParseGreeting(text, "greeting.txt").error;
  return answer.c_str();
}

// The greeting file a link's fragment (what follows its '#') carries, for
// the maker to open it in its fields; "" when it carries none or cannot be
// read, with the line that says why in velokin_greeting_link_error.
EMSCRIPTEN_KEEPALIVE const char* velokin_greeting_from_link(const char* fragment) {
  velokin::LinkText link = velokin::ReadGreetingLink(fragment);
  linkError = link.error;
  answer = link.error.empty() && link.present ? std::move(link.text) : std::string();
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* velokin_greeting_link_error() { return linkError.c_str(); }

// What a greeting can be written in, for the maker to say near its fields.
EMSCRIPTEN_KEEPALIVE const char* velokin_greeting_repertoire() {
  answer = "The letters of every European language in Latin, Greek or Cyrillic script, the digits, ASCII's marks";
  for (const velokin::LetterGlyph& letter : velokin::Letters()) {
    const char32_t c = letter.character;
    const bool letterOfAScript = (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x2000) || c == 0x1E9E;
    if (c >= 0x80 && !letterOfAScript) {
      answer += ' ';
      velokin::AppendUtf8(answer, c);
    }
  }
  answer += ", and emoji; these are drawn as themselves:";
  for (const char32_t emoji : velokin::DrawnEmoji()) {
    answer += ' ';
    velokin::AppendUtf8(answer, emoji);
  }
  answer += ", any other as ";
  velokin::AppendUtf8(answer, velokin::NeutralPictographCharacter);
  answer += ".";
  return answer.c_str();
}

// What follows the '#' of the greeting's link.
EMSCRIPTEN_KEEPALIVE const char* velokin_greeting_fragment(const char* text) {
  const std::string link = velokin::MakeGreetingLink(text, "");
  answer = link.substr(1);
  return answer.c_str();
}

// The link's QR code as an SVG file, and as a PNG file for
// velokin_greeting_qr_png_bytes; "" when the link is too long for one, and
// then velokin_greeting_qr_error says so in one line.
EMSCRIPTEN_KEEPALIVE const char* velokin_greeting_qr_svg(const char* link) {
  std::string error;
  const std::optional<velokin::QrCode> code = velokin::LinkQrCode(link, error);
  png = code ? velokin::QrPng(*code) : std::vector<uint8_t>();
  answer = code ? velokin::QrSvg(*code) : "";
  qrError = error;
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* velokin_greeting_qr_error() { return qrError.c_str(); }

EMSCRIPTEN_KEEPALIVE const uint8_t* velokin_greeting_qr_png_bytes() { return png.data(); }

EMSCRIPTEN_KEEPALIVE size_t velokin_greeting_qr_png_size() { return png.size(); }

// The most characters a QR code holds, for the maker's own notes.
EMSCRIPTEN_KEEPALIVE size_t velokin_greeting_qr_most() { return velokin::MaxQrLinkBytes; }
}
