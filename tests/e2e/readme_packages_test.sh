#!/usr/bin/env bash
# The Packages table of README.md names the same groups, with the same
# packages, as scripts/need-packages, so that neither can drift from the
# other; and what each target installs is made of those groups only.
set -u

: "${ZT_SOURCE:?ZT_SOURCE must name the source folder}"
FAILURES=0
fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }

# group=(pkg pkg ...) lines of the script, as "group: pkg pkg" sorted.
script=$(sed -n 's/^\([a-z][a-z0-9]*\)=(\(..*\))$/\1 \2/p' "$ZT_SOURCE/scripts/need-packages" |
  while read -r group packages; do
    echo "$group: $(tr ' ' '\n' <<<"$packages" | sort | xargs)"
  done | sort)
# | `group` | for | pkg pkg ... | rows of the README, the same way.
readme=$(sed -n 's/^| `\([a-z][a-z0-9]*\)` | [^|]* | \([^|]*\) |$/\1 \2/p' "$ZT_SOURCE/README.md" |
  while read -r group packages; do
    echo "$group: $(tr ' ' '\n' <<<"$packages" | sort | xargs)"
  done | sort)

[ -n "$script" ] || fail "no package group found in scripts/need-packages"
[ "$script" = "$readme" ] ||
  fail "README.md's Packages table differs from scripts/need-packages:"$'\n'"$(diff <(echo "$readme") <(echo "$script"))"

# Every package any target asks for comes from a listed group, and every
# group is asked for by some target.
groups=$(cut -d: -f1 <<<"$script")
used=$(grep -E '^ +[a-z]+\) +wanted=\(' "$ZT_SOURCE/scripts/need-packages" |
  grep -o '"\${[a-z0-9]*\[@\]}"' | tr -dc 'a-z0-9\n' | sort -u)
for group in $used; do
  grep -qx "$group" <<<"$groups" || fail "need-packages installs \${$group[@]}, which is no group"
done
for group in $groups; do
  grep -qx "$group" <<<"$used" || fail "the group $group is installed by no target"
done

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
