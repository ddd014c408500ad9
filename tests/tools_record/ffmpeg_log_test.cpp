// FFmpeg's messages as the recorder's notes: one line each, said by whom.
#include <gtest/gtest.h>

#include "tools/record/ffmpeg_log.h"

namespace velokin {
namespace {

TEST(FfmpegLog, AMessageBecomesOneLineOfItsOwn) {
  struct Case {
    const char* text;
    const char* note;
  };
  const Case cases[] = {
      {"ratecontrol_init: can't open stats file\n", "libx264: ratecontrol_init: can't open stats file"},
      {"two\nlines\n", "libx264: two lines"},
      {"a title \033]0;x\007 set\n", "libx264: a title ]0;x set"},  // the escape and the bell left out
      {"\tindented\r\n", "libx264: indented"},
      {"\n", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FfmpegNote("libx264", c.text), c.note) << c.text;
  }
}

}  // namespace
}  // namespace velokin
