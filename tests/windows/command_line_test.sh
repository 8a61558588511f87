#!/usr/bin/env bash
# The command line of ztsetup.exe under Wine, step by step beside the Linux
# program: each step runs in a folder of each, and the two give the same
# exit status, the same standard output and error (each folder's name, in
# its own system's form, read as DIR) and the same ZT.CNF, byte for byte.
# Arguments beyond ASCII and a folder named with them come to the Windows
# program as UTF-16; --set-from reads UTF-8 with and without its mark and
# UTF-16 after one. Then --show piped into --set-from - through cmd.exe's
# own pipe copies a till's settings as the Linux shell's pipe does.
source "$(dirname "$0")/lib_wine.sh"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

work=$(mktemp -d "$ZT_WINE_SCRATCH/cli.XXXXXX")
trap 'zw_cleanup; [ -n "${ZW_KEEP:-}" ] || rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
mkdir "$work/linux" "$work/windows"

# The steps, in order, each in both folders, the state going on from one to
# the next. Arguments are split at "|"; @DIR@ is the folder's own full name
# as its system writes it. A line "! COMMAND" runs the shell command in
# both folders instead.
STEPS=(
  "--show"
  "--get|PrintSet"
  "--check"
  "--defaults"
  "--defaults"
  "--set|PrintSet=E"
  "--set|SalesCategoryName2=Ölfilter"
  "--get|SalesCategoryName2"
  "--set|SalesCategoryName3=€uro"
  "--set|StartInvoiceNumber=12a"
  "--set|SalesCategoryName1=Hard ware|--set|LaborCategoryName=Hours"
  "--set|NoSuchSetting=1"
  "--get|NoSuchSetting"
  "--show"
  "--json|--show"
  "--check"
  "! printf 'not a setting\r\n' >> ZT.CNF"
  "--check"
  "--json|--check"
  "--defaults|--force"
  "! printf 'PaymentTerms1=Paid - cash\nPrintSet=B\n' > utf8.txt"
  "--set-from|utf8.txt"
  "! printf '\357\273\277SalesCategoryName4=Bäckerei\r\n' > bom.txt"
  "--set-from|bom.txt"
  "! printf 'SalesTaxRate=.075\r\nPaymentTerms2=Café\r\n' | iconv -f UTF-8 -t UTF-16LE | { printf '\377\376'; cat; } > utf16.txt"
  "--set-from|utf16.txt"
  "! printf 'PrintSet=Z\n' > refused.txt"
  "--set-from|refused.txt"
  "--set-from|missing.txt"
  "! mkdir 'Kasse Süd'"
  "-C|Kasse Süd|--set|PaymentTerms3=Süd"
  "-C|@DIR@|--get|PaymentTerms2"
  "-C|no such folder|--show"
  "--show"
  "--bogus"
  "--set"
  "--version"
)

# run SIDE STEP: the step in that side's folder; its output in SIDE.out,
# SIDE.err and SIDE.status, each folder's name as DIR.
run() {
  local side=$1 step=$2 dir="$work/$1" shown arg
  local -a args=()
  if [ "${step:0:2}" = "! " ]; then
    (cd "$dir" && eval "${step:2}") || fail "$side: the shell step failed: $step"
    return
  fi
  shown=$dir
  [ "$side" = windows ] && shown=$(zw_winpath "$dir")
  IFS='|' read -r -a args <<< "$step"
  for arg in "${!args[@]}"; do args[arg]=${args[arg]//@DIR@/$shown}; done
  if [ "$side" = linux ]; then
    (cd "$dir" && "$ZT_BUILD/ztsetup" "${args[@]}" < /dev/null > "$work/$side.out" 2> "$work/$side.err")
  else
    (cd "$dir" && zw_wine "$ZT_WIN_EXE" "${args[@]}" < /dev/null > "$work/$side.out" 2> "$work/$side.err")
  fi
  echo $? > "$work/$side.status"
  for output in out err; do
    DIR=$shown perl -pi -e 's/\Q$ENV{DIR}\E/DIR/g' "$work/$side.$output"
  done
}

for step in "${STEPS[@]}"; do
  run linux "$step"
  run windows "$step"
  [ "${step:0:2}" = "! " ] && continue
  for output in status out err; do
    cmp -s "$work/linux.$output" "$work/windows.$output" ||
      fail "$step: the $output differs: Linux $(head -c 300 "$work/linux.$output" | od -An -c | head -n 3 | tr -s ' \n' ' '), Windows $(head -c 300 "$work/windows.$output" | od -An -c | head -n 3 | tr -s ' \n' ' ')"
  done
  for cnf in ZT.CNF "Kasse Süd/ZT.CNF"; do
    [ -e "$work/linux/$cnf" ] || [ -e "$work/windows/$cnf" ] || continue
    cmp -s "$work/linux/$cnf" "$work/windows/$cnf" || fail "$step: $cnf differs: $(cmp "$work/linux/$cnf" "$work/windows/$cnf" 2>&1)"
  done
done
# The steps did reach ZT.CNF: the UTF-16 file's term is there, upper-cased
# (A to Z alone) and in code page 437.
LC_ALL=C grep -q $'^CAF\x82 ' "$work/windows/ZT.CNF" 2> /dev/null ||
  fail "ZT.CNF lacks PaymentTerms2 from the UTF-16 file as code page 437: $(od -c "$work/windows/ZT.CNF" | head -n 4)"

# --show | --set-from -: the Linux shell's pipe, and cmd.exe's between two
# ztsetup.exe, into fresh folders.
mkdir "$work/linux/copy" "$work/windows/copy"
(cd "$work/linux" && "$ZT_BUILD/ztsetup" --show | "$ZT_BUILD/ztsetup" -C copy --set-from - 2> "$work/linux.err")
linux_status=$?
# The build's folder names have no blank, so cmd.exe's line needs no quotes.
exe=$(zw_winpath "$ZT_WIN_EXE")
(cd "$work/windows" && zw_wine cmd /c "$exe --show | $exe -C copy --set-from -" < /dev/null 2> "$work/windows.err")
windows_status=$?
[ "$linux_status" = 0 ] || fail "--show | --set-from - on Linux: status $linux_status: $(cat "$work/linux.err")"
[ "$windows_status" = 0 ] || fail "--show | --set-from - through cmd.exe: status $windows_status: $(cat "$work/windows.err")"
(cd "$work/windows" && zw_wine "$ZT_WIN_EXE" --show > "$work/source.show" && zw_wine "$ZT_WIN_EXE" -C copy --show > "$work/copy.show")
# The 30 settings and the print set's line, whichever form it takes.
shown=$(grep -cE '^[A-Za-z0-9]+=|^# PrintSet: ' "$work/source.show")
[ "$shown" -eq 31 ] || fail "--show after the steps: $shown lines of settings, not 31: $(head -c 200 "$work/source.show")"
cmp -s "$work/source.show" "$work/copy.show" ||
  fail "--show | --set-from - through cmd.exe: the copy shows other settings: $(diff "$work/source.show" "$work/copy.show" | head -n 4)"
cmp -s "$work/linux/copy/ZT.CNF" "$work/windows/copy/ZT.CNF" ||
  fail "--show | --set-from -: the copies of the two differ: $(cmp "$work/linux/copy/ZT.CNF" "$work/windows/copy/ZT.CNF" 2>&1)"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all checks passed"
