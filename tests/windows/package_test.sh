#!/usr/bin/env bash
# What a Windows user gets: ztsetup.exe, a 64-bit console program that needs
# only Windows' own DLLs (no libstdc++, libgcc or winpthread DLL beside it),
# and the zip of `make windows-zip`, which holds exactly ztsetup.exe (that
# program, stripped), README.txt and LICENSE.txt, the two texts README.md and
# LICENSE with CR LF at the end of every line.
source "$(dirname "$0")/lib_wine.sh"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

version=$(awk '$1 ~ /^project/ && $2 == "VERSION" {print $3}' "$ZT_SOURCE/CMakeLists.txt")
zip="$ZT_WIN_BUILD/ztsetup-$version-windows-x86_64.zip"
unpacked=$(mktemp -d "$ZT_WINE_SCRATCH/zip.XXXXXX")
trap 'zw_cleanup; rm -rf "$unpacked"' EXIT

# check_program WHAT EXE: the headers of one program, and its imports by
# scripts/windows-imports, which `make windows` runs too.
check_program() {
  local what=$1 exe=$2 headers
  headers=$(x86_64-w64-mingw32-objdump -p "$exe" 2>&1) || { fail "$what: objdump -p: $headers"; return; }
  grep -q 'file format pei-x86-64' <<< "$headers" || fail "$what: not a 64-bit x86 PE: $(head -n 3 <<< "$headers")"
  grep -q 'Subsystem.*(Windows CUI)' <<< "$headers" || fail "$what: not a console program: $(grep Subsystem <<< "$headers")"
  grep -q 'DLL Name: KERNEL32.dll' <<< "$headers" || fail "$what: objdump read no KERNEL32.dll among its imports"
  "$ZT_SOURCE/scripts/windows-imports" "$exe" > /dev/null || fail "$what: needs a DLL that Windows does not bring (above)"
}

check_program ztsetup.exe "$ZT_WIN_EXE"

if [ ! -f "$zip" ]; then
  fail "no $zip: make windows-zip makes it"
else
  unzip -tq "$zip" > /dev/null || fail "unzip -t: the zip is damaged"
  names=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
  [ "$names" = "LICENSE.txt README.txt ztsetup.exe " ] || fail "the zip holds: $names"
  unzip -q "$zip" -d "$unpacked" || fail "unzip could not unpack it"

  for pair in README.txt:README.md LICENSE.txt:LICENSE; do
    text="$unpacked/${pair%%:*}" source="$ZT_SOURCE/${pair#*:}"
    [ -f "$text" ] || continue
    bare=$(tr -d '\r' < "$text" | wc -l)
    ended=$(grep -c $'\r$' "$text")
    [ "$bare" -eq "$ended" ] && [ "$bare" -gt 0 ] ||
      fail "${pair%%:*}: $ended of its $bare lines end in CR LF"
    [ "$(tail -c 2 "$text" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "${pair%%:*}: the last line has no CR LF"
    cmp -s <(tr -d '\r' < "$text") "$source" || fail "${pair%%:*} is not ${pair#*:} with CR LF"
  done

  exe="$unpacked/ztsetup.exe"
  if [ -f "$exe" ]; then
    check_program "the zip's ztsetup.exe" "$exe"
    x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug_' && fail "the zip's ztsetup.exe keeps its debug sections"
    # The same program, less its debug information: strip writes the time
    # into the PE header's TimeDateStamp, and so into its CheckSum, so only
    # those two fields may differ.
    x86_64-w64-mingw32-strip -o "$unpacked/built.exe" "$ZT_WIN_EXE"
    pe=$(od -An -tu4 -j 60 -N 4 "$exe" | tr -d ' ')
    other=$(cmp -l "$unpacked/built.exe" "$exe" 2>&1 | awk -v stamp=$((pe + 9)) -v sum=$((pe + 89)) \
      '$1 !~ /^[0-9]+$/ || ($1 < stamp || $1 > stamp + 3) && ($1 < sum || $1 > sum + 3)' | head -n 3)
    [ -z "$other" ] || fail "the zip's ztsetup.exe is not the build's, stripped: $other"
    shown=$(cd "$unpacked" && zw_wine ./ztsetup.exe --version 2>&1 | tr -d '\r')
    [[ $shown == *"$version"* ]] || fail "the zip's ztsetup.exe --version under Wine: $shown"
  fi
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all checks passed"
