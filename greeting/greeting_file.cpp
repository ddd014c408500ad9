/*
 * Turns a greeting file into the intro's words, or into a list of what is wrong with it.
 * LoadGreetingFile reads the bytes; ParseGreeting checks them as a whole, then feeds them line by
 * line to a GreetingParser. The parser follows the current section, turns scroll lines and
 * farewell values into codes from one shared set, and collects refusals as it goes. Refusals must
 * be asked for after the last line, and the words are built only when there are none, because
 * building them relies on limits the line checks have enforced.
 */
#include "greeting/greeting_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "codec/cp437.h"
#include "codec/outside_text.h"
#include "greeting/banner.h"
#include "greeting/greeting_codes.h"
#include "greeting/greeting_text.h"
#include "greeting/text_kind.h"
#include "scroller/text_table.h"

namespace velokin {

namespace {

constexpr size_t ContactIndent = 5;        // as the built-in contact line
constexpr size_t SignatureEndColumn = 72;  // as the built-in signature
// A greeting that names no one still has a banner: the season's words, not
// the intro's own name, which would sign for someone the sender is not.
constexpr std::u32string_view NeutralBannerName = U"X-MAS";

// Unknown: after an unknown section's header, whose lines are not read.
enum class Section { None, Scroll, Farewell, Unknown };

// The column counts characters of the whole line from 1, even where the trouble was found inside a
// value.
struct Refusal {
  size_t line;
  size_t column;
  std::string what;
};

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

size_t LeadingBlanks(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && (s[n] == ' ' || s[n] == '\t')) {
    ++n;
  }
  return n;
}

// Only ASCII letters change, so the bytes of UTF-8 sequences pass untouched. Headers and keys go
// through this, which is why [Scroll] and NAME are understood.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return out;
}

// Columns count characters; the bytes before a position may hold UTF-8 sequences.
size_t ColumnAt(std::string_view line, size_t byte) {
  // Continuation bytes (10xxxxxx) are left out of the count. For "é: x" the colon is at byte 2,
  // but only one character begins before it, so its column is 2.
  return 1 + static_cast<size_t>(std::count_if(line.begin(), line.begin() + byte,
                                               [](char c) { return (static_cast<uint8_t>(c) & 0xC0u) != 0x80u; }));
}

std::string CellsMessage(size_t cells, const char* limit) {
  return "the line takes " + std::to_string(cells) + " cells; " + limit;
}

std::string CodesMessage() {
  return "the greeting uses more than " + std::to_string(GreetingCodeCount) +
         " different characters beyond ASCII, all the intro has codes for";
}

// Holds the state carried from line to line: the section being read, what has been given so far,
// and the codes. Scroll and farewell draw on the same codes_, so one code page serves both and the
// limit on different characters holds for the greeting as a whole.
class GreetingParser {
 public:
  // Reads one line; what it refuses is kept, and the lines after it are
  // still read, so that every refusal is told at once.
  void Line(size_t number, std::string_view line) {
    if (const std::optional<Refusal> refusal = Read(number, line)) {
      refusals_.push_back(*refusal);
    }
  }

