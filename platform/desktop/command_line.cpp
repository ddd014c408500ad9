/*
 * Reads the program's arguments into a CommandLine and builds the help from the same table.
 * ParseCommandLine finds a word's row in Options, settles whether a value belongs to it, and hands
 * that to the row's apply function, which checks it and writes into HostOptions. Words are taken
 * left to right, and the first bad one ends the parsing with a refusal, as --help and --version
 * end it with their action.
 */
#include "platform/desktop/command_line.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/desktop/build_version.h"

namespace velokin {

namespace {

constexpr int PictureWidth = 320;  // the 320x200 picture shown at 4:3
constexpr int PictureHeight43 = 240;
constexpr int MaxScale = 16;
constexpr int MaxWindowSide = 16384;

// Applies an option's value; false when the value is no good.
using Apply = bool (*)(HostOptions& options, std::string_view value);

// A row with an apply is carried out on the spot and its action is not read; a row without one
// ends the parsing with its action.
struct Option {
  char shortName;          // 0: none
  const char* longName;
  const char* valueName;   // null: the option takes no value
  const char* help;
  Apply apply;             // null for the options that only print
  CommandLine::Action action;
};

// Takes plain digits alone: no sign, blank or decimal point. Six digits at most keep value below
// 1,000,000, so it cannot overflow before the range is checked; "0000003" is refused for its
// length.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  if (text.empty() || text.size() > 6) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

bool ApplyFullscreen(HostOptions& options, std::string_view) {
  options.window.fullscreen = true;
  return true;
}

bool ApplyScale(HostOptions& options, std::string_view value) {
  const std::optional<int> scale = WholeNumber(value, 1, MaxScale);
  if (!scale) {
    return false;
  }
  // A scale of 2 gives 640 by 480. --size writes the same two fields, so the later option on the
  // command line wins.
  options.window.width = PictureWidth * *scale;
  options.window.height = PictureHeight43 * *scale;
  return true;
}

bool ApplySize(HostOptions& options, std::string_view value) {
  const size_t x = value.find('x');
  if (x == std::string_view::npos) {
    return false;
  }
  const std::optional<int> width = WholeNumber(value.substr(0, x), PictureWidth, MaxWindowSide);
  // A second x ends up in the height's text, where it is no digit: "800x600x2" is refused. Both
  // sides are read before either is stored, so a bad size changes nothing.
  const std::optional<int> height = WholeNumber(value.substr(x + 1), PictureHeight43, MaxWindowSide);
  if (!width || !height) {
    return false;
  }
  options.window.width = *width;
  options.window.height = *height;
  return true;
}

bool ApplyWholePixels(HostOptions& options, std::string_view) {
  options.window.scaling = ViewportScaling::WholePixels;
  return true;
}

bool ApplyMute(HostOptions& options, std::string_view) {
  options.mute = true;
  return true;
}

bool ApplyDataFolder(HostOptions& options, std::string_view value) {
  if (value.empty()) {
    return false;
  }
  options.dataFolder = std::string(value);
  return true;
}

constexpr Option Options[] = {
    {'f', "fullscreen", nullptr, "start in fullscreen (F11 or Alt+Enter switches)", ApplyFullscreen, CommandLine::Action::Run},
    {'s', "scale", "N", "open the window at N times 320x240 (1 to 16; 3 unless told)", ApplyScale, CommandLine::Action::Run},
    {0, "size", "WxH", "open the window at W x H pixels (at least 320x240)", ApplySize, CommandLine::Action::Run},
    {'i', "integer-scaling", nullptr, "show every picture pixel at the same whole size", ApplyWholePixels, CommandLine::Action::Run},
    {'m', "mute", nullptr, "play no sound", ApplyMute, CommandLine::Action::Run},
    {'d', "data-dir", "DIR", "read velokin.002 and velokin.001 from DIR only", ApplyDataFolder, CommandLine::Action::Run},
    {'h', "help", nullptr, "show this help and end", nullptr, CommandLine::Action::Help},
    {'V', "version", nullptr, "show the version and end", nullptr, CommandLine::Action::Version},
};

const Option* FindLong(std::string_view name) {
  for (const Option& option : Options) {
    if (name == option.longName) {
      return &option;
    }
  }
  return nullptr;
}

const Option* FindShort(char name) {
  for (const Option& option : Options) {
    // The zero test keeps options with no short name from matching a name of 0.
    if (option.shortName != 0 && option.shortName == name) {
      return &option;
    }
  }
  return nullptr;
}

std::string Spelling(const Option& option) { return std::string("--") + option.longName; }

CommandLine Refuse(std::string error) {
  CommandLine result;
  result.action = CommandLine::Action::Refuse;
  result.error = std::move(error);
  return result;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    const Option* option = nullptr;
    std::optional<std::string_view> value;
    if (word.size() > 2 && word.substr(0, 2) == "--") {
      const size_t equals = word.find('=');
      // For "--scale=2" the = is at 7, so the five characters from 2 on are the name. "--scale="
      // yields an empty value, which is still a value, so the next word is not taken.
      option = FindLong(word.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2));
      if (equals != std::string_view::npos) {
        value = word.substr(equals + 1);
      }
    } else if (word.size() == 2 && word[0] == '-') {
      // A short option is exactly two characters, so "-fm" and "-s2" end up in the refusal below.
      option = FindShort(word[1]);
    } else {
      return Refuse("unexpected argument '" + std::string(word) + "' (see --help)");
    }
    if (option == nullptr) {
      return Refuse("unknown option '" + std::string(word) + "' (see --help)");
    }
    if (option->valueName == nullptr && value) {
      return Refuse(Spelling(*option) + " takes no value");
    }
    if (option->valueName != nullptr && !value) {
      if (i + 1 >= argc) {
        return Refuse(Spelling(*option) + " needs a value: " + option->valueName);
      }
      // The next word is taken whatever it looks like: "--data-dir --mute" names a folder called
      // --mute.
      value = argv[++i];
    }
    // Words after --help are not looked at, but a bad one before it has already been refused.
    if (option->apply == nullptr) {
      result.action = option->action;
      return result;
    }
    // The apply of an option with no value ignores the empty text and must return true: the
    // refusal below reads *value and valueName, which such an option lacks.
    if (!option->apply(result.options, value.value_or(""))) {
      return Refuse("bad value '" + std::string(*value) + "' for " + Spelling(*option) + "=" + option->valueName +
                    " (see --help)");
    }
  }
  return result;
}

