#!/usr/bin/env bash
# The unit tests that need no Unix terminal, cross-built for Windows
# (cmake/ZtWindowsTests.cmake), run under Wine: the screens, the console
# model, the text model, the command line and the Windows files room on
# Windows' own calls. GoogleTest's own report is the output.
source "$(dirname "$0")/lib_wine.sh"

tests="$ZT_WIN_BUILD/unit_tests.exe"
[ -x "$tests" ] || { echo "FAIL: no $tests: make test builds it (cmake --build $ZT_WIN_BUILD --target unit_tests)" >&2; exit 1; }

# A folder of its own for the scratch folders the tests make (TEMP and TMP,
# which Windows' temporary path comes from).
scratch=$(mktemp -d "$ZT_WINE_SCRATCH/unit.XXXXXX")
trap 'zw_cleanup; rm -rf "$scratch"' EXIT
export TEMP
TEMP=$(zw_winpath "$scratch")
export TMP=$TEMP

cd "$scratch" || exit 1
zw_wine "$tests" --gtest_brief=1
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: unit_tests.exe under Wine ended with status $status" >&2; exit 1; }
left=$(find "$scratch" -mindepth 1 -maxdepth 1 | head -n 5)
[ -z "$left" ] || { echo "FAIL: the unit tests left behind: $left" >&2; exit 1; }
echo "all checks passed"
