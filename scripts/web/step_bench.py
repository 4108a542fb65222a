#!/usr/bin/env python3
"""The pusher table's physics step in wasm (under node) beside the native one, in one run: the same
table, seed, settle and timed steps on both sides (bench/main_game_bench natively, the web build's
coin-carnival-step-bench.js under node). The two are run in turn, A B then B A, for a few rounds,
and the medians are compared; the goal is a wasm step within 1.5x of the native one.

usage: step_bench.py [--coins 300,800] [--rounds 3] [--native BENCH] [--wasm JS]
Defaults: build/release/bench/main_game_bench and build/web/app/node/coin-carnival-step-bench.js
(cmake --build --preset release; bash scripts/web.sh --no-serve). Takes a few minutes: each run
settles its heap for 30 s of game time first. One core each: run it on a quiet machine.
"""
import argparse
import json
import pathlib
import shutil
import statistics
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
GOAL = 1.5


def native(bench, coins):
    run = subprocess.run([str(bench), f"--benchmark_filter=BM_MainGameStep/{coins}/11/", "--benchmark_format=json"],
                         capture_output=True, text=True, check=True)
    b = json.loads(run.stdout)["benchmarks"][0]
    return {"ms": b["real_time"], "onTable": b.get("coins", 0.0), "awake": b.get("awake", 0.0),
            "worstMs": b.get("worst_ms", 0.0)}


def wasm(node, js, coins):
    # node 20's fetch breaks emscripten's loader; the program is linked synchronous anyway.
    run = subprocess.run([node, "--no-experimental-fetch", str(js), "--json", str(coins)],
                         capture_output=True, text=True, check=True)
    return json.loads(run.stdout.strip().splitlines()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--coins", default="300,800")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--native", default=str(ROOT / "build/release/bench/main_game_bench"))
    parser.add_argument("--wasm", default=str(ROOT / "build/web/app/node/coin-carnival-step-bench.js"))
    args = parser.parse_args()
    node = shutil.which("node") or shutil.which("nodejs")
    for path, how in ((args.native, "cmake --build --preset release"), (args.wasm, "bash scripts/web.sh --no-serve")):
        if not pathlib.Path(path).exists():
            sys.exit(f"step_bench: {path} is not built ({how} builds it)")
    if not node:
        sys.exit("step_bench: node is not installed (scripts/web.sh installs it)")

    counts = [int(c) for c in args.coins.split(",")]
    runs = {(side, c): [] for side in ("native", "wasm") for c in counts}
    for r in range(args.rounds):
        for c in counts:
            # A B, then B A: a machine getting busier or quieter weighs on both sides alike.
            order = ("native", "wasm") if r % 2 == 0 else ("wasm", "native")
            for side in order:
                figures = native(args.native, c) if side == "native" else wasm(node, args.wasm, c)
                runs[(side, c)].append(figures)
                print(f"  round {r + 1}, {c} coins, {side:6}: {figures['ms']:.2f} ms a step "
                      f"({figures['onTable']:.0f} on the table, {figures['awake']:.0f} awake, "
                      f"worst {figures['worstMs']:.1f} ms)", flush=True)

    print(f"medians of {args.rounds} rounds (ms a step of the whole table; goal: wasm within {GOAL}x of native)")
    met = True
    for c in counts:
        nat, was = runs[("native", c)], runs[("wasm", c)]
        n = statistics.median(f["ms"] for f in nat)
        w = statistics.median(f["ms"] for f in was)
        on_n = statistics.median(f["onTable"] for f in nat)
        on_w = statistics.median(f["onTable"] for f in was)
        # The two builds differ in the last bits (other compilers, other maths libraries), so their
        # heaps settle apart: at a light load a few more coins left awake on one side weigh on its
        # step about as much as the compiler does. The awake counts stand beside the times so that a
        # ratio is read against the work each side did.
        aw_n = statistics.median(f["awake"] for f in nat)
        aw_w = statistics.median(f["awake"] for f in was)
        # The ratio of each round's pair, run back to back, is what a load that comes and goes
        # disturbs least; its median is the figure against the goal.
        ratio = statistics.median(b["ms"] / a["ms"] for a, b in zip(nat, was) if a["ms"] > 0)
        met = met and ratio <= GOAL
        print(f"  {c:5} coins heaped: native {n:6.2f} ms ({on_n:.0f} on the table, {aw_n:.0f} awake), wasm {w:6.2f} ms "
              f"({on_w:.0f} on the table, {aw_w:.0f} awake); wasm / native by round {ratio:.2f}x "
              f"{'(met)' if ratio <= GOAL else '(NOT met)'}")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
