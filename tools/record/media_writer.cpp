/*
 * Encodes screens and stereo samples with FFmpeg and interleaves the packets into one container
 * file. The constructor sets up the container, both encoders and the header; WritePicture and
 * WriteSound feed Encode, which drains the encoder and writes or drops each packet; Finish flushes
 * both encoders and completes the file. Pictures are stamped from the caller's tick number but
 * sound by a running count, so samples must arrive in order and without gaps. A first pass takes
 * the same path but opens no file.
 */
#include "tools/record/media_writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/opt.h>
}

#include "codec/outside_text.h"
#include "platform/picture/colour_table.h"
#include "platform/picture/scaled_picture.h"
#include "platform/picture/studio_yuv.h"
#include "platform/tick_clock.h"
#include "tools/record/record_error.h"

namespace velokin {

namespace {

// Every frame lasts one tick; pictures are stamped with their tick number.
constexpr AVRational TickTimeBase{static_cast<int>(PitDivisor), static_cast<int>(PitInputClockHz)};
constexpr AVRational TickRate{static_cast<int>(PitInputClockHz), static_cast<int>(PitDivisor)};
constexpr int FallbackSoundFrame = 4096;  // for encoders that take any frame size

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

void Check(int result, const std::string& what) {
  if (result < 0) {
    throw RecordError(what + ": " + AvError(result));
  }
}

// The pixel aspect that shows width x height at 4:3.
AVRational AspectFor(int width, int height) {
  AVRational aspect{};
  // Width times aspect over height must come to 4:3, so the aspect is 4 * height over 3 * width:
  // 320x200 gives 800:960, reduced to 5:6, and 1280x960 gives 1:1.
  av_reduce(&aspect.num, &aspect.den, 4LL * height, 3LL * width, 1 << 20);
  return aspect;
}

const AVCodec* Encoder(const char* name) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (codec == nullptr) {
    throw RecordError(std::string("this FFmpeg has no ") + name + " encoder");
  }
  return codec;
}

struct Stream {
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
};

}  // namespace

struct MediaWriter::Impl {
  // Runs for a half-built writer too, since the constructor can throw after impl_ exists; what was
  // not yet set is null, which FFmpeg's free functions accept. The output is closed first because
  // freeing the container does not close it; after Finish pb is already null.
  ~Impl() {
    if (container != nullptr && container->pb != nullptr) {
      avio_closep(&container->pb);
    }
    avformat_free_context(container);
    avcodec_free_context(&video.codec);
    avcodec_free_context(&audio.codec);
    for (AVFrame*& picture : pictures) {
      av_frame_free(&picture);
    }
    av_frame_free(&sound);
    av_packet_free(&packet);
  }

