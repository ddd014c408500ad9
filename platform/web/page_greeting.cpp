#include "platform/web/page_greeting.h"

#include <emscripten/emscripten.h>

#include <string>

#include "greeting/greeting_file.h"
#include "greeting/greeting_link.h"
#include "platform/web/page_text.h"

namespace velokin {

namespace {

constexpr const char* LinkFile = "greeting.link";
constexpr const char* BesideFile = "greeting.txt";

// The line goes on the page as text (greeting_page.js), nothing else.
EM_JS(void, velokin_greeting_refused, (const char* line), { velokinGreeting.refuse(UTF8ToString(line)); });
// The page says it in its own words (link_damage.js).
EM_JS(void, velokin_link_damaged, (const char* name), { velokinLinkDamage.show(UTF8ToString(name)); });

std::optional<IntroWords> Refuse(const std::string& line) {
  velokin_greeting_refused(line.c_str());
  return std::nullopt;
}

// The farewell's name for the page's words (its title, the farewell as
// read aloud); an empty one is the season's banner.
EM_JS(void, velokin_greeting_named, (const char* name), { velokinGreeting.named(UTF8ToString(name)); });

std::optional<IntroWords> Accept(ReadGreeting& greeting) {
  if (!greeting.words) {
    return Refuse(greeting.error);
  }
  if (greeting.name) {
    velokin_greeting_named(Utf8OfCp437(*greeting.name).c_str());
  }
  return std::move(greeting.words);
}

bool Exists(const char* path) {
  std::string error;
  return ReadAtMost(path, 0, error).has_value();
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
      return Accept(greeting);
    }
  }
  if (Exists(BesideFile)) {
    ReadGreeting greeting = LoadGreetingFile(BesideFile);
    return Accept(greeting);
  }
  return IntroWords();
}

}  // namespace velokin
