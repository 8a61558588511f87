#!/usr/bin/env bash
# The shared layers (core/, commands/, screens/, console/ and the entries'
# run_program) ask the operating system only through core/system.h and the
# platform's rooms: none includes a system header (POSIX's, Linux's or
# Windows') or tests which system it is built for. Each offending line is
# named here.
set -u
src=${ZT_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}/src

# The C++ standard library's headers and the C headers it carries (<cstdio>
# and the like) are no system's own.
system_header='^[[:space:]]*#[[:space:]]*include[[:space:]]*<([a-z0-9_]+/)*[a-z0-9_]+\.h>'
system_test='^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif).*(_WIN32|_WIN64|__linux__|__APPLE__|__unix__|_POSIX_|__FreeBSD__|__MINGW)'

failures=0
while IFS= read -r hit; do
  echo "FAIL: $hit: the shared layers take the system only through core/system.h" >&2
  failures=$((failures + 1))
done < <(cd "$src" && grep -rnE "$system_header|$system_test" core commands screens console run_program.cpp run_program.h)

[ "$failures" -eq 0 ] && echo "system seam: core/, commands/, screens/ and console/ include no system header and test no system"
exit $((failures > 0))
