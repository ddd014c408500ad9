// The tune player of the SDL host, with an SDL audio device as its FM chip.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/tune/tune_player.h"

namespace velokin {

// Files and heap come from platform, which must outlive the player. Nothing
// is opened until Install probes the chip.
std::unique_ptr<TunePlayer> MakeHostTunePlayer(Platform& platform);

}  // namespace velokin
