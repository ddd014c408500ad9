/*
 * Hands ALSA an error handler that does nothing, so its messages are dropped.
 */
#include "platform/sdl/quiet_alsa.h"

#include <alsa/asoundlib.h>

namespace velokin {

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsa() { snd_lib_error_set_handler(IgnoreAlsaError); }

}  // namespace velokin
