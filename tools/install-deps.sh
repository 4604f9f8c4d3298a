#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test and benchmark the libraries:
# the compiler and build tools, GoogleTest, Google Benchmark, the benchmark peers, pkg-config (the
# test of the installed package), SymPy (the peer of the Python binding's tests), Dask (its
# cluster tests), and clang with its libFuzzer and sanitizer runtimes for the fuzz preset.
set -euo pipefail
packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libflint-dev libntl-dev python3
  pkg-config python3-sympy python3-distributed clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
