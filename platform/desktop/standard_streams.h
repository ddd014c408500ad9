// Standard input, output and error held open. A program started with one of
// them closed would hand that number to the next file it opens (the X
// connection, a data file), and the farewell or a report written to
// "standard output" would land there.
#pragma once

namespace velokin {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Call it
// before anything else opens a file.
void KeepStandardStreamsOpen();

}  // namespace velokin
