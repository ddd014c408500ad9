/*
 * Runs the intro headless for the asked number of ticks and writes a picture and a stretch of
 * sound for each. The settings and input files are checked first, then the output is opened, and
 * the per-tick callback feeds the writer. One synthesizer is shared: the intro drives it through
 * the platform's tune player, and the callback renders from it. The output takes its final name
 * only after a complete run, since a failure throws before the commit.
 */
#include "tools/record/recorder.h"

#include <memory>
#include <vector>

#include "driver/intro.h"
#include "platform/local_time.h"
#include "platform/signal_guard.h"
#include "platform/tick_clock.h"
#include "platform/tune/tune_synth.h"
#include "tools/headless/headless_run.h"
#include "tools/record/media_writer.h"
#include "tools/record/pending_file.h"
#include "tools/record/progress_bar.h"
#include "tools/record/record_error.h"
#include "tools/record/synth_chip.h"

namespace velokin {

// Working from absolute positions keeps sound and picture from drifting apart. A tick lasts about
// 2636.4 samples, so taking the difference of two neighbours gives 2636 or 2637 as needed.
uint64_t FirstSoundFrameOfTick(uint64_t tick) { return CountsAtTick(tick, SoundRateHz); }

namespace {

// Picks the format by the output's extension and fills in its default size when none was asked
// for. Testing the width alone is enough, because --size sets both sides.
MediaSettings SettingsFor(const RecordOptions& options) {
  const MediaFormat* format = FindMediaFormat(options.output);
  if (format == nullptr) {
    throw RecordError("'" + options.output + "' has no known extension: use " + KnownExtensions());
  }
  MediaSettings settings{format, options.width, options.height, options.threads};
  if (settings.width == 0) {
    settings.width = format->defaultWidth;
    settings.height = format->defaultHeight;
  }
  // Formats other than BGR0 share colour samples between neighbouring pixels, so an odd side would
  // leave a pixel without its partner.
  if (format->pixels != AV_PIX_FMT_BGR0 && (settings.width % 2 != 0 || settings.height % 2 != 0)) {
    throw RecordError(std::string("a ") + format->extension + " picture needs an even width and height");
  }
  return settings;
}

// Hands the platform its files, tune player, clock and keys, all before the run starts. A missing
// picture stops the recording, a missing tune does not.
void ScriptIntro(ScriptedPlatform& platform, const RecordOptions& options, std::shared_ptr<TuneSynth> synth) {
  const std::string picturePath = options.dataDir + "/" + PictureFileName;
  std::optional<std::vector<uint8_t>> picture = ReadWholeFile(picturePath);
  if (!picture) {
    throw RecordError("cannot read the picture " + picturePath + " (--data names its folder)");
  }
  platform.AddFile(PictureFileName, std::move(*picture));
  // Without the tune the intro runs in silence, as the program does.
  if (std::optional<std::vector<uint8_t>> tune = ReadWholeFile(options.dataDir + "/" + TuneFileName)) {
    platform.AddFile(TuneFileName, std::move(*tune));
  }
  platform.UseTunePlayer(std::make_unique<SynthChip>(std::move(synth)));
  platform.SetTimeOfDay(options.timeOfDay.value_or(TimeOfDayFromNs(LocalNsSinceMidnight())));
  for (const ScriptedKey& key : options.keys) {
    platform.ScriptKeys(key.tick, {key.character});
  }
}

}  // namespace

// The order matters: settings and input files are checked before the pending file is made, so a
// wrong extension or a missing picture fails early. The writer is declared after the file and is
// therefore destroyed before it, on errors too.
RecordSummary Record(const RecordOptions& options, ProgressBar& progress) {
  const MediaSettings settings = SettingsFor(options);
  auto synth = std::make_shared<TuneSynth>(SoundRateHz);
  ScriptedPlatform platform;
  ScriptIntro(platform, options, synth);
  SignalGuard signals;
  PendingFile file(options.output);
  MediaWriter writer(file.TemporaryPath(), settings);

  std::vector<int16_t> sound;
  RecordSummary summary{0, false};
  const int code = RunHeadless(platform, options.ticks, [&](uint32_t tick, ScriptedPlatform& p) {
    // A signal is noticed here, between ticks, and the throw unwinds through the writer and the
    // pending file.
    if (SignalGuard::BreakRaised()) {
      throw RecordError("stopped by a signal; nothing written");
    }
    writer.WritePicture(p.VideoMemory(), p.Dac().Levels(), tick);
    const uint64_t frames = FirstSoundFrameOfTick(tick + 1) - FirstSoundFrameOfTick(tick);
    // Two 16-bit values a sample frame, one for each channel.
    sound.resize(frames * 2);
    synth->Render(sound.data(), frames);
    writer.WriteSound(sound.data(), frames);
    summary.frames = tick + 1;
    progress.Update(tick + 1, options.ticks);
  });
  // A run that ended early is an error even with code 0, and it must be caught before the file is
  // finished and committed.
  if (code != 0 || summary.frames != options.ticks) {
    throw RecordError("the intro stopped with code " + std::to_string(code) + " at tick " +
                      std::to_string(summary.frames) + ": " + platform.errorReport);
  }
  summary.withTune = synth->StepCount() > 0;
  // Finish has to come before Commit, so that the file is complete when it gets its name.
  writer.Finish();
  file.Commit();
  return summary;
}

}  // namespace velokin
