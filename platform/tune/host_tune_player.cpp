// Puts the desktop's chip into the tune player.
#include "platform/tune/host_tune_player.h"

#include "platform/tune/desktop_fm_chip.h"
#include "platform/tune/silent_fm_chip.h"

namespace velokin {

std::unique_ptr<TunePlayer> MakeHostTunePlayer(Platform& platform, bool muted) {
  if (muted) {
    return std::make_unique<TunePlayer>(platform, std::make_unique<SilentFmChip>());
  }
  return std::make_unique<TunePlayer>(platform, std::make_unique<DesktopFmChip>());
}

}  // namespace velokin
