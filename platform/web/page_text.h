// Code page 437 text as the page's UTF-8, for the words the page puts in
// its accessibility tree and the maker's fields.
#pragma once

#include <string>
#include <string_view>

namespace velokin {

std::string Utf8OfCp437(std::string_view cp437);

}  // namespace velokin
