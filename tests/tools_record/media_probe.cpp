/*
 * Runs FFmpeg's tools through the shell and turns their standard output into bytes, samples or
 * text. The functions that take a media path quote it and pass a command line to RunCommand, which
 * reads the pipe to its end before closing it. A failed decode gives an empty vector, but
 * ProbeValue ignores the exit code and returns whatever was printed.
 */
#include "tests/tools_record/media_probe.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstring>

namespace velokin {

CommandResult RunCommand(const std::string& command) {
  CommandResult result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  char buffer[1 << 16];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    result.output.append(buffer, got);
  }
  const int status = pclose(pipe);
  // Death by signal 9 gives 137, as in a shell; -1 is left for a failed popen.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    // Nothing can be escaped inside single quotes, so each one closes the text, adds an escaped
    // quote and opens it again.
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

std::vector<uint8_t> DecodedPictures(const std::string& path) {
  const CommandResult r = RunCommand(std::string(VELOKIN_FFMPEG) + " -v error -i " + Quoted(path) +
                                     " -map 0:v:0 -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -");
  return r.exitCode == 0 ? std::vector<uint8_t>(r.output.begin(), r.output.end()) : std::vector<uint8_t>();
}

std::vector<int16_t> DecodedSound(const std::string& path) {
  const CommandResult r =
      RunCommand(std::string(VELOKIN_FFMPEG) + " -v error -i " + Quoted(path) + " -map 0:a:0 -f s16le -");
  // Halving drops an odd last byte, so the copy stays within the output.
  std::vector<int16_t> samples(r.exitCode == 0 ? r.output.size() / 2 : 0);
  std::memcpy(samples.data(), r.output.data(), samples.size() * 2);
  return samples;
}

std::string ProbeValue(const std::string& path, const std::string& stream, const std::string& entry) {
  const CommandResult r = RunCommand(std::string(VELOKIN_FFPROBE) + " -v error -count_frames -select_streams " +
                                     stream + " -show_entries " + entry + " -of default=nw=1:nk=1 " + Quoted(path));
  std::string value = r.output;
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) {
    value.pop_back();
  }
  return value;
}

}  // namespace velokin
