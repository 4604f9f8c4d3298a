#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a program that depends on it would:
# checks the files laid out, builds and runs a consumer through find_package(modp) and one through
# pkg-config, sees CMake refuse a program that links two of the libraries, runs the installed
# modp-host, and imports the installed Python package, which must find the installed libraries.
#
# Environment (set by the test's registration): MODP_BUILD_DIR, MODP_SOURCE_DIR, MODP_CMAKE,
# MODP_GENERATOR, MODP_CC, MODP_LIBDIR, MODP_BINDIR, MODP_INCLUDEDIR, MODP_DOCDIR, MODP_PYTHONDIR,
# MODP_PYTHON (may be empty: the Python check is skipped).
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
src=$MODP_SOURCE_DIR
libs=(hensel2 polybivar1 gcd8 evalgp1 detinterp4 vsolve4)
fail() { echo "FAIL: $*" >&2; exit 1; }

"$MODP_CMAKE" --install "$MODP_BUILD_DIR" --prefix "$prefix" >/dev/null

# --- the layout: exactly these files, nothing of the tests, benchmarks or host stand-in ---
{
  echo "$MODP_BINDIR/modp-host"
  (cd "$src/include" && find modp -name '*.h') | sed "s|^|$MODP_INCLUDEDIR/|"
  for l in "${libs[@]}"; do
    echo "$MODP_LIBDIR/lib$l.so"
    echo "$MODP_LIBDIR/pkgconfig/modp-$l.pc"
  done
  for f in modpConfig.cmake modpConfigVersion.cmake modpTargets.cmake; do echo "$MODP_LIBDIR/cmake/modp/$f"; done
  for f in README.md LICENSE CHANGELOG.md; do echo "$MODP_DOCDIR/$f"; done
  (cd "$src/python" && find modp -name '*.py') | sed "s|^|$MODP_PYTHONDIR/|"
  echo "$MODP_PYTHONDIR/modp/_installed.py"
} | sort > "$work/expected"
(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -v '/modpTargets-[a-z]*\.cmake$') | sort > "$work/installed"
diff -u "$work/expected" "$work/installed" || fail "the installed files differ from the expected layout"
ls "$prefix/$MODP_LIBDIR/cmake/modp/"modpTargets-*.cmake >/dev/null || fail "no per-configuration targets file"

# --- find_package: a program linking libvsolve4, a dlopen host of all six ---
"$MODP_CMAKE" -S "$src/tests/package/consumer" -B "$work/consumer" -G "$MODP_GENERATOR" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$MODP_CC" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "the find_package consumer does not configure"; }
"$MODP_CMAKE" --build "$work/consumer" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "the find_package consumer does not build"; }
[ "$("$work/consumer/linked")" = ok ] || fail "the consumer linking modp::vsolve4"
[ "$("$work/consumer/loader")" = ok ] || fail "the consumer loading the six from modp_LIBRARY_DIR"

# Two of the six in one program: refused when CMake generates the build.
if "$MODP_CMAKE" -S "$src/tests/package/consumer" -B "$work/two" -G "$MODP_GENERATOR" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$MODP_CC" -DMODP_LINK_TWO=ON >"$work/two.log" 2>&1; then
  fail "a program linking modp::vsolve4 and modp::gcd8 was accepted"
fi
grep -q "INTERFACE_MODP_LIBRARY" "$work/two.log" || { cat "$work/two.log"; fail "the refusal does not name MODP_LIBRARY"; }

# --- pkg-config: a program linking libgcd8 ---
export PKG_CONFIG_PATH="$prefix/$MODP_LIBDIR/pkgconfig"
for l in "${libs[@]}"; do
  pkg-config --exists "modp-$l" || fail "pkg-config does not know modp-$l"
  pkg-config --cflags "modp-$l" | grep -q -- "-DMODP_LINK_$(echo "$l" | tr a-z A-Z)" || fail "modp-$l --cflags"
done
# shellcheck disable=SC2046
"$MODP_CC" $(pkg-config --cflags modp-gcd8) -Wall -Wextra -Werror "$src/tests/package/consumer/linked_gcd8.c" \
  $(pkg-config --libs modp-gcd8) -Wl,-rpath,"$(pkg-config --variable=libdir modp-gcd8)" -o "$work/pc_consumer"
[ "$("$work/pc_consumer")" = ok ] || fail "the pkg-config consumer linking libgcd8"

# --- the installed modp-host finds the installed libraries beside it ---
out=$(cd "$work" && env -u MODP_HOST_LIB_DIR "$prefix/$MODP_BINDIR/modp-host" interp "3*x^2*y - 5*y + 7" --vars x,y 2>/dev/null)
grep -q "check: equals EXPR" <<<"$out" || { echo "$out"; fail "the installed modp-host"; }

# --- the installed Python package finds the installed libraries ---
if [ -n "${MODP_PYTHON:-}" ]; then
  (cd "$work" && env -u MODP_LIB_DIR PYTHONPATH="$prefix/$MODP_PYTHONDIR" "$MODP_PYTHON" -c "
import os, sys, modp
want = os.path.realpath(sys.argv[1])
got = modp.library_dir()
assert got is not None and os.path.realpath(got) == want, (got, want)
assert modp.polmul([1, 1], [6, 1], 7) == [6, 0, 1]
assert os.path.realpath(modp.__file__).startswith(os.path.realpath(sys.argv[2]))
" "$prefix/$MODP_LIBDIR" "$prefix/$MODP_PYTHONDIR") || fail "the installed Python package"
fi
# --- the pkg-config files follow a moved prefix ---
mv "$prefix" "$work/moved"
PKG_CONFIG_PATH="$work/moved/$MODP_LIBDIR/pkgconfig" pkg-config --cflags modp-hensel2 | grep -q -- "-I$work/moved/" ||
  fail "modp-hensel2.pc does not follow its prefix"
echo "installed layout, find_package, pkg-config, modp-host and Python checked"
