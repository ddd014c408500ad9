// What the greeting's text handling needs of the Unicode Character Database,
// for Latin, Greek and Cyrillic: generated (tools/unicode) into
// unicode_tables.cpp, every table sorted by its first field.
#pragma once

#include <array>
#include <cstdint>

namespace velokin {

struct CanonicalPair {
  char32_t composed;
  char32_t first;   // a letter, or a composed letter
  char32_t second;  // the combining mark put on it
};

struct CharacterMap {
  char32_t from;
  char32_t to;
};

struct CombiningClass {
  char32_t mark;
  uint8_t value;  // the canonical combining class, never 0
};

struct CharacterRange {
  char32_t first;
  char32_t last;
};

// Compositions that the composed form keeps (the excluded ones left out).
extern const std::array<CanonicalPair, 782> CanonicalPairs;
// Characters that the composed form always replaces by another.
extern const std::array<CharacterMap, 29> CanonicalSingletons;
// The combining marks' classes, for putting marks in their canonical order.
extern const std::array<CombiningClass, 206> CombiningClasses;
// Each small letter's capital, where it has a single one.
extern const std::array<CharacterMap, 647> Capitals;
// The emoji pictographs (Extended_Pictographic), merged into ranges.
extern const std::array<CharacterRange, 78> PictographRanges;

}  // namespace velokin
