// Any inflater reads a link: zlib, given the link's dictionary, inflates
// the stream inside the fragment back to the greeting.
#include <gtest/gtest.h>
#include <zlib.h>

#include "greeting/greeting_link.h"
#include "greeting/link_dictionary.h"
#include "greeting/link_fragment.h"

namespace velokin {
namespace {

TEST(LinkWithZlib, ZlibInflatesTheLinksStreamWithItsDictionary) {
  const std::string text =
      "[scroll]\nMerry Christmas, Anna!\nFrohe Weihnachten!\n\xce\x9a\xce\xb1\xce\xbb\xce\xac "
      "\xce\xa7\xcf\x81\xce\xb9\xcf\x83\xcf\x84\xce\xbf\xcf\x8d\xce\xb3\xce\xb5\xce\xbd\xce\xbd\xce"
      "\xb1!\n"
      "[farewell]\nname: ANNA\n";
  const std::string link = MakeGreetingLink(text, "");
  const std::string payload = FromBase64Url(link.substr(3));
  ASSERT_LT(static_cast<uint8_t>(payload[0]), 0x80);  // one byte of length
  ASSERT_EQ(payload.size(), 1u + static_cast<uint8_t>(payload[0]));
  const std::string stream = payload.substr(1, payload.size() - 4);
  z_stream z{};
  ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
  ASSERT_EQ(inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(LinkDictionary.data()),
                                 static_cast<uInt>(LinkDictionary.size())),
            Z_OK);
  std::string out(4096, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  inflateEnd(&z);
  EXPECT_EQ(out, text);
}

// The dictionary is part of the format: links already sent need exactly
// these bytes.
TEST(LinkWithZlib, TheDictionaryNeverChanges) {
  EXPECT_EQ(LinkDictionary.size(), 4238u);
  EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(LinkDictionary.data()), static_cast<uInt>(LinkDictionary.size())),
            0x9788f739u);
}

}  // namespace
}  // namespace velokin
