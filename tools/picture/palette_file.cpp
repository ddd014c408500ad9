/*
 * Turns parsed palette lines into canvas colours and named ramps. Each line is checked for its
 * shape, then its range, before its colours are parsed and spread over its entries; the name is
 * registered last. A single colour takes the same route as a ramp of one entry.
 */
#include "tools/picture/palette_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace velokin {

namespace {

using Rgb = std::array<double, 3>;

// The length and digit check comes first, so std::stoi below sees exactly two hex digits each time
// and cannot meet a sign, a space or an empty string.
Rgb ParseHexColour(const SceneCommand& command, const std::string& text) {
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    command.Fail("not a colour rrggbb: " + text);
  }
  Rgb colour{};
  for (int k = 0; k < 3; ++k) {
    colour[static_cast<size_t>(k)] = std::stoi(text.substr(static_cast<size_t>(2 * k), 2), nullptr, 16);
  }
  return colour;
}

int WholeNumber(const SceneCommand& command, const std::string& text) {
  const double value = ParseNumber(text, command.Kind());
  if (value != std::floor(value)) {
    command.Fail("not a whole number: " + text);
  }
  return static_cast<int>(value);
}

}  // namespace

void ApplyPalette(const std::vector<SceneCommand>& commands, Canvas& canvas) {
  // Kept across all the commands, so an overlap between two different lines is caught as well.
  std::array<bool, 256> defined{};
  for (const SceneCommand& command : commands) {
    const std::vector<std::string>& words = command.Words();
    const bool isRamp = command.Kind() == "ramp";
    if (!isRamp && command.Kind() != "colour") {
      command.Fail("unknown palette line " + command.Kind());
    }
    // Index of the first colour word; the name stands just before it in both forms.
    const size_t stopsAt = isRamp ? 3 : 2;
    if (words.size() < stopsAt + (isRamp ? 2 : 1) || (!isRamp && words.size() != 3)) {
      command.Fail(isRamp ? "ramp FIRST COUNT NAME and two or more colours" : "colour INDEX NAME rrggbb");
    }
    const int first = WholeNumber(command, words[0]);
    const int count = isRamp ? WholeNumber(command, words[1]) : 1;
    const std::string& name = words[stopsAt - 1];
    // The end is exclusive: first 250 with count 6 just fits, count 7 does not.
    if (first < 0 || count < 1 || first + count > 256) {
      command.Fail("entries out of 0..255");
    }
    std::vector<Rgb> stops;
    for (size_t i = stopsAt; i < words.size(); ++i) {
      stops.push_back(ParseHexColour(command, words[i]));
    }
    for (int i = 0; i < count; ++i) {
      if (defined[static_cast<size_t>(first + i)]) {
        command.Fail("entry " + std::to_string(first + i) + " defined twice");
      }
      defined[static_cast<size_t>(first + i)] = true;
      // Places entry i on the scale of stops. With 3 stops over 5 entries, entry 1 lands at 0.5,
      // halfway between the first two stops, and entry 4 at 2, the last stop. A count of 1 is
      // split off because it would divide by zero.
      const double position = count == 1 ? 0 : static_cast<double>(i) * (stops.size() - 1) / (count - 1);
      const size_t below = std::min(static_cast<size_t>(position), stops.size() - 1);
      // At the last stop there is no stop above, so both indexes meet there.
      const size_t above = std::min(below + 1, stops.size() - 1);
      const double t = position - below;
      Rgb colour{};
      for (size_t k = 0; k < 3; ++k) {
        colour[k] = stops[below][k] + (stops[above][k] - stops[below][k]) * t;
      }
      canvas.SetColour(first + i, static_cast<int>(std::lround(colour[0])), static_cast<int>(std::lround(colour[1])),
                       static_cast<int>(std::lround(colour[2])));
    }
    // An error from the canvas is raised again through Fail to add the file and line.
    try {
      canvas.DefineRamp(name, Ramp{first, count});
    } catch (const std::runtime_error& error) {
      command.Fail(error.what());
    }
  }
}

}  // namespace velokin
