#!/usr/bin/env bash
# The command line of the built program: --set by the screens' rules, kind
# by kind; --show of a file the screens wrote given back to --set in a fresh
# folder gives the same bytes; --check on broken files; the same ZT.CNF from
# --set as from the screen given the same value; the save's faults met on
# the command line as on the screens; -C DIR for the actions and the screens.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_terminals.sh"

ZTSETUP="$ZT_BUILD/ztsetup"
WORK="$ZT_DIR/work"

# cli DIR ARG...: runs ztsetup in DIR, made afresh unless it exists; sets
# OUT, ERR and STATUS. Standard error goes through a pipe, so that a limit
# on file sizes holds for ZT.CNF alone.
cli() {
  local dir=$1
  shift
  mkdir -p "$dir"
  (cd "$dir" && "$ZTSETUP" "$@" < /dev/null 2>&1 > "$ZT_DIR/out") | cat > "$ZT_DIR/err"
  STATUS=${PIPESTATUS[0]}
  OUT=$(cat "$ZT_DIR/out") ERR=$(cat "$ZT_DIR/err")
}

# line_is WHAT FILE N FORMAT: line N of FILE is the bytes of the printf
# FORMAT, then CR LF.
line_is() {
  LC_ALL=C cmp -s <(printf -- "$4\r\n") <(LC_ALL=C sed -n "${3}p" "$2") ||
    zt_fail "$1: line $3 is $(LC_ALL=C sed -n "${3}p" "$2" | od -An -c | tr -s ' ' | head -3), not $4"
}

# The 30 values of a settings file as the screens leave it in which every
# value fills its field: the load drops no blank, so a screen's save differs
# from it only in the slots that screen set.
FULL=(
  "Sales Cat 1" "Sales Cat 2" "Sales Cat 3" "Sales Cat 4" "Sales Cat 5" "Sales Cat 6" "Sales Cat 7"
  "Sales Cat 8" "Sales Cat 9" "Sales Cat10" "LABOR HOURS" 123456 654321 FALSE TRUE - "|" "|" 2
  "TERM 01 ABCDEFGHIJKLMNOPQ" "TERM 02 ABCDEFGHIJKLMNOPQ" "TERM 03 ABCDEFGHIJKLMNOPQ" "TERM 04 ABCDEFGHIJKLMNOPQ"
  "TERM 05 ABCDEFGHIJKLMNOPQ" "TERM 06 ABCDEFGHIJKLMNOPQ" "TERM 07 ABCDEFGHIJKLMNOPQ" "TERM 08 ABCDEFGHIJKLMNOPQ"
  "TERM 09 ABCDEFGHIJKLMNOPQ" "TERM 10 ABCDEFGHIJKLMNOPQ" .0625
)
write_full() { printf '%s\r\n' "${FULL[@]}" > "$1"; }

