#!/usr/bin/env python3
"""Plots of a balance lab folder: the balance over time of every run and its percentiles, the return
to the player by run and by time into the run, the coin flow, the awards by source, the time the
lotteries freeze the table, the refills, the stretches between moments and the field balls' times.
Reads the lab's CSV tables, writes PNGs beside them.

    python3 lab_plots.py LAB_DIR

Exit status 3 when matplotlib is missing (Debian: python3-matplotlib), so the lab can say so.
"""
import csv
import os
import sys


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("lab_plots: matplotlib is not installed (python3-matplotlib)", file=sys.stderr)
        return 3
    folder = sys.argv[1]
    runs = read_rows(os.path.join(folder, "runs.csv"))
    balance = read_rows(os.path.join(folder, "balance.csv"))

    fig, ax = plt.subplots(figsize=(9, 5))
    series = {}
    for row in balance:
        series.setdefault(row["seed"], ([], []))
        series[row["seed"]][0].append(int(row["minute"]))
        series[row["seed"]][1].append(int(row["balance"]))
    for seed, (minutes, values) in sorted(series.items(), key=lambda s: int(s[0])):
        ax.plot(minutes, values, linewidth=0.8, alpha=0.7)
    ax.set_xlabel("game minutes")
    ax.set_ylabel("coin balance")
    ax.set_title(f"Balance over time, {len(series)} runs")
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(os.path.join(folder, "balance.png"), dpi=110)
    plt.close(fig)

    seeds = [r["seed"] for r in runs]
    rtp = [float(r["rtp"]) for r in runs]
    fig, ax = plt.subplots(figsize=(9, 4))
    ax.bar(range(len(seeds)), rtp, color="#c9a227")
    ax.axhline(1.0, color="black", linewidth=0.8, linestyle="--", label="even return")
    ax.set_xticks(range(len(seeds)))
    ax.set_xticklabels(seeds, fontsize=7)
    ax.set_xlabel("seed")
    ax.set_ylabel("credited / dropped")
    ax.set_title("Return to the player by run")
    ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(folder, "rtp.png"), dpi=110)
    plt.close(fig)

    def total(column):
        return sum(int(r[column]) for r in runs)

    hours = sum(float(r["game_minutes"]) for r in runs) / 60.0 or 1.0
    labels = ["dropped", "win box payout", "jackpot rain", "credited", "lost at the sides", "lost below"]
    values = [total("dropped"), total("paid_payout"), total("paid_jackpot"), total("credited"),
              total("lost_left") + total("lost_right"), total("lost_catch") + total("lost_other")]
    fig, ax = plt.subplots(figsize=(9, 4))
    ax.barh(labels[::-1], [v / hours for v in values[::-1]], color="#4a7fb5")
    ax.set_xlabel("coins per game hour (all runs)")
    ax.set_title("Coin flow by source")
    fig.tight_layout()
    fig.savefig(os.path.join(folder, "coin_flow.png"), dpi=110)
    plt.close(fig)

    design_plots(plt, folder, runs, balance, hours)
    return 0


def percentile(values, q):
    if not values:
        return 0.0
    v = sorted(values)
    pos = q * (len(v) - 1)
    lo = int(pos)
    hi = min(lo + 1, len(v) - 1)
    return v[lo] + (v[hi] - v[lo]) * (pos - lo)


def stretches(moments, seconds):
    """Stretches between the moments of one run, its start and end included as bounds."""
    out, last = [], 0.0
    for t in sorted(moments):
        out.append(t - last)
        last = t
    out.append(max(0.0, seconds - last))
    return out