  void OpenEncoder(Stream& s, const AVCodec* codec, const EncoderOption* options, size_t count) {
    s.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (container->oformat->flags & AVFMT_GLOBALHEADER) {
      s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    AVDictionary* dictionary = nullptr;
    for (size_t i = 0; i < count && options[i].name != nullptr; ++i) {
      av_dict_set(&dictionary, options[i].name, options[i].value, 0);
    }
    const int result = avcodec_open2(s.codec, codec, &dictionary);
    // avcodec_open2 leaves the options it did not use in the dictionary. The name of the first is
    // copied before the dictionary that owns it is freed.
    const AVDictionaryEntry* unknown = av_dict_get(dictionary, "", nullptr, AV_DICT_IGNORE_SUFFIX);
    const std::string unknownName = unknown != nullptr ? unknown->key : "";
    av_dict_free(&dictionary);
    Check(result, std::string("cannot open the ") + codec->name + " encoder");
    if (!unknownName.empty()) {
      throw RecordError(std::string("the ") + codec->name + " encoder does not know the option " + unknownName);
    }
    s.stream = avformat_new_stream(container, nullptr);
    if (s.stream == nullptr) {
      throw RecordError("cannot add a stream");
    }
    // Only a hint: writing the header may change the stream's time base, which is why Encode
    // rescales the stamps of its packets.
    s.stream->time_base = s.codec->time_base;
    Check(avcodec_parameters_from_context(s.stream->codecpar, s.codec), "cannot describe a stream");
  }

  void OpenVideo(const MediaSettings& settings) {
    const MediaFormat& format = *settings.format;
    const AVCodec* codec = Encoder(format.videoEncoder);
    video.codec = avcodec_alloc_context3(codec);
    AVCodecContext& c = *video.codec;
    c.width = settings.width;
    c.height = settings.height;
    c.pix_fmt = format.pixels;
    c.time_base = TickTimeBase;
    c.framerate = TickRate;
    c.sample_aspect_ratio = AspectFor(settings.width, settings.height);
    if (settings.framesPerSecond > 0) {
      c.time_base = AVRational{1, settings.framesPerSecond};
      c.framerate = AVRational{settings.framesPerSecond, 1};
    }
    framesPerSecond = settings.framesPerSecond;
    // The key frame limit counted in frames: 10 s at 60 frames a second gives 600. A fraction is
    // cut off, so rounding does not lengthen the gap.
    c.gop_size = static_cast<int>(format.keyFrameSeconds * av_q2d(c.framerate));
    c.thread_count = settings.threads;
    // No bit rate on a single pass: the quality's own constant quality.
    c.bit_rate = settings.pass == RatePass::Single ? 0 : settings.videoBitRate;
    if (settings.pass == RatePass::First) {
      c.flags |= AV_CODEC_FLAG_PASS1;
    } else if (settings.pass == RatePass::Second) {
      c.flags |= AV_CODEC_FLAG_PASS2;
    }
    c.color_primaries = AVCOL_PRI_BT709;
    if (format.pixels == AV_PIX_FMT_BGR0) {
      c.colorspace = AVCOL_SPC_RGB;
      c.color_range = AVCOL_RANGE_JPEG;
      c.color_trc = AVCOL_TRC_IEC61966_2_1;
    } else {
      c.colorspace = AVCOL_SPC_BT709;
      c.color_range = AVCOL_RANGE_MPEG;
      c.color_trc = AVCOL_TRC_BT709;
    }
    const EncoderQuality& quality = format.qualities[static_cast<int>(settings.quality)];
    std::vector<EncoderOption> options(std::begin(quality.videoOptions), std::end(quality.videoOptions));
    // The option goes in front because unused slots of the format have null names and OpenEncoder
    // stops at the first of them; one added behind them would be passed over.
    if (settings.pass != RatePass::Single) {
      // The statistics go beside the recording.
      options.insert(options.begin(), EncoderOption{"passlogfile", settings.statsPath.c_str()});
    }
    OpenEncoder(video, codec, options.data(), options.size());
    video.stream->sample_aspect_ratio = c.sample_aspect_ratio;
    video.stream->avg_frame_rate = c.framerate;
    video.stream->r_frame_rate = c.framerate;

    for (AVFrame*& picture : pictures) {
      picture = NewPictureFrame(format.pixels, settings.width, settings.height);
    }
    scaled.Resize(settings.width, settings.height);
    // packed stays empty for BGR0, and WritePicture tests that to choose its conversion.
    if (format.pixels != AV_PIX_FMT_BGR0) {
      packed.resize(static_cast<size_t>(settings.width) * static_cast<size_t>(settings.height));
    }
  }

  void OpenAudio(const MediaSettings& settings) {
    const MediaFormat& format = *settings.format;
    const AVCodec* codec = Encoder(format.audioEncoder);
    audio.codec = avcodec_alloc_context3(codec);
    AVCodecContext& c = *audio.codec;
    c.sample_fmt = format.samples;
    c.sample_rate = SoundRateHz;
    av_channel_layout_default(&c.ch_layout, 2);
    c.bit_rate = settings.audioBitRate != 0 ? settings.audioBitRate
                                            : format.qualities[static_cast<int>(settings.quality)].audioBitRate;
    c.time_base = AVRational{1, SoundRateHz};
    c.thread_count = settings.threads;
    OpenEncoder(audio, codec, format.audioOptions, std::size(format.audioOptions));
    soundFrameSize = c.frame_size > 0 ? c.frame_size : FallbackSoundFrame;
    primingToLeaveOut = format.primingAsCodecDelay ? 0 : c.initial_padding;
    shortLastFrame = (codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) != 0;
    sound = av_frame_alloc();
    sound->format = c.sample_fmt;
    sound->sample_rate = c.sample_rate;
    sound->nb_samples = soundFrameSize;
    Check(av_channel_layout_copy(&sound->ch_layout, &c.ch_layout), "cannot set up the sound");
    Check(av_frame_get_buffer(sound, 0), "no memory for the sound");
  }

  static AVFrame* NewPictureFrame(AVPixelFormat pixels, int width, int height) {
    AVFrame* frame = av_frame_alloc();
    if (frame == nullptr) {
      throw RecordError("no memory for a frame");
    }
    frame->format = pixels;
    frame->width = width;
    frame->height = height;
    const int result = av_frame_get_buffer(frame, 0);
    if (result < 0) {
      av_frame_free(&frame);
      Check(result, "no memory for a frame");
    }
    return frame;
  }

  // Hands a frame (null: the end) to an encoder and writes what comes out.
  void Encode(Stream& s, AVFrame* frame) {
    // Each call drains the encoder until it wants more input (EAGAIN) or has ended (EOF), so the
    // next frame is not refused because packets are still waiting.
    Check(avcodec_send_frame(s.codec, frame), "encoding failed");
    for (;;) {
      const int result = avcodec_receive_packet(s.codec, packet);
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
        return;
      }
      Check(result, "encoding failed");
      if (packet->duration == 0 && &s == &video) {
        packet->duration = 1;
      }
      if (&s == &video) {
        CountQuantizer();
      } else {
        // The first sound packet is stamped at minus the priming, so adding it makes the stamps
        // count from 0. With a priming of 1024, the first sample encoded then plays at 1024; where
        // WriteSound has left out 1024 frames, that sample is frame 1024 of the sound, so the two
        // agree.
        packet->pts += s.codec->initial_padding;
        packet->dts += s.codec->initial_padding;
      }
      av_packet_rescale_ts(packet, s.codec->time_base, s.stream->time_base);
      packet->stream_index = s.stream->index;
      // av_interleaved_write_frame takes over the packet's data, so only a dropped packet needs
      // its own unref.
      if (statisticsOnly) {
        av_packet_unref(packet);
        continue;
      }
      Check(av_interleaved_write_frame(container, packet), "cannot write the file");
    }
  }

