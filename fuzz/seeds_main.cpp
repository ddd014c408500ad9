// Writes the fixture tunes of the tune tools into a folder, as seeds for the
// tune fuzz target next to the built velokin.001.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/tune/tune_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  struct Fixture {
    velokin::FixtureKind kind;
    const char* name;
  };
  const Fixture fixtures[] = {
      {velokin::FixtureKind::Minimal, "minimal.rad"},
      {velokin::FixtureKind::SlowTimer, "slow_timer.rad"},
      {velokin::FixtureKind::WrongVersion, "wrong_version.rad"},
      {velokin::FixtureKind::Truncated, "truncated.rad"},
      {velokin::FixtureKind::WrongSignature, "wrong_signature.rad"},
  };
  for (const Fixture& fixture : fixtures) {
    const std::vector<uint8_t> bytes = velokin::MakeFixtureTune(fixture.kind);
    std::ofstream out(std::string(argv[1]) + "/" + fixture.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", fixture.name);
      return 1;
    }
  }
  return 0;
}
