// Where one pattern of the order runs into the next: a note still sounding
// at the end of a pattern is out of its own pattern's reach, so the gap its
// channel's next strike asks for is left here, with the order known.
#pragma once

#include "score.h"
#include "score_compiler.h"

namespace velokin {

// For every pair of entries that play one after the other (the last entry
// followed by the loop entry too): when a channel's first event in the
// second pattern is a strike by a voice with a gap, and the first pattern
// leaves a note sounding on that channel, the channel is keyed off the
// gap's lines before that strike, in whichever pattern those lines fall.
// Keys off only where the note keeps a line of its own.
void LeaveGapsBetweenPatterns(const Score& score, CompiledScore& compiled);

}  // namespace velokin
