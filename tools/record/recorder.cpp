/*
 * Runs the intro on a scripted platform and feeds each tick's picture and sound to an encoder.
 * Record settles the seed, the format and the rates, reads the data files once, and then makes one
 * pass or, under a size limit, as many as fitting takes. Every pass goes through RecordPass, which
 * builds a new platform, synthesizer and writer, so all passes encode the same show. The output is
 * written under a temporary name and committed only at the end; any RecordError on the way leaves
 * by exception before that.
 */
#include "tools/record/recorder.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "codec/outside_text.h"
#include "driver/intro.h"
#include "platform/local_time.h"
#include "platform/signal_guard.h"
#include "platform/tick_clock.h"
#include "platform/tune/synth_chip.h"
#include "platform/tune/tune_synth.h"
#include "tools/headless/headless_run.h"
#include "tools/record/data_file.h"
#include "tools/record/leftover_files.h"
#include "tools/record/media_writer.h"
#include "tools/record/pending_file.h"
#include "tools/record/progress_bar.h"
#include "tools/record/record_budget.h"
#include "tools/record/record_error.h"

namespace velokin {

uint64_t FirstSoundFrameOfTick(uint64_t tick) { return CountsAtTick(tick, SoundRateHz); }

std::string FittedQualityText(const RecordSummary& summary) {
  // Begins with a comma because it is appended to the result line. A rate of 0 stands for constant
  // quality, as RecordPass reports a single pass; others are cut to whole kbit/s, so 512,900
  // prints as 512.
  std::string text = summary.videoBitRate == 0
                         ? ", the picture at its quality's own constant quality"
                         : ", the picture at " + std::to_string(summary.videoBitRate / 1000) + " kbit/s";
  if (summary.meanQuantizer > 0.0) {
    char quantizer[48];
    std::snprintf(quantizer, sizeof quantizer, " with a mean quantizer of %.1f", summary.meanQuantizer);
    text += quantizer;
  }
  return text + (summary.audioBitRate == 0
                     ? std::string()
                     : ", the sound at " + std::to_string(summary.audioBitRate / 1000) + " kbit/s");
}

namespace {

double SecondsOf(uint32_t ticks) { return static_cast<double>(ticks) * PitDivisor / PitInputClockHz; }

uint64_t VideoFramesOf(const RecordOptions& options) {
  // Without --fps there is one frame a tick. At 30 frames a second the default 3501 ticks, about
  // 192.3 s, need some 5,769 frames, and the size estimates have to count those.
  return options.framesPerSecond == 0 ? options.ticks
                                      : CountsAtTick(options.ticks, static_cast<uint64_t>(options.framesPerSecond));
}

// Checks what can be judged from the options alone, so a bad request fails before a file is read
// or written. The result describes a single pass without bit rates; FitRates and RecordWithinSize
// fill in the rest for a size limit.
MediaSettings SettingsFor(const RecordOptions& options, ProgressBar& progress) {
  const MediaFormat* format = FindMediaFormat(options.output);
  if (format == nullptr) {
    throw RecordError(OutsideText(options.output) + " has no known extension: use " + KnownExtensions());
  }
  MediaSettings settings{format,
                         options.quality,
                         options.width,
                         options.height,
                         options.framesPerSecond,
                         options.threads,
                         RatePass::Single,
                         "",
                         0,
                         0};
  // Testing the width is enough, since ParseSize sets both sides or neither.
  if (settings.width == 0) {
    settings.width = format->defaultWidth;
    settings.height = format->defaultHeight;
  }
  // Only a BGR0 format may have an odd side: 641x480 passes there and is refused for the others.
  if (format->pixels != AV_PIX_FMT_BGR0 && (settings.width % 2 != 0 || settings.height % 2 != 0)) {
    throw RecordError(std::string("a ") + format->extension + " picture needs an even width and height");
  }
  const std::string size = std::to_string(settings.width) + "x" + std::to_string(settings.height);
  // The limit is on area, which ParseSize does not look at: 8192x8192 passes there but makes
  // 262,144 blocks, against 36,864 for 4096x2304.
  const int64_t blocks = BlocksOf(settings.width, settings.height);
  if (blocks > LargestBlocks) {
    throw RecordError(size + " is larger than video decoders take: at most " + std::to_string(LargestBlocks) +
                      " blocks of 16x16 a frame, such as 4096x2304");
  }
  // Only a note: the recording goes ahead at this size.
  if (blocks > CommonDecoderBlocks) {
    progress.Note(size +
                  " is larger than many phones, TVs and players decode (more than 1920x1080's 8,192 blocks "
                  "of 16x16 a frame)");
  }
  // A limit can be met only where the encoder can be aimed at a bit rate. An audio rate of 0 in
  // the format's table picks the message for a lossless one.
  if (options.maxBytes != 0 && !format->sizedByRate) {
    throw RecordError(
        std::string("--max-size fits an .mp4 into a size; a ") + format->extension +
        (format->qualities[0].audioBitRate == 0 ? " is lossless and takes what it takes" : " keeps its own quality"));
  }
  return settings;
}

// What the passes share. It is read once and handed on as const, so a later pass gets the same
// bytes even if the files on disk change meanwhile.
struct IntroFiles {
  std::vector<uint8_t> picture;
  std::optional<std::vector<uint8_t>> tune;  // none: the intro runs in silence, as the program does
  IntroWords words;                          // a greeting's, or the intro's own
};

IntroFiles ReadIntroFiles(const RecordOptions& options, const IntroWords& words, ProgressBar& progress) {
  const std::string picturePath = options.dataDir + "/" + PictureFileName;
  DataFile picture = ReadDataFile(picturePath);
  if (!picture.bytes) {
    throw RecordError("cannot read the picture " + OutsideName(picturePath) + ": it " + picture.problem +
                      " (--data names its folder)");
  }
  const std::string tunePath = options.dataDir + "/" + TuneFileName;
  DataFile tune = ReadDataFile(tunePath);
  // A tune that does not exist is no cause for a note, but one that exists and cannot be read is.
  // The test compares ReadDataFile's wording, so the two texts have to change together.
  if (!tune.bytes && tune.problem != "does not exist") {
    progress.Note("the tune " + OutsideName(tunePath) + " " + tune.problem + "; the video is silent");
  }
  return IntroFiles{std::move(*picture.bytes), std::move(tune.bytes), words};
}

// Prepares a new platform for one pass. The time of day must already be set, as it is dereferenced
// here; Record fills it in.
void ScriptIntro(ScriptedPlatform& platform, const RecordOptions& options, const IntroFiles& files,
                 std::shared_ptr<TuneSynth> synth) {
  platform.AddFile(PictureFileName, files.picture);
  if (files.tune) {
    platform.AddFile(TuneFileName, *files.tune);
  }
  // The platform's chip and RecordPass share one synthesizer: the intro plays into it through the
  // chip, and RecordPass draws the samples out.
  platform.UseTunePlayer(std::make_unique<SynthChip>(std::move(synth)));
  platform.SetTimeOfDay(*options.timeOfDay);
  for (const ScriptedKey& key : options.keys) {
    platform.ScriptKeys(key.tick, {key.character});
  }
}

// One run of the intro through the encoders into path.
RecordSummary RecordPass(const RecordOptions& options, const MediaSettings& settings, const IntroFiles& files,
                         const std::string& path, ProgressBar& progress) {
  // New for each pass, so no sound state carries over from the one before.
  auto synth = std::make_shared<TuneSynth>(SoundRateHz);
  ScriptedPlatform platform;
  ScriptIntro(platform, options, files, synth);
  MediaWriter writer(path, settings);

  std::vector<int16_t> sound;
  RecordSummary summary{
      0, false, 0, settings.pass == RatePass::Single ? 0 : settings.videoBitRate, settings.audioBitRate, 0.0};
  const int code = RunHeadless(
      platform, options.ticks,
      [&](uint32_t tick, ScriptedPlatform& p) {
        // Looked at once a tick. The exception leaves through RunHeadless and skips Commit in
        // Record, so nothing appears under the output's name.
        if (SignalGuard::BreakRaised()) {
          throw RecordError("stopped by a signal; nothing written");
        }
        writer.WritePicture(p.VideoMemory(), p.Dac().Levels(), tick);
        // The difference of two running positions, so rounding never adds up. A tick lasts about
        // 2636.42 samples at 48 kHz: tick 0 runs from 0 to 2637 and gets 2637, tick 1 runs to 5273
        // and gets 2636.
        const uint64_t frames = FirstSoundFrameOfTick(tick + 1) - FirstSoundFrameOfTick(tick);
        // Two values a frame, one for each channel.
        sound.resize(frames * 2);
        synth->Render(sound.data(), frames);
        writer.WriteSound(sound.data(), frames);
        // Ticks start at 0, so the count is one more; the test after the run compares it with the
        // length asked for.
        summary.frames = tick + 1;
        progress.Update(tick + 1, options.ticks);
      },
      files.words);
  // An intro that ends early is an error even with code 0, since the video would be shorter than
  // requested.
  if (code != 0 || summary.frames != options.ticks) {
    throw RecordError("the intro stopped with code " + std::to_string(code) + " at tick " +
                      std::to_string(summary.frames) + ": " + platform.errorReport);
  }
  summary.withTune = synth->StepCount() > 0;
  // The file has to be finished before its size is taken, because RecordWithinSize compares that
  // size with the limit.
  writer.Finish();
  summary.meanQuantizer = writer.MeanQuantizer();
  struct stat info {};
  summary.bytes = stat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
  return summary;
}

// The statistics of two passes are the recorder's own: gone at the end,
// however the recording ends.
class StatsFiles {
 public:
  // Only works out the names; the files need not exist yet, and removing one that was never
  // written does no harm.
  explicit StatsFiles(const std::string& temporaryPath) : files_(StatsFilesFor(temporaryPath)) {}
  ~StatsFiles() {
    for (const std::string& file : files_) {
      std::remove(file.c_str());
    }
  }
  // A copy would delete the statistics when it went out of scope, possibly while a pass still
  // needed them.
  StatsFiles(const StatsFiles&) = delete;
  StatsFiles& operator=(const StatsFiles&) = delete;

