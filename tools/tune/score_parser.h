// Reads the text of a score. Every mistake is reported as a TuneError that
// names the file and line.
#pragma once

#include <string>

#include "score.h"

namespace velokin {

// The text format, one statement a line, ';' starts a comment:
//   title "text"            speed N            timer normal|slow
//   instrument NAME         then its lines:
//     modulator|carrier mult N level N attack N decay N sustain N release N
//                       [ksl N] [wave N] [tremolo] [vibrato] [hold] [ksr]
//     feedback N            connection fm|additive
//   voice NAME channel N [N ...] instrument NAME [volume N] [gap N] [legato] [rotate]
//   phrase NAME: TOKENS     (more lines with the same name go on with it)
//   pattern NAME [length N] [speed N] [bar N]
//     VOICE: TOKENS         (more lines with the same voice go on with it)
//   order NAME ... [loop:] NAME ...
// Tokens: C4:4 (pitch and lines; the length stays until changed), C#4, Bb3,
// E4+G4+C5 (a stack), _D5 (slur: new pitch, no new attack), r (rest),
// ~ (hold), any of them with =EPP (effect E in hex: 1, 2, 3, 5, A, C 0..64, D 0..63,
// F 1..31; parameter PP), v48
// (volume), @NAME (instrument), $NAME or $NAME*4 (phrase), | (bar line).
Score ParseScore(const std::string& text, const std::string& fileName);

// Reads and parses a score file; an unreadable file is a TuneError too.
Score LoadScore(const std::string& path);

}  // namespace velokin
