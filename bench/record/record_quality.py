#!/usr/bin/python3
"""How close a lossy recording comes to the lossless master of the same seed.

Both files are decoded by FFmpeg's command-line tool, frame by frame in stream
order, to 8-bit RGB; the master is scaled nearest-neighbour to the video's size
the way the recorder scales it (each video pixel shows the picture pixel under
its centre). Prints the RGB PSNR over the frames compared (from their summed
squared error, not a mean of per-frame figures) and, for the small saturated
details whose colour suffers most from halved colour resolution, the share of
their video pixels that are off by more than 24 levels in some channel, and
their mean error. Needs python3-numpy.

  record_quality.py MASTER.mkv VIDEO [--every N] [--chroma nearest|bilinear] [--shown WxH]

--every N compares every Nth frame (default 5). --chroma picks how the decoder
fills in the halved colour: nearest (FFmpeg's default for a same-size
conversion) or bilinear (as most players' graphics hardware does). --shown
WxH compares the video as a player shows it at that size (scaled bilinearly,
as a browser scales a video to its display aspect) against the master scaled
nearest-neighbour to that size: the crisp picture; default the video's size.
"""
import argparse
import json
import subprocess
import sys

import numpy as np

PICTURE_W, PICTURE_H = 320, 200

# Regions (picture pixels: x0, y0, x1, y1) and colour tests on the master's
# pixels, so each class holds only the details named.
CLASSES = {
    "tinsel (gold on the tree)": ((50, 50, 115, 135), lambda r, g, b: (r > 180) & (g > 120) & (b < 110)),
    "baubles (red on the tree)": ((50, 50, 115, 135), lambda r, g, b: (r > 140) & (g < 80) & (b < 80)),
    "window light": ((180, 118, 285, 140), lambda r, g, b: (r > 200) & (g > 160) & (b < 190)),
    "text (letters and beside them)": ((0, 188, 320, 199), lambda r, g, b: (r == 255) & (g == 247) & (b == 219)),
}
# Classes whose mask also takes the picture pixels next to those it finds:
# a letter's edge is where a soft picture shows.
WITH_NEIGHBOURS = {"text (letters and beside them)"}


def grown(mask):
    out = mask.copy()
    out[1:] |= mask[:-1]
    out[:-1] |= mask[1:]
    out[:, 1:] |= mask[:, :-1]
    out[:, :-1] |= mask[:, 1:]
    return out


def probe_size(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                          "stream=width,height", "-of", "json", path], capture_output=True, check=True, text=True)
    stream = json.loads(out.stdout)["streams"][0]
    return stream["width"], stream["height"]


def frames(path, width, height, chroma, shown=None):
    filters = "format=rgb24"
    if chroma == "bilinear":
        filters = "scale=flags=bilinear+full_chroma_int+full_chroma_inp+accurate_rnd,format=rgb24"
    if shown is not None:
        chroma_flags = "+full_chroma_int+full_chroma_inp" if chroma == "bilinear" else ""
        filters = f"scale={shown[0]}:{shown[1]}:flags=bilinear{chroma_flags}+accurate_rnd,format=rgb24"
        width, height = shown
    cmd = ["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-map", "0:v:0", "-fps_mode", "passthrough",
           "-vf", filters, "-f", "rawvideo", "-"]
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE)
    size = width * height * 3
    while True:
        data = proc.stdout.read(size)
        if len(data) < size:
            break
        yield np.frombuffer(data, np.uint8).reshape(height, width, 3)
    proc.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("master")
    parser.add_argument("video")
    parser.add_argument("--every", type=int, default=5)
    parser.add_argument("--chroma", choices=["nearest", "bilinear"], default="nearest")
    parser.add_argument("--shown", help="WxH")
    args = parser.parse_args()

    width, height = probe_size(args.video)
    shown = None
    if args.shown:
        shown = tuple(int(side) for side in args.shown.split("x"))
        width, height = shown
    columns = ((np.arange(width) + 0.5) * PICTURE_W / width).astype(int)
    rows = ((np.arange(height) + 0.5) * PICTURE_H / height).astype(int)
    squared = 0.0
    samples = 0
    counted = 0
    off = {name: [0, 0, 0.0] for name in CLASSES}  # pixels off, pixels, summed error
    for index, (master, video) in enumerate(zip(frames(args.master, PICTURE_W, PICTURE_H, "nearest"),
                                                frames(args.video, width, height, args.chroma, shown))):
        if index % args.every:
            continue
        counted += 1
        scaled = master[rows][:, columns].astype(np.int32)
        diff = video.astype(np.int32) - scaled
        squared += float(np.sum(diff * diff))
        samples += diff.size
        worst = np.abs(diff).max(axis=2)
        for name, ((x0, y0, x1, y1), test) in CLASSES.items():
            region = np.zeros((PICTURE_H, PICTURE_W), bool)
            region[y0:y1, x0:x1] = True
            m = master.astype(np.int32)
            found = region & test(m[..., 0], m[..., 1], m[..., 2])
            if name in WITH_NEIGHBOURS:
                found = grown(found) & region
            mask = found[rows][:, columns]
            off[name][0] += int(np.sum(worst[mask] > 24))
            off[name][1] += int(np.sum(mask))
            off[name][2] += float(np.sum(np.abs(diff[mask])))
    if samples == 0:
        sys.exit("no frames compared")
    mse = squared / samples
    psnr = float("inf") if mse == 0 else 10 * np.log10(255.0 ** 2 / mse)
    print(f"{args.video}: {width}x{height}{' as shown' if shown else ''}, {counted} frames compared, chroma {args.chroma}")
    print(f"  RGB PSNR {psnr:.2f} dB")
    for name, (bad, total, summed) in off.items():
        if total:
            print(f"  {name:28s} {100.0 * bad / total:5.1f} % off by > 24 levels, mean error "
                  f"{summed / (3 * total):.1f} levels ({total // counted} video pixels a frame)")


if __name__ == "__main__":
    main()
