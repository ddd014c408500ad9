// FFmpeg's own messages, in the recorder's form: its errors (the encoder
// that cannot read its statistics, a disk that fills) as notes of their
// own, "velokin_record: libx264: ...", between progress bars; its chatter
// below errors not at all.
#pragma once

#include <string>

namespace velokin {

class ProgressBar;

// Sends FFmpeg's error lines to progress's notes from now on.
void RouteFfmpegLog(ProgressBar& progress);

// One message as the note says it: from whom, the text on one line, control
// characters left out, no line end; empty when nothing is left to say.
std::string FfmpegNote(const std::string& from, const std::string& text);

}  // namespace velokin
