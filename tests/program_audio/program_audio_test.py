#!/usr/bin/env python3
"""The real program's sound, through SDL's disk audio driver: with the tune
next to it the samples it writes are audible music; with the tune gone they
are silence, and the intro runs all the same.

    program_audio_test.py VELOKIN DATA_DIR
"""
import array
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

RUN_S = 3.0
STOP_TIMEOUT_S = 20


def run(executable, folder, audio_file):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio_file)
    process = subprocess.Popen([executable], cwd=folder, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(RUN_S)
    process.send_signal(signal.SIGINT)
    try:
        code = process.wait(timeout=STOP_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        process.kill()
        raise SystemExit("FAIL: the program hung after SIGINT")
    if code != 255:
        raise SystemExit("FAIL: exit code %d after SIGINT, not 255: %s" % (code, process.stderr.read()))
    samples = array.array("h")
    with open(audio_file, "rb") as f:
        samples.frombytes(f.read())
    return samples


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def main():
    executable, data_dir = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(data_dir, "velokin.002"), folder)
        shutil.copy(os.path.join(data_dir, "velokin.001"), folder)
        music = run(executable, folder, os.path.join(folder, "with_tune.raw"))
        os.remove(os.path.join(folder, "velokin.001"))
        silence = run(executable, folder, os.path.join(folder, "without_tune.raw"))

    # Signed 16-bit stereo; at least a second of sound must have been written.
    if len(music) < 2 * 44100:
        raise SystemExit("FAIL: only %d samples written with the tune" % len(music))
    level = rms(music) / 32768
    if level < 0.01:
        raise SystemExit("FAIL: the tune's samples are near silent (RMS %.4f of full scale)" % level)
    if not silence:
        raise SystemExit("FAIL: no samples written without the tune")
    if any(silence):
        raise SystemExit("FAIL: without the tune the samples are not silent (RMS %.1f)" % rms(silence))
    print("1 passed, 0 failed: tune RMS %.3f of full scale over %d samples; silence over %d samples"
          % (level, len(music), len(silence)))


if __name__ == "__main__":
    main()
