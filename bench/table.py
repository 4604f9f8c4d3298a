#!/usr/bin/env python3
"""Turns a Google Benchmark JSON report into one table of our times beside the peers'.

Benchmark names are "<op>/<impl>/<prime>/<size>" with impl one of ours, flint, ntl (other impls
get a time column but no ratio). With --benchmark_repetitions the median aggregate is used, otherwise
the single run's real time.

    build/bin/polyalg2_bench --benchmark_format=json > /tmp/poly.json
    python3 bench/table.py /tmp/poly.json
"""
import sys
from collections import OrderedDict

from benchjson import timings

PEERS = ("flint", "ntl")  # other impls (a hardware-division variant, ...) get a column, not a ratio


def main():
    rows = OrderedDict()
    impls = []
    for name, t in timings(sys.argv[1] if len(sys.argv) > 1 else sys.stdin):
        parts = name.split("/")
        if len(parts) < 4:
            continue
        op, impl, prime, size = parts[0], parts[1], parts[2], "/".join(parts[3:])
        rows.setdefault((op, prime, size), {})[impl] = t
        if impl not in impls:
            impls.append(impl)
    peers = [i for i in impls if i in PEERS]
    head = ["op", "prime", "size"] + [f"{i} (ns)" for i in impls] + [f"ours/{p}" for p in peers]
    if peers:
        head.append("ours/best")
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for (op, prime, size), t in rows.items():
        cells = [op, prime, size] + [f"{t[i]:.0f}" if i in t else "-" for i in impls]
        ours = t.get("ours")
        for p in peers:
            cells.append(f"{ours / t[p]:.2f}" if ours and p in t else "-")
        if peers:
            best = min((t[p] for p in peers if p in t), default=None)
            cells.append(f"{ours / best:.2f}" if ours and best else "-")
        print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
