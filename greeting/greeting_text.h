// One line of a greeting as the intro draws it: UTF-8 decoded strictly, the
// typographic marks that phones and word processors put in folded to their
// plain forms, and each character turned into its code page 437 code.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velokin {

struct TextProblem {
  size_t column;  // counted in characters from 1
  std::string what;
};

struct GreetingText {
  std::string cp437;
  std::vector<size_t> columns;  // for each code, the column of the character it came from
  std::optional<TextProblem> problem;
};

// Which characters a line may hold, as code page 437 codes.
enum class Drawn { ByTheFont, ByTheBanner };

GreetingText ReadGreetingText(std::string_view utf8, Drawn drawn);

}  // namespace velokin
