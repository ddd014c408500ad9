/*
 * At each position this measures how far the bytes repeat those one row up and one pixel back, and
 * emits the longer repeat as a match, or one literal byte.
 */
#include "platform/picture/deflate_writer.h"

#include "codec/fixed_deflate.h"

namespace velokin {

namespace {

size_t MatchLength(const std::vector<uint8_t>& data, size_t at, size_t distance) {
  size_t length = 0;
  // The length may exceed the distance: the match then repeats bytes it produces itself, so one
  // colour's run needs few matches.
  while (length < DeflateMaxMatch && at + length < data.size() && data[at + length] == data[at + length - distance]) {
    ++length;
  }
  return length;
}

}  // namespace

std::vector<uint8_t> DeflatePicture(const std::vector<uint8_t>& data, size_t pixelBytes, size_t rowBytes) {
  FixedDeflateBlock block;
  size_t at = 0;
  while (at < data.size()) {
    size_t bestLength = 0;
    size_t bestDistance = 0;
    for (size_t distance : {rowBytes, pixelBytes}) {
      if (distance == 0 || distance > at || distance > DeflateMaxDistance) {
        continue;
      }
      const size_t length = MatchLength(data, at, distance);
      // On a tie the row above wins, being tried first.
      if (length > bestLength) {
        bestLength = length;
        bestDistance = distance;
      }
    }
    if (bestLength >= DeflateMinMatch) {
      block.Match(bestLength, bestDistance);
      at += bestLength;
    } else {
      block.Literal(data[at]);
      ++at;
    }
  }
  return block.Finish();
}

}  // namespace velokin
