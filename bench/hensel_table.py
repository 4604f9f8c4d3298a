#!/usr/bin/env python3
"""The lifting benchmark as two tables: times with the ratios of our drivers to the faster of
FLINT's two lifters, and the growth exponent of every lifter in the factor degree a (the slope of
log time against log a, least squares over the sizes measured).

    build/bin/hensel_bench --benchmark_repetitions=5 --benchmark_format=json > /tmp/hensel.json
    python3 bench/hensel_table.py /tmp/hensel.json

Names are hlift/<impl>/<prime>/n<n>_a<a>; with repetitions the median is used.
"""
import math
import re
import sys

from benchjson import timings

OURS = ("ours", "ours_quartic")
FLINT = ("flint", "flint_quartic")


def load(path):
    times = {}
    for name, t in timings(path if path else sys.stdin):
        m = re.match(r"hlift/([^/]+)/([^/]+)/n(\d+)_a(\d+)$", name)
        if m:
            impl, prime, n, a = m.group(1), m.group(2), int(m.group(3)), int(m.group(4))
            times[(impl, prime, n, a)] = t / 1e6
    return times


def slope(points):
    xs = [math.log(a) for a, _ in points]
    ys = [math.log(t) for _, t in points]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    den = sum((x - mx) ** 2 for x in xs)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / den if den else float("nan")


def main():
    times = load(sys.argv[1] if len(sys.argv) > 1 else None)
    impls = [i for i in OURS + FLINT if any(k[0] == i for k in times)]
    cases = sorted({k[1:] for k in times}, key=lambda c: (c[0], c[1], c[2]))
    ours = [i for i in OURS if i in impls]
    head = ["prime", "n", "a"] + [f"{i} (ms)" for i in impls] + [f"{i}/best flint" for i in ours]
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for prime, n, a in cases:
        t = {i: times.get((i, prime, n, a)) for i in impls}
        best = min((t[i] for i in FLINT if t.get(i)), default=None)
        cells = [prime, str(n), str(a)] + [f"{t[i]:.3f}" if t[i] else "-" for i in impls]
        cells += [f"{t[i] / best:.2f}" if t[i] and best else "-" for i in ours]
        print("| " + " | ".join(cells) + " |")
    print()
    groups = sorted({(k[1], k[2]) for k in times})
    print("| prime | n | " + " | ".join(f"{i} exponent" for i in impls) + " |")
    print("|" + "---|" * (2 + len(impls)))
    for prime, n in groups:
        cells = [prime, str(n)]
        for i in impls:
            pts = sorted((k[3], v) for k, v in times.items() if k[0] == i and k[1] == prime and k[2] == n)
            cells.append(f"{slope(pts):.2f}" if len(pts) >= 2 else "-")
        print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
