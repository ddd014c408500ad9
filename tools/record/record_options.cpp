/*
 * Turns the command line into a RecordOptions, or into an error, a request for help or one for the
 * version. A table pairs each option's name with a function that reads its value and a phrase for
 * the error message, and the small parsers above it check the ranges. The main loop looks every
 * option up in that table and collects the other arguments as output files. What depends on
 * several options at once, such as a key's tick against the length, is checked only after the
 * loop, since options may come in any order.
 */
#include "tools/record/record_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <regex>
#include <utility>

#include "codec/outside_text.h"
#include "platform/tick_clock.h"

namespace velokin {

const char* const RecordUsage =
    "usage: velokin_record [options] FILE.mkv|FILE.mp4|FILE.webm\n"
    "  --ticks N          length in timer ticks, 18.2065 a second (default 3501: one snowfall and melt)\n"
    "  --seconds S        length in seconds, to the nearest tick\n"
    "  --time HH:MM[:SS[.hh]]  the time of day that seeds the snow (default: now)\n"
    "  --key TICK:C       the key C pressed at tick TICK (for example 200:S); repeatable\n"
    "  --size WxH         picture size (default 320x200 for .mkv, 1280x960 otherwise; shown at 4:3)\n"
    "  --quality Q        shareable (default: small enough to mail) or high (a larger file to keep)\n"
    "  --max-size SIZE    an .mp4 of at most SIZE bytes, such as 16M or 500k (k, M, G: powers of 1000)\n"
    "  --fps N            N frames a second (24 to 60), each tick's picture repeated (default: one a tick)\n"
    "  --data DIR         where velokin.002 and velokin.001 are read\n"
    "  -g, --greeting FILE  the words of the greeting FILE instead of the intro's own\n"
    "  --threads N        encoder threads (default 4; 0: the encoders' own choice)\n"
    "  --version          the version, the same as the program's\n"
    "An option's value may follow it or an =, as in --seconds=30.\n";

namespace {

constexpr int LargestSide = 8192;

// Takes digits alone: no sign, space or fraction. Ten digits at most keep strtoull far from
// overflowing 64 bits, so the comparison with the limit sees the true number. On a value above the
// limit, value is already overwritten, and callers use it only after true.
bool ParseUnsigned(const std::string& text, uint64_t limit, uint64_t& value) {
  if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), ::isdigit)) {
    return false;
  }
  value = std::strtoull(text.c_str(), nullptr, 10);
  return value <= limit;
}

bool ParseDecimal(const std::string& text, double& value, std::string& rest) {
  // strtod would also accept leading spaces, a sign, "inf" and "nan"; asking for a digit or a
  // point first keeps them out.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) {
    return false;
  }
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // What follows the number goes back to the caller: ParseSeconds insists that it is empty,
  // ParseByteSize reads it as the unit.
  rest = end;
  // A number too large for a double, such as 1e999, comes out of strtod as infinity and is refused
  // here.
  return std::isfinite(value);
}

// A day's seconds hold a few ticks more than the BIOS day, which ends a
// moment before midnight: a day asked for is the whole BIOS day.
constexpr double SecondsInADay = 86400.0;

bool ParseSeconds(const std::string& text, uint32_t& ticks) {
  double seconds = 0.0;
  std::string rest;
  // Written as !(seconds > 0.0), so zero is refused along with anything that does not compare as
  // greater.
  if (!ParseDecimal(text, seconds, rest) || !rest.empty() || !(seconds > 0.0) || seconds > SecondsInADay) {
    return false;
  }
  // Seconds times the timer's ticks a second, about 18.2065: 30 s give 546.2 and become 546 ticks.
  // A full day comes out slightly above LongestRecordingTicks and is cut to it.
  const double exact = seconds * static_cast<double>(PitInputClockHz) / static_cast<double>(PitDivisor);
  ticks = static_cast<uint32_t>(std::min<long long>(std::llround(exact), LongestRecordingTicks));
  // A length that rounds to no tick is refused: 0.01 s is 0.18 of a tick, while 0.03 s is 0.55 and
  // becomes one.
  return ticks > 0;
}

