#!/usr/bin/env bash
# The built program in fresh folders: a save removes the temporary files
# that killed saves left (ZT.CNF.<16 hex digits>.tmp, an hour old) and leaves
# everything else: names that only look like them, a young one, and one
# that a live save holds locked (here flock(1) stands in for it). And
# --defaults without --force neither writes through a dangling link nor
# replaces a file: it fails and leaves both as they were.
source "$(dirname "$0")/lib.sh"

command -v flock >/dev/null || { echo "SKIP: flock (util-linux) is not installed"; exit 77; }
program=$ZT_BUILD/ztsetup

for save in "--set SalesTaxRate=.06" "--defaults --force"; do
  dir=$ZT_DIR/${save%% *}
  mkdir -p "$dir"
  (cd "$dir" && "$program" --defaults) || zt_fail "$save: --defaults in a fresh folder failed"
  stale=(ZT.CNF.0123456789abcdef.tmp ZT.CNF.00000000ffffffff.tmp)
  kept=(ZT.CNF.0123456789ABCDEF.tmp ZT.CNF.0123456789abcde.tmp ZT.CNF.0123456789abcdef.tmp.1 OLD.CNF.0123456789abcdef.tmp
    ZT.CNF.1111111111111111.tmp ZT.CNF.2222222222222222.tmp)
  for name in "${stale[@]}" "${kept[@]}"; do printf 'part of a save\r\n' >"$dir/$name"; done
  for name in "${stale[@]}" "${kept[@]}"; do
    [ "$name" = ZT.CNF.2222222222222222.tmp ] || touch -d '1 hour ago' "$dir/$name"
  done
  # A live save's: locked until the holder ends.
  # The lock is taken on the sleeping process's own descriptor, so that
  # ending that one process lets it go.
  (exec 9< "$dir/ZT.CNF.1111111111111111.tmp" && flock -x 9 && exec sleep 30) &
  holder=$!
  for _ in $(seq 50); do flock -n -x "$dir/ZT.CNF.1111111111111111.tmp" true || break; sleep 0.1; done
  # shellcheck disable=SC2086 # the save's words
  (cd "$dir" && "$program" $save 2>"$ZT_DIR/save.err") || zt_fail "$save failed: $(cat "$ZT_DIR/save.err")"
  kill "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
  for name in "${stale[@]}"; do [ -e "$dir/$name" ] && zt_fail "$save left the killed save's $name"; done
  for name in "${kept[@]}"; do [ -e "$dir/$name" ] || zt_fail "$save removed $name, which is no killed save's"; done
done

# --defaults over a dangling link, and over a file.
dir=$ZT_DIR/link
mkdir -p "$dir/gone"
ln -s gone/ZT.CNF "$dir/ZT.CNF"
message=$(cd "$dir" && "$program" --defaults 2>&1)
zt_expect_eq "--defaults over a dangling link: status" 1 "$?"
grep -q "ZT.CNF already exists" <<<"$message" || zt_fail "--defaults over a dangling link said: $message"
[ -z "$(ls -A "$dir/gone")" ] || zt_fail "--defaults wrote through the link: $(ls -A "$dir/gone")"
zt_expect_eq "the link after --defaults" gone/ZT.CNF "$(readlink "$dir/ZT.CNF")"
rm "$dir/ZT.CNF"
printf 'not settings\r\n' >"$dir/ZT.CNF"
(cd "$dir" && "$program" --defaults 2>/dev/null) && zt_fail "--defaults over a file succeeded"
zt_expect_eq "the file after --defaults" "not settings" "$(tr -d '\r' <"$dir/ZT.CNF")"
zt_finish
