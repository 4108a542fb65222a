#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium, driven over the DevTools protocol, plays the
game the way a phone does and reads window.ccStatus.

On a phone-sized screen (360 x 640 at pixel ratio 3), served from a local server:
  installing   the manifest parses with its icons, the service worker activates and holds the build
  playing      the title taps through, a finger on the table drops coins
  hiding       a hidden tab pauses and saves; shown again it plays on
  reloading    a reload keeps the balance and the table exactly as the page left them
  offline      with the server stopped, a new load starts the game from the offline copy
  killed       a tab hidden and then killed with the browser keeps its last state (offline still)
  storage      a browser refusing site data, and a full store, say so on screen; the game plays on
  updating     a new build on the server is cached whole and takes over the copy while the old
               one plays on (the old copy goes); the next start is the new build
  screens      9:21 to 3:4 fill the safe area uncut, a phone on its side pauses and asks to turn it
               back, a desktop gets a 3:4 column, a double tap does not zoom
  controls     on every shape, each control of the title, the pusher table (its menu and guide
               included) and a smart ball table is 44 CSS px across or more, and none overlap
  frame time   CPU time per frame on tables of 300 and 800 coins (?coins=N), beside the native
               figure of the step benchmark when --native-bench names it

usage: browser_test.py WEB_BUILD_FOLDER [--out FOLDER] [--native-bench MAIN_GAME_BENCH]
Exit status 0 passed, 1 failed (Chromium missing included), 77 skipped (no web build), with the
reason printed. Screenshots go to the output folder.
"""
import argparse
import json
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "scripts" / "web"))
import cdp  # noqa: E402
import serve  # noqa: E402

SKIP = 77
PHONE = {"width": 360, "height": 640, "deviceScaleFactor": 3, "mobile": True}
HOLD_SECONDS = 12.0
# Where the finger goes: the middle of the table, a third of the way down the screen.
TABLE_POINT = (PHONE["width"] * 0.5, PHONE["height"] * 0.35)
MEASURE_SECONDS = 6.0
READY = "window.ccFailure || (window.ccStatus && ccStatus.ready)"


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print(f"  ok: {what}")


def status(browser):
    return browser.evaluate("window.ccStatus || null")


class Server:
    """The local web server, which the offline cases stop (and a later case starts again on the
    same port: the page's origin, and with it its worker and saves, is host and port)."""

    def __init__(self, folder):
        self.folder = folder
        self.port = 0
        self.server = None
        self.start()

    def start(self):
        self.server = serve.make_server(self.folder, port=self.port)
        self.port = self.server.server_address[1]
        # Connections the browser opened ahead of need (it preconnects) would outlive the listening
        # socket and be answered by their waiting handlers: they are cut when the server stops.
        self.connections = []
        accept = self.server.process_request

        def process_request(request, address):
            self.connections.append(request)
            accept(request, address)

        self.server.process_request = process_request
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        for connection in self.connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass  # closed already

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/{query}"


def open_phone(browser, metrics=PHONE):
    browser.open_page()
    browser.send("Emulation.setDeviceMetricsOverride", metrics)
    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def load(browser, url, what="the first frame"):
    start = time.monotonic()
    browser.evaluate("window.ccOldPage = true")
    browser.send("Page.navigate", {"url": url})
    wait_ready(browser, what)
    return time.monotonic() - start


def wait_ready(browser, what):
    browser.wait_for(f"!window.ccOldPage && ({READY})", 120, what)
    failure = browser.evaluate("window.ccFailure || ''")
    if failure:
        raise Failure(f"the page reported: {failure}")


# Makes the tab look hidden (or shown) to the page and tells it, as a phone's home button does.
# Headless Chromium has no other tab to switch to, so the page's view of visibility is overridden.
def set_hidden(browser, hidden):
    state = "hidden" if hidden else "visible"
    browser.evaluate(
        "Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
        "Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
        "document.dispatchEvent(new Event('visibilitychange')); true" % ("true" if hidden else "false", state))


def wait_saves_stored(browser, before, timeout=20):
    browser.wait_for(f"Module.ccSaveSync.done > {before} && !Module.ccSaveSync.running", timeout,
                     "the save folder to reach IndexedDB")


# What the save files in the page's folder say: the balance of SubData.dat (offset 4), the coin
# count of Field.dat (offset 12) and how many of its coins a load brings back (the loader skips
# coins at the back wall, under the table and behind the pusher's front: y > 0.3, z > -3.38, and
# y > 1.638 or z > -0.453), or None for a file not there.
SAVED = """(() => {
  const view = (name) => FS.analyzePath('/saves/' + name).exists
    ? new DataView(FS.readFile('/saves/' + name).buffer) : null;
  const sub = view('SubData.dat'), field = view('Field.dat');
  let kept = null;
  if (field) {
    kept = 0;
    for (let j = 0, n = field.getInt32(12, true); j < n && 16 + 72 * (j + 1) <= field.byteLength; ++j) {
      const y = field.getFloat64(16 + 72 * j + 8, true), z = field.getFloat64(16 + 72 * j + 16, true);
      if (y > 0.3 && z > -3.38 && (y > 1.638 || z > -0.453)) ++kept;
    }
  }
  return {balance: sub && sub.getInt32(4, true), coins: field && field.getInt32(12, true), kept: kept};
})()"""


def tap_through_title(browser, out):
    if not status(browser)["hasTitle"]:
        print("  title step skipped: the game has no title scene yet, the page opened on the pusher table")
        return
    # The coin pusher's PLAY button, right of its row near the middle of a portrait title.
    browser.touch("touchStart", PHONE["width"] * 0.757, PHONE["height"] * 0.42)
    time.sleep(0.2)
    browser.touch("touchEnd")
    browser.wait_for("ccStatus.scene === 'MainGame'", 60, "the pusher table after the title")
    if out:
        browser.screenshot(str(out / "web-title-tapped.png"))


def hold_finger(browser, seconds):
    x, y = TABLE_POINT
    browser.touch("touchStart", x, y)
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        time.sleep(0.5)
        x = TABLE_POINT[0] + 40 * ((time.monotonic() - start) % 4 - 2) / 2  # a finger drifts
        browser.touch("touchMove", x, y)
    browser.touch("touchEnd")


def installing(browser, server, out):
    print("loading the page")
    seconds = load(browser, server.url())
    s = status(browser)
    print(f"  first frame {s['firstFrameMs']:.0f} ms after navigation ({seconds:.1f} s to ready here)")
    check(browser.evaluate("document.getElementById('loading').classList.contains('gone')"),
          "the loading screen is gone once the first frame is drawn")
    check(s["drawable"] == [720, 1280], f"a pixel ratio of 3 is drawn at the cap of 2 (drawable {s['drawable']})")
    check(browser.evaluate("document.scrollingElement.scrollHeight <= innerHeight"), "the page does not scroll")
    browser.screenshot(str(out / "web-loaded.png"))

    print("installing")
    manifest = browser.send("Page.getAppManifest")
    check(manifest.get("url", "").endswith("coin-carnival.webmanifest") and not manifest.get("errors"),
          f"the page links a web app manifest that parses ({manifest.get('errors') or 'no errors'})")
    data = json.loads(manifest["data"])
    check(data["name"] == "Coin Carnival" and data["short_name"] and data["start_url"]
          and data["display"] == "standalone" and data["orientation"] == "portrait"
          and data["theme_color"] and data["background_color"],
          "it names the game, a start page, a standalone portrait display and the theme's colours")
    icons = browser.evaluate("""Promise.all(%s.map(async (icon) => {
        const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
        return [icon.sizes, bitmap.width + 'x' + bitmap.height];
      }))""" % json.dumps(data["icons"]))
    check(sorted(icons) == [["192x192", "192x192"], ["512x512", "512x512"]],
          f"its 192 and 512 px icons are pictures of those sizes ({icons})")
    state = browser.wait_for("navigator.serviceWorker.getRegistration().then(r => r && r.active"
                             " && r.active.state === 'activated' && r.active.state)", 60, "the worker to activate")
    check(state == "activated", "the service worker activates")
    build = browser.evaluate("ccBuild")
    cached = browser.evaluate("caches.open('coin-carnival-' + ccBuild).then(c => c.keys())"
                              ".then(keys => keys.map(k => new URL(k.url).pathname.slice(1)).sort())")
    needed = ["coin-carnival.data", "coin-carnival.html", "coin-carnival.js", "coin-carnival.wasm"]
    check(set(needed) <= set(cached), f"its cache of build {build} holds the page, code, wasm and data ({len(cached)} files)")
    return build


def playing_and_hiding(browser, out):
    print("tapping through the title")
    tap_through_title(browser, out)
    check(status(browser)["scene"] == "MainGame", "the pusher table is showing")

    print(f"holding a finger on the table for {HOLD_SECONDS:.0f} s")
    before = status(browser)
    hold_finger(browser, HOLD_SECONDS)
    after = status(browser)
    game_seconds = (after["steps"] - before["steps"]) * 0.02
    dropped = after["coinsDropped"] - before["coinsDropped"]
    print(f"  {game_seconds:.1f} s of game time, {dropped} coins made, balance {before['balance']} -> "
          f"{after['balance']}, {after['coinsOnTable']} on the table, {after['coinsWon']} won, "
          f"{after['coinsLost']} lost, {after['fps']:.1f} fps, {after['stepMs']:.2f} ms a step")
    # One coin per 0.25 s of game time while the finger is down; payouts only add to that.
    check(dropped >= int(game_seconds / 0.25 * 0.5), "holding the table drops coins")
    check(after["balance"] != before["balance"], "the drops are paid from the balance")
    # Every coin made is on the table, won, lost or removed (the status has no count of the last).
    check(0 < after["coinsOnTable"] <= after["coinsDropped"] - after["coinsWon"] - after["coinsLost"],
          "the coin counters add up")
    browser.screenshot(str(out / "web-after-drops.png"))

    print("hiding the tab")
    stored = browser.evaluate("Module.ccSaveSync.done")
    set_hidden(browser, True)
    hidden = status(browser)
    check(hidden["paused"] and hidden["pauses"] == 1, "a hidden tab pauses the game")
    time.sleep(1.0)
    check(status(browser)["frames"] == hidden["frames"], "no frames run while hidden")
    wait_saves_stored(browser, stored)
    check(browser.evaluate(SAVED)["balance"] == hidden["balance"], "pausing saved the balance of that moment")
    set_hidden(browser, False)
    time.sleep(1.0)
    check(status(browser)["frames"] > hidden["frames"] and not status(browser)["paused"],
          "the game runs again when the tab shows")


# The status as the page left it, kept where the next document of the same tab finds it: the
# listener runs after the page's own (which paused the game, saved and published the status).
REMEMBER_LEAVING = ("window.addEventListener('pagehide', () => sessionStorage.setItem('cc-left',"
                    " JSON.stringify(window.ccStatus))); true")


def compare_with_left(browser, left, what):
    saved = browser.evaluate(SAVED)
    check(saved["balance"] == left["balance"],
          f"{what}: the saves hold the balance the page left with ({saved['balance']}, left {left['balance']})")
    # Coins saved at the back wall and at the front edge are not brought back; a few more may have
    # moved into such places between the status and the save.
    check(saved["coins"] is not None and abs(saved["coins"] - left["coinsOnTable"]) <= max(3, left["coinsOnTable"] // 20),
          f"{what}: the saves hold the table ({saved['coins']} coins, {left['coinsOnTable']} on it when left)")
    browser.wait_for("ccStatus.scene === 'MainGame' && ccStatus.steps > 10", 30, "the table after the load")
    back = status(browser)
    # The first status comes within a quarter second of play; a coin may have been won meanwhile.
    check(abs(back["balance"] - left["balance"]) <= 2,
          f"{what}: the game plays on with that balance ({back['balance']})")
    check(abs(back["coinsOnTable"] - saved["kept"]) <= max(4, saved["kept"] // 20),
          f"{what}: and with that table ({back['coinsOnTable']} coins; {saved['kept']} of the saved are brought back)")


def reloading(browser, out):
    print("reloading the page straight after drops")
    browser.evaluate(REMEMBER_LEAVING)
    # Drops until just before: an older save (the autosave's) would hold another balance.
    hold_finger(browser, 3.0)
    browser.evaluate("window.ccOldPage = true")
    browser.send("Page.reload", {"ignoreCache": False})
    wait_ready(browser, "the first frame after the reload")
    left = json.loads(browser.evaluate("sessionStorage.getItem('cc-left')"))
    check(left["paused"] and left["away"] & 4, "leaving the page paused the game")
    tap_through_title(browser, None)
    compare_with_left(browser, left, "reload")
    browser.screenshot(str(out / "web-reloaded.png"))


def offline(browser, server, build, out):
    print("stopping the server and loading the page again")
    server.stop()
    answer = browser.evaluate("fetch('/not-in-the-copy', {cache: 'no-store'}).then(r => 'HTTP ' + r.status, e => '')")
    check(not answer, f"the network is gone ({answer or 'no answer'})")
    load(browser, server.url(), "the first frame offline")
    check(browser.evaluate("!!navigator.serviceWorker.controller") and browser.evaluate("ccBuild") == build,
          f"the offline copy of build {build} served the page")
    tap_through_title(browser, None)
    check(status(browser)["scene"] == "MainGame", "the game starts and plays without a network")
    browser.screenshot(str(out / "web-offline.png"))


def killed(chromium, browser, server, out):
    print("hiding the tab, then killing the browser")
    hold_finger(browser, 3.0)
    stored = browser.evaluate("Module.ccSaveSync.done")
    set_hidden(browser, True)
    wait_saves_stored(browser, stored)
    left = status(browser)
    profile = browser.profile
    browser.kill()
    print("  a new browser on the same profile, still offline")
    again = cdp.Browser(chromium, profile=profile)
    try:
        open_phone(again)
        load(again, server.url(), "the first frame after the kill")
        tap_through_title(again, None)
        compare_with_left(again, left, "killed")
        again.screenshot(str(out / "web-after-kill.png"))
    finally:
        again.close()


def storage_faults(chromium, folder, out):
    print("a browser that refuses site data")
    server = Server(folder)
    browser = cdp.Browser(chromium)
    try:
        open_phone(browser)
        browser.send("Page.addScriptToEvaluateOnNewDocument", {"source":
                     "IDBFactory.prototype.open = function () {"
                     " throw new DOMException('site data is off', 'SecurityError'); };"})
        load(browser, server.url(), "the first frame without IndexedDB")
        notice = browser.evaluate("document.getElementById('notice').classList.contains('shown')"
                                  " && document.getElementById('notice').textContent")
        check(bool(notice) and "not be saved" in notice, f"the page says the coins will not be saved ({notice!r})")
        box = browser.evaluate("(() => { const r = document.getElementById('notice').getBoundingClientRect();"
                               " return [r.width, r.height]; })()")
        check(min(box) >= 44, f"the notice is a touch target of 44 px at least ({box[0]:.0f} x {box[1]:.0f})")
        tap_through_title(browser, None)
        frames = status(browser)["frames"]
        time.sleep(1.0)
        check(status(browser)["scene"] == "MainGame" and status(browser)["frames"] > frames, "the game plays on")
        browser.screenshot(str(out / "web-no-storage.png"))
    finally:
        browser.close()

    print("a store that is full")
    browser = cdp.Browser(chromium)
    try:
        open_phone(browser)
        load(browser, server.url(), "the first frame")
        tap_through_title(browser, None)
        browser.evaluate("window.ccPut = IDBObjectStore.prototype.put;"
                         "IDBObjectStore.prototype.put = function () {"
                         " throw new DOMException('no room', 'QuotaExceededError'); }; true")
        hold_finger(browser, 1.0)
        failures = browser.evaluate("Module.ccSaveSync.failures")
        set_hidden(browser, True)
        browser.wait_for(f"Module.ccSaveSync.failures > {failures}", 10, "the save to fail")
        set_hidden(browser, False)
        notice = browser.evaluate("document.getElementById('notice').textContent")
        check("full" in notice, f"the page says the storage is full ({notice!r})")
        frames = status(browser)["frames"]
        time.sleep(1.0)
        check(status(browser)["frames"] > frames, "the game plays on")
        browser.screenshot(str(out / "web-storage-full.png"))
        browser.evaluate("IDBObjectStore.prototype.put = window.ccPut; true")
        stored = browser.evaluate("Module.ccSaveSync.done")
        set_hidden(browser, True)
        wait_saves_stored(browser, stored)
        set_hidden(browser, False)
        check(browser.evaluate("document.getElementById('notice').textContent") == "Saving works again.",
              "and says so when saving works again")
    finally:
        browser.close()
        server.stop()


def another_build(folder, into):
    """A copy of the build with other code, stamped as the build scripts stamp one: what a server
    holds after the next deployment."""
    for name in ("coin-carnival.js", "coin-carnival.wasm", "coin-carnival.data", "icon-192.png", "icon-512.png"):
        shutil.copyfile(pathlib.Path(folder) / name, into / name)
    with open(into / "coin-carnival.js", "a", encoding="utf-8") as js:
        js.write("\n// the next deployment\n")
    shell = HERE.parent.parent / "app" / "web" / "shell"
    stamp = HERE.parent.parent / "scripts" / "web" / "stamp_page.py"
    run = subprocess.run([sys.executable, str(stamp), str(shell), str(into)], capture_output=True, text=True)
    if run.returncode != 0:
        raise Failure(f"stamping the next build failed: {run.stderr.strip()}")
    return run.stdout.split()[-1]


def updating(chromium, folder, out):
    print("deploying a new build")
    server = Server(folder)
    browser = cdp.Browser(chromium)
    with tempfile.TemporaryDirectory(prefix="cc-next-build-") as next_folder:
        try:
            open_phone(browser)
            load(browser, server.url())
            old = browser.evaluate("ccBuild")
            browser.wait_for("navigator.serviceWorker.getRegistration().then(r => r && r.active"
                             " && r.active.state === 'activated')", 60, "the worker to activate")
            new = another_build(folder, pathlib.Path(next_folder))
            server.stop()
            server.folder = next_folder
            server.start()
            load(browser, server.url(), "the first frame after the deployment")
            check(browser.evaluate("ccBuild") == old and browser.evaluate("ccStatus.ready"),
                  f"the next visit still plays build {old} from its copy")
            # The page asks for a new worker once it plays; the worker then fetches and checks the
            # whole new build, and takes over once the old worker is idle (Chromium counts it busy
            # for 30 s after its last fetch). Chromium also holds the first update check after a
            # first install for about a minute: most of this wait.
            frames = status(browser)["frames"]
            browser.wait_for("navigator.serviceWorker.getRegistration().then(r => r && r.active && !r.waiting"
                             " && !r.installing && r.active.state === 'activated').then(ok => ok && caches.keys())"
                             f".then(keys => keys && keys.length === 1 && keys[0] === 'coin-carnival-{new}')", 180,
                             "the new build to be cached and to take over")
            notices = browser.evaluate("window.ccNotices || []")
            check(any("update" in n for n in notices), f"meanwhile the page says an update is ready ({notices[-1:]})")
            time.sleep(0.5)
            check(browser.evaluate("ccBuild") == old and status(browser)["frames"] > frames and not status(browser)["paused"],
                  f"the old build plays on while the new one takes over its copy")
            load(browser, server.url(), "the first frame of the new build")
            check(browser.evaluate("ccBuild") == new, f"the next start is build {new}")
            caches_now = browser.evaluate("caches.keys()")
            check(caches_now == [f"coin-carnival-{new}"], f"and only its copy is kept ({caches_now})")
            # Every file of the running page came from the new build's copy or server.
            served = browser.evaluate("performance.getEntriesByType('resource').map(e => e.name)"
                                      ".filter(n => /coin-carnival\\.(js|wasm|data)/.test(n))")
            check(served and all(n.endswith("?v=" + new) for n in served),
                  f"its code, wasm and data are those of the new build ({len(served)} files)")
            browser.screenshot(str(out / "web-updated.png"))
        finally:
            browser.close()
            server.stop()


def canvas_box(browser):
    return browser.evaluate("(() => { const r = canvas.getBoundingClientRect();"
                            " return [r.left, r.top, r.width, r.height, innerWidth, innerHeight]; })()")


# The phone shapes, each at its narrowest: 9:21 and 9:16 phones 360 CSS px wide, and a 3:4 one.
SHAPES = (("9:21", 360, 840), ("9:16", 360, 640), ("3:4", 480, 640))
FINGER_CSS = 44


def phone_shape(browser, w, h):
    """Makes the page a phone of w x h CSS px with a notch and a home bar, where the browser has a
    way to pretend them; returns the insets (top, bottom) it got."""
    browser.send("Emulation.setDeviceMetricsOverride", {**PHONE, "width": w, "height": h})
    try:
        browser.send("Emulation.setSafeAreaInsetsOverride", {"insets": {"top": 30, "bottom": 20}})
        insets = (30, 20)
    except cdp.CdpError:
        insets = (0, 0)
    time.sleep(0.8)
    return insets


def touch_targets(browser, shape):
    """Every control of the scene on this screen (shown or waiting to be shown: a closed menu's,
    the guide's) is a fingertip across, and the shown ones do not overlap."""
    browser.evaluate("Module._cc_touch_targets(); true")
    listed = browser.evaluate("window.ccTouchTargets")
    targets = listed["targets"]
    check(targets, f"{listed['scene']}, {shape}: the scene lists its controls ({len(targets)})")
    small = [f"{t['name']} {t['width']:.0f} x {t['height']:.0f}" for t in targets
             if min(t["width"], t["height"]) < FINGER_CSS]
    smallest = min(targets, key=lambda t: min(t["width"], t["height"]))
    check(not small, f"{listed['scene']}, {shape}: every control is {FINGER_CSS} CSS px across or more (smallest"
          f" {smallest['name']}, {smallest['width']:.0f} x {smallest['height']:.0f}){': ' + ', '.join(small) if small else ''}")
    shown = [t for t in targets if t["shown"]]
    overlaps = [f"{a['name']} and {b['name']}" for i, a in enumerate(shown) for b in shown[i + 1:]
                if a["box"][0] < b["box"][2] and b["box"][0] < a["box"][2] and a["box"][1] < b["box"][3] and b["box"][1] < a["box"][3]]
    check(not overlaps, f"{listed['scene']}, {shape}: no two of its {len(shown)} shown controls overlap"
          + (f" ({', '.join(overlaps)})" if overlaps else ""))


def touch_targets_on_every_shape(browser):
    for name, w, h in SHAPES:
        phone_shape(browser, w, h)
        touch_targets(browser, name)
    browser.send("Emulation.setDeviceMetricsOverride", PHONE)
    time.sleep(0.5)


def screens(browser, out):
    print("phone screens")
    for name, w, h in SHAPES:
        insets = phone_shape(browser, w, h)
        left, top, width, height, iw, ih = canvas_box(browser)
        safe_height = ih - insets[0] - insets[1]
        # Full height of the safe area, and full width up to the 3:4 the column stops at.
        want_width = min(iw, safe_height * 3 / 4)
        check(top == insets[0] and abs(height - safe_height) < 1 and abs(width - want_width) < 1
              and abs(left - (iw - width) / 2) < 1,
              f"{name} ({w} x {h}, notch {insets[0]} px, home bar {insets[1]} px): the game fills the safe area"
              f" ({width:.0f} x {height:.0f} at {left:.0f}, {top:.0f})")
        s = status(browser)
        check(not s["paused"] and abs(s["drawable"][0] - width * 2) <= 1 and abs(s["drawable"][1] - height * 2) <= 1,
              f"{name}: drawn at its own shape ({s['drawable'][0]} x {s['drawable'][1]})")
        touch_targets(browser, name)
        browser.screenshot(str(out / f"web-screen-{name.replace(':', 'x')}.png"))
    try:
        browser.send("Emulation.setSafeAreaInsetsOverride", {"insets": {}})
    except cdp.CdpError:
        print("  (this Chromium cannot pretend a notch: the safe area was not exercised)")

    browser.send("Emulation.setDeviceMetricsOverride", {**PHONE, "width": 740, "height": 360,
                                                         "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
    browser.wait_for("ccStatus.paused && (ccStatus.away & 2)", 10, "the game to pause on its side")
    frames = status(browser)["frames"]
    time.sleep(0.6)
    check(status(browser)["frames"] == frames and browser.evaluate(
          "getComputedStyle(document.getElementById('sideways')).display !== 'none'"),
          "a phone on its side pauses the game and asks to turn it upright")
    browser.screenshot(str(out / "web-screen-sideways.png"))
    browser.send("Emulation.setDeviceMetricsOverride", PHONE)
    browser.wait_for("!ccStatus.paused", 10, "the game to play on upright")
    check(True, "turned back upright, it plays on")

    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": False})
    browser.send("Emulation.setDeviceMetricsOverride", {"width": 1280, "height": 800, "deviceScaleFactor": 1,
                                                         "mobile": False})
    time.sleep(0.8)
    left, top, width, height, iw, ih = canvas_box(browser)
    check(abs(width - 600) < 1 and height == 800 and abs(left - 340) < 1 and not status(browser)["paused"],
          f"a desktop window shows a 3:4 column in the middle ({width:.0f} x {height:.0f} at {left:.0f})")
    browser.screenshot(str(out / "web-screen-desktop.png"))

    browser.send("Emulation.setDeviceMetricsOverride", PHONE)
    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    time.sleep(0.5)
    for _ in range(2):
        browser.touch("touchStart", PHONE["width"] * 0.5, PHONE["height"] * 0.6)
        browser.touch("touchEnd")
        time.sleep(0.08)
    time.sleep(0.5)
    check(browser.evaluate("visualViewport.scale") == 1 and browser.evaluate("scrollY") == 0,
          "a double tap neither zooms nor scrolls")
    check(browser.evaluate("['html', 'body'].every(t => getComputedStyle(document.querySelector(t))"
                           ".overscrollBehaviorY === 'none')"), "the page takes no pull-to-refresh")


def native_step_ms(bench):
    """The native step benchmark's milliseconds per step by heap size, or {} without it."""
    if not bench:
        return {}
    if not pathlib.Path(bench).exists():
        print(f"  no native figure: {pathlib.Path(bench).name} is not built")
        return {}
    run = subprocess.run([bench, "--benchmark_filter=BM_MainGameStep/(300|1000)/11/", "--benchmark_format=json"],
                         capture_output=True, text=True, timeout=300)
    try:
        benchmarks = json.loads(run.stdout)["benchmarks"] if run.returncode == 0 else []
    except ValueError:
        benchmarks = []
    if not benchmarks:
        print(f"  the native benchmark gave no figures: {run.stderr.strip()[:200]}")
        return {}
    out = {}
    for b in benchmarks:
        out[int(b["name"].split("/")[1])] = (b["real_time"], b.get("coins", 0))
    return out


def frame_time(browser, server, native):
    print("CPU time per frame (software GL: the frame rate says little here)")
    # A slow machine runs several physics steps in one frame to keep game time; the frame a phone
    # at 60 Hz draws runs 50/60 of a step. Both are printed: the measured frame, and one made of
    # the measured drawing part and 5/6 of the measured step.
    measured = {}
    for coins in (300, 800):
        load(browser, server.url(f"?coins={coins}&scene=MainGame&seed=7&mute=1"), f"the table of {coins} coins")
        time.sleep(2.0)  # past the first frames' uploads
        first = status(browser)
        samples = []
        start = time.monotonic()
        while time.monotonic() - start < MEASURE_SECONDS:
            time.sleep(1.0)
            samples.append(status(browser))
        last = samples[-1]
        frame = sorted(s["frameMs"] for s in samples)[len(samples) // 2]
        step = sorted(s["stepMs"] for s in samples)[len(samples) // 2]
        steps_per_frame = (last["steps"] - first["steps"]) / max(1, last["frames"] - first["frames"])
        drawing = max(0.0, frame - steps_per_frame * step)
        measured[coins] = frame
        print(f"  web {coins:4} coins ({last['coinsOnTable']} on the table): frame CPU {frame:.2f} ms with "
              f"{steps_per_frame:.2f} steps of {step:.2f} ms; drawing {drawing:.2f} ms; "
              f"a 60 Hz frame {drawing + step * 50 / 60:.2f} ms")
    for heap, (ms, on_table) in sorted(native.items()):
        print(f"  native step benchmark, heap of {heap} ({on_table:.0f} on the table): {ms:.2f} ms a step")
    check(all(ms > 0 for ms in measured.values()), "the frame times were measured")


def run(chromium, folder, out, native_bench):
    updating(chromium, folder, out)
    server = Server(folder)
    browser = cdp.Browser(chromium)
    try:
        open_phone(browser)
        build = installing(browser, server, out)
        playing_and_hiding(browser, out)
        reloading(browser, out)
        offline(browser, server, build, out)
        killed(chromium, browser, server, out)
    except BaseException:
        try:
            browser.screenshot(str(out / "web-failure.png"))
        except (cdp.CdpError, OSError):
            pass
        raise
    finally:
        browser.close()
    storage_faults(chromium, folder, out)

    server = Server(folder)
    browser = cdp.Browser(chromium)
    try:
        open_phone(browser)
        load(browser, server.url(), "the first frame")
        print("the title's controls")
        touch_targets_on_every_shape(browser)
        tap_through_title(browser, None)
        screens(browser, out)
        print("a smart ball table's controls")
        load(browser, server.url("?scene=SmartBall1&mute=1"), "the smart ball table")
        touch_targets_on_every_shape(browser)
        frame_time(browser, server, native_step_ms(native_bench))
    finally:
        browser.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--out", default=None, help="screenshots (default: FOLDER/../browser-test)")
    parser.add_argument("--native-bench", default=None, help="bench/main_game_bench of a native build")
    args = parser.parse_args()

    folder = pathlib.Path(args.folder).resolve()
    if not (folder / "coin-carnival.html").exists():
        print(f"browser test skipped: no web build in {folder.name}/ (bash scripts/web.sh --no-serve builds it)")
        return SKIP
    chromium = cdp.find_chromium()
    if not chromium:
        # A web build to test and no browser to test it in is a broken setup, not a pass.
        print("browser test FAILED: Chromium is not installed (scripts/web.sh installs it)")
        return 1
    out = pathlib.Path(args.out) if args.out else folder.parent / "browser-test"
    out.mkdir(parents=True, exist_ok=True)
    try:
        run(chromium, str(folder), out, args.native_bench)
    except (Failure, cdp.CdpError) as e:
        print(f"browser test FAILED: {e}")
        return 1
    print(f"browser test passed (screenshots in {out.name}/)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
