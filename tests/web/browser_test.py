#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium, driven over the DevTools protocol, plays the
game the way a phone does and reads window.ccStatus.

Loads the page from the local server on a phone-sized screen (360 x 640 at pixel ratio 3), waits for
the first frame, taps through the title when the game has one, holds a finger on the table for 20
seconds of drops, hides the tab (the game must pause and save), shows it again, reloads the page
and checks that the saves came back from IndexedDB. Screenshots go to the output folder.

usage: browser_test.py WEB_BUILD_FOLDER [--out FOLDER]
Exit status 0 passed, 1 failed, 77 skipped (no Chromium, no web build), with the reason printed.
"""
import argparse
import os
import pathlib
import sys
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "scripts" / "web"))
import cdp  # noqa: E402
import serve  # noqa: E402

SKIP = 77
PHONE = {"width": 360, "height": 640, "deviceScaleFactor": 3, "mobile": True}
HOLD_SECONDS = 20.0
# Where the finger goes: the middle of the table, a third of the way down the screen.
TABLE_POINT = (PHONE["width"] * 0.5, PHONE["height"] * 0.35)


def skip(why):
    print(f"browser test skipped: {why}")
    sys.exit(SKIP)


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print(f"  ok: {what}")


def status(browser):
    return browser.evaluate("window.ccStatus || null")


# Makes the tab look hidden (or shown) to the page and tells it, as a phone's home button does.
# Headless Chromium has no other tab to switch to, so the page's view of visibility is overridden.
def set_hidden(browser, hidden):
    state = "hidden" if hidden else "visible"
    browser.evaluate(
        "Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
        "Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
        "document.dispatchEvent(new Event('visibilitychange')); true" % ("true" if hidden else "false", state))


def wait_saves_flushed(browser, before, timeout=20):
    browser.wait_for(f"Module.ccSaveSync.done > {before} && !Module.ccSaveSync.running", timeout,
                     "the save folder to reach IndexedDB")


def load(browser, url):
    start = time.monotonic()
    browser.send("Page.navigate", {"url": url})
    browser.wait_for("window.ccFailure || (window.ccStatus && ccStatus.ready)", 120, "the first frame")
    failure = browser.evaluate("window.ccFailure || ''")
    if failure:
        raise Failure(f"the page reported: {failure}")
    return time.monotonic() - start


def run(browser, url, out):
    browser.open_page()
    browser.send("Emulation.setDeviceMetricsOverride", PHONE)
    browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    print("loading the page")
    seconds = load(browser, url)
    s = status(browser)
    print(f"  first frame {s['firstFrameMs']:.0f} ms after navigation ({seconds:.1f} s to ready here)")
    check(browser.evaluate("document.getElementById('loading').classList.contains('gone')"),
          "the loading screen is gone once the first frame is drawn")
    check(s["drawable"] == [720, 1280],
          f"a pixel ratio of 3 is drawn at the cap of 2 (drawable {s['drawable']})")
    check(browser.evaluate("document.scrollingElement.scrollHeight <= innerHeight"), "the page does not scroll")
    browser.screenshot(str(out / "web-loaded.png"))

    if s["hasTitle"]:
        print("tapping through the title")
        # The coin pusher's PLAY button, right of its row near the middle of a portrait title.
        browser.touch("touchStart", PHONE["width"] * 0.757, PHONE["height"] * 0.42)
        time.sleep(0.2)
        browser.touch("touchEnd")
        browser.wait_for("ccStatus.scene === 'MainGame'", 60, "the pusher table after the title")
        browser.screenshot(str(out / "web-title-tapped.png"))
    else:
        print("  title step skipped: the game has no title scene yet, the page opened on the pusher table")
    check(status(browser)["scene"] == "MainGame", "the pusher table is showing")

    print(f"holding a finger on the table for {HOLD_SECONDS:.0f} s")
    before = status(browser)
    x, y = TABLE_POINT
    browser.touch("touchStart", x, y)
    start = time.monotonic()
    shot = False
    while time.monotonic() - start < HOLD_SECONDS:
        time.sleep(0.5)
        x = TABLE_POINT[0] + 40 * ((time.monotonic() - start) % 4 - 2) / 2  # a finger drifts
        browser.touch("touchMove", x, y)
        if not shot and time.monotonic() - start > HOLD_SECONDS / 2:
            browser.screenshot(str(out / "web-dropping.png"))
            shot = True
    browser.touch("touchEnd")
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
    synced = browser.evaluate("Module.ccSaveSync.done")
    # What the save folder's copy in IndexedDB must bring back after a reload: a probe file written
    # through the same folder, and the game's own saves if it wrote any.
    browser.evaluate("FS.writeFile('/saves/browser-test-probe', 'still here'); true")
    set_hidden(browser, True)
    hidden = status(browser)
    check(hidden["paused"] and hidden["pauses"] == 1, "a hidden tab pauses the game")
    time.sleep(1.0)
    check(status(browser)["frames"] == hidden["frames"], "no frames run while hidden")
    wait_saves_flushed(browser, synced)
    saved = browser.evaluate("FS.readdir('/saves').filter(n => n.endsWith('.dat'))")
    print(f"  the save folder holds {saved or 'no game saves'}")
    set_hidden(browser, False)
    time.sleep(1.0)
    check(status(browser)["frames"] > hidden["frames"] and not status(browser)["paused"],
          "the game runs again when the tab shows")

    print("reloading the page")
    browser.evaluate("window.ccOldPage = true")
    browser.send("Page.reload", {"ignoreCache": False})
    browser.wait_for("!window.ccOldPage && (window.ccFailure || (window.ccStatus && ccStatus.ready))", 120,
                     "the first frame after reload")
    check(browser.evaluate("FS.analyzePath('/saves/browser-test-probe').exists && "
                           "FS.readFile('/saves/browser-test-probe', {encoding: 'utf8'}) === 'still here'"),
          "the save folder came back from IndexedDB")
    if saved:
        back = browser.evaluate("FS.readdir('/saves').filter(n => n.endsWith('.dat'))")
        check(set(saved) <= set(back), f"the game's saves came back ({', '.join(back)})")
        # The scene loads its saves one frame after it starts; the status follows within a second.
        try:
            browser.wait_for(f"ccStatus.balance === {hidden['balance']}", 15, "the saved balance")
        except cdp.CdpError:
            pass
        reloaded = status(browser)
        check(reloaded["balance"] == hidden["balance"],
              f"the balance came back ({reloaded['balance']}, saved {hidden['balance']})")
    else:
        print("  game save check skipped: the game wrote no save files when hidden "
              "(its save component is not in this build)")
    browser.screenshot(str(out / "web-reloaded.png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--out", default=None, help="screenshots (default: FOLDER/../browser-test)")
    args = parser.parse_args()

    chromium = cdp.find_chromium()
    if not chromium:
        skip("Chromium is not installed (scripts/web.sh installs it)")
    folder = pathlib.Path(args.folder).resolve()
    if not (folder / "coin-carnival.html").exists():
        skip(f"no web build in {folder.name}/ (bash scripts/web.sh --no-serve builds it)")
    out = pathlib.Path(args.out) if args.out else folder.parent / "browser-test"
    out.mkdir(parents=True, exist_ok=True)

    server = serve.make_server(str(folder), port=0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    browser = cdp.Browser(chromium)
    try:
        run(browser, url, out)
    except (Failure, cdp.CdpError) as e:
        print(f"browser test FAILED: {e}")
        try:
            browser.screenshot(str(out / "web-failure.png"))
        except cdp.CdpError:
            pass
        return 1
    finally:
        browser.close()
        server.shutdown()
    print(f"browser test passed (screenshots in {out.name}/)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
