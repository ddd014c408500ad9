// The page's video maker: the whole intro on the scripted platform, run
// tick by tick as the recorder runs it (one frame a tick, the tune rendered
// by the picture's clock), never drawn on screen. video_worker.js drives it
// a tick at a time and hands each frame and its sound to the encoders, so
// only one frame is ever held here.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/intro.h"
#include "driver/phase_rules.h"
#include "driver/program.h"
#include "greeting/greeting_file.h"
#include "greeting/greeting_link.h"
#include "platform/local_time.h"
#include "platform/picture/scaled_picture.h"
#include "platform/picture/studio_yuv.h"
#include "platform/scripted/scripted_platform.h"
#include "platform/tick_clock.h"
#include "platform/tune/synth_chip.h"
#include "platform/tune/tune_synth.h"

namespace velokin {

namespace {

// Square pixels at 4:3; each picture pixel 4 video pixels wide and 4.8 high.
constexpr int VideoWidth = 1280;
constexpr int VideoHeight = 960;
constexpr int SoundRateHz = 48000;
// One snowfall and melt, the recorder's default length.
constexpr uint32_t RecordingTicks = MeltEnd + 1;
// A tick's sound is 2,636 or 2,637 stereo frames at 48 kHz.
constexpr size_t LargestTickSound = 2637;

class Recording {
 public:
  Recording(std::vector<uint8_t> picture, std::vector<uint8_t> tune, IntroWords words, uint64_t nsSinceMidnight)
      : synth_(std::make_shared<TuneSynth>(SoundRateHz)),
        program_(platform_, std::move(words)),
        frame_(static_cast<size_t>(VideoWidth) * VideoHeight * 3 / 2),
        packed_(static_cast<size_t>(VideoWidth) * VideoHeight),
        sound_(LargestTickSound * 2) {
    platform_.AddFile(PictureFileName, std::move(picture));
    if (!tune.empty()) {
      platform_.AddFile(TuneFileName, std::move(tune));
    }
    platform_.UseTunePlayer(std::make_unique<SynthChip>(synth_));
    platform_.SetTimeOfDay(TimeOfDayFromNs(nsSinceMidnight));
    scaled_.Resize(VideoWidth, VideoHeight);
    // The Idle that moves the clock to tick n + 1 finds the window as it
    // stands for all of tick n.
    platform_.onIdle = [this](ScriptedPlatform& p) { Capture(p); };
    program_.Start();
  }

  // The next tick's frame and sound; false once the intro stopped early or
  // the recording is whole.
  bool Next() {
    if (ticks_ == RecordingTicks) {
      return false;
    }
    const uint32_t before = ticks_;
    while (ticks_ == before && program_.Running()) {
      program_.Iterate();
    }
    return ticks_ != before;
  }

  uint32_t Ticks() const { return ticks_; }
  size_t SoundFrames() const { return soundFrames_; }
  const uint8_t* Frame() const { return frame_.data(); }
  const int16_t* Sound() const { return sound_.data(); }
  std::string Problem() const { return platform_.errorReport; }

 private:
  void Capture(ScriptedPlatform& p) {
    const uint64_t tick = p.TickCount() - 1;
    const int pitch = VideoWidth * static_cast<int>(sizeof(uint32_t));
    scaled_.Convert(p.VideoMemory(), BuildStudioYuvTable(p.Dac().Levels()), packed_.data(), pitch);
    uint8_t* y = frame_.data();
    uint8_t* cb = y + VideoWidth * VideoHeight;
    uint8_t* cr = cb + VideoWidth * VideoHeight / 4;
    SplitStudioYuv420(packed_.data(), pitch, scaled_, YuvPlanes{y, cb, cr, VideoWidth, VideoWidth / 2, VideoWidth / 2});
    soundFrames_ = CountsAtTick(tick + 1, SoundRateHz) - CountsAtTick(tick, SoundRateHz);
    synth_->Render(sound_.data(), soundFrames_);
    ticks_ = static_cast<uint32_t>(tick) + 1;
  }

  std::shared_ptr<TuneSynth> synth_;
  ScriptedPlatform platform_;
  SteppedProgram program_;
  ScaledPicture scaled_;
  std::vector<uint8_t> frame_;    // I420: Y, then Cb, then Cr
  std::vector<uint32_t> packed_;  // the studio table's packed pixels
  std::vector<int16_t> sound_;
  size_t soundFrames_ = 0;
  uint32_t ticks_ = 0;
};

std::unique_ptr<Recording> recording;
std::string answer;        // kept until the next call, for the page to read
std::string greetingText;  // the recording's greeting file, for the page to name the video from

std::vector<uint8_t> BytesOf(const uint8_t* data, size_t size) {
  return data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + size);
}

}  // namespace

}  // namespace velokin

extern "C" {

// Starts a recording of the greeting (a greeting file's text, or a link's
// fragment when isLink; empty: the intro's own words) with the seed of the
// local time nsSinceMidnight, as the recorder takes it by default. Returns
// "" or the one line that says why the greeting is refused.
EMSCRIPTEN_KEEPALIVE const char* velokin_video_start(const uint8_t* picture, size_t pictureSize, const uint8_t* tune,
                                                     size_t tuneSize, const char* greeting, int isLink,
                                                     double nsSinceMidnight) {
  using velokin::IntroWords;
  velokin::recording.reset();
  velokin::greetingText.clear();
  IntroWords words;
  std::string text = greeting;
  if (isLink != 0) {
    const velokin::LinkText link = velokin::ReadGreetingLink(text);
    if (!link.error.empty()) {
      velokin::answer = link.error;
      return velokin::answer.c_str();
    }
    text = link.present ? link.text : "";
  }
  if (!text.empty()) {
    velokin::ReadGreeting read = velokin::ParseGreeting(text, isLink != 0 ? velokin::LinkName : "greeting.txt");
    if (!read.words) {
      velokin::answer = read.error;
      return velokin::answer.c_str();
    }
    words = std::move(*read.words);
  }
  velokin::greetingText = text;
  velokin::recording =
      std::make_unique<velokin::Recording>(velokin::BytesOf(picture, pictureSize), velokin::BytesOf(tune, tuneSize),
                                           std::move(words), static_cast<uint64_t>(nsSinceMidnight));
  velokin::answer.clear();
  return velokin::answer.c_str();
}

// How many frames the whole recording has.
EMSCRIPTEN_KEEPALIVE uint32_t velokin_video_length() { return velokin::RecordingTicks; }

// Renders the next tick: its frame (velokin_video_frame) and sound
// (velokin_video_sound, velokin_video_sound_frames). 0 when there is none:
// the recording is whole, or the intro stopped (velokin_video_problem).
EMSCRIPTEN_KEEPALIVE int velokin_video_next() { return velokin::recording->Next() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE uint32_t velokin_video_ticks() { return velokin::recording->Ticks(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* velokin_video_frame() { return velokin::recording->Frame(); }
EMSCRIPTEN_KEEPALIVE const int16_t* velokin_video_sound() { return velokin::recording->Sound(); }
EMSCRIPTEN_KEEPALIVE size_t velokin_video_sound_frames() { return velokin::recording->SoundFrames(); }

// The greeting file's text of the recording ("" for the intro's own words).
EMSCRIPTEN_KEEPALIVE const char* velokin_video_text() { return velokin::greetingText.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* velokin_video_problem() {
  velokin::answer = velokin::recording->Problem();
  return velokin::answer.c_str();
}
}
