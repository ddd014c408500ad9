// velokin_record: the intro with its tune as a video file. A tool of its
// own rather than an option of the program, so the program itself never
// links FFmpeg and starts as lean as before.
#include <cstdio>
#include <string>
#include <vector>

#include "greeting/greeting_file.h"
#include "platform/desktop/build_version.h"
#include "platform/tick_clock.h"
#include "tools/record/ffmpeg_log.h"
#include "tools/record/progress_bar.h"
#include "tools/record/record_budget.h"
#include "tools/record/record_data_folder.h"
#include "tools/record/record_error.h"
#include "tools/record/recorder.h"

namespace {

// Any recording that throws RecordError ends with 1, and a command line that cannot be used ends
// with 2, so a script can tell them apart.
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  const velokin::ParsedOptions parsed =
      velokin::ParseRecordOptions(std::vector<std::string>(argv + 1, argv + argc), velokin::RecordDataFolder());
  // Help and the version come first because the parser returns them with options empty, which the
  // test further down would take for an error.
  if (parsed.help) {
    std::fputs(velokin::RecordUsage, stdout);
    return 0;
  }
  if (parsed.version) {
    std::printf("velokin_record %s\n", velokin::VelokinVersion);
    return 0;
  }
  if (!parsed.options) {
    std::fprintf(stderr, "velokin_record: %s\n%s", parsed.error.c_str(), velokin::RecordUsage);
    return ExitUsage;
  }
  // A reference into parsed, which therefore has to stay alive and unmoved until main returns.
  const velokin::RecordOptions& options = *parsed.options;
  velokin::IntroWords words;
  if (!options.greetingFile.empty()) {
    std::optional<velokin::ReadGreeting> greeting =
        velokin::LoadGreetingOrRefuse("velokin_record", options.greetingFile);
    // An empty result ends the program with the greeting's own exit code, before any progress bar
    // or file exists.
    if (!greeting) {
      return velokin::GreetingRefusedExitCode;
    }
    words = std::move(*greeting->words);
  }
  velokin::ProgressBar progress(stderr);
  velokin::RouteFfmpegLog(progress);
  try {
    const velokin::RecordSummary summary = velokin::Record(options, progress, words);
    // The bar is closed before the result or an error is printed, so that line does not land in
    // the middle of it.
    progress.Close();
    // The length is worked out from the ticks, whatever --fps was: 3501 ticks come to about 192.29
    // s. The fitted quality is added only when --max-size was given.
    std::printf("%s: %u ticks, %.3f s, %s%s%s\n", options.output.c_str(), summary.frames,
                static_cast<double>(summary.frames) * velokin::PitDivisor / velokin::PitInputClockHz,
                velokin::ByteSizeText(static_cast<double>(summary.bytes)).c_str(),
                options.maxBytes != 0 ? velokin::FittedQualityText(summary).c_str() : "",
                summary.withTune ? "" : ", silent (no tune)");
    return 0;
  } catch (const velokin::RecordError& error) {
    progress.Close();
    std::fprintf(stderr, "velokin_record: %s\n", error.what());
    return ExitFailed;
  }
}
