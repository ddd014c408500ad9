// Writes seeds for the inflater's and the link reader's fuzz targets: a few
// greetings' links, and their streams (without a history) for the inflater.
#include <cstdio>
#include <fstream>
#include <string>

#include "codec/deflate.h"
#include "greeting/greeting_link.h"

namespace {

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_link_seeds INFLATE_FOLDER LINK_FOLDER\n");
    return 2;
  }
  const std::string texts[] = {
      "[scroll]\nHi!\n",
      "[scroll]\nMerry Christmas, Anna and Tom!\n\nWe wish you a peaceful season\nand a happy new "
      "year.\n"
      "[farewell]\nname: ANNA\ncontact: Mail: anna@example.org\nsignature: - Tom\n",
      "[scroll]\nFrohe Weihnachten!\n\xce\x9a\xce\xb1\xce\xbb\xce\xac "
      "\xce\xa7\xcf\x81\xce\xb9\xcf\x83\xcf\x84\xce\xbf"
      "\xcf\x8d\xce\xb3\xce\xb5\xce\xbd\xce\xbd\xce\xb1!\n" +
          std::string(300, 'x') + "\n",
  };
  int n = 0;
  for (const std::string& text : texts) {
    const std::string name = "/" + std::to_string(n++);
    const std::string link = velokin::MakeGreetingLink(text, "");
    // A history length of 0, then the stream.
    if (!Write(argv[1] + name, std::string(1, '\0') + velokin::Deflate(text)) ||
        !Write(argv[2] + name, link.substr(1)) || !Write(argv[2] + name + "-dot", link.substr(1) + ".")) {
      std::fprintf(stderr, "fuzz_link_seeds: cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
