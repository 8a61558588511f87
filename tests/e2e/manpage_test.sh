#!/usr/bin/env bash
# The manual page, docs/ztsetup.1: groff and mandoc render it without a
# single warning; its header names the program's version; it has the
# sections a user looks for, in the order of man-pages(7); its FILES section lists the 30 lines of ZT.CNF
# in order with their names and the program's own defaults; and it
# documents every option and key that --help lists (and every setting
# --show prints, where the build has --show); the escape form that --show
# writes is the one its entry gives; and the status of each kind of failure
# is the EXIT STATUS entry that names it.
set -u

: "${ZT_BUILD:?ZT_BUILD must name the build folder}"
: "${ZT_SOURCE:?ZT_SOURCE must name the source folder}"
PAGE=$ZT_SOURCE/docs/ztsetup.1
FAILURES=0
fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }

for tool in groff mandoc; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/need-packages test)"; exit 77; }
done

# groff's exit status stays 0 after a warning, so its messages are the test.
warnings=$(groff -man -ww -z "$PAGE" 2>&1)
[ -z "$warnings" ] || fail "groff -man -ww -z warns: $warnings"
warnings=$(mandoc -T lint "$PAGE" 2>&1) || fail "mandoc -T lint failed: $warnings"
[ -z "$warnings" ] || fail "mandoc -T lint warns: $warnings"

# The page's header names the version that the program reports.
VERSION=$(awk '$1 ~ /^project/ && $2 == "VERSION" {print $3}' "$ZT_SOURCE/CMakeLists.txt")
grep -q "^\.TH ZTSETUP 1 [0-9-]* \"ztsetup $VERSION\"" "$PAGE" || fail "the page's .TH line does not name ztsetup $VERSION"

# The page as a reader sees it, one paragraph a line (no line breaks or
# justification blanks inside a value), bold and underline taken out.
rendered=$(mandoc -T utf8 -O width=1000 "$PAGE") || { echo "FAIL: mandoc -T utf8 failed" >&2; exit 1; }
text=$(sed 's/.\x08//g; s/  */ /g' <<<"$rendered")

for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES NOTES BUGS EXAMPLES COPYRIGHT \
  "SEE ALSO"; do
  grep -qx "$section" <<<"$text" || fail "no section $section"
done
for subsection in Keys Diagnostics; do
  grep -qx " $subsection" <<<"$text" || fail "no subsection $subsection"
done

# The sections are those of man-pages(7), in its order; anything else is a
# subsection of one of them.
order=(NAME SYNOPSIS CONFIGURATION DESCRIPTION OPTIONS "EXIT STATUS" "RETURN VALUE" ERRORS ENVIRONMENT FILES
  ATTRIBUTES VERSIONS STANDARDS HISTORY NOTES CAVEATS BUGS EXAMPLES AUTHORS "REPORTING BUGS" COPYRIGHT "SEE ALSO")
last=-1
while IFS= read -r heading; do
  rank=-1
  for i in "${!order[@]}"; do [ "${order[i]}" = "$heading" ] && rank=$i; done
  if [ "$rank" -lt 0 ]; then
    fail "the section $heading is none of man-pages(7)'s"
  elif [ "$rank" -le "$last" ]; then
    fail "the section $heading comes after ${order[last]}, against man-pages(7)'s order"
  else
    last=$rank
  fi
done < <(grep -xE '[A-Z][A-Z ]*[A-Z]' <<<"$text")

# The entries of FILES, in slot order.
entries=("1–10 SalesCategoryName1 to SalesCategoryName10" "11 LaborCategoryName"
  "12 StartCustomerNumber" "13 StartInvoiceNumber" "14 TaxOnLabor" "15 TaxOnShipping"
  "16 FormRuleChar" "17 FormLeftChar" "18 FormRightChar" "19 InvoiceCopies"
  "20–29 PaymentTerms1 to PaymentTerms10" "30 SalesTaxRate")
found=$(grep -xE ' *[0-9]+(–[0-9]+)? [A-Za-z0-9]+( to [A-Za-z0-9]+)?' <<<"$text" | sed 's/^ *//')
expected=$(printf '%s\n' "${entries[@]}")
[ "$found" = "$expected" ] || fail "the entries of FILES are not the 30 lines in order:"$'\n'"$found"

# The program's own defaults, each in the entry of its slot: "Default “X”",
# or for a range "Defaults “A”, “B”, ... and “J”".
mapfile -t defaults < <(sed -n '/kDefaults = {/,/};/p' "$ZT_SOURCE/src/core/config_table.cpp" |
  grep -o '"[^"]*"' | tr -d '"')
