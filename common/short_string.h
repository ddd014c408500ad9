// Text held as a length and at most Capacity characters in place, like the
// intro's short strings: building one never touches the heap, so the main
// loop can centre a line every tick without allocating.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace velokin {

template <size_t Capacity>
class ShortString {
 public:
  // Characters past the capacity are dropped.
  void Append(std::string_view text) {
    for (char c : text) {
      Append(c, 1);
    }
  }
  void Append(char c, size_t count) {
    while (count-- > 0 && length_ < Capacity) {
      chars_[length_++] = c;
    }
  }

  std::string_view View() const { return {chars_.data(), length_}; }
  size_t Size() const { return length_; }

 private:
  std::array<char, Capacity> chars_{};
  size_t length_ = 0;
};

}  // namespace velokin
