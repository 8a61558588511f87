#!/usr/bin/env bash
# A short run of the benchmark harness, so that `make bench` keeps working:
# builds it, runs the tests of its pure parts, then measures ztsetup alone
# once with a short wait and checks that the report comes out whole and that
# the key script went through every screen to the end. It never installs
# dialog or whiptail and sets no thresholds: the figures belong to
# `make bench`.
set -euo pipefail

: "${ZT_BUILD:?}" "${ZT_SOURCE:?}"
bench="$ZT_BUILD/bench"
# Warnings are errors here when they are in the program's own build.
cmake -S "$ZT_SOURCE/bench" -B "$bench" -DZT_WERROR="${ZT_WERROR:-OFF}" >/dev/null
cmake --build "$bench" -j "$(nproc)" >/dev/null
if [ -x "$bench/ztbench_tests" ]; then "$bench/ztbench_tests" --gtest_brief=1; fi

report=$(mktemp)
trap 'rm -f "$report"' EXIT
timeout 240 "$bench/ztbench" --program "$ZT_BUILD/ztsetup" --only ztsetup --runs 1 --wait 1 >"$report"

fail() {
  echo "bench smoke: $1" >&2
  cat "$report" >&2
  exit 1
}
for heading in "== Start-up, waiting at the first page, lone Esc" \
               "== Keys: ztsetup, TERM=xterm-256color" \
               "== Keys: ztsetup, TERM=screen-256color" \
               "== ztsetup beside its peers" \
               "== Targets"; do
  grep -qF -- "$heading" "$report" || fail "no \"$heading\" in the report"
done
for row in "ztsetup +xterm-256color" "ztsetup +screen-256color" "ztsetup \(kitty keys\) +xterm-256color" \
           "skipped: dialog --menu, xterm-256color \\(not asked for\\)" \
           "first paint of the main menu, xterm-256color" "latency of a typed character"; do
  grep -qE -- "^$row" "$report" || fail "no row \"$row\" in the report"
done
# A program that never shows its menu in a pseudo-terminal, or a script that
# has fallen out of step with the screens, leaves the figures empty.
for fault in "first page not shown" "script stopped" "no such key"; do
  if grep -qF -- "$fault" "$report"; then fail "$fault"; fi
done
echo "bench smoke: report complete"