# --- --set, kind by kind ----------------------------------------------------
# ARGS (split at "|" into arguments)#STATUS#LINE#BYTES (printf format) or the
# start of the message; each from the defaults, in a folder without ZT.CNF.
SET_CASES=(
  "SalesCategoryName1=Parts#0#1#Parts      "
  "salescategoryname4=lower case#0#4#lower case "
  "LaborCategoryName=  Lab#0#11#  Lab      "
  "SalesCategoryName2=Ölfilter#0#2#\x99lfilter   "
  "SalesCategoryName10=Sales Category X#0#10#Sales Categ"
  "SalesCategoryName3=a\\x01#2##ztsetup: ZT.CNF not changed: SalesCategoryName3=\"a\\x01\": no field takes control characters (\"\\x01\")"
  "SalesCategoryName3=€uro#2##ztsetup: ZT.CNF not changed: SalesCategoryName3="
  "StartCustomerNumber=1000#0#12#1000  "
  "StartCustomerNumber=#0#12#0     "
  "StartInvoiceNumber=1234567#2##ztsetup: ZT.CNF not changed: StartInvoiceNumber=\"1234567\": longer than its field of 6 characters"
  "StartInvoiceNumber=12a#2##ztsetup: ZT.CNF not changed: StartInvoiceNumber=\"12a\": the field takes only digits, not letters"
  "InvoiceCopies=3#0#19#3"
  "InvoiceCopies=0#0#19#1"
  "InvoiceCopies=#0#19#1"
  "InvoiceCopies=10#2##ztsetup: ZT.CNF not changed: InvoiceCopies=\"10\": longer than its field of 1 character"
  "SalesTaxRate=.0625#0#30#.0625"
  "SalesTaxRate=#0#30#.000"
  "SalesTaxRate=0.999#0#30#0.999"
  "SalesTaxRate=-.05#0#30#-.05"
  "SalesTaxRate=.9991#2##ztsetup: ZT.CNF not changed: SalesTaxRate=\".9991\": its numeric value, 0.9991, is above the highest rate, 0.999"
  "SalesTaxRate=5#2##ztsetup: ZT.CNF not changed: SalesTaxRate=\"5\": its numeric value, 5, is above"
  "TaxOnLabor=FALSE#0#14#FALSE"
  "TaxOnShipping=true#0#15#TRUE"
  "TaxOnLabor=YES#2##ztsetup: ZT.CNF not changed: TaxOnLabor=\"YES\": it takes TRUE or FALSE"
  "PaymentTerms1=net 30 days#0#20#NET 30 DAYS              "
  "PaymentTerms10=special pre-arrangement ok#0#29#SPECIAL PRE-ARRANGEMENT O"
  "PrintSet=a#0#16#\xC4\r\n\xB1\r\n\xB1"
  "PrintSet=D#0#16#=\r\n\\\\\r\n/"
  "FormRuleChar=-|FormLeftChar=<|FormRightChar=>#0#16#-\r\n<\r\n>"
  "FormLeftChar=<#2##ztsetup: ZT.CNF not changed: FormRuleChar, FormLeftChar and FormRightChar would be \"-\", \"<\", \"|\""
  "FormRuleChar=--#2##ztsetup: ZT.CNF not changed: FormRuleChar=\"--\": it takes one character"
  "PrintSet=G#2##ztsetup: ZT.CNF not changed: PrintSet=\"G\": it takes a letter A to F"
  "SalesCategoryName1=Good|InvoiceCopies=12#2##ztsetup: ZT.CNF not changed: InvoiceCopies=\"12\""
  "SalesTax=.05#2##ztsetup: ZT.CNF not changed: unknown setting \"SalesTax\"; did you mean SalesTaxRate?"
  "-C$ZT_DIR/elsewhere=1#2##ztsetup: ZT.CNF not changed: unknown setting \"-C$ZT_DIR/elsewhere\" (no setting"
  "SalesTaxRate=0,07#2##ztsetup: ZT.CNF not changed: SalesTaxRate=\"0,07\": its numeric value, as ZT.EXE and the screen read it, is 0:"
)
for entry in "${SET_CASES[@]}"; do
  IFS='#' read -r args status line expected <<< "$entry"
  IFS='|' read -r -a assignments <<< "$args"
  rm -rf "$WORK"
  cli "$WORK" --set -- "${assignments[@]}"
  zt_expect_eq "--set $args: status" "$status" "$STATUS"
  if [ "$status" = 0 ]; then
    # A multi-line expectation covers the lines from LINE on.
    lines=$(printf -- "$expected\r\n" | LC_ALL=C wc -l)
    LC_ALL=C cmp -s <(printf -- "$expected\r\n") <(LC_ALL=C sed -n "${line},$((line + lines - 1))p" "$WORK/ZT.CNF") ||
      zt_fail "--set $args: lines from $line: $(LC_ALL=C sed -n "${line},$((line + lines - 1))p" "$WORK/ZT.CNF" | od -An -c | head -3)"
    zt_expect_eq "--set $args: lines" 30 "$(LC_ALL=C grep -c $'\r$' "$WORK/ZT.CNF")"
  else
    [[ $ERR == "$expected"* ]] || zt_fail "--set $args: said: $ERR"
    zt_expect_eq "--set $args: files made" "" "$(ls -A "$WORK")"
  fi
done

# A refused command leaves an existing file byte for byte, and a good one
# every line it was not asked to change.
rm -rf "$WORK" && mkdir "$WORK"
printf '%s\r\n' "  Parts   " $'\x82t\xe9\tx' "${FULL[@]:2:9}" " 7 " "${FULL[@]:12:18}" > "$WORK/ZT.CNF"
cp "$WORK/ZT.CNF" "$ZT_DIR/before"
cli "$WORK" --set SalesTaxRate=.07 InvoiceCopies=x
zt_expect_eq "refused on a file: status" 2 "$STATUS"
zt_expect_file "refused on a file" "$ZT_DIR/before" "$WORK/ZT.CNF"
zt_expect_eq "refused on a file: files" "ZT.CNF" "$(ls -A "$WORK")"
cli "$WORK" --set SalesTaxRate=.07
zt_expect_eq "one slot set: status" 0 "$STATUS"
LC_ALL=C sed 30d "$ZT_DIR/before" > "$ZT_DIR/before.29"
LC_ALL=C sed 30d "$WORK/ZT.CNF" > "$ZT_DIR/after.29"
zt_expect_file "one slot set: the other lines" "$ZT_DIR/before.29" "$ZT_DIR/after.29"
line_is "one slot set" "$WORK/ZT.CNF" 30 ".07"

