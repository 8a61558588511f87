#!/usr/bin/env bash
# ztsetup run by root in a folder that everyone may write and only owners
# may clean (mode 1777, as /tmp), where another user (nobody) makes ZT.CNF
# a symbolic link to a file of root's: before the start, or between the
# load and the save. Such a link is not followed, whether or not the kernel
# guards these folders itself: the load or the save stops with its message
# and no file changes. Root's own link in the same folder keeps working.
# Every action of the command line reads ZT.CNF by the same rule.
# Making another user's link needs root; elsewhere the test is skipped.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_faults.sh"

if [ "$(id -u)" != 0 ] || ! command -v setpriv > /dev/null || ! id nobody > /dev/null 2>&1; then
  echo "SKIPPED: needs root, setpriv and a user nobody to plant another user's link"
  exit 77
fi

MENU="Enter '1st LETTER' Of Your Selection:"
RUN="$ZT_DIR/run"
SECRET="$ZT_DIR/secret"
MINE="$ZT_DIR/mine.cnf"
chmod 755 "$ZT_DIR"

as_nobody() { setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups "$@"; }
joined_shows() { zt_tmux capture-pane -p -J | grep -qF -- "$1"; }
wait_message() { zt_wait_until "the pane never showed: $1" joined_shows "$1"; }
back_at_menu() { zt_shows "$MENU" && ! zt_shows "SALES TAX & LABOR CHARGES"; }

# Each case: who makes the link (nobody or root), when (start or save),
# where it points, and what the run must end with.
CASES=(
  "nobody|start|../secret|ztsetup: ZT.CNF could not be read: Permission denied"
  "nobody|save|../secret|ztsetup: ZT.CNF was not saved (the file is unchanged): Permission denied"
  "nobody|save|../mine.cnf|ztsetup: ZT.CNF was not saved (the file is unchanged): Permission denied"
  "root|start|../mine.cnf|saved"
)

for entry in "${CASES[@]}"; do
  IFS='|' read -r owner when target expect <<< "$entry"
  what="$owner's link to $target made at the $when"
  printf 'root only\n' > "$SECRET" && chmod 600 "$SECRET"
  zf_write_config "$MINE"
  zf_start_gated xterm-256color "$ZF_ZTSETUP"
  chmod 1777 "$RUN"
  plant=(ln -s "$target" "$RUN/ZT.CNF")
  [ "$owner" = nobody ] && plant=(as_nobody "${plant[@]}")
  [ "$when" = start ] && { "${plant[@]}" || zt_abort "$what: could not make the link"; }
  zf_open_gate
  if [ "$when" = start ] && [ "$expect" != saved ]; then
    zt_expect_eq "$what: exit status" 1 "$(zt_wait_exit)"
    wait_message "$expect"
  else
    zt_wait_for "$MENU"
    [ "$when" = save ] && { "${plant[@]}" || zt_abort "$what: could not make the link"; }
    zt_type L
    zt_wait_for "SALES TAX & LABOR CHARGES"
    zt_type A
    if [ "$expect" = saved ]; then
      zt_wait_until "$what: the save never ended" back_at_menu
      zt_keys F10
      zt_expect_eq "$what: exit status" 0 "$(zt_wait_exit)"
    else
      zt_expect_eq "$what: exit status" 1 "$(zt_wait_exit)"
      wait_message "$expect"
    fi
  fi
  zt_check_handed_back "$what"
  zt_expect_eq "$what: the root-only file" "root only" "$(cat "$SECRET")"
  zt_expect_eq "$what: the link" "$target" "$(readlink "$RUN/ZT.CNF")"
  zt_expect_eq "$what: files in the folder" "ZT.CNF" "$(ls -A "$RUN" | xargs)"
  if [ "$expect" = saved ]; then
    zt_expect_eq "$what: the change, in the link's file" FALSE "$(sed -n '14s/\r$//p' "$MINE")"
  else
    zt_expect_eq "$what: root's settings" "$(zf_write_config /dev/stdout | md5sum)" "$(md5sum < "$MINE")"
  fi
done

zf_write_config "$SECRET" "ROOT SECRET" "${ZF_VALUES[@]:1}"
chmod 600 "$SECRET"
rm -rf "$RUN" && mkdir "$RUN" && chmod 1777 "$RUN"
as_nobody ln -s ../secret "$RUN/ZT.CNF" || zt_abort "could not make nobody's link"
for action in --check "--check --json" --show "--show --json" "--get SalesCategoryName1" "--set InvoiceCopies=3"; do
  # shellcheck disable=SC2086 # the action's words
  out=$("$ZF_ZTSETUP" -C "$RUN" $action 2> "$ZT_DIR/err" < /dev/null)
  status=$?
  what="ztsetup $action over nobody's link"
  zt_expect_eq "$what: exit status" 1 "$status"
  message="$RUN/ZT.CNF could not be read: Permission denied"
  # JSON's reader is told why, in JSON; no byte of the file reaches either.
  if [[ $action == *--json ]]; then
    zt_expect_eq "$what: standard output" "{\"error\":\"$message\"}" "$out"
  else
    zt_expect_eq "$what: standard output" "" "$out"
  fi
  zt_expect_eq "$what: standard error" "ztsetup: $message" "$(cat "$ZT_DIR/err")"
  zt_expect_eq "$what: the root-only file" "$(zf_write_config /dev/stdout "ROOT SECRET" "${ZF_VALUES[@]:1}" | md5sum)" \
    "$(md5sum < "$SECRET")"
  zt_expect_eq "$what: files in the folder" "ZT.CNF" "$(ls -A "$RUN" | xargs)"
done

zt_finish