bool ParseByteSize(const std::string& text, uint64_t& bytes) {
  double value = 0.0;
  std::string unit;
  if (!ParseDecimal(text, value, unit)) {
    return false;
  }
  // A B after a unit letter is dropped, so 25MB reads as 25M. A lone B has size 1, stays, and is
  // found in the table.
  if (unit.size() == 2 && (unit[1] == 'B' || unit[1] == 'b')) {
    unit.pop_back();
  }
  static const std::pair<const char*, double> units[] = {{"", 1.0},  {"B", 1.0}, {"k", 1e3}, {"K", 1e3},
                                                         {"M", 1e6}, {"m", 1e6}, {"G", 1e9}, {"g", 1e9}};
  for (const auto& [name, scale] : units) {
    if (unit == name) {
      const double total = value * scale;
      // The scaled total is checked, not the number typed: 1.5k passes as 1500 bytes, 0.5 fails.
      // Since nothing below one byte passes, a maxBytes of 0 can go on meaning no limit.
      if (!(total >= 1.0) || total > 1e12) {
        return false;
      }
      bytes = static_cast<uint64_t>(total);
      return true;
    }
  }
  return false;
}

bool ParseTime(const std::string& text, TimeOfDay& time) {
  // Seconds are optional, and hundredths can only follow seconds. The whole text has to match,
  // with two digits in each field.
  static const std::regex form(R"((\d\d):(\d\d)(?::(\d\d)(?:\.(\d\d))?)?)");
  std::smatch m;
  if (!std::regex_match(text, m, form)) {
    return false;
  }
  // A group left out counts as 0, so 18:30 means 18:30:00.00; std::stoi would throw on its empty
  // text.
  auto field = [&m](size_t i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
  // The hundredths need no test, as two digits cannot exceed 99.
  if (field(1) > 23 || field(2) > 59 || field(3) > 59) {
    return false;
  }
  time = TimeOfDay{static_cast<uint8_t>(field(1)), static_cast<uint8_t>(field(2)), static_cast<uint8_t>(field(3)),
                   static_cast<uint8_t>(field(4))};
  return true;
}

bool ParseKey(const std::string& text, ScriptedKey& key) {
  const size_t colon = text.find(':');
  uint64_t tick = 0;
  // Exactly one character has to follow the first colon. In 200:S the colon is at 3 and the size
  // is 5. Because the first colon is the one that splits, 200:: presses the colon key itself.
  if (colon == std::string::npos || colon + 2 != text.size() ||
      !ParseUnsigned(text.substr(0, colon), LongestRecordingTicks, tick)) {
    return false;
  }
  const auto character = static_cast<unsigned char>(text[colon + 1]);
  // Printable ASCII only, from the space to the tilde.
  if (character < 0x20 || character > 0x7E) {
    return false;
  }
  key = ScriptedKey{static_cast<uint32_t>(tick), character};
  return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  uint64_t w = 0, h = 0;
  // Both sides have to be given, with a lower-case x between them. Neither can be 0, which
  // RecordOptions keeps for the format's own size; the limits that depend on the format are
  // checked by SettingsFor.
  if (x == std::string::npos || !ParseUnsigned(text.substr(0, x), LargestSide, w) ||
      !ParseUnsigned(text.substr(x + 1), LargestSide, h) || w < 16 || h < 16) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// One option: what it reads into the options, and the line that says what
// it wants when the value will not do.
struct OptionRule {
  // The long name with its dashes, compared whole, so abbreviations are not accepted.
  const char* name;
  std::function<bool(const std::string& value, RecordOptions& options)> read;
  std::string wants;
};

// The table is built at the first call and kept for the life of the program. Given twice, an
// option overwrites its earlier value, except --key, which adds to the list; --ticks and --seconds
// set the same field, so the later of them wins.
const std::vector<OptionRule>& OptionRules() {
  static const std::vector<OptionRule> rules = {
      {"--ticks",
       [](const std::string& value, RecordOptions& o) {
         uint64_t number = 0;
         if (!ParseUnsigned(value, LongestRecordingTicks, number) || number == 0) return false;
         o.ticks = static_cast<uint32_t>(number);
         return true;
       },
       "a whole number from 1 to " + std::to_string(LongestRecordingTicks)},
      {"--seconds", [](const std::string& value, RecordOptions& o) { return ParseSeconds(value, o.ticks); },
       "a length of at least one tick and at most a day (86400)"},
      {"--time",
       [](const std::string& value, RecordOptions& o) {
         TimeOfDay time{};
         if (!ParseTime(value, time)) return false;
         o.timeOfDay = time;
         return true;
       },
       "HH:MM, HH:MM:SS or HH:MM:SS.hh, such as 18:30:00.00"},
      {"--key",
       [](const std::string& value, RecordOptions& o) {
         ScriptedKey key{};
         if (!ParseKey(value, key)) return false;
         o.keys.push_back(key);
         return true;
       },
       "TICK:C with one printable character, such as 200:S"},
      {"--size", [](const std::string& value, RecordOptions& o) { return ParseSize(value, o.width, o.height); },
       "WIDTHxHEIGHT, each from 16 to " + std::to_string(LargestSide)},
      {"--quality",
       [](const std::string& value, RecordOptions& o) {
         if (value != "shareable" && value != "high") return false;
         o.quality = value == "high" ? Quality::High : Quality::Shareable;
         return true;
       },
       "shareable or high"},
      {"--max-size", [](const std::string& value, RecordOptions& o) { return ParseByteSize(value, o.maxBytes); },
       "a size in bytes, such as 16M, 25MB or 800k (k, M, G: powers of 1000)"},
      {"--fps",
       [](const std::string& value, RecordOptions& o) {
         uint64_t number = 0;
         // Rates under 24 are refused, 0 among them, so framesPerSecond is 0 only when the option
         // was not given.
         if (!ParseUnsigned(value, 60, number) || number < 24) return false;
         o.framesPerSecond = static_cast<int>(number);
         return true;
       },
       "a whole number of frames a second from 24 to 60, such as 30"},
      {"--data",
       [](const std::string& value, RecordOptions& o) {
         o.dataDir = value;
         return !value.empty();
       },
       "a folder"},
      {"--greeting",
       [](const std::string& value, RecordOptions& o) {
         o.greetingFile = value;
         return !value.empty();
       },
       "a greeting file"},
      {"--threads",
       [](const std::string& value, RecordOptions& o) {
         uint64_t number = 0;
         if (!ParseUnsigned(value, 64, number)) return false;
         o.threads = static_cast<int>(number);
         return true;
       },
       "a number from 0 to 64"},
  };
  return rules;
}

}  // namespace

ParsedOptions ParseRecordOptions(const std::vector<std::string>& args, const std::string& dataDir) {
  ParsedOptions parsed;
  RecordOptions options;
  options.dataDir = dataDir;
  std::vector<std::string> files;
  // Sets the message and returns a copy of parsed whose options are still empty; that emptiness is
  // how main recognises a failure. Values already read are dropped with the local options.
  auto fail = [&parsed](const std::string& message) {
    parsed.error = message;
    return parsed;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // The short form becomes the long one here, so the table needs a single entry.
    const std::string arg = args[i] == "-g" ? std::string("--greeting") : args[i];
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
      return parsed;
    }
    if (arg == "--version") {
      parsed.version = true;
      return parsed;
    }
    // Whatever does not begin with two dashes is an output file. A file whose name does begin with
    // them can be given with its folder, as in ./--a.mp4.
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      files.push_back(arg);
      continue;
    }
    // Only the first = separates name from value, so a value may contain more of them. Without
    // one, equals is npos and substr gives the whole argument.
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const auto& rules = OptionRules();
    const auto rule = std::find_if(rules.begin(), rules.end(), [&name](const OptionRule& r) { return name == r.name; });
    if (rule == rules.end()) {
      return fail("unknown option " + OutsideName(name));
    }
    if (equals == std::string::npos && i + 1 == args.size()) {
      return fail(name + " needs a value");
    }
    // Moving i on here keeps the loop from reading the value as an argument of its own. The value
    // is taken as it stands, even if it begins with dashes.
    const std::string value = equals == std::string::npos ? args[++i] : arg.substr(equals + 1);
    if (!rule->read(value, options)) {
      return fail(name + " wants " + rule->wants);
    }
  }
  if (files.size() != 1) {
    return fail(files.empty() ? "no output file given" : "more than one output file given");
  }
  options.output = files[0];
  // Checked after the loop because --ticks or --seconds may follow --key. Ticks count from 0, so
  // at the default 3501 the last one a key can have is 3500.
  for (const ScriptedKey& key : options.keys) {
    if (key.tick >= options.ticks) {
      return fail("the key at tick " + std::to_string(key.tick) + " comes after the recording's last tick, " +
                  std::to_string(options.ticks - 1));
    }
  }
  // Stable, so keys given for the same tick keep the order they were typed in.
  std::stable_sort(options.keys.begin(), options.keys.end(),
                   [](const ScriptedKey& a, const ScriptedKey& b) { return a.tick < b.tick; });
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace velokin