# --- --show of the screens' file, given back to --set -----------------------
# Each pass of the main menu reloads ZT.CNF, which drops the padding of the
# slots the screen of that pass does not edit. So the file with every slot
# in the form its screen stores is put together from the file after each
# screen: its own slots from there.
MENU="? Enter '1st LETTER' Of Your Selection:"
CLEAR="Home Ctrl-Q Ctrl-Y"
snapshot() { cp "$ZT_DIR/run/ZT.CNF" "$ZT_DIR/after.$1"; }
cat > "$ZT_DIR/session.keys" << KEYS
$MENU
"r"
? RENAME ALL SALES CATEGORIES
$CLEAR "Hardware" Enter
$CLEAR "  Lead" Enter
$CLEAR "Café \\ Bar" Enter
Enter Enter Enter Enter Enter Enter Enter Enter
$MENU
= R
"t"
? CUSTOMIZE TERMS & CONDITIONS
$CLEAR "net 30 days" Enter
$CLEAR Enter
Enter Enter Enter Enter Enter Enter Enter Enter
$MENU
= T
"n"
? SET STARTING NUMBERS & COPIES
$CLEAR "1000" Enter
Enter
$CLEAR "0" Enter
$CLEAR Enter
$MENU
= N
"l"
? SALES TAX & LABOR CHARGES
"a"
$MENU
= L
"s"
? SALES TAX & SHIPPING CHARGES
"b"
$MENU
= S
"p"
? CONTINUE OR QUIT (C/Q):
"c"
? MAKE YOUR SELECTION
"a"
$MENU
= P
F10
KEYS
zt_start_setting xterm-256color "$ZTSETUP"
zt_run_keys "$ZT_DIR/session.keys" snapshot
zt_expect_eq "the session's exit status" 0 "$(zt_wait_exit)"
SCREENS="$ZT_DIR/screens.cnf"
# LINES#SCREEN: where each line of the whole file comes from.
for part in "1,11#R" "12,13#N" "14#L" "15#S" "16,18#P" "19#N" "20,29#T" "30#N"; do
  LC_ALL=C sed -n "${part%#*}p" "$ZT_DIR/after.${part#*#}"
done > "$SCREENS"
line_is "the screens' names" "$SCREENS" 2 "  Lead     "
line_is "the screens' names" "$SCREENS" 3 "Caf\x82 \\\\ Bar "
line_is "the screens' terms" "$SCREENS" 21 "                         "
line_is "the screens' copies" "$SCREENS" 19 "1"
line_is "the screens' rate" "$SCREENS" 30 ".000"
for locale in C.UTF-8 C; do
  rm -rf "$WORK" && mkdir "$WORK" && cp "$SCREENS" "$WORK/ZT.CNF"
  (cd "$WORK" && LC_ALL=$locale "$ZTSETUP" --show > "$ZT_DIR/shown.$locale") ||
    zt_fail "--show in $locale failed"
  zt_expect_eq "--show in $locale: lines" 31 "$(wc -l < "$ZT_DIR/shown.$locale")"
  ! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$ZT_DIR/shown.$locale" ||
    zt_fail "--show in $locale let a control byte through"
  rm -rf "$WORK" && mkdir "$WORK"
  tr '\n' '\0' < "$ZT_DIR/shown.$locale" | (cd "$WORK" && LC_ALL=$locale xargs -0 "$ZTSETUP" --set) ||
    zt_fail "--set of --show's output in $locale failed"
  zt_expect_file "--show then --set in $locale" "$SCREENS" "$WORK/ZT.CNF"
done
grep -qx 'FormRuleChar=─' "$ZT_DIR/shown.C.UTF-8" || zt_fail "UTF-8 --show: $(sed -n 16p "$ZT_DIR/shown.C.UTF-8")"
grep -qx 'SalesCategoryName3=Café \\\\ Bar' "$ZT_DIR/shown.C.UTF-8" ||
  zt_fail "UTF-8 --show: $(sed -n 3p "$ZT_DIR/shown.C.UTF-8")"
grep -qx 'FormRuleChar=\\xC4' "$ZT_DIR/shown.C" || zt_fail "--show without UTF-8: $(sed -n 16p "$ZT_DIR/shown.C")"

# Control bytes in a file never reach the output raw.
rm -rf "$WORK" && mkdir "$WORK"
{ printf 'A\0B\x1b[2J\x1aC\r\n'; printf '%s\r\n' "${FULL[@]:1}"; } > "$WORK/ZT.CNF"
cli "$WORK" --get SalesCategoryName1
zt_expect_eq "--get of control bytes" 'A\x00B\x1B[2J\x1AC' "$OUT"

