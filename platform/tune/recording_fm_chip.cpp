// The silent, logging FM chip; see the header.
#include "platform/tune/recording_fm_chip.h"

#include "platform/tune/tune_synth.h"

namespace velokin {

// log must not be null, since Note writes through it unchecked.
RecordingFmChip::RecordingFmChip(std::shared_ptr<FmChipLog> log, bool answers)
    : log_(std::move(log)), answers_(answers) {}

void RecordingFmChip::Note(FmChipCall call) {
  log_->calls.push_back(call);
  if (log_->onCall) {
    log_->onCall(call);
  }
}

bool RecordingFmChip::Probe() {
  Note(FmChipCall::Probe);
  return answers_;
}

bool RecordingFmChip::Start(const uint8_t* data, size_t size) {
  // Noted before the verdict, so a refused tune still adds a Start to calls while startedTune
  // keeps the module before it.
  Note(FmChipCall::Start);
  if (!ReplayTakes(data, size)) {
    return false;
  }
  // Copied, because the player gives up its buffer at the next load or at exit.
  log_->startedTune.assign(data, data + size);
  return true;
}

void RecordingFmChip::Stop() { Note(FmChipCall::Stop); }

void RecordingFmChip::Close() { Note(FmChipCall::Close); }

}  // namespace velokin
