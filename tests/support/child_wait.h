// Waiting for a forked child with a time limit, so that a child which
// blocks fails its test instead of hanging it.
#pragma once

#include <sys/types.h>

#include <chrono>

namespace velokin {

// The child's exit code (128 + the signal when a signal ended it), or -1
// when it was still running at the limit; it is killed then.
int WaitForChild(pid_t child, std::chrono::milliseconds limit);

}  // namespace velokin