  // The encoder's quality figure a packet: a lambda, 118 a quantizer step;
  // below zero for a packet it gives none for.
  void CountQuantizer() {
    // The lambda is the first four bytes of the side data, little-endian: 2360 adds a quantizer of
    // 20. Missing or short data becomes -1 and stays out of the mean.
    size_t size = 0;
    const uint8_t* stats = av_packet_get_side_data(packet, AV_PKT_DATA_QUALITY_STATS, &size);
    const int32_t lambda = stats != nullptr && size >= 4 ? static_cast<int32_t>(AV_RL32(stats)) : -1;
    if (lambda >= 0) {
      quantizerSum += static_cast<double>(lambda) / FF_QP2LAMBDA;
      ++quantizerCount;
    }
  }

  // Takes stereo frames, two samples each, from the front of pending. If 300 are left at the end
  // and a sound frame is 1024, shortLastFrame sends just the 300; otherwise pending grows from 600
  // to 2048 samples, with zeros at the back, and all 1024 frames go out.
  void EncodeSound(size_t frames) {
    // The encoder may still hold the data last sent in this frame, and writing over it would
    // change sound not yet encoded.
    Check(av_frame_make_writable(sound), "no memory for the sound");
    const size_t padded = shortLastFrame ? frames : static_cast<size_t>(soundFrameSize);
    sound->nb_samples = static_cast<int>(padded);
    pending.resize(std::max(pending.size(), padded * 2), 0);
    // S16 is interleaved like pending and is copied in one piece. The other branch takes the
    // format to be planar float, one plane a channel, scaled so that -32768 becomes -1.0.
    if (sound->format == AV_SAMPLE_FMT_S16) {
      std::memcpy(sound->data[0], pending.data(), padded * 2 * sizeof(int16_t));
    } else {
      auto* left = reinterpret_cast<float*>(sound->data[0]);
      auto* right = reinterpret_cast<float*>(sound->data[1]);
      for (size_t i = 0; i < padded; ++i) {
        left[i] = static_cast<float>(pending[i * 2]) / 32768.0f;
        right[i] = static_cast<float>(pending[i * 2 + 1]) / 32768.0f;
      }
    }
    sound->pts = soundPts;
    soundPts += static_cast<int64_t>(padded);
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(std::min(pending.size(), padded * 2)));
    Encode(audio, sound);
  }

  AVFormatContext* container = nullptr;
  Stream video;
  Stream audio;
  ScaledPicture scaled;
  // In the encoder's pixel format. A frame-threaded encoder holds on to the
  // frame it was last given, so filling that same frame again would first
  // copy it whole; the two take turns, and the one filled is the one the
  // encoder has let go.
  AVFrame* pictures[2] = {nullptr, nullptr};
  int nextPicture = 0;
  std::vector<uint32_t> packed;  // Y'CbCr a pixel, before the planes are split
  AVFrame* sound = nullptr;
  AVPacket* packet = nullptr;
  // A first pass is run for the statistics it writes; its file is not kept,
  // so it is not written, and the disk holds only the statistics meanwhile.
  bool statisticsOnly = false;
  int framesPerSecond = 0;  // 0: one frame a tick
  int soundFrameSize = 0;
  int64_t primingToLeaveOut = 0;  // sound frames not yet left out at the start
  bool shortLastFrame = false;
  std::vector<int16_t> pending;  // stereo frames not yet encoded, fewer than a sound frame
  int64_t soundPts = 0;
  double quantizerSum = 0.0;
  int64_t quantizerCount = 0;
};

