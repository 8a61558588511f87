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

# The DLLs that come with every Windows 10 and 11; msvcrt or the UCRT's
# forwarders for the C library.
windows_own_dll() {
  case ${1,,} in
    kernel32.dll | kernelbase.dll | ntdll.dll | user32.dll | advapi32.dll | shell32.dll | \
      msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll | api-ms-win-core-*.dll | ws2_32.dll | \
      bcrypt.dll | shlwapi.dll | ole32.dll) return 0 ;;
    *) return 1 ;;
  esac
}

# check_program WHAT EXE: the headers and the imports of one program.
check_program() {
  local what=$1 exe=$2 headers dll
  headers=$(x86_64-w64-mingw32-objdump -p "$exe" 2>&1) || { fail "$what: objdump -p: $headers"; return; }
  grep -q 'file format pei-x86-64' <<< "$headers" || fail "$what: not a 64-bit x86 PE: $(head -n 3 <<< "$headers")"
  grep -q 'Subsystem.*(Windows CUI)' <<< "$headers" || fail "$what: not a console program: $(grep Subsystem <<< "$headers")"
  local -a dlls
  mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<< "$headers")
  [ ${#dlls[@]} -gt 0 ] || fail "$what: objdump read no imports"
  printf '%s\n' "${dlls[@]}" | grep -qix kernel32.dll || fail "$what: no KERNEL32.dll among its imports: ${dlls[*]}"
  for dll in "${dlls[@]}"; do
    windows_own_dll "$dll" || fail "$what: imports $dll, which Windows does not bring"
  done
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
    # The same program, less its debug information.
    x86_64-w64-mingw32-strip -o "$unpacked/built.exe" "$ZT_WIN_EXE"
    cmp -s "$unpacked/built.exe" "$exe" || fail "the zip's ztsetup.exe is not the build's, stripped"
    shown=$(cd "$unpacked" && zw_wine ./ztsetup.exe --version 2>&1 | tr -d '\r')
    [[ $shown == *"$version"* ]] || fail "the zip's ztsetup.exe --version under Wine: $shown"
  fi
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all checks passed"
