#!/usr/bin/env python3
"""Plots of a balance lab folder: the balance over time of every run, the return to the player by
run, and the coin flow by source. Reads runs.csv and balance.csv, writes PNGs beside them.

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
    return 0


if __name__ == "__main__":
    sys.exit(main())