  // Every refusal in the order of the file, the end's own included.
  std::vector<Refusal> Refusals() {
    // Call this once, after the last line: End judges the file as a whole, and its refusal is
    // added to the list here.
    if (const std::optional<Refusal> refusal = End()) {
      refusals_.push_back(*refusal);
    }
    std::stable_sort(refusals_.begin(), refusals_.end(), [](const Refusal& a, const Refusal& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return refusals_;
  }

  // The farewell's name as typed, in UTF-8, when the file gives one.
  std::optional<std::string> Name() const {
    if (!name_) {
      return std::nullopt;
    }
    std::string utf8;
    for (const char32_t c : *name_) {
      AppendUtf8(utf8, c);
    }
    return utf8;
  }

  // Valid only when Refusals came back empty. It moves the scroll lines out, so the parser is
  // spent afterwards.
  IntroWords Words() && {
    IntroWords words;
    if (sawScroll_) {
      words.scroll = ScrollLines(std::move(scroll_), codes_.Page());
    }
    if (name_) {
      // The name's width was checked against BannerColumns in FarewellLine, as BuildBanner
      // requires. An empty name gets the neutral banner, while a missing name key leaves the
      // banner as IntroWords has it.
      words.farewell.banner = BuildBanner(name_->empty() ? NeutralBannerName : std::u32string_view(*name_));
    }
    if (contact_) {
      // A long contact gives up indent to stay within the line: 20 cells are indented by 5, 75
      // cells by only 3. The subtraction cannot wrap, since FarewellLine refuses values over
      // MaxFarewellLineChars.
      const size_t indent = std::min(ContactIndent, MaxFarewellLineChars - contact_->size());
      words.farewell.contact = Present(std::string(indent, ' ') + *contact_, *contact_);
    }
    if (goodbye_) {
      words.farewell.goodbye = Present(*goodbye_, *goodbye_);
    }
    if (signature_) {
      // Sets the signature's end at SignatureEndColumn: 10 cells get 62 blanks. One longer than 72
      // gets none, the inner min keeping the unsigned subtraction from wrapping.
      const size_t indent = SignatureEndColumn - std::min(SignatureEndColumn, signature_->size());
      words.farewell.signature = Present(std::string(indent, ' ') + *signature_, *signature_);
    }
    words.farewell.page = codes_.Page();
    return words;
  }

 private:
  std::optional<Refusal> Read(size_t number, std::string_view line) {
    // Set before anything can be refused, because Refuse takes the line number from here.
    number_ = number;
    // Lines are split at line feeds alone, so a file with CR LF endings leaves a carriage return
    // here.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // A comment needs its '#' in the very first column; with a blank before it the line is read as
    // ordinary text.
    if (!line.empty() && line.front() == '#') {
      return std::nullopt;
    }
    // Headers are looked for in every section, so a scroll line wholly in brackets is taken for a
    // header too. The size check keeps a lone "[" or "]" from counting as one.
    const std::string_view trimmed = TrimRight(line.substr(LeadingBlanks(line)));
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      return Header(trimmed, ColumnAt(line, LeadingBlanks(line)));
    }
    switch (section_) {
      case Section::None:
        if (trimmed.empty()) {
          return std::nullopt;
        }
        section_ = Section::Unknown;  // told once, not for every line before a header
        return Refuse(1, "text before the first section; a greeting begins with [scroll] or [farewell]");
      // Leading blanks stay: they are part of what is scrolled, and columns found in the text are
      // then those of the file's line.
      case Section::Scroll: return ScrollLine(TrimRight(line));
      case Section::Farewell: return FarewellLine(line);
      case Section::Unknown: return std::nullopt;
    }
    return std::nullopt;
  }

  std::optional<Refusal> End() {
    // A file whose only section was refused, or whose text came before
    // any, has been told so already.
    if (!sawScroll_ && !sawFarewell_ && refusals_.empty()) {
      return Refusal{number_, 1, "no [scroll] or [farewell] section"};
    }
    // Refused lines and blank ones are counted as well, so a section whose lines were all refused
    // is not also called empty.
    if (sawScroll_ && scrollLines_ == 0) {
      return Refusal{scrollHeader_, 1, "[scroll] has no lines"};
    }
    return std::nullopt;
  }

  // Tests the value and not the padded line, which may hold only indent. A key given with no value
  // thus yields none instead of a line of blanks.
  static std::optional<std::string> Present(std::string line, const std::string& value) {
    return value.empty() ? std::nullopt : std::optional<std::string>(std::move(line));
  }

  Refusal Refuse(size_t column, std::string what) const { return Refusal{number_, column, std::move(what)}; }

  std::optional<Refusal> Header(std::string_view header, size_t column) {
    const std::string name = Lower(header);
    // Bound to sawFarewell_ for an unknown name too, but that case returns below before the flag
    // is read or set.
    bool& seen = name == "[scroll]" ? sawScroll_ : sawFarewell_;
    if (name != "[scroll]" && name != "[farewell]") {
      section_ = Section::Unknown;
      return Refuse(column, "unknown section " + OutsideText(header) + "; the sections are [scroll] and [farewell]");
    }
    if (seen) {
      // The lines under a repeated header are skipped, so they neither add to the first section
      // nor raise refusals of their own.
      section_ = Section::Unknown;
      return Refuse(column, name + " comes a second time");
    }
    seen = true;
    section_ = name == "[scroll]" ? Section::Scroll : Section::Farewell;
    if (section_ == Section::Scroll) {
      scrollHeader_ = number_;
    }
    return std::nullopt;
  }

  std::optional<Refusal> ScrollLine(std::string_view line) {
    if (scrollLines_ == MaxScrollLines) {
      section_ = Section::Unknown;  // told once, not for every line after
      return Refuse(1, "more than 255 scroll lines");
    }
    // Counted before the line is checked, so the limit and the empty-section test see refused
    // lines too.
    ++scrollLines_;
    const GreetingText text = ReadGreetingText(line, Drawn::ByTheFont);
    if (text.problem) {
      return Refuse(text.problem->column, text.problem->what);
    }
    if (text.cells.size() > ScrollLineMaxChars) {
      // The index of the limit is the first cell that does not fit, so the message points to where
      // the line becomes too long.
      return Refuse(text.cells[ScrollLineMaxChars].column,
                    CellsMessage(text.cells.size(), "the scroller shows at most 34"));
    }
    std::string codes;
    if (std::optional<Refusal> refusal = Encode(text, codes)) {
      return refusal;
    }
    // A blank line is kept as a single space, so it still takes its place in the scroll.
    scroll_.push_back(codes.empty() ? " " : codes);
    return std::nullopt;
  }

  // The cells in the greeting's codes.
  std::optional<Refusal> Encode(const GreetingText& text, std::string& codes) {
    // Codes are given in order of first appearance through the file. A refusal midway leaves the
    // codes already given in place, which does no harm as the greeting is then refused whole.
    for (const GreetingCell& cell : text.cells) {
      const std::optional<uint8_t> code = codes_.CodeFor(cell);
      if (!code) {
        return Refuse(cell.column, CodesMessage());
      }
      codes.push_back(static_cast<char>(*code));
    }
    return std::nullopt;
  }

  std::optional<Refusal> FarewellLine(std::string_view line) {
    const size_t keyStart = LeadingBlanks(line);
    // Only blanks on the line: these may separate the keys freely.
    if (TrimRight(line).size() == keyStart) {
      return std::nullopt;
    }
    // The first colon ends the key, so a value may hold further colons.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      return Refuse(ColumnAt(line, keyStart), "expected key: value (name, contact, goodbye or signature)");
    }
    const std::string_view keyText = TrimRight(line.substr(keyStart, colon - keyStart));
    const std::string key = Lower(keyText);
    // The name's slot only marks that the key was given; the name itself goes to name_, as it is
    // drawn by the banner and needs no codes.
    std::optional<std::string>* slot = key == "name"        ? &nameGiven_
                                       : key == "contact"   ? &contact_
                                       : key == "goodbye"   ? &goodbye_
                                       : key == "signature" ? &signature_
                                                            : nullptr;
    if (slot == nullptr) {
      return Refuse(ColumnAt(line, keyStart),
                    "unknown key " + OutsideText(keyText) + "; the keys are name, contact, goodbye and signature");
    }
    // A slot is filled only once its value is accepted, so a key whose first value was refused may
    // follow again without this message.
    if (*slot) {
      return Refuse(ColumnAt(line, keyStart), "'" + key + "' is given a second time");
    }
    const size_t valueStart = colon + 1 + LeadingBlanks(line.substr(colon + 1));
    const std::string_view value = TrimRight(line.substr(valueStart));
    const size_t valueColumn = ColumnAt(line, valueStart);
    const bool isName = key == "name";
    GreetingText text = ReadGreetingText(value, isName ? Drawn::ByTheBanner : Drawn::ByTheFont);
    if (text.problem) {
      // Both columns count from 1, hence the -1: a problem at column 3 of a value that begins at
      // column 10 is at column 12 of the line.
      return Refuse(valueColumn + text.problem->column - 1, text.problem->what);
    }
    if (isName) {
      std::u32string name;
      for (const GreetingCell& cell : text.cells) {
        name += cell.text;
      }
      if (BannerWidth(name) > BannerColumns) {
        return Refuse(valueColumn, "the name takes " + std::to_string(BannerWidth(name)) +
                                       " columns of block letters; the banner holds 70");
      }
      // The empty string in the slot makes it hold a value, which is what lets a second name be
      // refused.
      name_ = name;
      *slot = std::string();
      return std::nullopt;
    }
    if (text.cells.size() > MaxFarewellLineChars) {
      return Refuse(valueColumn + text.cells[MaxFarewellLineChars].column - 1,
                    CellsMessage(text.cells.size(), "a farewell line holds at most 78"));
    }
    std::string codes;
    if (std::optional<Refusal> refusal = Encode(text, codes)) {
      // Encode reports the column within the value; this moves it to the column within the line.
      refusal->column += valueColumn - 1;
      return refusal;
    }
    *slot = codes;
    return std::nullopt;
  }

