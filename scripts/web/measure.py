#!/usr/bin/env python3
"""Measures the web build in headless Chromium: frames per second, the physics step (game logic
included) and the CPU time of a frame on the pusher table with a given heap of coins, and the time
from navigation to the first drawn frame. Prints one line per table size and GL.

usage: measure.py WEB_BUILD_FOLDER [--coins 300,1000] [--seconds 10] [--gl swiftshader,llvmpipe]

Coins are heaped at the start (the page's ?coins=N); a heap of 1,000 settles to about 800 on the
table, one of 800 to under 500, as the front spills.

GL: "swiftshader" is Chromium's own software WebGL (what headless Chromium has by default);
"llvmpipe" is Mesa's software OpenGL through ANGLE, closer to what a desktop without a GPU driver
of Chromium's liking gets. Neither is a phone's GPU: drawing dominates both.
"""
import argparse
import sys
import threading
import time

import cdp
import serve

GL_FLAGS = {
    "swiftshader": [],
    "llvmpipe": ["--use-angle=gl-egl", "--ignore-gpu-blocklist"],
}
# A desktop browser window: the table in a 3:4 column of 1280 x 800.
DESKTOP = {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False}


def measure(chromium, url, gl, seconds):
    browser = cdp.Browser(chromium, GL_FLAGS[gl])
    try:
        browser.open_page()
        browser.send("Emulation.setDeviceMetricsOverride", DESKTOP)
        browser.send("Page.navigate", {"url": url})
        browser.wait_for("window.ccFailure || (window.ccStatus && ccStatus.ready)", 120, "the first frame")
        first = browser.evaluate("ccStatus.firstFrameMs")
        renderer = browser.evaluate(
            "(() => { const g = document.createElement('canvas').getContext('webgl2');"
            " const i = g && g.getExtension('WEBGL_debug_renderer_info');"
            " return i ? g.getParameter(i.UNMASKED_RENDERER_WEBGL) : '?'; })()")
        time.sleep(3.0)  # past the first frames' uploads
        a = browser.evaluate("ccStatus")
        t0 = time.monotonic()
        step_samples, frame_samples = [], []
        while time.monotonic() - t0 < seconds:
            time.sleep(1.0)
            s = browser.evaluate("ccStatus")
            step_samples.append(s["stepMs"])
            frame_samples.append(s["frameMs"])
        b = browser.evaluate("ccStatus")
        span = time.monotonic() - t0
        return {
            "renderer": renderer, "first": first,
            "fps": (b["frames"] - a["frames"]) / span,
            "game_speed": (b["steps"] - a["steps"]) * 0.02 / span,
            "step": sum(step_samples) / len(step_samples),
            "frame": sum(frame_samples) / len(frame_samples),
            "coins": b["coinsOnTable"], "drawable": b["drawable"],
        }
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--coins", default="300,1000")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--gl", default="swiftshader,llvmpipe")
    args = parser.parse_args()
    chromium = cdp.find_chromium()
    if not chromium:
        sys.exit("measure: Chromium is not installed (scripts/web.sh installs it)")
    server = serve.make_server(args.folder, port=0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    for gl in args.gl.split(","):
        for coins in (int(c) for c in args.coins.split(",")):
            url = f"http://127.0.0.1:{port}/?coins={coins}&scene=MainGame&seed=7&mute=1"
            r = measure(chromium, url, gl, args.seconds)
            print(f"{gl:11} {coins:4} coins ({r['coins']} on the table at the end), drawable "
                  f"{r['drawable'][0]}x{r['drawable'][1]}: {r['fps']:5.1f} fps, game at {r['game_speed']:.2f}x "
                  f"real time, step {r['step']:.2f} ms, frame CPU {r['frame']:.1f} ms, first frame "
                  f"{r['first']:.0f} ms after navigation [{r['renderer']}]", flush=True)
    server.shutdown()


if __name__ == "__main__":
    main()