[ "${#defaults[@]}" = 30 ] || fail "could not read the 30 defaults from src/core/config_table.cpp"
quoted_list() {
  local out="" i
  for ((i = $1; i <= $2; i++)); do
    if [ "$i" = "$1" ]; then out="“${defaults[i - 1]}”"
    elif [ "$i" = "$2" ]; then out+=" and “${defaults[i - 1]}”"
    else out+=", “${defaults[i - 1]}”"; fi
  done
  printf '%s' "$out"
}
for entry in "${entries[@]}"; do
  slots=${entry%% *}
  first=${slots%–*}
  last=${slots#*–}
  body=$(grep -xF -A1 " $entry" <<<"$text" | tail -n 1)
  if [ "$first" = "$last" ]; then want="Default $(quoted_list "$first" "$first")."
  else want="Defaults $(quoted_list "$first" "$last")."; fi
  grep -qF -- "$want" <<<"$body" || fail "the entry $entry does not say: $want"
done

# Every option of --help is documented under OPTIONS.
options=$(sed -n '/^OPTIONS$/,/^EXIT STATUS$/p' <<<"$text")
help=$("$ZT_BUILD/ztsetup" --help) || fail "ztsetup --help failed"
for option in $(grep -oE '(^|[ [|(])--?[a-zA-Z][-a-zA-Z]*' <<<"$help" | grep -oE -- '--?[a-zA-Z][-a-zA-Z]*' | sort -u); do
  grep -qE -- "(^|[ ,])$option( |,|$)" <<<"$options" || fail "--help lists $option, OPTIONS does not"
done

# Every setting that --show prints is named in the page.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zt-man.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
if shown=$(cd "$scratch" && "$ZT_BUILD/ztsetup" --show 2>/dev/null); then
  for name in $(sed -n 's/=.*//p' <<<"$shown"); do
    base=${name%%[0-9]*}
    grep -qE "(^| )($name|${base}1 to ${base}10)( |$)" <<<"$text" ||
      fail "--show prints $name, the page does not name it"
  done
else
  echo "note: this build has no --show; the names were checked against the list above only"
fi

# Every key that --help names is one of the page's KEYS.
keys=$(sed -n '/^ Keys$/,/^OPTIONS$/p' <<<"$text")
for key in $(grep -oE '\b(F[0-9]+|Alt-[0-9A-Za-z])\b' <<<"$help" | sort -u); do
  grep -qE "^ ([^ ,]+, )*$key(,| |$)" <<<"$keys" || fail "--help names the key $key, KEYS has no entry for it"
done

# The form in which --show writes a byte it may not print is the one the
# page's --show entry gives: a control byte, and under a Latin-1 locale a
# glyph that Latin-1 lacks (the light line, C4).
show_entry=$(sed -n '/^ --show /,/^ --get /p' <<<"$options")
{
  printf 'A\033 B\r\n%.0s' {1..15}
  printf '\304\r\n|\r\n|\r\n1\r\n'
  printf 'X\r\n%.0s' {1..10}
  printf '.05\r\n'
} >"$scratch/ZT.CNF"
for locale in C.UTF-8 C; do
  line=$(cd "$scratch" && LC_ALL=$locale "$ZT_BUILD/ztsetup" --show 2>/dev/null | grep -E '^(SalesCategoryName1|FormRuleChar)=' | tr '\n' ' ')
  for form in $(grep -oE '\\[^ =]+' <<<"$line" | sed 's/[0-9A-F][0-9A-F]$/NN/' | sort -u); do
    grep -qF -- "$form" <<<"$show_entry" || fail "--show under LC_ALL=$locale writes $form, its entry does not say so: $line"
  done
  grep -qF '\' <<<"$line" || fail "--show under LC_ALL=$locale wrote no escape at all: $line"
done
rm -f "$scratch/ZT.CNF"

# The status of each kind of failure is the EXIT STATUS entry that names it.
statuses=$(sed -n '/^EXIT STATUS$/,/^ Diagnostics$/p' <<<"$text")
status_cases=(
  "a value that --set refuses|--set InvoiceCopies=x"
  "an unknown option|--frobnicate"
  "--check found a fault or no file|--check"
  "--defaults found a file and no --force|--defaults;--defaults"
  "a -C directory could not be entered|-C ./none --show"
)
for case in "${status_cases[@]}"; do
  words=${case%%|*}
  status=0
  IFS=';' read -ra runs <<<"${case#*|}"
  for run in "${runs[@]}"; do
    # shellcheck disable=SC2086 # each run is a list of words
    (cd "$scratch" && "$ZT_BUILD/ztsetup" $run >/dev/null 2>&1)
    status=$?
  done
  grep -E "^ $status " <<<"$statuses" | grep -qF -- "$words" ||
    fail "'ztsetup ${case#*|}' ends with status $status; its EXIT STATUS entry does not say: $words"
  rm -f "$scratch/ZT.CNF"
done

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
