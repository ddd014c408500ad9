// What a file that cannot be a greeting is instead, told before its lines
// are read: "text before the first section" says nothing to someone who
// saved the greeting as UTF-16 or with an old Mac's line ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velokin {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Why the whole file is no greeting, or none when its lines can be read.
// text is the file as it is, byte order mark and all.
std::optional<std::string> WrongKindOfText(std::string_view text);

}  // namespace velokin
