/*
 * Turns argv into a CommandLine by way of one table, Options, whose rows pair a spelling with an
 * Apply function that checks a value and stores it in HostOptions. ParseCommandLine takes the
 * words one at a time, TakeLong and TakeShortGroup find the row, and Use settles where the value
 * comes from before applying it. An Outcome that holds a result stops the parse at once; an empty
 * one moves on. Rules that span several options wait until the last word is read, so options may
 * come in any order. UsageText prints from the same table.
 */
#include "platform/desktop/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "codec/outside_text.h"
#include "greeting/greeting_link.h"
#include "platform/desktop/build_version.h"
#include "platform/display_window.h"

namespace velokin {

namespace {

constexpr int PictureWidth = ScreenWidth;  // the 320x200 picture shown at 4:3
constexpr int PictureHeight43 = ScreenWidth * 3 / 4;
// The help strings in Options spell this limit and the window sizes as literals, so a change here
// needs one there.
constexpr int MaxScale = 16;
constexpr int MaxWindowSide = 16384;
constexpr size_t MaxDigits = 6;  // past leading zeros; enough for every limit here

// Applies an option's value: "" when it is good, else what is wrong with
// it, to stand before the quoted value ("bad value").
using Apply = std::string (*)(HostOptions& options, std::string_view value);

constexpr const char* BadValue = "bad value";

struct Option {
  char shortName;  // 0: none
  const char* longName;
  const char* valueName;  // null: the option takes no value
  const char* help;
  Apply apply;  // null for the options that only print
  // Use reads this only when apply is null; for the other rows the result keeps its default, Run.
  CommandLine::Action action;
  bool valueOptional = false;  // the value may be left out, or follow as the next word
};

// Digits only, leading zeros allowed.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  if (text.empty()) {
    return std::nullopt;
  }
  // For "007" this finds the 7; for "000" nothing is found, and min picks the last zero, so the
  // number is 0. The empty text had to go first, or size() - 1 would wrap.
  const size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
  const std::string_view digits = text.substr(first);
  // Six digits reach 999999 at most, so the sum below cannot overflow an int. The second test
  // covers the whole text, which refuses signs and blanks: "+5" and "5 " are no numbers here.
  if (digits.size() > MaxDigits || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::string ApplyFullscreen(HostOptions& options, std::string_view) {
  options.window.fullscreen = true;
  return "";
}

std::string ApplyScale(HostOptions& options, std::string_view value) {
  const std::optional<int> scale = WholeNumber(value, 1, MaxScale);
  if (!scale) {
    return BadValue;
  }
  // Scale 3 gives 960x720. --size writes the same two fields, so the later of the two options on
  // the command line wins.
  options.window.width = PictureWidth * *scale;
  options.window.height = PictureHeight43 * *scale;
  return "";
}

std::string ApplySize(HostOptions& options, std::string_view value) {
  // Splits at the first x: "640x480x2" leaves "480x2" for the height, which WholeNumber refuses. A
  // capital X does not count.
  const size_t x = value.find('x');
  if (x == std::string_view::npos) {
    return BadValue;
  }
  const std::optional<int> width = WholeNumber(value.substr(0, x), PictureWidth, MaxWindowSide);
  const std::optional<int> height = WholeNumber(value.substr(x + 1), PictureHeight43, MaxWindowSide);
  if (!width || !height) {
    return BadValue;
  }
  // Stored only once both sides are good, so a bad height never leaves a new width behind.
  options.window.width = *width;
  options.window.height = *height;
  return "";
}

std::string ApplyWholePixels(HostOptions& options, std::string_view) {
  options.window.scaling = ViewportScaling::WholePixels;
  return "";
}

std::string ApplyMute(HostOptions& options, std::string_view) {
  options.mute = true;
  return "";
}

std::string ApplyTerminal(HostOptions& options, std::string_view) {
  options.terminal = true;
  return "";
}

// Said here, in words, rather than as the run-time error the picture's
// open would give for a folder that is not there.
std::string ApplyDataFolder(HostOptions& options, std::string_view value) {
  if (value.empty()) {
    return BadValue;
  }
  const std::string folder(value);
  struct stat info {};
  // stat follows symbolic links, so a link to a folder passes the folder test below.
  if (::stat(folder.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? "no such folder"
                                               : std::string("cannot reach (") + std::strerror(errno) + ")";
  }
  if (!S_ISDIR(info.st_mode)) {
    return "not a folder";
  }
  options.dataFolder = folder;
  return "";
}

std::string ApplyGreeting(HostOptions& options, std::string_view value) {
  // An empty name must not get through: ParseCommandLine reads an empty greetingFile as no
  // greeting given.
  if (value.empty()) {
    return BadValue;
  }
  options.greetingFile = std::string(value);
  return "";
}

std::string ApplyOpen(HostOptions& options, std::string_view value) {
  // Taken unchecked, even when empty: openLink counts as given as soon as it holds a string.
  options.openLink = std::string(value);
  return "";
}

std::string ApplyLink(HostOptions& options, std::string_view value) {
  // A bare --link arrives here as an empty value and has to pass the same test.
  if (!IsLinkBase(value)) {
    return "not an http:, https: or relative address";
  }
  options.linkBase = std::string(value);
  return "";
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first, as the subtraction would wrap for a text shorter than end. Case
  // counts: "card.PNG" does not end with ".png".
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string ApplyQr(HostOptions& options, std::string_view value) {
  if (!EndsWith(value, ".png") && !EndsWith(value, ".svg")) {
    return "not a .png or .svg file name";
  }
  options.qrFile = std::string(value);
  return "";
}

// The order of the rows is the order of the help lines. valueName decides whether an option takes
// a value, so a row whose apply can complain must have one: Use puts it into the message.
constexpr Option Options[] = {
    {'f', "fullscreen", nullptr, "start in fullscreen (F11 or Alt+Enter switches)", ApplyFullscreen,
     CommandLine::Action::Run},
    {'s', "scale", "N", "window at N times 320x240, N from 1 to 16 (default 3)", ApplyScale, CommandLine::Action::Run},
    {0, "size", "WxH", "open a W x H window (320x240 up to 16384x16384)", ApplySize, CommandLine::Action::Run},
    {'i', "integer-scaling", nullptr, "show every picture pixel at the same whole size", ApplyWholePixels,
     CommandLine::Action::Run},
    {'m', "mute", nullptr, "play no sound", ApplyMute, CommandLine::Action::Run},
    {'t', "terminal", nullptr, "draw the intro in this terminal instead of a window", ApplyTerminal,
     CommandLine::Action::Run},
    {'d', "data-dir", "DIR", "read velokin.002 and velokin.001 from DIR only", ApplyDataFolder,
     CommandLine::Action::Run},
    {'g', "greeting", "FILE", "scroll and say goodbye in the words of FILE", ApplyGreeting, CommandLine::Action::Run},
    {0, "open", "LINK", "play the greeting that LINK carries", ApplyOpen, CommandLine::Action::Run},
    {0, "link", "URL", "print the greeting's link to the page at URL and end", ApplyLink, CommandLine::Action::Run,
     true},
    {0, "qr", "FILE", "write the link's QR code to FILE (.png, .svg) and end", ApplyQr, CommandLine::Action::Run},
    {'h', "help", nullptr, "show this help and end", nullptr, CommandLine::Action::Help},
    {'V', "version", nullptr, "show the version and end", nullptr, CommandLine::Action::Version},
};

const Option* FindLong(std::string_view name) {
  for (const Option& option : Options) {
    // Whole names only: "--full" does not stand for "--fullscreen".
    if (name == option.longName) {
      return &option;
    }
  }
  return nullptr;
}

const Option* FindShort(char name) {
  for (const Option& option : Options) {
    // Rows without a letter hold 0, which must not count as a letter that matches.
    if (option.shortName != 0 && option.shortName == name) {
      return &option;
    }
  }
  return nullptr;
}

std::string Spelling(const Option& option) { return std::string("--") + option.longName; }

CommandLine Refuse(std::string error) {
  // Starts from a fresh result, so a refusal carries none of the options applied before it.
  CommandLine result;
  result.action = CommandLine::Action::Refuse;
  result.error = std::move(error);
  return result;
}

// The words after the program's name, taken one at a time.
class Words {
 public:
  Words(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}
  bool Done() const { return next_ >= argc_; }
  // Does no bounds check: the caller must have seen Done() return false.
  std::string_view Take() { return argv_[next_++]; }
  // The next word when it is no option: what an option whose value may be
  // left out takes as its value.
  std::optional<std::string_view> TakeUnlessOption() {
    // A lone "-" counts as an option here and stays for the next Take; an empty word is taken as a
    // value.
    if (Done() || argv_[next_][0] == '-') {
      return std::nullopt;
    }
    return Take();
  }

 private:
  int argc_;
  const char* const* argv_;
  // Word 0 is the program's name.
  int next_ = 1;
};

// What an option does to the result: nothing more to parse (help, version,
// a refusal) or on to the next word.
using Outcome = std::optional<CommandLine>;

// value is what the word itself gave (after "=", or after a short option's
// letter); an option that needs one and has none takes the next word.
Outcome Use(const Option& option, std::optional<std::string_view> value, Words& words, CommandLine& result) {
  // "--mute=" is refused like "--mute=1": an empty value is still a value. Short options without a
  // value never get here with one, as TakeShortGroup reads the rest of the word as more letters.
  if (option.valueName == nullptr && value) {
    return Refuse(Spelling(option) + " takes no value");
  }
  if (option.valueOptional && !value) {
    value = words.TakeUnlessOption();
  }
  if (option.valueName != nullptr && !value && !option.valueOptional) {
    if (words.Done()) {
      return Refuse(Spelling(option) + " needs a value: " + option.valueName);
    }
    // Taken whatever it looks like: in "--size -m" the value is "-m", which ApplySize then
    // refuses, and -m is not seen as an option.
    value = words.Take();
  }
  if (option.apply == nullptr) {
    // Ends the parse on the spot, so the words after --help are not even checked, while a bad word
    // before it has already been refused.
    result.action = option.action;
    return result;
  }
  const std::string complaint = option.apply(result.options, value.value_or(""));
  if (!complaint.empty()) {
    return Refuse(complaint + " " + OutsideText(value.value_or("")) + " for " + Spelling(option) + "=" +
                  option.valueName + " (see --help)");
  }
  return std::nullopt;
}

Outcome TakeLong(std::string_view word, Words& words, CommandLine& result) {
  // For "--size=640x480" the sign is at 6, so the name is the 4 characters from 2 on. Only the
  // first "=" splits; later ones, as in a link's query, stay in the value.
  const size_t equals = word.find('=');
  const Option* option =
      FindLong(word.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2));
  if (option == nullptr) {
    return Refuse("unknown option " + OutsideText(word.substr(0, equals)) + " (see --help)");
  }
  std::optional<std::string_view> value;
  if (equals != std::string_view::npos) {
    value = word.substr(equals + 1);
  }
  return Use(*option, value, words, result);
}

// -fm is -f -m; an option that takes a value takes the rest of the word
// (-s2), or the next word when nothing is left (-fs 2).
Outcome TakeShortGroup(std::string_view word, Words& words, CommandLine& result) {
  for (size_t at = 1; at < word.size(); ++at) {
    const Option* option = FindShort(word[at]);
    if (option == nullptr) {
      const std::string in = word.size() > 2 ? " in " + OutsideText(word) : "";
      return Refuse("unknown option " + OutsideText(std::string("-") + word[at]) + in + " (see --help)");
    }
    std::optional<std::string_view> value;
    // The rest of the word is the value as it stands: "-s2" gives "2", but "-s=2" gives "=2",
    // which is no number.
    if (option->valueName != nullptr && at + 1 < word.size()) {
      value = word.substr(at + 1);
    }
    if (Outcome end = Use(*option, value, words, result)) {
      return end;
    }
    // The value used up the rest of the word, or the word had ended; going on would read the
    // value's characters as options.
    if (option->valueName != nullptr) {
      break;
    }
  }
  return std::nullopt;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  Words words(argc, argv);
  bool optionsEnded = false;
  while (!words.Done()) {
    const std::string_view word = words.Take();
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
      continue;
    }
    // No argument stands without an option, so a lone "-" and whatever follows "--" are refused, a
    // second "--" included. The size test also makes word[1] below readable.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      return Refuse("unexpected argument " + OutsideText(word) + " (see --help)");
    }
    const Outcome end = word[1] == '-' ? TakeLong(word, words, result) : TakeShortGroup(word, words, result);
    if (end) {
      return *end;
    }
  }
  // These checks stand after the loop because --greeting may follow the option that needs it. Help
  // and version return earlier and skip them.
  if (result.options.linkBase && result.options.greetingFile.empty()) {
    return Refuse("--link needs a greeting: --greeting FILE");
  }
  if (result.options.openLink && !result.options.greetingFile.empty()) {
    return Refuse("--open and --greeting each give a greeting: give one");
  }
  if (!result.options.qrFile.empty() && result.options.greetingFile.empty()) {
    return Refuse("--qr needs a greeting: --greeting FILE");
  }
  return result;
}

std::string UsageText() {
  std::string text =
      "Usage: velokin [OPTION]...\n"
      "A Christmas greeting intro: snow on a winter picture, a text scroller and an FM\n"
      "tune. It reads velokin.002 and velokin.001 from the current folder, or else\n"
      "from the program's folder or the installed data folder.\n\n";
  for (const Option& option : Options) {
    // Six blanks are as wide as "  -f, ", so the long names line up.
    std::string left = option.shortName != 0 ? std::string("  -") + option.shortName + ", " : std::string("      ");
    left += Spelling(option);
    if (option.valueName != nullptr) {
      left += option.valueOptional ? std::string("[=") + option.valueName + "]" : std::string("=") + option.valueName;
    }
    // Help starts at column 26, or two blanks after a longer left part: the 23 characters of "
    // -i, --integer-scaling" are filled up to 26.
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    text += left + option.help + "\n";
  }
  text +=
      "\nShort options may be grouped (-fm, -s2); -- ends the options.\n"
      "\nKeys: S ends the current phase, Esc ends the intro, F11 or Alt+Enter switches\n"
      "fullscreen, F12 saves a screenshot, Ctrl+Break stops at once.\n"
      "Exit codes: 0 after the farewell; 1 when no window can be opened (no display,\n"
      "or one that does not answer); 2 for a bad option or a missing picture; 255\n"
      "after Ctrl+Break, Ctrl+C or SIGTERM; other numbers after a run-time error\n"
      "(see velokin(6)).\n";
  return text;
}

std::string VersionText() { return std::string("velokin ") + VelokinVersion + "\n"; }

}  // namespace velokin
