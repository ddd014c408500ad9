// The whole program, start to farewell, on the scripted platform, stopped by
// an Esc at a chosen tick, with a look at the window at every tick on the
// way. The screenshot tool and the recorder see the intro through this.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scripted/scripted_platform.h"

namespace velokin {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

// Called once for each tick 0, 1, ..., ticks - 1, with the window and the DAC
// as the window shows them from that tick until the next: the intro's state
// after as many main-loop iterations as the tick's number.
using TickObserver = std::function<void(uint32_t tick, ScriptedPlatform& platform)>;

// Runs the program on platform (files, time of day and keys already
// scripted) until its main loop reads the Esc scripted at tick ticks, then on
// through text mode and the farewell. Returns the program's exit code: 0,
// unless the intro stopped on its own (a picture or memory failure), when
// fewer ticks were observed.
int RunHeadless(ScriptedPlatform& platform, uint32_t ticks, const TickObserver& observe);

}  // namespace velokin