# --- --check on a table of files --------------------------------------------
# MAKER#STATUS#THE START OF WHAT IT REPORTS (standard output, or error).
make_screens() { cp "$SCREENS" ZT.CNF; }
make_session() { cp "$ZT_DIR/after.P" ZT.CNF; }
make_defaults() { "$ZTSETUP" --defaults; }
make_full() { write_full ZT.CNF; }
make_29() { printf '%s\r\n' "${FULL[@]:0:29}" > ZT.CNF; }
make_31() { printf '%s\r\n' "${FULL[@]}" extra > ZT.CNF; }
make_lf() { printf '%s\n' "${FULL[@]}" > ZT.CNF; }
make_long_name() { write_full ZT.CNF && sed -i '1s/.*/Sales Category\r/' ZT.CNF; }
make_control() { write_full ZT.CNF && sed -i $'20s/.*/NET\x1b30\r/' ZT.CNF; }
make_flag() { write_full ZT.CNF && sed -i '14s/.*/YES\r/' ZT.CNF; }
make_rate() { write_full ZT.CNF && sed -i '30s/.*/1.5\r/' ZT.CNF; }
make_copies() { write_full ZT.CNF && sed -i '19s/.*/0\r/' ZT.CNF; }
make_lower() { write_full ZT.CNF && sed -i '21s/.*/net 30\r/' ZT.CNF; }
make_mix() { write_full ZT.CNF && sed -i '17s/.*/</' ZT.CNF && sed -i '17s/$/\r/' ZT.CNF; }
make_number() { write_full ZT.CNF && sed -i '12s/.*/12a\r/' ZT.CNF; }
make_missing() { :; }
make_dir() { mkdir ZT.CNF; }
CHECK_CASES=(
  "make_screens#0#ZT.CNF: 30 lines, each as a screen or the defaults leave it"
  "make_session#0#ZT.CNF: 30 lines, each as a screen or the defaults leave it"
  "make_defaults#0#ZT.CNF: 30 lines, each as a screen or the defaults leave it"
  "make_full#0#ZT.CNF: 30 lines"
  "make_29#1#ZT.CNF: 29 lines, not 30"
  "make_31#1#ZT.CNF: more than 30 lines"
  "make_lf#1#ZT.CNF:1: ends in a lone LF, not CR LF (and 29 lines after it)"
  "make_long_name#1#ZT.CNF:1: SalesCategoryName1=\"Sales Category\": longer than its field of 11 characters"
  "make_control#1#ZT.CNF:20: PaymentTerms1=\"NET\\x1B30\": no field takes control characters"
  "make_flag#1#ZT.CNF:14: TaxOnLabor=\"YES\": it takes TRUE or FALSE"
  "make_rate#1#ZT.CNF:30: SalesTaxRate=\"1.5\": its numeric value, 1.5, is above the highest rate, 0.999"
  "make_copies#1#ZT.CNF:19: InvoiceCopies=\"0\": its screen stores \"1\""
  "make_lower#1#ZT.CNF:21: PaymentTerms2=\"net 30\": its screen stores \"NET 30"
  "make_mix#1#ZT.CNF:17: FormLeftChar=\"<\": the other two print characters are those of set F"
  "make_number#1#ZT.CNF:12: StartCustomerNumber=\"12a\": the field takes only digits, not letters"
  "make_missing#1#ztsetup: no ZT.CNF in "
  "make_dir#1#ztsetup: ZT.CNF could not be read: Is a directory"
)
for entry in "${CHECK_CASES[@]}"; do
  IFS='#' read -r maker status expected <<< "$entry"
  rm -rf "$WORK" && mkdir "$WORK"
  (cd "$WORK" && "$maker") || zt_abort "$maker failed"
  cli "$WORK" --check
  zt_expect_eq "--check $maker: status" "$status" "$STATUS"
  [[ $OUT$ERR == "$expected"* ]] || zt_fail "--check $maker: said: $OUT$ERR"
done

