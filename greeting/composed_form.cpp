#include "greeting/composed_form.h"

#include <algorithm>

#include "codec/unicode_tables.h"

namespace velokin {

namespace {

template <typename Table>
auto FindFrom(const Table& table, char32_t c) -> decltype(&table[0]) {
  const auto at =
      std::lower_bound(table.begin(), table.end(), c, [](const auto& entry, char32_t key) { return entry.from < key; });
  return at != table.end() && at->from == c ? &*at : nullptr;
}

const CanonicalPair* PairOf(char32_t composed) {
  const auto at = std::lower_bound(CanonicalPairs.begin(), CanonicalPairs.end(), composed,
                                   [](const CanonicalPair& pair, char32_t key) { return pair.composed < key; });
  return at != CanonicalPairs.end() && at->composed == composed ? &*at : nullptr;
}

// The pairs are sorted by the composed character; composing looks them up
// by their parts, which a scan over the few hundred does well enough for a
// greeting of at most 16 KiB.
char32_t Composition(char32_t first, char32_t second) {
  for (const CanonicalPair& pair : CanonicalPairs) {
    if (pair.first == first && pair.second == second) {
      return pair.composed;
    }
  }
  return 0;
}

void Decompose(char32_t c, std::u32string& out) {
  if (const CharacterMap* singleton = FindFrom(CanonicalSingletons, c)) {
    Decompose(singleton->to, out);
  } else if (const CanonicalPair* pair = PairOf(c)) {
    Decompose(pair->first, out);
    out.push_back(pair->second);
  } else {
    out.push_back(c);
  }
}

}  // namespace

int CombiningClassOf(char32_t c) {
  const auto at = std::lower_bound(CombiningClasses.begin(), CombiningClasses.end(), c,
                                   [](const CombiningClass& entry, char32_t key) { return entry.mark < key; });
  return at != CombiningClasses.end() && at->mark == c ? at->value : 0;
}

std::u32string ComposedForm(std::u32string_view text) {
  std::u32string decomposed;
  for (const char32_t c : text) {
    Decompose(c, decomposed);
  }
  // Each run of marks in canonical order; equal classes keep their order.
  for (auto start = decomposed.begin(); start != decomposed.end();) {
    const auto end = std::find_if(start, decomposed.end(), [](char32_t c) { return CombiningClassOf(c) == 0; });
    std::stable_sort(start, end, [](char32_t a, char32_t b) { return CombiningClassOf(a) < CombiningClassOf(b); });
    start = end == decomposed.end() ? end : end + 1;
  }
  std::u32string composed;
  size_t starter = std::u32string::npos;
  int lastClass = 0;
  for (const char32_t c : decomposed) {
    const int cls = CombiningClassOf(c);
    // A mark composes with the starter unless a mark of its class or of
    // none came between them.
    const bool blocked = composed.size() != starter + 1 && (lastClass == 0 || lastClass >= cls);
    if (starter != std::u32string::npos && !blocked) {
      if (const char32_t both = Composition(composed[starter], c)) {
        composed[starter] = both;
        continue;
      }
    }
    if (cls == 0) {
      starter = composed.size();
    }
    lastClass = cls;
    composed.push_back(c);
  }
  return composed;
}

}  // namespace velokin
