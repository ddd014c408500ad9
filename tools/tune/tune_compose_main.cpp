// The build's composer: reads the score and writes the tune file, or says
// where the score is wrong and fails the build.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "score_compiler.h"
#include "score_parser.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tune_compose SCORE OUTPUT\n";
    return 2;
  }
  try {
    const std::vector<uint8_t> bytes = velokin::ComposeTune(velokin::LoadScore(argv[1]));
    // Write beside the target and rename, so a failed run never leaves a
    // half-written tune that the build would take for up to date.
    const std::string temporary = std::string(argv[2]) + ".part";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw velokin::TuneError({temporary, 0}, "cannot write the tune");
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
      throw velokin::TuneError({argv[2], 0}, "cannot put the tune in place");
    }
  } catch (const velokin::TuneError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