# --- The screen and --set, given the same value ------------------------------
# KEYS (lines of a key script, split at "|")#ASSIGNMENTS (split at "|")
SAME_CASES=(
  "\"r\"|? RENAME ALL SALES CATEGORIES|$CLEAR \"Food & Co\"|Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter#SalesCategoryName1=Food & Co"
  "\"t\"|? CUSTOMIZE TERMS & CONDITIONS|Enter|$CLEAR \"net 15 days\"|Enter Enter Enter Enter Enter Enter Enter Enter Enter#PaymentTerms2=net 15 days"
  "\"n\"|? SET STARTING NUMBERS & COPIES|$CLEAR \"1000\"|Enter Enter Enter Enter#StartCustomerNumber=1000"
  "\"n\"|? SET STARTING NUMBERS & COPIES|Enter Enter|$CLEAR \"0\"|Enter Enter#InvoiceCopies=0"
  "\"n\"|? SET STARTING NUMBERS & COPIES|Enter Enter Enter|$CLEAR|Enter#SalesTaxRate="
  "\"l\"|? SALES TAX & LABOR CHARGES|\"b\"#TaxOnLabor=TRUE"
  "\"s\"|? SALES TAX & SHIPPING CHARGES|\"a\"#TaxOnShipping=FALSE"
  "\"p\"|? CONTINUE OR QUIT (C/Q):|\"c\"|? MAKE YOUR SELECTION|\"b\"#PrintSet=B"
)
for entry in "${SAME_CASES[@]}"; do
  keys=${entry%%#*} args=${entry#*#}
  { echo "$MENU"; tr '|' '\n' <<< "$keys"; echo "$MENU"; echo F10; } > "$ZT_DIR/same.keys"
  write_full "$ZT_DIR/full.cnf"
  zt_start_setting xterm-256color sh -c 'cp "$0" ZT.CNF && exec "$1"' "$ZT_DIR/full.cnf" "$ZTSETUP"
  zt_run_keys "$ZT_DIR/same.keys"
  zt_expect_eq "$args on the screen: exit status" 0 "$(zt_wait_exit)"
  ! cmp -s "$ZT_DIR/full.cnf" "$ZT_DIR/run/ZT.CNF" || zt_fail "$args: the screen changed nothing"
  rm -rf "$WORK" && mkdir "$WORK" && write_full "$WORK/ZT.CNF"
  IFS='|' read -r -a assignments <<< "$args"
  cli "$WORK" --set "${assignments[@]}"
  zt_expect_eq "$args: --set status" 0 "$STATUS"
  zt_expect_file "$args: --set as the screen" "$ZT_DIR/run/ZT.CNF" "$WORK/ZT.CNF"
done

# --- The save's faults on the command line ----------------------------------
# A full file system, as a file-size limit makes it: the save's own message,
# ZT.CNF as it was and no temporary file left.
rm -rf "$WORK" && mkdir "$WORK" && write_full "$WORK/ZT.CNF"
cp "$WORK/ZT.CNF" "$ZT_DIR/before"
for action in "--set SalesTaxRate=.07" "--defaults --force"; do
  # shellcheck disable=SC2086  # the action is two arguments
  # The limit holds for ztsetup alone; its messages go through a pipe.
  status=$(cd "$WORK" && { bash -c 'ulimit -f 0 && exec "$0" "$@"' "$ZTSETUP" $action 2>&1 > /dev/null |
    cat > "$ZT_DIR/err"; echo "${PIPESTATUS[0]}"; })
  zt_expect_eq "$action under a file-size limit: status" 1 "$status"
  zt_expect_eq "$action under a file-size limit: message" \
    "ztsetup: ZT.CNF was not saved (the file is unchanged): File too large" "$(cat "$ZT_DIR/err")"
  zt_expect_file "$action under a file-size limit" "$ZT_DIR/before" "$WORK/ZT.CNF"
  zt_expect_eq "$action under a file-size limit: files" "ZT.CNF" "$(ls -A "$WORK")"
done

# A read-only file, as another user meets it: root passes every permission,
# so then the program runs as nobody.
as_user=()
[ "$(id -u)" != 0 ] || as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
if [ "$(id -u)" = 0 ] && ! { command -v setpriv > /dev/null && id nobody > /dev/null 2>&1; }; then
  echo "skipping the read-only file: running as root without setpriv or a user nobody"
else
  rm -rf "$WORK" && mkdir "$WORK" && write_full "$WORK/ZT.CNF"
  chmod 755 "$ZT_DIR" && chmod 777 "$WORK" && chmod 444 "$WORK/ZT.CNF"
  (cd "$WORK" && "${as_user[@]}" "$ZTSETUP" --set SalesTaxRate=.07 2> "$ZT_DIR/err")
  zt_expect_eq "a read-only ZT.CNF: status" 1 "$?"
  zt_expect_eq "a read-only ZT.CNF: message" \
    "ztsetup: ZT.CNF was not saved (the file is unchanged): Permission denied" "$(cat "$ZT_DIR/err")"
  zt_expect_file "a read-only ZT.CNF" "$ZT_DIR/before" "$WORK/ZT.CNF"
  zt_expect_eq "a read-only ZT.CNF: files" "ZT.CNF" "$(ls -A "$WORK")"
fi

# --- for tools ------------------------------------------------------------------
# --show --json parsed by jq: the 30 names in line order, code page 437 read
# as Unicode, no raw control byte in the output.
rm -rf "$WORK" && mkdir "$WORK"
{ printf 'A\033B\231\r\n'; printf '%s\r\n' "${FULL[@]:1}"; } > "$WORK/ZT.CNF"
cli "$WORK" --show
names=$(sed 's/=.*//' <<<"$OUT")
cli "$WORK" --show --json
zt_expect_eq "--show --json: status" 0 "$STATUS"
zt_expect_eq "--show --json: no control byte" "" "$(LC_ALL=C tr -d '\n -~\200-\377' <<<"$OUT" | od -An -c)"
zt_expect_eq "--show --json: the names in line order" "$names" "$(jq -r 'keys_unsorted[]' <<<"$OUT")"
zt_expect_eq "--show --json: a control byte and a PC character" " 41 1b 42 c3 96 0a" \
  "$(jq -r .SalesCategoryName1 <<<"$OUT" | od -An -tx1)"
zt_expect_eq "--show --json: a value" "TERM 01 ABCDEFGHIJKLMNOPQ|.0625" \
  "$(jq -r '.PaymentTerms1 + "|" + .SalesTaxRate' <<<"$OUT")"
cli "$WORK" --check --json
zt_expect_eq "--check --json: status" 1 "$STATUS"
zt_expect_eq "--check --json: the fault and its line" "false [1,1] 1" \
  "$(jq -r '"\(.ok) \(.faults[0].lines | tojson) \(.faults | length)"' <<<"$OUT")"

# --set-from fed --show's output with a comment: the other till's ZT.CNF is
# the same, byte for byte.
{ printf 'Sales Cat \231\r\n'; printf '%s\r\n' "${FULL[@]:1}"; } > "$WORK/ZT.CNF"
rm -rf "$ZT_DIR/till2" && mkdir "$ZT_DIR/till2"
(cd "$WORK" && "$ZTSETUP" --show) | { printf '# from the first till\n\n'; cat; } |
  "$ZTSETUP" -C "$ZT_DIR/till2" --set-from - 2> "$ZT_DIR/err"
zt_expect_eq "--set-from -: status" 0 "${PIPESTATUS[2]}"
zt_expect_eq "--set-from -: message" "" "$(cat "$ZT_DIR/err")"
zt_expect_file "--set-from -: the copy" "$WORK/ZT.CNF" "$ZT_DIR/till2/ZT.CNF"
cp "$WORK/ZT.CNF" "$ZT_DIR/before"
printf 'InvoiceCopies=3\nSalesTaxRate=1.5\n' > "$ZT_DIR/in"
cli "$WORK" --set-from "$ZT_DIR/in"
zt_expect_eq "--set-from, a refused value: status" 2 "$STATUS"
zt_expect_file "--set-from, a refused value: nothing written" "$ZT_DIR/before" "$WORK/ZT.CNF"

# getopt_long's forms.
cli "$WORK" --get=SalesTaxRate
zt_expect_eq "--get=NAME" ".0625" "$OUT"
cli "$ZT_DIR" "-C$WORK" --get InvoiceCopies --
zt_expect_eq "-CDIR and --" "2" "$OUT"
cli "$WORK" --set -- InvoiceCopies=4
zt_expect_eq "--set -- NAME=VALUE: status" 0 "$STATUS"
line_is "--set -- NAME=VALUE" "$WORK/ZT.CNF" 19 "4"

# One print character alone that would make the three no set: refused.
cp "$WORK/ZT.CNF" "$ZT_DIR/before"
cli "$WORK" --set FormRuleChar==
zt_expect_eq "FormRuleChar alone: status" 2 "$STATUS"
zt_expect_file "FormRuleChar alone: nothing written" "$ZT_DIR/before" "$WORK/ZT.CNF"

# A rate that says more than its number: refused with its value, and under
# --as-typed stored, with a warning of its value.
for entry in "0,07|0" "\$.05|0" "..5|0" ".05%|0.05"; do
  IFS='|' read -r rate value <<< "$entry"
  cp "$WORK/ZT.CNF" "$ZT_DIR/before"
  cli "$WORK" --set "SalesTaxRate=$rate"
  zt_expect_eq "SalesTaxRate=$rate without --as-typed: status" 2 "$STATUS"
  zt_expect_file "SalesTaxRate=$rate without --as-typed: nothing written" "$ZT_DIR/before" "$WORK/ZT.CNF"
  grep -qF "its numeric value, as ZT.EXE and the screen read it, is $value:" <<<"$ERR" ||
    zt_fail "SalesTaxRate=$rate: no value $value in the refusal: $ERR"
  cli "$WORK" --set "SalesTaxRate=$rate" --as-typed
  zt_expect_eq "SalesTaxRate=$rate: status" 0 "$STATUS"
  line_is "SalesTaxRate=$rate" "$WORK/ZT.CNF" 30 "${rate//%/%%}"
  grep -qF "its numeric value, as ZT.EXE and the screen read it, is $value:" <<<"$ERR" ||
    zt_fail "SalesTaxRate=$rate: no warning of the value $value: $ERR"
done

# No message carries an argument's control bytes, in either encoding.
for locale in C.UTF-8 C; do
  for arg in $'\e]0;owned\a' $'--\e[2J' $'-\e' $'\xc2\x9b31m' $'\x9b31m' $'a\rb'; do
    for form in "" --set --get -C --set-from; do
      args=("$arg")
      [ -n "$form" ] && args=("$form" "$arg")
      LC_ALL=$locale cli "$WORK" "${args[@]}"
      [ "$STATUS" != 0 ] || zt_fail "$locale ztsetup ${args[*]@Q}: status 0"
      LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f\x80-\x9f]' <<<"$ERR" &&
        zt_fail "$locale ztsetup ${args[*]@Q}: raw control bytes in: $(od -An -c <<<"$ERR" | head -3)"
    done
  done
