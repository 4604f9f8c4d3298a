"""Reads a Google Benchmark JSON report: the one time of each benchmark that the tables and plots
use, its median where repetitions gave one, else the single run; failed runs are left out."""

import json

NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def timings(source):
    """[(name, nanoseconds)] in the report's order; source is a path or an open file."""
    data = json.load(open(source) if isinstance(source, str) else source)
    benchmarks = data["benchmarks"]
    medians = {b["run_name"] for b in benchmarks if b.get("aggregate_name") == "median"}
    out = []
    for b in benchmarks:
        name = b.get("run_name", b["name"])
        if name in medians and b.get("aggregate_name") != "median":
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            continue
        out.append((name, b["real_time"] * NS.get(b.get("time_unit", "ns"), 1.0)))
    return out
