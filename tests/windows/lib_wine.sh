# Helpers for the tests that run the Windows build under Wine. Source it
# from a test script run by bash; ctest sets ZT_BUILD (the Linux build),
# ZT_SOURCE and ZT_WIN_BUILD (the Windows build, which `make test` makes
# first).
#
#   source "$(dirname "$0")/lib_wine.sh"
#   zw_wine "$ZT_WIN_EXE" --show          # like running it on Windows
#
# Sourced after tests/e2e/lib.sh, its zt_start runs the Windows program in
# tmux as it runs the Linux one: zt_start xterm-256color wine "$ZT_WIN_EXE".
#
# Every test shares one Wine prefix, ZT_WINE_PREFIX, under the Linux build's
# scratch folder: made by the first test that needs it (Wine's first start
# takes some 15 s), under a lock, so that two runs never make it together.
# When the script ends, `wineserver -k` stops the prefix's server and every
# Windows program still running in it; ctest never runs two of these tests
# at once (RESOURCE_LOCK wine_prefix), so no other test's program goes with it.

set -u

: "${ZT_BUILD:?ZT_BUILD must name the Linux build folder}"
: "${ZT_WIN_BUILD:?ZT_WIN_BUILD must name the Windows build folder}"
ZT_WIN_EXE="$ZT_WIN_BUILD/ztsetup.exe"
ZT_WINE_SCRATCH="$ZT_BUILD/windows-scratch"
export WINEPREFIX="$ZT_WINE_SCRATCH/wineprefix"
# Wine's own notes (fixme:, err:) would mix with the program's output.
export WINEDEBUG=-all
# No dialog about Mono or Gecko: the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

zw_skip() {
  echo "SKIP: $*" >&2
  exit 77
}

command -v wine > /dev/null || zw_skip "wine is not installed (scripts/need-packages windows)"
[ -x "$ZT_WIN_EXE" ] || { echo "FAIL: no $ZT_WIN_EXE: make windows (or make test) builds it" >&2; exit 1; }

zw_stop_wine() { wineserver -k 2> /dev/null || true; }

# At the end: the prefix's programs and server, then what lib.sh set up,
# when it was sourced first.
zw_cleanup() {
  zw_stop_wine
  if declare -F zt_cleanup > /dev/null; then zt_cleanup; fi
}
trap zw_cleanup EXIT

# zw_prefix: makes the shared prefix when there is none yet.
zw_prefix() {
  mkdir -p "$ZT_WINE_SCRATCH"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.made" ]; then
      rm -rf "$WINEPREFIX"
      wineboot --init > "$ZT_WINE_SCRATCH/wineboot.log" 2>&1 &&
        wineserver -w &&
        touch "$WINEPREFIX/.made" ||
        { echo "FAIL: wineboot could not make $WINEPREFIX:" >&2; tail -n 20 "$ZT_WINE_SCRATCH/wineboot.log" >&2; exit 1; }
    fi
  ) 9> "$ZT_WINE_SCRATCH/wineprefix.lock" || exit 1
}

# With lib.sh: tmux runs each pane's script with bash. Wine leaves the
# terminal's interrupt character on, so a typed Ctrl-C is SIGINT to the
# whole foreground group, the pane's shell included: sh (dash) would end at
# once, and the pane with it, while bash waits for the program, which ends
# of itself (with 130), and goes on to record its status.
if declare -F zt_tmux > /dev/null; then
  zt_tmux() {
    if [ "$1" = new-session ]; then set -- "${@:1:$#-1}" "bash ${!#}"; fi
    tmux -L "$ZT_SOCKET" -f /dev/null "$@"
  }
fi

# zw_wine PROGRAM [ARG...]: the Windows program run by wine, its status
# passed on.
zw_wine() { wine "$@"; }

# zw_winpath PATH: the Windows name (Z:\...) of a Linux path.
zw_winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }

zw_prefix