std::string UsageText() {
  std::string text =
      "Usage: velokin [OPTION]...\n"
      "A Christmas greeting intro: snow on a winter picture, a text scroller and an FM tune.\n"
      "It reads velokin.002 and velokin.001 from the current folder, or else from the\n"
      "program's folder or the installed data folder.\n\n";
  for (const Option& option : Options) {
    // Both forms are six characters, so the long names line up.
    std::string left = option.shortName != 0 ? std::string("  -") + option.shortName + ", " : std::string("      ");
    left += Spelling(option);
    if (option.valueName != nullptr) {
      left += std::string("=") + option.valueName;
    }
    // Pads to 26 characters, or by two blanks after a longer spelling: "  -s, --scale=N" is 15
    // long and gets 11.
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    text += left + option.help + "\n";
  }
  text +=
      "\nKeys: S ends the current phase, Esc ends the intro, F11 or Alt+Enter switches\n"
      "fullscreen, F12 saves a screenshot, Ctrl+Break stops at once.\n"
      "Exit codes: 0 after the farewell, 2 for a bad option or a missing picture,\n"
      "255 after Ctrl+Break, other numbers after a run-time error (see velokin(6)).\n";
  return text;
}

std::string VersionText() { return std::string("velokin ") + VelokinVersion + "\n"; }

}  // namespace velokin