 private:
  std::vector<std::string> files_;
};

// The sound and the picture's bit rate that fit options.maxBytes, the sound
// giving way first; throws when even the lowest rate will not fit.
void FitRates(const RecordOptions& options, MediaSettings& settings) {
  const double seconds = SecondsOf(options.ticks);
  // The quality's number is the index into the format's table, so the enum and the table have to
  // keep the same order.
  const int qualityRate = settings.format->qualities[static_cast<int>(settings.quality)].audioBitRate;
  // The sound is settled first, because the picture gets what remains. As a measure, 16,000,000
  // bytes over 192.3 s are about 666 kbit/s for everything together.
  settings.audioBitRate =
      SoundBitRateFor(options.maxBytes, seconds, VideoFramesOf(options), qualityRate, settings.width, settings.height);
  const double nonVideo = NonVideoBytes(seconds, settings.audioBitRate, VideoFramesOf(options));
  settings.videoBitRate = VideoBitRateFor(options.maxBytes, seconds, nonVideo);
  const int64_t lowest = LowestVideoBitRate(settings.width, settings.height);
  // The rate can be negative when the sound and the other non-picture bytes alone exceed the
  // limit; the message then shows 0.
  if (settings.videoBitRate < lowest) {
    throw RecordError(
        ByteSizeText(static_cast<double>(options.maxBytes)) + " cannot hold " + std::to_string(std::lround(seconds)) +
        " s of a " + std::to_string(settings.width) + "x" + std::to_string(settings.height) + " picture: it leaves " +
        std::to_string(std::max<int64_t>(settings.videoBitRate, 0) / 1000) + " kbit/s for the picture beside " +
        std::to_string(settings.audioBitRate / 1000) + " kbit/s of sound, and under " + std::to_string(lowest / 1000) +
        " kbit/s it breaks up; record less (--seconds), smaller (--size 640x480) or allow more");
  }
}

// A file whose likely size (record_budget.h) is within this share of the
// largest size is made at its own quality: a cycle's size varies by 1 %
// from seed to seed, a few seconds' by more.
constexpr double SureFit = 0.8;

// The quality's own single pass when its file is sure to fit; otherwise two
// passes at the bit rate that fits, the first (aimed at that rate too)
// writing the statistics the second spends the bits by, and once more aimed
// lower if the encoder overshot.
RecordSummary RecordWithinSize(const RecordOptions& options, MediaSettings settings, const IntroFiles& files,
                               const std::string& path, ProgressBar& progress) {
  const std::string limit = ByteSizeText(static_cast<double>(options.maxBytes));
  const int qualityRate = settings.format->qualities[static_cast<int>(settings.quality)].audioBitRate;
  const uint64_t likely =
      EstimatedBytes(*settings.format, settings.quality, settings.width, settings.height, SecondsOf(options.ticks));
  // With a limit of 16M, an estimate of up to 12,800,000 bytes counts as sure.
  const bool sureToFit = static_cast<double>(likely) <= SureFit * static_cast<double>(options.maxBytes);
  // If FitRates had to lower the sound, space is already short and a pass at the quality's own
  // rates is not tried.
  if (settings.audioBitRate == qualityRate && sureToFit) {
    // A copy, so that settings keeps its bit rate for the two passes if this file turns out too
    // large.
    MediaSettings single = settings;
    single.pass = RatePass::Single;
    RecordSummary summary = RecordPass(options, single, files, path, progress);
    // The estimate only decides what to try first; the size actually written decides whether the
    // file is kept.
    if (summary.bytes <= options.maxBytes) {
      return summary;
    }
    progress.Note("at its own quality the file takes " + ByteSizeText(static_cast<double>(summary.bytes)) + ", over " +
                  limit);
  }
  progress.Note("fitting into " + limit + ": two passes, the picture at " +
                std::to_string(settings.videoBitRate / 1000) + " kbit/s and the sound at " +
                std::to_string(settings.audioBitRate / 1000) + " kbit/s");
  // Created before the first pass, so the statistics are removed even when a pass throws.
  StatsFiles stats(path);
  settings.statsPath = StatsPathFor(path);
  settings.pass = RatePass::First;
  // The summary is dropped: this pass is run for its statistics, and the next one writes the file
  // that counts.
  RecordPass(options, settings, files, path, progress);
  settings.pass = RatePass::Second;
  RecordSummary summary = RecordPass(options, settings, files, path, progress);
  if (summary.bytes > options.maxBytes) {
    const double nonVideo = NonVideoBytes(SecondsOf(options.ticks), settings.audioBitRate, VideoFramesOf(options));
    // The new rate comes from the size just measured. Its pass is again a Second one and reuses
    // the statistics of the first, so that one need not be repeated.
    settings.videoBitRate = CorrectedBitRate(settings.videoBitRate, options.maxBytes, nonVideo, summary.bytes);
    progress.Note("the file takes " + ByteSizeText(static_cast<double>(summary.bytes)) + ", over " + limit +
                  ": another pass at " + std::to_string(settings.videoBitRate / 1000) + " kbit/s");
    summary = RecordPass(options, settings, files, path, progress);
  }
  // There is one correction and no more, so a recording takes four passes at worst: the single
  // one, the first, the second and the corrected one.
  if (summary.bytes > options.maxBytes) {
    throw RecordError("the encoder could not bring the file under " + limit + " (it made " +
                      ByteSizeText(static_cast<double>(summary.bytes)) + "); allow a little more");
  }
  return summary;
}

}  // namespace

// The order matters: requests that cannot be met fail before the disk is touched, and dead
// recordings are removed before the free space is measured, so the room they held counts.
RecordSummary Record(const RecordOptions& given, ProgressBar& progress, const IntroWords& words) {
  RecordOptions options = given;
  // Every pass and every frame from the same seed, taken once.
  options.timeOfDay = given.timeOfDay.value_or(TimeOfDayFromNs(LocalNsSinceMidnight()));
  MediaSettings settings = SettingsFor(options, progress);
  if (options.maxBytes != 0) {
    FitRates(options, settings);
  }
  // Read before the temporary file is made, so a missing picture leaves nothing behind.
  const IntroFiles files = ReadIntroFiles(options, words, progress);
  const std::string folder = FolderOf(options.output);
  for (const std::string& name : RemoveDeadRecordings(folder)) {
    progress.Note("removed " + OutsideName(name) + ", left by a recording that was killed");
  }
  // Two passes keep their statistics beside the file while they run.
  CheckFreeSpace(folder, options.maxBytes != 0 ? options.maxBytes + TwoPassStatsBytes(VideoFramesOf(options),
                                                                                      settings.width, settings.height)
                                               : EstimatedBytes(*settings.format, settings.quality, settings.width,
                                                                settings.height, SecondsOf(options.ticks)));
  // Declared before the pending file and so destroyed after it: signals are still caught while
  // that file is being dealt with.
  SignalGuard signals;
  PendingFile file(options.output);
  const RecordSummary summary = options.maxBytes != 0
                                    ? RecordWithinSize(options, settings, files, file.TemporaryPath(), progress)
                                    : RecordPass(options, settings, files, file.TemporaryPath(), progress);
  // Reached only when every pass has succeeded; until then the recording exists under its
  // temporary name alone.
  file.Commit();
  return summary;
}

}  // namespace velokin
