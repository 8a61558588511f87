#!/usr/bin/env bash
# Warnings stop the builds that test the code and only those: a scratch
# project that takes its warnings from cmake/ZtWarnings.cmake, as the
# program and bench/ do, builds a file with a shadowed name and a narrowing
# conversion by default and fails to with ZT_WERROR=ON; and of the make
# targets, test, test-sanitize and fuzz configure with ZT_WERROR=ON while a
# plain make does not.
set -u
source_dir=${ZT_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

mkdir "$scratch/project"
cat > "$scratch/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(werror_probe LANGUAGES CXX)
include("$source_dir/cmake/ZtWarnings.cmake")
add_library(probe STATIC probe.cpp)
zt_warnings(probe)
CMAKE
for warning in shadow conversion; do
  case $warning in
    shadow) code='int value = 1; int Probe(int value) { return value; }' ;;
    conversion) code='short Probe(long wide) { return wide; }' ;;
  esac
  echo "$code" > "$scratch/project/probe.cpp"
  for werror in default ON; do
    build="$scratch/build-$warning-$werror"
    define=()
    [ "$werror" = default ] || define=(-DZT_WERROR="$werror")
    if ! cmake -S "$scratch/project" -B "$build" "${define[@]}" > "$scratch/configure.log" 2>&1; then
      cat "$scratch/configure.log" >&2
      fail "the scratch project does not configure"
      continue
    fi
    cmake --build "$build" > "$scratch/build.log" 2>&1
    built=$?
    grep -qE -- "-W(error=)?$warning\\]" "$scratch/build.log" || fail "$warning, ZT_WERROR $werror: no -W$warning warning"
    if [ "$werror" = default ] && [ "$built" -ne 0 ]; then
      fail "$warning: a warning stops the build by default"
    elif [ "$werror" = ON ] && [ "$built" -eq 0 ]; then
      fail "$warning: a warning does not stop the build with ZT_WERROR=ON"
    fi
  done
done

# What make would run, without running it.
configure_line() {
  make -n -s -C "$source_dir" BUILD="$scratch/none" "$1" 2>/dev/null | grep -E 'cmake -S \. ' | head -n 1
}
for target in test test-sanitize fuzz; do
  line=$(configure_line "$target")
  [[ $line == *-DZT_WERROR=ON* ]] || fail "make $target configures without -DZT_WERROR=ON: ${line:-no cmake -S}"
done
line=$(configure_line all)
[ -n "$line" ] || fail "make configures nothing in a fresh build folder"
[[ $line != *ZT_WERROR* ]] || fail "make configures with ZT_WERROR: $line"

[ "$failures" -eq 0 ] || exit 1
echo "warnings are errors in make test, test-sanitize and fuzz, not in a plain make"
