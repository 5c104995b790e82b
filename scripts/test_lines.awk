# SPDX-License-Identifier: GPL-3.0-or-later
# Shortens ctest's output to one line per finished test: its count, result, time and name (ctest pads
# every name with dots to the longest one's width, hundreds of characters). The "Start" lines are
# dropped; everything else (a failed test's output, the summary, the lists of failed and skipped
# tests) passes unchanged.
/^ *Start +[0-9]+: / { next }
/^Internal ctest changing into directory/ { next }
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  name = $4
  result = substr($0, index($0, name " ") + length(name))  # " .....   Passed    0.02 sec"
  sub(/^ \.* */, "", result)
  sub(/ +[0-9.]+ sec$/, "", result)
  sub(/^\*\*\*/, "", result)
  match($0, /[0-9.]+ sec$/)
  printf "%9s %-8s %7s s  %s\n", $1, result == "Passed" ? "ok" : toupper(result), substr($0, RSTART, RLENGTH - 4), name
  fflush()
  next
}
{ print; fflush() }
