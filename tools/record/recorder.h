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
  bool withTune;   // false: the tune was missing or refused, the sound is silence
  uint64_t bytes;  // the file's size
  // How the file was fitted into --max-size: the picture's bit rate (0: at
  // the quality's own constant quality), the sound's, and the picture's mean
  // quantizer (0: the encoder did not say).
  int64_t videoBitRate;
  int audioBitRate;
  double meanQuantizer;
};

// Writes options.output, or nothing under that name when it throws
// RecordError (bad name or folder, unknown extension, missing picture, too
// little disk space or --max-size, encoder failure, a stop by Ctrl+C,
// SIGTERM, SIGHUP or SIGQUIT). First removes what killed recordings left
// in the folder.
RecordSummary Record(const RecordOptions& options, ProgressBar& progress, const IntroWords& words = IntroWords());

// What a --max-size recording came to, for its last line: ", the picture
// at 512 kbit/s with a mean quantizer of 27.3, the sound at 96 kbit/s".
std::string FittedQualityText(const RecordSummary& summary);

// The first sample of a tick at 48 kHz: the first whose time is at or after
// the tick's start, so sample s belongs to the tick in force at s / 48,000 s.
uint64_t FirstSoundFrameOfTick(uint64_t tick);

}  // namespace velokin
