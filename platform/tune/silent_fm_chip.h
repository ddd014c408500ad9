// The FM chip of a host that plays no sound (muted, or with no device of
// its own): no chip answers the probe, so the player reports none and the
// intro runs in silence, as on a machine without the card.
#pragma once

#include "platform/tune/tune_player.h"

namespace velokin {

class SilentFmChip final : public FmChip {
 public:
  bool Probe() override { return false; }
  bool Start(const uint8_t* /*data*/, size_t /*size*/) override { return false; }
  void Stop() override {}
  void Close() override {}
};

}  // namespace velokin
