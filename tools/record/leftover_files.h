// The hidden files a recording writes beside its final one, named so that a
// later run can tell them apart: ".NAME.velokin-PID-XXXXXX" for the file
// itself, and that name with ".pass", ".pass.temp", ".pass.mbtree" or
// ".pass.mbtree.temp" for the statistics of two passes. A run that was
// killed (SIGKILL, a power cut) cannot take them away itself; the next run
// in that folder does, once it is sure their run is over.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace velokin {

// The mkstemp pattern of the hidden file for the final file name name.
std::string TemporaryNamePattern(const std::string& name, pid_t pid);

// The run that wrote a folder entry, when the entry's name is one of ours.
std::optional<pid_t> WriterOfTemporaryName(const std::string& entry);

// The statistics files of two passes, beside the hidden file.
std::string StatsPathFor(const std::string& temporaryPath);
std::vector<std::string> StatsFilesFor(const std::string& temporaryPath);

// Removes from folder the files of runs that are over: named as ours,
// plain files owned by this user, written by a process that no longer
// exists. Returns the names removed.
std::vector<std::string> RemoveDeadRecordings(const std::string& folder);

}  // namespace velokin
