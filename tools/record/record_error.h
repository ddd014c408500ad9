// A recording that cannot go on: the message says why, for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace velokin {

class RecordError : public std::runtime_error {
 public:
  explicit RecordError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace velokin
