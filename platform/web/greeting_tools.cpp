// The greeting's own code for the maker page, compiled into a module of its
// own: the same check as the program's and the same link, so a greeting
// made on the page gives the link the command line gives.
#include <emscripten/emscripten.h>

#include <string>

#include "greeting/greeting_file.h"
#include "greeting/greeting_link.h"

namespace {
std::string answer;  // kept until the next call, for the page to read
}  // namespace

extern "C" {

// "" when the greeting is fine, else its one line ("greeting.txt:LINE:COLUMN: ...").
EMSCRIPTEN_KEEPALIVE const char* velokin_greeting_check(const char* text) {
  answer = velokin::ParseGreeting(text, "greeting.txt").error;
  return answer.c_str();
}

// What follows the '#' of the greeting's link.
EMSCRIPTEN_KEEPALIVE const char* velokin_greeting_fragment(const char* text) {
  const std::string link = velokin::MakeGreetingLink(text, "");
  answer = link.substr(1);
  return answer.c_str();
}

}
