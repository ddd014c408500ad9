// An FmChip without sound that logs what the player asks of it, for the
// tests, the headless replay and the fuzzer: it answers the probe or not, as
// told, judges a started tune with the real replay, and logs every call
// where the caller can still read it after the player took it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tune/tune_player.h"

namespace velokin {

enum class FmChipCall { Probe, Start, Stop, Close };

struct FmChipLog {
  std::vector<FmChipCall> calls;
  std::vector<uint8_t> startedTune;  // the module of the last Start the replay took
  // Runs after each call is logged, e.g. to note the heap at that moment.
  std::function<void(FmChipCall)> onCall;
};

class RecordingFmChip : public FmChip {
 public:
  explicit RecordingFmChip(std::shared_ptr<FmChipLog> log, bool answers = true);
  bool Probe() override;
  bool Start(const uint8_t* data, size_t size) override;
  void Stop() override;
  void Close() override;

 private:
  void Note(FmChipCall call);

  std::shared_ptr<FmChipLog> log_;
  bool answers_;
};

}  // namespace velokin
