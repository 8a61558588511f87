#!/usr/bin/env bash
# Each fuzz target tests/fuzz/NAME_fuzz.cpp comes with its seeds in
# tests/fuzz/corpus/NAME/ and its libFuzzer options in
# tests/fuzz/NAME_fuzz.options, which give the longest input (-max_len=N)
# that `make fuzz` lets it make. A seed longer than that would be cut short
# by libFuzzer without a word, and options or seeds without a target are
# never run: either fails here.
set -u
fuzz=${ZT_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}/tests/fuzz

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

targets=0
for source in "$fuzz"/*_fuzz.cpp; do
  [ -e "$source" ] || break
  targets=$((targets + 1))
  name=$(basename "$source" _fuzz.cpp)
  options="$fuzz/${name}_fuzz.options"
  corpus="$fuzz/corpus/$name"
  if [ ! -f "$options" ]; then
    fail "$name: no ${name}_fuzz.options"
    continue
  fi
  while IFS= read -r line || [ -n "$line" ]; do
    [[ $line =~ ^-[a-z_]+=[^[:space:]]+$ ]] || fail "$name: \"$line\" in ${name}_fuzz.options is not one -flag=value"
  done < "$options"
  max_len=$(sed -n 's/^-max_len=\([0-9][0-9]*\)$/\1/p' "$options")
  if [ -z "$max_len" ]; then
    fail "$name: no -max_len=N in ${name}_fuzz.options"
    continue
  fi
  seeds=0
  for seed in "$corpus"/*; do
    [ -f "$seed" ] || continue
    seeds=$((seeds + 1))
    size=$(wc -c < "$seed")
    [ "$size" -le "$max_len" ] || fail "$name: seed $(basename "$seed") has $size bytes, more than -max_len=$max_len"
  done
  [ "$seeds" -gt 0 ] || fail "$name: no seeds in tests/fuzz/corpus/$name/"
done
[ "$targets" -gt 0 ] || fail "no fuzz targets in $fuzz"

for options in "$fuzz"/*.options; do
  [ -e "$options" ] || break
  [ -f "${options%.options}.cpp" ] || fail "$(basename "$options") has no fuzz target beside it"
done
for corpus in "$fuzz"/corpus/*/; do
  [ -d "$corpus" ] || break
  name=$(basename "$corpus")
  [ -f "$fuzz/${name}_fuzz.cpp" ] || fail "tests/fuzz/corpus/$name/ has no fuzz target ${name}_fuzz.cpp"
done

[ "$failures" -eq 0 ] || exit 1
echo "fuzz targets: $targets, each with its options and seeds"
