#!/usr/bin/env bash
# The unit tests that need no Unix terminal, cross-built for Windows
# (cmake/ZtWindowsTests.cmake), run under Wine: the screens, the console
# model, the text model, the command line and the Windows files room on
# Windows' own calls. GoogleTest's own report is the output.
source "$(dirname "$0")/lib_wine.sh"

tests="$ZT_WIN_BUILD/unit_tests.exe"
[ -x "$tests" ] || { echo "FAIL: no $tests: make test builds it (cmake --build $ZT_WIN_BUILD --target unit_tests)" >&2; exit 1; }

# The tests make their scratch folders in Windows' temporary folder, which
# under Wine is the prefix's own (it takes no TEMP from Linux): nothing new
# may be left there.
temp="$WINEPREFIX/drive_c/users/$(id -un)/Temp"
[ -d "$temp" ] || { echo "FAIL: no temporary folder $temp in the prefix" >&2; exit 1; }
before=$(ls -A "$temp" | sort)

cd "$ZT_WINE_SCRATCH" || exit 1
zw_wine "$tests" --gtest_brief=1
status=$?
failed=0
[ "$status" -eq 0 ] || { echo "FAIL: unit_tests.exe under Wine ended with status $status" >&2; failed=1; }
left=$(comm -13 <(echo "$before") <(ls -A "$temp" | sort) | head -n 5 | xargs)
[ -z "$left" ] || { echo "FAIL: the unit tests left in $temp: $left" >&2; failed=1; }
[ "$failed" -eq 0 ] || exit 1
echo "all checks passed"
