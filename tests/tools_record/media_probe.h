// The recorder's files as an independent decoder sees them: FFmpeg's own
// command-line tools, run as separate processes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velokin {

struct CommandResult {
  int exitCode;
  std::string output;  // standard output; standard error goes to the test log
};

// Runs a shell command line.
CommandResult RunCommand(const std::string& command);

// Quotes text for the shell.
std::string Quoted(const std::string& text);

// Every picture, in stream order and none dropped or repeated, as 8-bit RGB.
std::vector<uint8_t> DecodedPictures(const std::string& path);

// The sound as 16-bit stereo at 48 kHz, interleaved.
std::vector<int16_t> DecodedSound(const std::string& path);

// One value from ffprobe, such as "stream=nb_read_frames" of stream "v:0".
std::string ProbeValue(const std::string& path, const std::string& stream, const std::string& entry);

}  // namespace velokin
