// The hidden files a recording writes beside its final one, named so that a
// later run can tell them apart: ".NAME.velokin-record.XXXXXX.part" for the
// file itself, and that name with ".pass", ".pass.temp", ".pass.mbtree" or
// ".pass.mbtree.temp" for the statistics of two passes. The run that writes
// the file holds an flock on it from its creation to its end; the kernel
// lets the lock go when the process ends however it ends (SIGKILL, a crash),
// and the lock is seen from every PID namespace on the machine and through
// network file systems that carry locks, where a process id is not. A later
// run in that folder removes the files whose lock nobody holds.
#pragma once

#include <string>
#include <vector>

namespace velokin {

// The mkstemps pattern of the hidden file for the final file name name, and
// how many of its last characters follow the six that mkstemps fills in.
std::string TemporaryNamePattern(const std::string& name);
constexpr int TemporaryNameSuffixLength = 5;  // ".part"

// Whether a folder entry is named as a recording's hidden file or its
// statistics; and for either, the hidden file whose lock tells whether its
// run is alive.
bool IsRecordingName(const std::string& entry);
std::string LockedNameOf(const std::string& entry);

// The statistics files of two passes, beside the hidden file.
std::string StatsPathFor(const std::string& temporaryPath);
std::vector<std::string> StatsFilesFor(const std::string& temporaryPath);

// Takes the lock that marks fd's file as a live recording's: held until fd
// is closed or the process ends. False when the lock cannot be had.
bool HoldRecordingLock(int fd);

// Removes from folder the files of runs that are over: named as ours,
// plain files owned by this user, whose hidden file nobody holds locked (or
// is gone). Returns the names removed.
std::vector<std::string> RemoveDeadRecordings(const std::string& folder);

}  // namespace velokin
