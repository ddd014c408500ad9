/*
 * Builds the whole message before the base class is constructed, because runtime_error takes its
 * text only in its constructor.
 */
#include "tune_error.h"

namespace velokin {

std::string DescribePlace(const SourcePlace& place) {
  if (place.line == 0) return place.file;
  return place.file + ":" + std::to_string(place.line);
}

namespace {

std::string PlacedMessage(const SourcePlace& place, const std::string& what) {
  const std::string where = DescribePlace(place);
  // Without a place there is no prefix, so no stray colon.
  return where.empty() ? what : where + ": " + what;
}

}  // namespace

TuneError::TuneError(const SourcePlace& place, const std::string& what)
    : std::runtime_error(PlacedMessage(place, what)) {}

}  // namespace velokin
