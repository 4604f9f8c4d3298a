#!/usr/bin/env python3
"""Draws, from a Google Benchmark JSON report, time against size on log-log axes: one picture per
operation and prime, one line for ours and one for each peer.

Benchmark names are "<op>/<impl>/<prime>/<size>" as for bench/table.py; a size "AxB" is plotted
at A. With --benchmark_repetitions the median aggregate is used, otherwise the single run's time.

    build/bin/polyalg2_bench --benchmark_format=json > /tmp/poly.json
    /usr/bin/python3 bench/plot.py /tmp/poly.json --out bench/plots [--ops mul,sqr]

Needs matplotlib (Debian's python3-matplotlib, for /usr/bin/python3; tools/install-deps.sh
--plots installs it). Writes <out>/<op>.png.
"""
import argparse
import os
from collections import defaultdict

from benchjson import timings

STYLE = {"ours": ("o-", "ours"), "flint": ("s--", "FLINT"), "ntl": ("^--", "NTL")}


def read(path):
    """{op: {prime: {impl: [(size, ns)]}}} from the report, medians preferred."""
    series = defaultdict(lambda: defaultdict(lambda: defaultdict(list)))
    for name, t in timings(path):
        parts = name.split("/")
        if len(parts) < 4:
            continue
        op, impl, prime, size = parts[0], parts[1], parts[2], parts[3]
        try:
            n = int(size.split("x")[0])
        except ValueError:
            continue
        series[op][prime][impl].append((n, t))
    return series


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("report")
    ap.add_argument("--out", default="bench/plots")
    ap.add_argument("--ops", default="", help="comma-separated operations (default: all)")
    args = ap.parse_args()

    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    series = read(args.report)
    wanted = [o for o in args.ops.split(",") if o] or sorted(series)
    os.makedirs(args.out, exist_ok=True)
    for op in wanted:
        if op not in series:
            continue
        primes = sorted(series[op])
        fig, axes = plt.subplots(1, len(primes), figsize=(4.2 * len(primes), 3.4), squeeze=False)
        for ax, prime in zip(axes[0], primes):
            for impl, points in sorted(series[op][prime].items(), key=lambda kv: kv[0] != "ours"):
                points.sort()
                style, label = STYLE.get(impl, (".-", impl))
                ax.plot([n for n, _ in points], [t / 1e3 for _, t in points], style, label=label, markersize=3)
            ax.set_xscale("log", base=2)
            ax.set_yscale("log")
            ax.set_title(f"{op}, {prime}", fontsize=10)
            ax.set_xlabel("degree")
            ax.set_ylabel("time (µs)")
            ax.grid(True, which="major", alpha=0.3)
            ax.legend(fontsize=8)
        fig.tight_layout()
        path = os.path.join(args.out, f"{op}.png")
        fig.savefig(path, dpi=80)
        plt.close(fig)
        print(path)


if __name__ == "__main__":
    main()
