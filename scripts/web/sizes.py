#!/usr/bin/env python3
"""Prints what a player downloads: each file of the web build raw, gzip -9 and brotli (when the
brotli module is present), and the totals. usage: sizes.py FOLDER

The first visit fetches all of them: the page, its code, wasm and fonts to play, then the manifest
and icons for installing and the service worker, which takes its copy of the rest from the
browser's HTTP cache (the server answers "not modified"). Later visits fetch only the worker, to
see whether a new build is out.
"""
import gzip
import pathlib
import sys

try:
    import brotli
except ImportError:
    brotli = None

FILES = ["coin-carnival.html", "coin-carnival.js", "coin-carnival.wasm", "coin-carnival.data",
         "coin-carnival.webmanifest", "service-worker.js", "icon-192.png", "icon-512.png"]


def main():
    folder = pathlib.Path(sys.argv[1])
    totals = [0, 0, 0]
    for name in FILES:
        path = folder / name
        if not path.exists():
            continue
        raw = path.read_bytes()
        gz = len(gzip.compress(raw, 9))
        br = len(brotli.compress(raw, quality=11)) if brotli else 0
        totals = [totals[0] + len(raw), totals[1] + gz, totals[2] + br]
        print(f"web build: {path.name:26} {len(raw) / 1024:8.0f} KB raw {gz / 1024:8.0f} KB gzip"
              + (f" {br / 1024:8.0f} KB brotli" if brotli else ""))
    print(f"web build: {'first visit':26} {totals[0] / 1024:8.0f} KB raw {totals[1] / 1024:8.0f} KB gzip"
          + (f" {totals[2] / 1024:8.0f} KB brotli" if brotli else ""))


if __name__ == "__main__":
    main()
