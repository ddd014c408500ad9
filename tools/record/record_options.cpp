#include "tools/record/record_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "platform/tick_clock.h"

namespace velokin {

const char* const RecordUsage =
    "usage: velokin_record [options] FILE.mkv|FILE.mp4|FILE.webm\n"
    "  --ticks N          length in timer ticks, 18.2065 a second (default 3501: one snowfall and melt)\n"
    "  --seconds S        length in seconds, to the nearest tick\n"
    "  --time HH:MM[:SS[.hh]]  the time of day that seeds the snow (default: now)\n"
    "  --key TICK:C       the key C pressed at tick TICK (for example 200:S); repeatable\n"
    "  --size WxH         picture size (default 320x200 for .mkv, 1440x1080 otherwise)\n"
    "  --data DIR         where velokin.002 and velokin.001 are read\n"
    "  -g, --greeting FILE  the words of the greeting FILE instead of the intro's own\n"
    "  --threads N        encoder threads (default 4; 0: the encoders' own choice)\n";

namespace {

constexpr int LargestSide = 8192;

bool ParseUnsigned(const std::string& text, uint64_t limit, uint64_t& value) {
  if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), ::isdigit)) {
    return false;
  }
  value = std::strtoull(text.c_str(), nullptr, 10);
  return value <= limit;
}

bool ParseSeconds(const std::string& text, uint32_t& ticks) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(seconds > 0.0)) {
    return false;
  }
  const double exact = seconds * static_cast<double>(PitInputClockHz) / static_cast<double>(PitDivisor);
  if (exact > LongestRecordingTicks) {
    return false;
  }
  ticks = static_cast<uint32_t>(std::llround(exact));
  return ticks > 0;
}

bool ParseTime(const std::string& text, TimeOfDay& time) {
  static const std::regex form(R"((\d\d):(\d\d)(?::(\d\d)(?:\.(\d\d))?)?)");
  std::smatch m;
  if (!std::regex_match(text, m, form)) {
    return false;
  }
  auto field = [&m](size_t i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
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
  if (colon == std::string::npos || colon + 2 != text.size() ||
      !ParseUnsigned(text.substr(0, colon), LongestRecordingTicks, tick)) {
    return false;
  }
  const auto character = static_cast<unsigned char>(text[colon + 1]);
  if (character < 0x20 || character > 0x7E) {
    return false;
  }
  key = ScriptedKey{static_cast<uint32_t>(tick), character};
  return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  uint64_t w = 0, h = 0;
  if (x == std::string::npos || !ParseUnsigned(text.substr(0, x), LargestSide, w) ||
      !ParseUnsigned(text.substr(x + 1), LargestSide, h) || w < 16 || h < 16) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

ParsedOptions ParseRecordOptions(const std::vector<std::string>& args, const std::string& dataDir) {
  ParsedOptions parsed;
  RecordOptions options;
  options.dataDir = dataDir;
  std::vector<std::string> files;
  auto fail = [&parsed](const std::string& message) {
    parsed.error = message;
    return parsed;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string arg = args[i] == "-g" ? std::string("--greeting") : args[i];
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
      return parsed;
    }
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      files.push_back(arg);
      continue;
    }
    if (i + 1 == args.size()) {
      return fail(arg + " needs a value");
    }
    const std::string& value = args[++i];
    uint64_t number = 0;
    ScriptedKey key{};
    if (arg == "--ticks") {
      if (!ParseUnsigned(value, LongestRecordingTicks, number) || number == 0) {
        return fail("--ticks wants a whole number from 1 to " + std::to_string(LongestRecordingTicks));
      }
      options.ticks = static_cast<uint32_t>(number);
    } else if (arg == "--seconds") {
      if (!ParseSeconds(value, options.ticks)) {
        return fail("--seconds wants a length of at least one tick and at most a day");
      }
    } else if (arg == "--time") {
      TimeOfDay time{};
      if (!ParseTime(value, time)) {
        return fail("--time wants HH:MM, HH:MM:SS or HH:MM:SS.hh, such as 18:30:00.00");
      }
      options.timeOfDay = time;
    } else if (arg == "--key") {
      if (!ParseKey(value, key)) {
        return fail("--key wants TICK:C with one printable character, such as 200:S");
      }
      options.keys.push_back(key);
    } else if (arg == "--size") {
      if (!ParseSize(value, options.width, options.height)) {
        return fail("--size wants WIDTHxHEIGHT, each from 16 to " + std::to_string(LargestSide));
      }
    } else if (arg == "--data") {
      options.dataDir = value;
    } else if (arg == "--greeting") {
      options.greetingFile = value;
    } else if (arg == "--threads") {
      if (!ParseUnsigned(value, 64, number)) {
        return fail("--threads wants a number from 0 to 64");
      }
      options.threads = static_cast<int>(number);
    } else {
      return fail("unknown option " + arg);
    }
  }
  if (files.size() != 1) {
    return fail(files.empty() ? "no output file given" : "more than one output file given");
  }
  options.output = files[0];
  for (const ScriptedKey& key : options.keys) {
    if (key.tick >= options.ticks) {
      return fail("the key at tick " + std::to_string(key.tick) + " comes after the recording's last tick, " +
                  std::to_string(options.ticks - 1));
    }
  }
  std::stable_sort(options.keys.begin(), options.keys.end(),
                   [](const ScriptedKey& a, const ScriptedKey& b) { return a.tick < b.tick; });
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace velokin
