#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/dependencies.sh"
install_packages "${WAYLOOM_PACKAGES[@]}" "${WAYLOOM_TEST_PACKAGES[@]}"
# The map page's libraries (Leaflet, the world outlines) and the page tests' browser driver,
# pinned in package-lock.json.
install_npm_packages "$root"

build="$root/build-test"
# Line tables only for the debug information (stack traces keep file and line; the objects are about
# half the size) and lld for the links: the sanitized executables are large and GNU ld slow on them.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWAYLOOM_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld >/dev/null
cmake --build "$build"

# Every reader's fuzz target runs for a short while before the test suite (CI's whole run must stay
# within ten minutes on two cores), from a scratch copy of its seed corpus (so the repository's seeds
# are not grown) and, for the markup readers, with its dictionary; two at a time, one on each core.
fuzz="$root/build-fuzz"
cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
  -DWAYLOOM_BUILD_FUZZ=ON -DWAYLOOM_BUILD_UI=OFF -DWAYLOOM_BUILD_TESTS=OFF -DWAYLOOM_BUILD_BENCH=OFF >/dev/null
cmake --build "$fuzz"
seconds="${WAYLOOM_FUZZ_SECONDS:-10}"
fuzz_target() {
  local target="$1"
  local log="$fuzz/$target.log"
  local corpus="$fuzz/corpus/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp "$root/fuzz/corpus/$target/"* "$corpus/"
  local dictionary=()
  [ -f "$root/fuzz/$target.dict" ] && dictionary=(-dict="$root/fuzz/$target.dict")
  if ! "$fuzz/fuzz/${target}_fuzz" "$corpus" "${dictionary[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$fuzz/$target-" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz target $target failed"
    return 1
  fi
  echo "fuzz $target: $(grep -o 'number_of_executed_units: *[0-9]*' "$log") in $seconds s;" \
    "$(grep -o 'DONE *cov: *[0-9]* *ft: *[0-9]*' "$log" | tail -n 1)"
}
fuzz_pair() {
  local first=0 second=0
  fuzz_target "$1" & first=$!
  fuzz_target "$2" & second=$!
  wait "$first" || { wait "$second"; return 1; }
  wait "$second"
}
fuzz_pair itn delimited_text
fuzz_pair gpx kml
fuzz_pair gpi favorites
fuzz_pair clipboard_records exchange_records
fuzz_target gps_paths

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One short line per test (scripts/test_lines.awk); a failed test's output in full, and ctest's summary.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" | awk -f "$root/scripts/test_lines.awk"
