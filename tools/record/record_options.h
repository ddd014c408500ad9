// What a recording is asked for on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver/phase_rules.h"
#include "platform/platform.h"
#include "tools/record/media_format.h"

namespace velokin {

// The first snowfall and melt: the set-up's tick 0, then one main-loop
// iteration a tick for counters 0 .. MeltEnd - 1; the iteration at tick
// MeltEnd + 1 starts the next cycle. About 192.3 s.
constexpr uint32_t OneCycleTicks = MeltEnd + 1;
// A BIOS day of ticks (the count restarts at midnight): the longest recording.
constexpr uint32_t LongestRecordingTicks = 1573040;

struct ScriptedKey {
  uint32_t tick;      // read by the main-loop iteration of this tick
  uint8_t character;  // as the keyboard gives it
};

struct RecordOptions {
  std::string output;                  // the video file; its extension picks the format
  std::string dataDir;                 // where velokin.002 and velokin.001 are read
  std::string greetingFile;            // empty: the intro's own words
  uint32_t ticks = OneCycleTicks;      // frames, one a tick
  std::optional<TimeOfDay> timeOfDay;  // the seed; none: the local time at the start
  std::vector<ScriptedKey> keys;       // in tick order
  int width = 0;                       // 0: the format's own size
  int height = 0;
  Quality quality = Quality::Shareable;
  uint64_t maxBytes = 0;    // 0: no limit; else the file's largest size
  int framesPerSecond = 0;  // 0: one frame a tick
  // Encoder threads; 0: as many as the encoders like, which on a machine of
  // many cores buys little speed for a lot of memory (x264 keeps frames for
  // each thread: 126 MB on one, 196 MB on four, 508 MB on fifteen cores).
  int threads = 4;
};

struct ParsedOptions {
  std::optional<RecordOptions> options;  // none: see error, or help or the version asked for
  std::string error;
  bool help = false;
  bool version = false;
};

// args are the arguments after the program name; dataDir is the default
// data folder.
ParsedOptions ParseRecordOptions(const std::vector<std::string>& args, const std::string& dataDir);

extern const char* const RecordUsage;

}  // namespace velokin