  size_t number_ = 0;
  Section section_ = Section::None;
  bool sawScroll_ = false;
  bool sawFarewell_ = false;
  size_t scrollHeader_ = 0;
  size_t scrollLines_ = 0;
  std::vector<std::string> scroll_;
  GreetingCodes codes_;
  std::optional<std::string> nameGiven_, contact_, goodbye_, signature_;  // the name's is empty
  std::optional<std::u32string> name_;
  std::vector<Refusal> refusals_;
};

ReadGreeting Failed(std::string error) {
  ReadGreeting read;
  read.error = std::move(error);
  return read;
}

}  // namespace

ReadGreeting ParseGreeting(std::string_view text, std::string_view name) {
  // Checked first, so that no oversized text reaches the steps below.
  if (text.size() > MaxGreetingBytes) {
    return Failed(OutsideName(name) + ": the greeting is over 16 KiB");
  }
  if (const std::optional<std::string> wrong = WrongKindOfText(text)) {
    return Failed(OutsideName(name) + ": " + *wrong);
  }
  // Removed before the lines are split; otherwise the mark would stand before the first header and
  // count as a column.
  if (text.substr(0, Utf8Bom.size()) == Utf8Bom) {
    text.remove_prefix(Utf8Bom.size());
  }
  GreetingParser parser;
  size_t number = 0;
  while (!text.empty()) {
    // A last line without a line feed ends at the end of the text. Both min calls keep npos and
    // end + 1 within it, and a closing line feed adds no empty line.
    const size_t end = std::min(text.find('\n'), text.size());
    parser.Line(++number, text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  const std::vector<Refusal> refusals = parser.Refusals();
  if (!refusals.empty()) {
    std::string error;
    for (const Refusal& refusal : refusals) {
      error += (error.empty() ? "" : "\n") + OutsideName(name) + ":" + std::to_string(refusal.line) + ":" +
               std::to_string(refusal.column) + ": " + refusal.what;
    }
    return Failed(error);
  }
  ReadGreeting read;
  // Read before Words, which takes the parser as an rvalue and spends it.
  read.name = parser.Name();
  read.words = std::move(parser).Words();
  return read;
}

// Splits the error at its line feeds so that each refusal carries the program's name. An empty
// error gives an empty report.
std::string RefusalReport(std::string_view program, std::string_view error) {
  std::string report;
  while (!error.empty()) {
    const size_t end = std::min(error.find('\n'), error.size());
    report += std::string(program) + ": " + std::string(error.substr(0, end)) + "\n";
    error.remove_prefix(std::min(end + 1, error.size()));
  }
  return report;
}

std::optional<std::string> ReadAtMost(const std::string& path, size_t limit, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = OutsideName(path) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // Room for the limit is made at once, then cut to the bytes fread gave, so a shorter file is no
  // error.
  std::string text(limit, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  // errno is kept before fclose, which may change it. On Linux a directory can be opened but fails
  // here, at the read.
  const int failure = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (failure != 0) {
    error = OutsideName(path) + ": " + std::strerror(failure);
    return std::nullopt;
  }
  return text;
}

ReadGreeting LoadGreetingFile(const std::string& path) {
  std::string error;
  // The extra byte is how ParseGreeting can tell a file over the limit from one that just reaches
  // it, without reading the rest.
  std::optional<std::string> text = ReadAtMost(path, MaxGreetingBytes + 1, error);
  if (!text) {
    return Failed(error);
  }
  ReadGreeting read = ParseGreeting(*text, path);
  // Moved only after the parse, which looks at it through a view. The text is kept for a refused
  // greeting too.
  read.text = std::move(*text);
  return read;
}

std::optional<ReadGreeting> LoadGreetingOrRefuse(std::string_view program, const std::string& path,
                                                 bool (*interrupted)()) {
  ReadGreeting greeting = LoadGreetingFile(path);
  // Asked only when there are no words, so a greeting that was read whole is returned even if a
  // break came meanwhile.
  if (!greeting.words && interrupted != nullptr && interrupted()) {
    return std::nullopt;
  }
  if (!greeting.words) {
    std::fputs(RefusalReport(program, greeting.error).c_str(), stderr);
    return std::nullopt;
  }
  return greeting;
}

}  // namespace velokin
