# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts/screenshots-*.sh: the program to run (the first argument, default
# build-release/src/ui/wayloom) as $program, the repository as $root, and a private temporary
# folder $work (removed at exit) with the runtime and temporary folders the runs use.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[1]}")/.." && pwd)"
program="${1:-$root/build-release/src/ui/wayloom}"
[ -x "$program" ] || { echo "no program at $program (build the wayloom target first)" >&2; exit 1; }
program="$(realpath "$program")"

work="$(mktemp -d)"  # 0700, this user's alone
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run" "$work/tmp"

# Runs the batch mode on script.txt in the current folder ($work), with wayloom.ini when it is there,
# the runtime and temporary folders $work's own. A sanitizer build reports QtWebEngine's own
# mismatches and leaks, which are not the program's.
run_batch() {
    local profile=()
    [ -f wayloom.ini ] && profile=(--profile wayloom.ini)
    XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/tmp" TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS="${ASAN_OPTIONS:-new_delete_type_mismatch=0:detect_leaks=0}" \
        "$program" --batch script.txt "${profile[@]}"
}
