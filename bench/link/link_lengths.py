#!/usr/bin/env python3
"""Prints the length of the link velokin makes for each fixture greeting
against its goal, and what zlib at level 9 would make of the same text in
the first format ("#g=" and raw deflate, base64url), for comparison.

  link_lengths.py VELOKIN [BASE]

A figure, not a test: nothing is asserted.
"""
import base64
import pathlib
import subprocess
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent
# The fixtures and their goals: a message of a few lines, a letter of prose,
# and the longest greeting the file takes.
GOALS = [('greeting_5.txt', 220), ('greeting_40.txt', 1000), ('greeting_255.txt', None)]
QR_MOST = 2953        # bytes in the largest QR code, low error correction
MESSAGE_MOST = 4096   # characters in a Telegram message


def zlib_link(text, base):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    stream = packer.compress(text) + packer.flush()
    return base + '#g=' + base64.urlsafe_b64encode(stream).decode().rstrip('=')


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    velokin = sys.argv[1]
    base = sys.argv[2] if len(sys.argv) == 3 else 'https://example.org/xmas/'
    print(f'base {base}')
    print(f'{"greeting":18} {"bytes":>6} {"link":>6} {"goal":>6} {"zlib -9":>8}  fits')
    for name, goal in GOALS:
        path = HERE / name
        text = path.read_bytes()
        link = subprocess.run([velokin, '-g', str(path), '--link', base], check=True, capture_output=True,
                              text=True).stdout.strip()
        zlib_length = len(zlib_link(text, base))
        goal = goal if goal is not None else zlib_length
        fits = []
        if len(link) <= QR_MOST:
            fits.append('QR')
        if len(link) <= MESSAGE_MOST:
            fits.append('message')
        verdict = 'meets' if len(link) <= goal else 'MISSES'
        print(f'{name:18} {len(text):6} {len(link):6} {goal:6} {zlib_length:8}  {" ".join(fits) or "-"}  {verdict}')


if __name__ == '__main__':
    main()