def design_plots(plt, folder, runs, balance, hours):
    def save(fig, name):
        fig.tight_layout()
        fig.savefig(os.path.join(folder, name), dpi=110)
        plt.close(fig)

    # Return by time into the run: pooled, and the middle 80 % of runs.
    slices = read_rows(os.path.join(folder, "slices.csv"))
    by_slice = {}
    for r in slices:
        by_slice.setdefault(float(r["from_minute"]), []).append((int(r["dropped"]), int(r["credited"])))
    starts = sorted(by_slice)
    pooled = [sum(c for _, c in by_slice[s]) / max(1, sum(d for d, _ in by_slice[s])) for s in starts]
    per_run = [[c / d for d, c in by_slice[s] if d > 0] for s in starts]
    low = [percentile(v, 0.1) for v in per_run]
    high = [percentile(v, 0.9) for v in per_run]
    # Each slice drawn across its 5 minutes: the last value repeated at the last slice's end.
    if starts:
        starts, pooled, low, high = starts + [starts[-1] + 5.0], pooled + pooled[-1:], low + low[-1:], high + high[-1:]
    fig, ax = plt.subplots(figsize=(9, 4))
    ax.fill_between(starts, low, high, step="post", alpha=0.25, color="#c9a227", label="10th-90th percentile of runs")
    ax.step(starts, pooled, where="post", color="#8a6d00", label="all runs pooled")
    ax.axhspan(0.90, 0.98, color="#2e8b57", alpha=0.12, label="target 0.90-0.98")
    ax.axhline(1.0, color="black", linewidth=0.8, linestyle="--")
    ax.set_xlabel("game minutes into the run (5-minute slices)")
    ax.set_ylabel("credited / dropped")
    ax.set_title("Return by time into the run")
    ax.legend(fontsize=8)
    save(fig, "return_by_time.png")

    # Balance percentiles by minute.
    by_minute = {}
    for r in balance:
        by_minute.setdefault(int(r["minute"]), []).append(int(r["balance"]))
    minutes = sorted(by_minute)
    fig, ax = plt.subplots(figsize=(9, 4))
    ax.fill_between(minutes, [percentile(by_minute[m], 0.1) for m in minutes],
                    [percentile(by_minute[m], 0.9) for m in minutes], alpha=0.25, color="#4a7fb5",
                    label="10th-90th percentile")
    ax.plot(minutes, [percentile(by_minute[m], 0.5) for m in minutes], color="#1f4e79", label="median")
    ax.axhline(126, color="#b03030", linewidth=0.8, linestyle="--", label="low-balance draws at 126 or less")
    ax.set_xlabel("game minutes")
    ax.set_ylabel("coin balance")
    ax.set_title("Balance percentiles across runs")
    ax.legend(fontsize=8)
    save(fig, "balance_percentiles.png")

    # Awards by source and lottery time, per game hour.
    moments = read_rows(os.path.join(folder, "moments.csv"))
    sources = {}
    for m in moments:
        if m["what"] != "lottery":
            sources[m["what"]] = sources.get(m["what"], 0) + int(m["coins"])
    fig, (a1, a2) = plt.subplots(1, 2, figsize=(11, 4))
    names = sorted(sources, key=lambda k: -sources[k])
    a1.barh(names[::-1], [sources[n] / hours for n in names[::-1]], color="#7a4fb5")
    a1.set_xlabel("coins awarded per game hour")
    a1.set_title("Awards by source")
    kinds = ["BINGO_CHANCE", "BIG_JPC", "SQUARE_JPC"]
    frozen = [sum(float(r.get("frozen_seconds_" + k, 0) or 0) for r in runs) / hours / 60.0 for k in kinds]
    a2.barh(kinds[::-1], frozen[::-1], color="#b5654a")
    a2.set_xlabel("game minutes frozen per game hour")
    a2.set_title("Time frozen by lotteries")
    save(fig, "awards_and_lotteries.png")

    # Refills by run.
    fig, ax = plt.subplots(figsize=(9, 3.5))
    ax.bar(range(len(runs)), [int(r["refills"]) for r in runs], color="#4ab58a")
    ax.set_xticks(range(len(runs)))
    ax.set_xticklabels([r["seed"] for r in runs], fontsize=7)
    ax.set_xlabel("seed")
    ax.set_ylabel("refills of an empty balance")
    ax.set_title("Refills by run")
    save(fig, "refills.png")

    # Stretches between moments: notable ones (a lottery or a win of 10+) and wins of 100+.
    seconds = {r["seed"]: float(r["game_minutes"]) * 60.0 for r in runs}
    notable, big = {}, {}
    for m in moments:
        t = float(m["time"])
        if m["what"] == "lottery" or int(m["coins"]) >= 10:
            notable.setdefault(m["seed"], []).append(t)
        if m["what"] != "lottery" and int(m["coins"]) >= 100:
            big.setdefault(m["seed"], []).append(t)
    fig, (a1, a2) = plt.subplots(1, 2, figsize=(11, 4))
    for ax, found, limit, title in ((a1, notable, 180, "a lottery or a win of 10+"), (a2, big, 240, "a win of 100+")):
        gaps = [g for seed, total in seconds.items() for g in stretches(found.get(seed, []), total)]
        ax.hist(gaps, bins=40, color="#4a7fb5")
        ax.axvline(limit, color="#b03030", linestyle="--", label=f"target {limit} s")
        ax.set_xlabel("game seconds between moments")
        ax.set_title("Stretches without " + title)
        ax.legend(fontsize=8)
    save(fig, "stretches.png")

    balls = read_rows(os.path.join(folder, "balls.csv"))
    fig, ax = plt.subplots(figsize=(9, 3.5))
    ax.hist([float(b["seconds"]) for b in balls if b["reached_edge"] == "1"], bins=40, color="#c9a227",
            label="reached the edge")
    ax.hist([float(b["seconds"]) for b in balls if b["reached_edge"] == "0"], bins=40, color="#b03030",
            label="still on the table at the end")
    ax.axvline(120, color="black", linestyle="--", label="target: 9 in 10 within 120 s")
    ax.set_xlabel("game seconds from the win box to the edge")
    ax.set_ylabel("field balls")
    ax.set_title("Field balls' time on the table")
    ax.legend(fontsize=8)
    save(fig, "balls.png")


if __name__ == "__main__":
    sys.exit(main())
