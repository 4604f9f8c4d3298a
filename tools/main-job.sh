#!/usr/bin/env bash
# The main job from a fresh clone: install what the machine lacks, build the libraries and
# modp-host, interpolate a random sparse polynomial of 300 terms in 6 variables on a fixed seed,
# then recover one expression given as text. JOBS=N limits the build to N parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release --target modp-host ${JOBS:+-j "$JOBS"}
build/bin/modp-host random --vars 6 --terms 300 --degree 12 --seed 1
build/bin/modp-host interp "3*x^2*y - 5*y + 7" --vars x,y
