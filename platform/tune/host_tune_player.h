// The tune player of the SDL host, with an SDL audio device as its FM chip.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/tune/tune_player.h"

namespace velokin {

// Files and heap come from platform, which must outlive the player. Nothing
// is opened until Install probes the chip. A muted player has a chip that
// never answers, so no audio device is opened and no tune is read.
std::unique_ptr<TunePlayer> MakeHostTunePlayer(Platform& platform, bool muted = false);

}  // namespace velokin
