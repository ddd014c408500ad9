// The video maker's worker: runs the intro's recording module a tick at a
// time and hands each frame and its sound to the browser's encoders through
// the muxer, off the page's thread. Its messages: {kind: 'progress', done,
// total}, then {kind: 'done', bytes, type, extension} or {kind: 'failed',
// message}; the page ends it (terminate) to cancel.
import VelokinVideoRecording from './velokin_video_recording.js';
import * as Muxer from './mediabunny.min.mjs';

const Width = 1280;
const Height = 960;
const TickSeconds = 65536 / 1193182;  // one frame a timer tick
const SoundRateHz = 48000;
// About 22.5 MB for a whole snowfall and melt, under the 25 MB that
// messengers and mail servers take as a file (a mail's own encoding adds a
// third, so as an attachment it needs a service that takes a larger mail).
// The sound keeps 128 kbit/s: Opus at 96 takes a quarter off the tune's
// 10 to 16 kHz.
const VideoBitRate = 820000;
const AudioBitRate = 128000;
// A key frame every 10 s, so a player seeks within 10 s of decoding, and
// one more after the first second: the encoder's first key frame is coded
// before its rate control knows the picture, coarser than the rest.
const KeyFrameTicks = 182;
const SettledTick = 18;
// A key frame's rate: ten times the picture's. Chromium's software H.264
// encoder (OpenH264) gives a key frame no more bits than its running
// budget, so each one drew the still picture (the dithered sky and snow,
// the tinsel) coarser than the frames before it, and the frames after it
// keep what it drew until snow falls across. At this rate a key frame
// draws it finer than the frames around it (about 93 kB instead of 32).
const KeyFrameBitRate = 10 * VideoBitRate;
const ProgressEvery = 32;  // ticks between progress messages
// The encoders' first packet starts this many stereo frames before the
// first sample (their priming, which the decoder drops); the sound's stamps
// are moved on by as much, so the file starts at 0 and needs no edit list.
// A player that drops no priming plays the sound at most 2,112 frames
// (44 ms) late, within a frame of the picture.
const PrimingFrames = { opus: 312, aac: 1024 };

// H.264 in MP4, with AAC where the browser encodes it, else Opus; VP9 and
// Opus in WebM where it has no H.264 encoder. None without a sound encoder:
// a greeting's video is not made without its tune.
async function chooseFormat() {
  const picture = { width: Width, height: Height, bitrate: VideoBitRate };
  const sound = { numberOfChannels: 2, sampleRate: SoundRateHz, bitrate: AudioBitRate };
  const opus = await Muxer.canEncodeAudio('opus', sound);
  if (await Muxer.canEncodeVideo('avc', picture)) {
    const audio = (await Muxer.canEncodeAudio('aac', sound)) ? 'aac' : opus ? 'opus' : null;
    return audio && { video: 'avc', audio, extension: 'mp4', type: 'video/mp4',
                      container: new Muxer.Mp4OutputFormat({ fastStart: 'in-memory' }) };
  }
  if (opus && await Muxer.canEncodeVideo('vp9', picture)) {
    return { video: 'vp9', audio: 'opus', extension: 'webm', type: 'video/webm',
             container: new Muxer.WebMOutputFormat() };
  }
  return null;
}

// The browser's H.264 encoder, with each key frame encoded at
// KeyFrameBitRate: the rate is raised for that frame alone and set back
// after it. An encoder that starts over when its rate changes (its next
// frame comes out a key frame unasked) keeps the one rate from then on.
function withKeyFrameRate(Encoder) {
  return class extends Encoder {
    constructor(init) {
      const asked = [];  // whether each frame still in the encoder was asked to be a key frame
      super({ ...init, output: (chunk, meta) => {
        const wanted = asked.shift();
        if (chunk.type === 'key' && !wanted) {
          this.steady = null;
        }
        init.output(chunk, meta);
      } });
      this.asked = asked;
      this.steady = null;
    }

    configure(config) {
      this.steady = config.codec.startsWith('avc1.') && config.bitrate ? config : null;
      super.configure(config);
    }

    encode(frame, options) {
      const key = !!(options && options.keyFrame);
      this.asked.push(key);
      const steady = this.steady;
      if (!key || !steady) {
        super.encode(frame, options);
        return;
      }
      super.configure({ ...steady, bitrate: Math.max(steady.bitrate, KeyFrameBitRate) });
      super.encode(frame, options);
      super.configure(steady);
    }
  };
}
if (typeof VideoEncoder !== 'undefined') {
  // The muxer makes its encoders by this name.
  self.VideoEncoder = withKeyFrameRate(VideoEncoder);
}

