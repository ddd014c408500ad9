// The tune player: file work and checks of our own, the replay and the FM
// sound from TuneSynth, the "chip" an FmChip (an SDL audio device on the
// host, silent or recording in tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace velokin {

// The FM chip of the host: where the samples of a loaded tune go.
class FmChip {
 public:
  virtual ~FmChip() = default;
  // The probe: true when a chip answered (an audio device could be opened);
  // a chip that answers is left silent.
  virtual bool Probe() = 0;
  // Starts playing the tune (a whole RAD module) from the next buffer on.
  // False when the replay refuses it.
  virtual bool Start(const uint8_t* data, size_t size) = 0;
  // Stops the tune and silences the chip.
  virtual void Stop() = 0;
  // Closes the device; after it nothing plays. Stop and Close do nothing on a
  // chip that did not answer.
  virtual void Close() = 0;
};

// Result codes of LoadTuneFile.
enum class TuneResult : uint8_t {
  Playing = 0,
  NoChip = 1,
  NotInstalled = 2,
  BadSignature = 3,  // also a module that the replay refuses as a whole
  BadVersion = 4,
  OpenFailed = 5,
  BadSizeOrIo = 6,
  NoMemory = 7,
};

class TunePlayer {
 public:
  // files and heap come from platform; the exit hook goes on its chain.
  TunePlayer(Platform& platform, std::unique_ptr<FmChip> chip);
  ~TunePlayer();
  TunePlayer(const TunePlayer&) = delete;
  TunePlayer& operator=(const TunePlayer&) = delete;

  // Probes the chip and puts the exit hook (stop the tune, give its buffer
  // back, close the chip) at the head of the platform's chain. Once only.
  void Install();
  // A TuneResult as its number. A negative offset or size gives BadSizeOrIo.
  uint8_t LoadTuneFile(const std::string& name, int32_t offset, int32_t size);

 private:
  struct Impl;
  // Shared with the exit hook, which holds it weakly: a hook that outlives
  // the player finds nothing to do.
  std::shared_ptr<Impl> impl_;
};

}  // namespace velokin
