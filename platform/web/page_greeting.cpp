#include "platform/web/page_greeting.h"

#include <emscripten/emscripten.h>

#include <string>

#include "greeting/greeting_file.h"
#include "greeting/greeting_link.h"

namespace velokin {

namespace {

constexpr const char* LinkFile = "greeting.link";
constexpr const char* BesideFile = "greeting.txt";

// The line goes on the page as text (greeting_page.js), nothing else.
EM_JS(void, velokin_greeting_refused, (const char* line), { velokinGreeting.refuse(UTF8ToString(line)); });
// The page says it in its own words (link_damage.js).
EM_JS(void, velokin_link_damaged, (const char* name), { velokinLinkDamage.show(UTF8ToString(name)); });

bool Exists(const char* path) {
  std::string error;
  return ReadAtMost(path, 0, error).has_value();
}

std::optional<IntroWords> Refuse(const std::string& line) {
  velokin_greeting_refused(line.c_str());
  return std::nullopt;
}

}  // namespace

std::optional<IntroWords> PageGreeting() {
  std::string error;
  if (std::optional<std::string> fragment = ReadAtMost(LinkFile, MaxLinkFragment + 1, error)) {
    const LinkText link = ReadGreetingLink(*fragment);
    if (link.damage != LinkDamage::None) {
      // Not a black page: the intro's own words, and why they are not the sender's.
      velokin_link_damaged(std::string(LinkDamageName(link.damage)).c_str());
      return IntroWords();
    }
    if (link.present) {
      ReadGreeting greeting = ParseGreeting(link.text, LinkName);
      return greeting.words ? std::move(greeting.words) : Refuse(greeting.error);
    }
  }
  if (Exists(BesideFile)) {
    ReadGreeting greeting = LoadGreetingFile(BesideFile);
    return greeting.words ? std::move(greeting.words) : Refuse(greeting.error);
  }
  return IntroWords();
}

}  // namespace velokin
