// The whole intro run on the scripted platform, unchanged, and written as a
// video: the window as it shows each tick, and the tune through the same
// replay and FM emulator as the program, started at the tick the program
// starts it.
#pragma once

#include <cstdint>
#include <string>

#include "driver/intro_words.h"
#include "tools/record/record_options.h"

namespace velokin {

class ProgressBar;

struct RecordSummary {
  uint32_t frames;
  bool withTune;  // false: the tune was missing or refused, the sound is silence
  uint64_t bytes;  // the file's size
};

// Writes options.output, or nothing under that name when it throws
// RecordError (bad name or folder, unknown extension, missing picture, too
// little disk space or --max-size, encoder failure, a stop by Ctrl+C,
// SIGTERM, SIGHUP or SIGQUIT). First removes what killed recordings left
// in the folder.
RecordSummary Record(const RecordOptions& options, ProgressBar& progress, const IntroWords& words = IntroWords());

// The first sample of a tick at 48 kHz: the first whose time is at or after
// the tick's start, so sample s belongs to the tick in force at s / 48,000 s.
uint64_t FirstSoundFrameOfTick(uint64_t tick);

}  // namespace velokin