done

# A write error on standard output after a good action: status 1.
for action in --show "--show --json" "--get SalesTaxRate" "--check --json" --help; do
  # shellcheck disable=SC2086  # the action's words
  (cd "$WORK" && "$ZTSETUP" $action > /dev/full 2> "$ZT_DIR/err")
  zt_expect_eq "$action > /dev/full: status" 1 "$?"
  zt_expect_eq "$action > /dev/full: message" "ztsetup: standard output could not be written" "$(cat "$ZT_DIR/err")"
done

# --- the everyday forms and the messages of scripts ------------------------
rm -rf "$WORK" && mkdir "$WORK" && write_full "$WORK/ZT.CNF"
zt_expect_eq "a name that is an option wrote nowhere" "" "$(ls -d "$ZT_DIR"/elsewhere* 2>/dev/null)"
cli "$WORK" --get InvoiceCopies SalesTaxRate PrintSet TaxOnLabor
zt_expect_eq "--get of several names, in the order asked" $'2\n.0625\nF\nFALSE' "$OUT"
cli "$WORK" --get InvoiceCopies Nope
zt_expect_eq "--get with an unknown name: status" 2 "$STATUS"
zt_expect_eq "--get with an unknown name: nothing printed" "" "$OUT"
cp "$WORK/ZT.CNF" "$ZT_DIR/before"
cli "$WORK" --dry-run --set InvoiceCopies=3 SalesTaxRate=.07 SalesCategoryName1='Sales Cat 1'
zt_expect_eq "--set --dry-run: status" 0 "$STATUS"
zt_expect_eq "--set --dry-run: the diff" "--- ZT.CNF
+++ ZT.CNF
@@ -19 +19 @@
-InvoiceCopies=2
+InvoiceCopies=3
@@ -30 +30 @@
-SalesTaxRate=.0625
+SalesTaxRate=.07" "$OUT"
zt_expect_file "--set --dry-run: nothing written" "$ZT_DIR/before" "$WORK/ZT.CNF"
cli "$WORK" --set PrintSet=A
cp "$WORK/ZT.CNF" "$ZT_DIR/before"
zt_expect_eq "--unset --dry-run: the diff" "--- work/ZT.CNF
+++ work/ZT.CNF
@@ -16,3 +16,3 @@
-FormRuleChar=\\xC4
-FormLeftChar=\\xB1
-FormRightChar=\\xB1
+FormRuleChar=-
+FormLeftChar=|
+FormRightChar=|
@@ -31 +31 @@
-PrintSet=A
+PrintSet=F" "$(cd "$ZT_DIR" && LC_ALL=C "$ZTSETUP" -C work --dry-run --unset PrintSet 2>&1)"
printf 'TaxOnLabor=TRUE\n' | (cd "$WORK" && "$ZTSETUP" --set-from - --dry-run > "$ZT_DIR/out")
zt_expect_eq "--set-from --dry-run" "@@ -14 +14 @@" "$(sed -n 3p "$ZT_DIR/out")"
cli "$WORK" --defaults --force --dry-run
zt_expect_eq "--defaults --dry-run: status" 0 "$STATUS"
grep -qx '+SalesTaxRate=.05' <<<"$OUT" || zt_fail "--defaults --dry-run: no new rate in: $OUT"
zt_expect_file "--unset, --set-from and --defaults --dry-run: nothing written" "$ZT_DIR/before" "$WORK/ZT.CNF"
cli "$WORK" --unset SalesTaxRate invoicecopies
zt_expect_eq "--unset: status" 0 "$STATUS"
line_is "--unset: its default" "$WORK/ZT.CNF" 30 ".05"
line_is "--unset: its default" "$WORK/ZT.CNF" 19 "1"
line_is "--unset: the others kept" "$WORK/ZT.CNF" 1 "Sales Cat 1"

