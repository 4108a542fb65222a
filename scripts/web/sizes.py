#!/usr/bin/env python3
"""Prints what a player downloads: each file of the web build raw, gzip -9 and brotli (when the
brotli module is present), and the totals. usage: sizes.py FOLDER"""
import gzip
import pathlib
import sys

try:
    import brotli
except ImportError:
    brotli = None


def main():
    folder = pathlib.Path(sys.argv[1])
    files = [folder / f"coin-carnival.{ext}" for ext in ("html", "js", "wasm", "data")]
    totals = [0, 0, 0]
    for path in files:
        raw = path.read_bytes()
        gz = len(gzip.compress(raw, 9))
        br = len(brotli.compress(raw, quality=11)) if brotli else 0
        totals = [totals[0] + len(raw), totals[1] + gz, totals[2] + br]
        print(f"web build: {path.name:22} {len(raw) / 1024:8.0f} KB raw {gz / 1024:8.0f} KB gzip"
              + (f" {br / 1024:8.0f} KB brotli" if brotli else ""))
    print(f"web build: {'download':22} {totals[0] / 1024:8.0f} KB raw {totals[1] / 1024:8.0f} KB gzip"
          + (f" {totals[2] / 1024:8.0f} KB brotli" if brotli else ""))


if __name__ == "__main__":
    main()
