// The one error type of the tune tools: a message that starts with the place
// in the score it concerns, so a musician can jump straight to the line.
#pragma once

#include <stdexcept>
#include <string>

namespace velokin {

// Where a thing came from: a score file and a line in it. Things made in
// code carry no place.
struct SourcePlace {
  std::string file;
  int line = 0;  // 1-based; 0 when there is no place
};

// "file:line" or "" when there is no place.
std::string DescribePlace(const SourcePlace& place);

class TuneError : public std::runtime_error {
 public:
  // The message reads "file:line: what", or just "what" without a place.
  TuneError(const SourcePlace& place, const std::string& what);
};

}  // namespace velokin