function copyIn(module, bytes) {
  const at = module._malloc(Math.max(1, bytes.length));
  module.HEAPU8.set(bytes, at);
  return at;
}

async function record(job) {
  const format = await chooseFormat();
  if (!format) {
    postMessage({ kind: 'failed', message: 'unsupported' });
    return;
  }
  const module = await VelokinVideoRecording();
  const picture = copyIn(module, job.picture);
  const tune = copyIn(module, job.tune);
  const refused = module.ccall('velokin_video_start', 'string',
    ['number', 'number', 'number', 'number', 'string', 'number', 'number'],
    [picture, job.picture.length, tune, job.tune.length, job.greeting, job.isLink ? 1 : 0, job.nsSinceMidnight]);
  module._free(picture);
  module._free(tune);
  if (refused) {
    postMessage({ kind: 'failed', message: refused });
    return;
  }

  const target = new Muxer.BufferTarget();
  const output = new Muxer.Output({ format: format.container, target });
  // No content hint: OpenH264's screen-content mode holds its quantiser
  // between 26 and 35, so no key frame comes out finer than 26; its camera
  // mode codes them at 22.
  const video = new Muxer.VideoSampleSource({ codec: format.video, bitrate: VideoBitRate });
  const audio = new Muxer.AudioSampleSource({ codec: format.audio, bitrate: AudioBitRate });
  output.addVideoTrack(video, { frameRate: 1 / TickSeconds });
  output.addAudioTrack(audio);
  await output.start();

  const total = module._velokin_video_length();
  // The studio-range BT.709 planes the recorder writes.
  const colorSpace = { primaries: 'bt709', transfer: 'bt709', matrix: 'bt709', fullRange: false };
  const frameBytes = Width * Height * 3 / 2;
  let soundAt = PrimingFrames[format.audio];  // stereo frames so far, from the file's start
  while (module._velokin_video_next()) {
    const tick = module._velokin_video_ticks() - 1;
    const planes = module.HEAPU8.subarray(module._velokin_video_frame(), module._velokin_video_frame() + frameBytes);
    const frame = new Muxer.VideoSample(planes, {
      format: 'I420', codedWidth: Width, codedHeight: Height,
      timestamp: tick * TickSeconds, duration: TickSeconds, colorSpace });
    const frames = module._velokin_video_sound_frames();
    const samples = module._velokin_video_sound() >> 1;
    const sound = new Muxer.AudioSample({
      data: module.HEAP16.slice(samples, samples + frames * 2), format: 's16',
      numberOfChannels: 2, sampleRate: SoundRateHz, timestamp: soundAt / SoundRateHz });
    soundAt += frames;
    await video.add(frame, { keyFrame: tick % KeyFrameTicks === 0 || tick === SettledTick });
    frame.close();
    await audio.add(sound);
    sound.close();
    if ((tick + 1) % ProgressEvery === 0) {
      postMessage({ kind: 'progress', done: tick + 1, total });
    }
  }
  if (module._velokin_video_ticks() !== total) {
    postMessage({ kind: 'failed', message: module.ccall('velokin_video_problem', 'string', [], []) });
    return;
  }
  await output.finalize();
  const bytes = target.buffer;
  postMessage({ kind: 'done', bytes, type: format.type, extension: format.extension,
                greeting: module.ccall('velokin_video_text', 'string', [], []) }, [bytes]);
}

onmessage = (event) => {
  record(event.data).catch((error) => postMessage({ kind: 'failed', message: String(error && error.message || error) }));
};