# --set-from: the line of an unknown name, and what cannot be seen in it.
printf 'InvoiceCopies=3\n\xef\xbb\xbfTaxOnLabor=TRUE\n' > "$ZT_DIR/in"
cli "$WORK" --set-from "$ZT_DIR/in"
zt_expect_eq "--set-from, a byte-order mark: status" 2 "$STATUS"
[[ $ERR == *"line 2 of \"$ZT_DIR/in\": unknown setting \"TaxOnLabor\"; it begins with a byte-order mark"* ]] ||
  zt_fail "--set-from, a byte-order mark: $ERR"
printf 'SalesTaxRat =.07\n' > "$ZT_DIR/in"
cli "$WORK" --set-from "$ZT_DIR/in"
[[ $ERR == *'line 1 of '*'a blank before "=" is part of the name; did you mean SalesTaxRate?' ]] ||
  zt_fail "--set-from, a blank before =: $ERR"
# Input without end is read to a bound, and nothing is written.
cp "$WORK/ZT.CNF" "$ZT_DIR/before"
(cd "$WORK" && timeout 20 "$ZTSETUP" --set-from /dev/zero > /dev/null 2> "$ZT_DIR/err")
zt_expect_eq "--set-from /dev/zero: status" 2 "$?"
zt_expect_eq "--set-from /dev/zero: message" \
  "ztsetup: ZT.CNF not changed: cannot read \"/dev/zero\": it is longer than 1048576 bytes, which no list of settings is" \
  "$(cat "$ZT_DIR/err")"
zt_expect_file "--set-from /dev/zero: nothing written" "$ZT_DIR/before" "$WORK/ZT.CNF"

# A value far longer than its field: the warning quotes the field's worth.
{ printf 'SalesCategoryName1='; head -c 921600 /dev/zero | tr '\0' x; echo; } > "$ZT_DIR/in"
cli "$ZT_DIR" -C work --set-from "$ZT_DIR/in"
zt_expect_eq "a huge value: status" 0 "$STATUS"
zt_expect_eq "a huge value: the warning" "ztsetup: work/ZT.CNF: SalesCategoryName1: a value of 921600 characters is longer than its field of 11 and is stored cut to it, as \"xxxxxxxxxxx\"" "$ERR"

