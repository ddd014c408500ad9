// The greeting file: plain UTF-8 text with a [scroll] section, whose lines
// the scroller shows, and a [farewell] section of name, contact, goodbye and
// signature. Anything it leaves out stays as the intro has it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "driver/intro_words.h"

namespace velokin {

constexpr size_t MaxGreetingBytes = 16 * 1024;
constexpr size_t MaxFarewellLineChars = 78;
// The exit code of a refused greeting, as of any refused command line.
constexpr int GreetingRefusedExitCode = 2;

struct ReadGreeting {
  std::optional<IntroWords> words;  // none: refused, see error
  // Every refusal, in the order of the file, one a line:
  // "NAME:LINE:COLUMN: what is wrong" (or "NAME: ..." for the whole file).
  std::string error;
  std::string text;                 // the file as read, for its link
  std::optional<std::string> name;  // the farewell's name in code page 437, when the file gives one
};

// text is the file's content; name is how messages call it (the path given).
ReadGreeting ParseGreeting(std::string_view text, std::string_view name);

// The refusals as a program reports them: each line after "PROGRAM: ", each
// ended by a line feed.
std::string RefusalReport(std::string_view program, std::string_view error);

// Reads at most MaxGreetingBytes and one more, then parses.
ReadGreeting LoadGreetingFile(const std::string& path);

// A program's greeting file: the greeting read, or none once its refusal is
// on the error stream as one line, "PROGRAM: NAME:LINE:COLUMN: what is
// wrong"; the program then ends with GreetingRefusedExitCode. A read that
// interrupted (when given) says was cut short by the program's break is no
// refusal: none, without a line.
std::optional<ReadGreeting> LoadGreetingOrRefuse(std::string_view program, const std::string& path,
                                                 bool (*interrupted)() = nullptr);

// The first limit bytes of a file at most; none, with error set to
// "PATH: why", when it cannot be read.
std::optional<std::string> ReadAtMost(const std::string& path, size_t limit, std::string& error);

}  // namespace velokin
