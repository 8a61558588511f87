#!/usr/bin/env bash
# The bash completion as make install puts it under DESTDIR: sourced in a
# bash of its own, its function completes the options, the 30 names and
# PrintSet after --get, --unset and --set (in any case), the letters of the
# print sets after PrintSet=, TRUE and FALSE after the tax flags,
# directories after -C and files after --set-from; in an interactive bash
# in tmux a name after --set is completed to its "=" with no blank. Its
# options, made from the program's own table, agree with the program: each
# is one the program takes, and each that --help names is in it.
set -u

source "$(dirname "$0")/lib_install.sh" zt-completion

make -s -C "$ZT_SOURCE" BUILD="$ZT_BUILD" JOBS=2 install DESTDIR="$SCRATCH/root" >/dev/null ||
  { echo "FAIL: make install DESTDIR=$SCRATCH/root failed" >&2; exit 1; }
script=$SCRATCH/root/usr/local/share/bash-completion/completions/ztsetup
program=$SCRATCH/root/usr/local/bin/ztsetup
[ -f "$script" ] || { echo "FAIL: make install put no completion at $script" >&2; exit 1; }
mkdir -p "$SCRATCH/work/till1" "$SCRATCH/work/till2" "$SCRATCH/work/tools"
touch "$SCRATCH/work/till-notes"

# complete WORD...: what the completion offers for the last word of the
# command line `ztsetup WORD...`, one per line, sorted. Words are given as
# bash splits them (COMP_WORDS); "=" stands alone where COMP_WORDBREAKS
# breaks at it.
complete_words() {
  (cd "$SCRATCH/work" && bash --norc --noprofile -c '
    source "$1" || exit 1
    shift
    COMP_WORDS=(ztsetup "$@")
    COMP_CWORD=$#
    COMP_LINE="ztsetup $*"
    COMP_POINT=${#COMP_LINE}
    _ztsetup ztsetup "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort' _ "$script" "$@")
}

expect() {
  local want=$1 got
  shift
  got=$(complete_words "$@" | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$want" ] || fail "ztsetup $*<TAB>: expected '$want', got '$got'"
}

names=$(sed -n "s/^_ztsetup_names='\(.*\)'/\1/p" "$script")
[ "$(wc -w <<<"$names")" = 31 ] || fail "the completion holds $(wc -w <<<"$names") names, not 30 and PrintSet: $names"
# Each name the completion offers is one --get takes.
for name in $names; do
  (cd "$SCRATCH/work" && "$program" --get "$name" >/dev/null 2>&1) || fail "--get refuses the completion's name $name"
done

expect "--as-typed --check --defaults --dry-run --force --get --help --json --set --set-from --show --unset --version" --
expect "--set --set-from --show" --s
expect "--defaults" --show --de
expect "till1 till2" -C till
expect "till1" --show -C till1
expect "till-notes till1 till2" --set-from till
expect "SalesTaxRate" --get salest
expect "PaymentTerms1 PaymentTerms10" --get PAYMENTTERMS1
expect "TaxOnLabor TaxOnShipping" --get tax
expect "PrintSet" --get Print
expect "" --get nosuch
expect "SalesTaxRate=" --set salest
expect "StartCustomerNumber= StartInvoiceNumber=" --set SalesTaxRate=.05 start
expect "InvoiceCopies=" -C till1 --set inv
expect "A B C D E F" --set PrintSet =
expect "D" --set printset = d
expect "PrintSet=A PrintSet=B PrintSet=C PrintSet=D PrintSet=E PrintSet=F" --set PrintSet=
expect "printset=E" --set printset=e
expect "" --set SalesTaxRate = .0
expect "FALSE TRUE" --set TaxOnLabor =
expect "TRUE" --set taxonshipping = t
expect "TaxOnShipping=FALSE" --set TaxOnShipping=F
expect "" --set InvoiceCopies =
expect "StartCustomerNumber StartInvoiceNumber" --get InvoiceCopies st
expect "SalesTaxRate" --unset PrintSet -C till1 salest
expect "" --show sales

# In a real bash at a terminal: the name is completed up to its "=", with
# no blank after it, so that the value is typed straight on.
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed (scripts/need-packages test)" >&2; exit 1; }
socket=zt-completion-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null' EXIT
printf 'PS1="$ "\nsource %q\ncd %q\n' "$script" "$SCRATCH/work" > "$SCRATCH/bashrc"
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 10 "bash --noprofile --rcfile '$SCRATCH/bashrc' -i"
typed=''
for _ in $(seq 50); do
  tmux -L "$socket" capture-pane -p | grep -q '^\$ $' && break
  sleep 0.1
done
tmux -L "$socket" send-keys -l 'ztsetup --set SalesT'
tmux -L "$socket" send-keys Tab
tmux -L "$socket" send-keys -l '.07'
for _ in $(seq 50); do
  typed=$(tmux -L "$socket" capture-pane -p | grep '^\$ ztsetup' | tail -n 1)
  [[ $typed == *.07 ]] && break
  sleep 0.1
done
[ "$typed" = '$ ztsetup --set SalesTaxRate=.07' ] || fail "ztsetup --set SalesT<TAB>.07 in bash gave '$typed'"
tmux -L "$socket" kill-server 2>/dev/null

# The options, sorted as the completion offers them, against the program.
options=$(complete_words -)
for option in $options; do
  # An option the program does not know is a usage error with that message.
  message=$(cd "$SCRATCH/work" && "$program" "$option" </dev/null 2>&1 >/dev/null)
  grep -qiE "unknown option|unrecognized option" <<<"$message" && fail "the completion offers $option, which the program does not take"
done
for option in $("$program" --help | grep -oE '(^|[[ ,|])--?[A-Za-z][A-Za-z-]*' | grep -oE -- '--?[A-Za-z][A-Za-z-]*' | sort -u); do
  grep -qx -- "$option" <<<"$options" || fail "--help names $option, which the completion does not offer"
done

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