# PrintSet in --show: a line that --set-from takes back, or a comment.
printf '%s\r\n' "${FULL[@]:0:16}" "<" "${FULL[@]:17}" > "$WORK/ZT.CNF"
cp "$WORK/ZT.CNF" "$ZT_DIR/before"
cli "$WORK" --show
zt_expect_eq "--show of print characters of no set" "# PrintSet: none of the sets" "$(tail -n 1 <<<"$OUT")"
(cd "$WORK" && "$ZTSETUP" --show) | (cd "$WORK" && "$ZTSETUP" --set-from -)
zt_expect_file "--show | --set-from - of no set, back to its till" "$ZT_DIR/before" "$WORK/ZT.CNF"
cli "$WORK" --show --json
zt_expect_eq "--show --json of no set" "null" "$(jq .PrintSet <<<"$OUT")"

# --show --json gives a high byte as its character in every locale.
printf '%s\r\n' "${FULL[@]:0:2}" $'\x80a va' "${FULL[@]:3}" > "$WORK/ZT.CNF"
for locale in C C.UTF-8 POSIX; do
  (cd "$WORK" && LC_ALL=$locale "$ZTSETUP" --show --json > "$ZT_DIR/out")
  zt_expect_eq "--show --json in $locale" "Ça va" "$(jq -r .SalesCategoryName3 "$ZT_DIR/out")"
done
# README's jq -r examples print no control byte of ZT.CNF raw.
printf '%s\r\n' "${FULL[@]:0:19}" $'NET\e]0;x\a\e[2J' "${FULL[@]:20}" > "$WORK/ZT.CNF"
(cd "$WORK" && "$ZTSETUP" --show --json > "$ZT_DIR/out")
filters=0
while IFS= read -r line; do
  filter=${line#*\'} filter=${filter%\'*}
  jq -r --arg till till1 "$filter" "$ZT_DIR/out" > "$ZT_DIR/jq.out" || zt_fail "README's jq filter failed: $filter"
  grep -q NET "$ZT_DIR/jq.out" || zt_fail "README's jq filter printed no PaymentTerms1: $filter: $(cat "$ZT_DIR/jq.out")"
  ! LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$ZT_DIR/jq.out" ||
    zt_fail "README's jq filter let a control byte through: $filter: $(od -An -c "$ZT_DIR/jq.out" | head -2)"
  filters=$((filters + 1))
done < <(grep -E "jq -r .*'" "$ZT_SOURCE/README.md")
zt_expect_eq "README's jq -r examples tried" 2 "$filters"
# --check --json gives a fault of three lines as their range.
printf '%s\r\n' "${FULL[@]:0:15}" x y z "${FULL[@]:18}" > "$WORK/ZT.CNF"
cli "$WORK" --check --json
zt_expect_eq "--check --json: a fault of lines 16 to 18" "[16,18]" "$(jq -c '.faults[0].lines' <<<"$OUT")"
# What cannot be read: a JSON object that says why, and the same status.
chmod 000 "$WORK/ZT.CNF"
for action in --show --check; do
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$ZTSETUP" -C "$WORK" $action --json > "$ZT_DIR/out" 2> "$ZT_DIR/err"
  zt_expect_eq "$action --json, unreadable: status" 1 "$?"
  zt_expect_eq "$action --json, unreadable: the object" "$WORK/ZT.CNF could not be read: Permission denied" \
    "$(jq -r .error "$ZT_DIR/out")"
  zt_expect_eq "$action --json, unreadable: the message names the folder" \
    "ztsetup: $WORK/ZT.CNF could not be read: Permission denied" "$(cat "$ZT_DIR/err")"
done
chmod 644 "$WORK/ZT.CNF"

# --- -C DIR ------------------------------------------------------------------
rm -rf "$WORK" "$ZT_DIR/till" && mkdir "$WORK" "$ZT_DIR/till"
cli "$WORK" -C "$ZT_DIR/till" --set PrintSet=E
zt_expect_eq "-C --set: status" 0 "$STATUS"
zt_expect_eq "-C --set: the folder it ran in" "" "$(ls -A "$WORK")"
line_is "-C --set" "$ZT_DIR/till/ZT.CNF" 17 "<"
cli "$WORK" -C "$ZT_DIR" -C till --get PrintSet
zt_expect_eq "-C twice, the second from the first" "E" "$OUT"
cli "$WORK" -C "$ZT_DIR/no-such-till" --show
zt_expect_eq "-C to nowhere: status" 1 "$STATUS"
zt_expect_eq "-C to nowhere: message" \
  "ztsetup: cannot use the ZT.CNF of \"$ZT_DIR/no-such-till\": No such file or directory" "$ERR"
# The screens too: L, B writes the ZT.CNF of the folder named.
zt_start_setting xterm-256color "$ZTSETUP" -C "$ZT_DIR/till"
zt_run_keys <(printf '%s\n' "$MENU" '"l"' '? SALES TAX & LABOR CHARGES' '"a"' "$MENU" F10)
zt_expect_eq "-C with the screens: exit status" 0 "$(zt_wait_exit)"
zt_expect_eq "-C with the screens: the folder it ran in" "" "$(ls -A "$ZT_DIR/run")"
line_is "-C with the screens" "$ZT_DIR/till/ZT.CNF" 14 "FALSE"
line_is "-C with the screens kept" "$ZT_DIR/till/ZT.CNF" 17 "<"

zt_finish
