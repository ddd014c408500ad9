// ALSA's own diagnostics. With no sound card ALSA writes eight lines or more
// to the error stream while SDL looks for a device; the program's answer is
// silence, so those lines would only bury the program's own.
#pragma once

namespace velokin {

// Before SDL's audio starts; for the whole process.
void QuietAlsa();

}  // namespace velokin
