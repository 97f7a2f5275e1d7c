#!/usr/bin/env python3
"""Finds where the game's sound falls silent in a recording of SDL's disk audio driver.

  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=run.raw build/release/gamedata/zentaria
  scripts/disk-audio-silences.py run.raw

The file is what the game's sound device asks SDL for and the disk driver writes as it is:
interleaved stereo of 32-bit little-endian floats at 44100 Hz.

Every run of exact zeros of at least --min-ms that follows sound is listed: where it starts, how
long it lasts, the RMS of the 50 ms before it, the last sample before it, the largest
sample-to-sample step of those 50 ms but their last 10 ms (the music's own) and of the last 10 ms
(the way into the silence), and the peak of its last quarter millisecond. A fade leaves that peak
near zero; a cut leaves it at the music's level, above a quarter of the RMS, and is marked CUT.
Where sound comes back after the silence, a second line gives the same of the 50 ms after it: the
RMS, the first sample, the largest step of its first 10 ms (the way out) and of the 40 ms after
them (the music's own), and the peak of its first quarter millisecond; a sound that starts at its
level is marked CUT IN.
"""
import argparse
import array
import math
import sys

RATE = 44100


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file")
    parser.add_argument("--min-ms", type=float, default=2.0, help="the shortest run of zeros listed")
    args = parser.parse_args()

    samples = array.array("f")
    with open(args.file, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    left = samples[0::2]
    right = samples[1::2]
    frames = len(right)
    print(f"{args.file}: {frames / RATE:.1f} s")

    def silent(k):
        return left[k] == 0 and right[k] == 0

    def largest_step(lo, hi):
        return max((max(abs(left[k] - left[k - 1]), abs(right[k] - right[k - 1])) for k in range(lo + 1, hi)),
                   default=0.0)

    def rms_of(lo, hi):
        return math.sqrt(sum(left[k] ** 2 + right[k] ** 2 for k in range(lo, hi)) / (2 * (hi - lo)))

    def peak_of(lo, hi):
        return max(max(abs(left[k]), abs(right[k])) for k in range(lo, hi))

    min_frames = max(1, int(args.min_ms * RATE / 1000))
    i = 0
    while i < frames and silent(i):  # the silence before the first sound
        i += 1
    runs = cuts = cut_ins = 0
    while i < frames:
        if not silent(i):
            i += 1
            continue
        start = i
        while i < frames and silent(i):
            i += 1
        if i - start < min_frames or i >= frames:
            continue
        runs += 1
        before = max(0, start - RATE // 20)
        tail = max(before + 1, start - RATE // 100)
        rms = rms_of(before, start)
        end_peak = peak_of(max(before, start - RATE // 4000), start)
        cut = rms > 0.001 and end_peak > 0.25 * rms
        cuts += cut
        print(f"  silent at {start / RATE:8.3f} s for {(i - start) * 1000 / RATE:7.1f} ms: RMS before {rms:.4f}, "
              f"last sample ({left[start - 1]:+.4f}, {right[start - 1]:+.4f}), "
              f"own step {largest_step(before, tail):.4f}, way in {largest_step(tail, start + 1):.4f}, "
              f"last 0.25 ms peak {end_peak:.4f}{'  CUT' if cut else ''}")
        after = min(frames, i + RATE // 20)
        head = min(after, i + RATE // 100)
        if after - i < RATE // 20:
            continue
        rms = rms_of(i, after)
        start_peak = peak_of(i, i + RATE // 4000)
        cut_in = rms > 0.001 and start_peak > 0.25 * rms
        cut_ins += cut_in
        print(f"    sound again at {i / RATE:8.3f} s: RMS after {rms:.4f}, first sample ({left[i]:+.4f}, {right[i]:+.4f}), "
              f"way out {largest_step(i - 1, head):.4f}, own step {largest_step(head, after):.4f}, "
              f"first 0.25 ms peak {start_peak:.4f}{'  CUT IN' if cut_in else ''}")
    print(f"  {runs} silences of {args.min_ms:g} ms or more after sound, {cuts} of them cut, {cut_ins} cut in")


if __name__ == "__main__":
    main()