MediaWriter::MediaWriter(const std::string& path, const MediaSettings& settings) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  // The file: prefix keeps a name such as "http:x.mp4" a file name.
  const std::string url = "file:" + path;
  Check(avformat_alloc_output_context2(&m.container, nullptr, settings.format->muxer, url.c_str()),
        "cannot set up the file");
  // No creation times or random identifiers: the same seed makes the same
  // file, byte for byte.
  m.container->flags |= AVFMT_FLAG_BITEXACT;
  m.packet = av_packet_alloc();
  // The encoders come after the container, whose flags OpenEncoder reads, and before the header,
  // which describes both streams. Video is added first and becomes stream 0.
  m.OpenVideo(settings);
  m.OpenAudio(settings);
  m.statisticsOnly = settings.pass == RatePass::First;
  // pb stays null and no header is written; Encode and Finish test the same flag and stop short of
  // the file.
  if (m.statisticsOnly) {
    return;
  }
  Check(avio_open(&m.container->pb, url.c_str(), AVIO_FLAG_WRITE), "cannot open " + OutsideName(path));
  AVDictionary* options = nullptr;
  for (const EncoderOption& option : settings.format->muxerOptions) {
    if (option.name != nullptr) {
      av_dict_set(&options, option.name, option.value, 0);
    }
  }
  const int result = avformat_write_header(m.container, &options);
  av_dict_free(&options);
  Check(result, "cannot write the file's header");
}

MediaWriter::~MediaWriter() = default;

void MediaWriter::WritePicture(const Screen& screen, const std::array<uint8_t, 768>& levels, int64_t tick) {
  Impl& m = *impl_;
  AVFrame& frame = *m.pictures[m.nextPicture];
  m.nextPicture = 1 - m.nextPicture;
  Check(av_frame_make_writable(&frame), "no memory for a frame");
  if (m.packed.empty()) {
    m.scaled.Convert(screen, BuildColourTable(levels), reinterpret_cast<uint32_t*>(frame.data[0]), frame.linesize[0]);
  } else {
    const int pitch = frame.width * static_cast<int>(sizeof(uint32_t));
    m.scaled.Convert(screen, BuildStudioYuvTable(levels), m.packed.data(), pitch);
    SplitStudioYuv420(m.packed.data(), pitch, m.scaled,
                      YuvPlanes{frame.data[0], frame.data[1], frame.data[2], frame.linesize[0], frame.linesize[1],
                                frame.linesize[2]});
  }
  if (m.framesPerSecond == 0) {
    frame.pts = tick;
    m.Encode(m.video, &frame);
    return;
  }
  // Frame n shows at n / rate seconds: the tick in force then, so the frames
  // of a tick are those from the first at or after its start.
  const auto rate = static_cast<uint64_t>(m.framesPerSecond);
  // Each tick's range starts where the last one ended. Counts of 4 and 5 give frame 4; 4 and 6
  // give frames 4 and 5 with the same picture; 4 and 4 give none, so that picture is not encoded.
  const auto end = static_cast<int64_t>(CountsAtTick(static_cast<uint64_t>(tick) + 1, rate));
  for (auto n = static_cast<int64_t>(CountsAtTick(static_cast<uint64_t>(tick), rate)); n < end; ++n) {
    frame.pts = n;
    m.Encode(m.video, &frame);
  }
}

void MediaWriter::WriteSound(const int16_t* stereo, size_t frames) {
  Impl& m = *impl_;
  // The priming may span several calls: with 1024 to leave out and 700 frames a call, the first
  // call drops 700 and the second 324.
  const auto skipped = static_cast<size_t>(std::min<int64_t>(m.primingToLeaveOut, static_cast<int64_t>(frames)));
  m.primingToLeaveOut -= static_cast<int64_t>(skipped);
  m.pending.insert(m.pending.end(), stereo + skipped * 2, stereo + frames * 2);
  const auto whole = static_cast<size_t>(m.soundFrameSize);
  // EncodeSound removes what it takes, so less than one sound frame is left pending, and Finish
  // needs only one more call for the rest.
  while (m.pending.size() >= whole * 2) {
    m.EncodeSound(whole);
  }
}

// The rest of the sound goes in before the null frames, which make the encoders give up the
// packets they still hold, and the trailer must follow the last packet. The encoders take no more
// input afterwards.
void MediaWriter::Finish() {
  Impl& m = *impl_;
  if (!m.pending.empty()) {
    m.EncodeSound(m.pending.size() / 2);
  }
  m.Encode(m.video, nullptr);
  m.Encode(m.audio, nullptr);
  if (m.statisticsOnly) {
    return;
  }
  Check(av_write_trailer(m.container), "cannot complete the file");
  // Closed here and not left to the destructor, because closing flushes the last buffered bytes
  // and a failure can still be reported.
  Check(avio_closep(&m.container->pb), "cannot complete the file");
}

double MediaWriter::MeanQuantizer() const {
  return impl_->quantizerCount == 0 ? 0.0 : impl_->quantizerSum / static_cast<double>(impl_->quantizerCount);
}

}  // namespace velokin
