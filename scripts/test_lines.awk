# SPDX-License-Identifier: GPL-3.0-or-later
# Shortens ctest's output to one line per finished test: its count, result, time and name (ctest pads
# every name with dots to the longest one's width, hundreds of characters, and a parameterized test's
# name ends in a dump of its parameter's bytes, which is dropped). The "Start" lines are dropped;
# everything else (a failed test's output, the summary, the lists of failed and skipped tests) passes
# unchanged.
/^ *Start +[0-9]+: / { next }
/^Internal ctest changing into directory/ { next }
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  count = $1
  rest = $0
  sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", rest)
  seconds = ""
  if (match(rest, / +[0-9.]+ sec$/)) {
    seconds = substr(rest, RSTART, RLENGTH - 4)
    gsub(/ /, "", seconds)
    rest = substr(rest, 1, RSTART - 1)
  }
  # The name ends where ctest's last run of padding dots begins.
  name = rest
  result = ""
  for (at = length(rest); at > 1; at--) {
    if (substr(rest, at - 1, 2) == " .") {
      name = substr(rest, 1, at - 2)
      result = substr(rest, at)
      break
    }
  }
  sub(/^\.* */, "", result)
  sub(/^\*\*\*/, "", result)
  sub(/ +# GetParam\(\) = .*$/, "", name)
  printf "%9s %-8s %7s s  %s\n", count, result == "Passed" ? "ok" : toupper(result), seconds, name
  fflush()
  next
}
{ print; fflush() }
