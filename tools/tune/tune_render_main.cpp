// Renders a tune to a WAV file through the same replay and FM emulator as
// the intro, so what is measured here is what the intro plays.
//   tune_render TUNE WAV [--seconds S] [--rate HZ] [--mute C,C,...]
// Without --seconds it renders one pass, up to where play loops. --mute
// leaves the listed RAD channels (0..8) silent.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "channel_mute.h"
#include "platform/tune/tune_synth.h"
#include "tune_error.h"
#include "wav_writer.h"

namespace {

constexpr int DefaultRateHz = 44100;
constexpr double LongestPassSeconds = 600.0;  // a tune that never loops stops here
constexpr size_t BlockFrames = 1024;

struct Options {
  std::string tunePath;
  std::string wavPath;
  double seconds = 0.0;  // 0: one pass
  int rateHz = DefaultRateHz;
  std::vector<int> muted;
};

// A comma-separated list of channels; false for anything else.
bool ParseChannels(const std::string& text, std::vector<int>& channels) {
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    if (item.size() != 1 || item[0] < '0' || item[0] > '8') return false;
    channels.push_back(item[0] - '0');
    start = comma + 1;
  }
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--mute" && i + 1 < args.size()) {
      if (!ParseChannels(args[++i], options.muted)) return false;
    } else if ((args[i] == "--seconds" || args[i] == "--rate") && i + 1 < args.size()) {
      const std::string& value = args[++i];
      try {
        if (args[i - 1] == "--seconds") {
          options.seconds = std::stod(value);
        } else {
          options.rateHz = std::stoi(value);
        }
      } catch (const std::exception&) {
        return false;
      }
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.size() != 2 || options.seconds < 0.0 || options.rateHz < 8000) return false;
  options.tunePath = paths[0];
  options.wavPath = paths[1];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: tune_render TUNE WAV [--seconds S] [--rate HZ] [--mute C,C,...]\n";
    return 2;
  }
  std::ifstream in(options.tunePath, std::ios::binary);
  std::vector<uint8_t> tune((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  velokin::TuneSynth synth(options.rateHz);
  if (!in.good() && !in.eof()) {
    std::cerr << options.tunePath << ": cannot read the tune\n";
    return 1;
  }
  if (!options.muted.empty()) {
    try {
      tune = velokin::MuteChannels(tune, options.muted);
    } catch (const velokin::TuneError& error) {
      std::cerr << options.tunePath << ": " << error.what() << "\n";
      return 1;
    }
  }
  if (!synth.Load(tune.data(), tune.size())) {
    std::cerr << options.tunePath << ": the replay refuses this tune\n";
    return 1;
  }
  const double limitSeconds = options.seconds > 0.0 ? options.seconds : LongestPassSeconds;
  const size_t limitFrames = static_cast<size_t>(limitSeconds * options.rateHz);
  std::vector<int16_t> stereo;
  std::vector<int16_t> block(BlockFrames * 2);
  while (stereo.size() / 2 < limitFrames) {
    if (options.seconds == 0.0 && synth.HasLooped()) break;
    const size_t frames = std::min(BlockFrames, limitFrames - stereo.size() / 2);
    synth.Render(block.data(), frames);
    stereo.insert(stereo.end(), block.begin(), block.begin() + static_cast<long>(frames * 2));
  }
  try {
    velokin::WriteWavFile(options.wavPath, stereo, options.rateHz);
  } catch (const velokin::TuneError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  std::cout << options.wavPath << ": " << stereo.size() / 2 << " frames, " << synth.StepCount() << " replay steps\n";
  return 0;
}
