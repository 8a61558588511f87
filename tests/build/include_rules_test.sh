#!/usr/bin/env bash
# The layers include only downwards: main (and the build's maker of the
# completion) -> commands -> screens -> core ->
# console -> platform, and inside platform tty/ -> console, render/, keys/ ->
# caps/ and the model and encodings (text_screen, cp437, utf8,
# locale_encoding). A file may always include its own folder. Any include
# against that order fails here with the file and the line. The command line
# knows no terminal: of the platform it may include only the text model and
# the table of signals, never tty/, render/, keys/ or caps/.
set -u
src=${ZT_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}/src

# The rank of a header or source by its path under src/; higher may include lower.
rank() {
  case $1 in
    main.cpp | main_windows.cpp | run_program.* | completion/*) echo 70 ;;
    commands/*) echo 60 ;;
    screens/*) echo 50 ;;
    platform/posix_files/* | platform/windows_files/*) echo 45 ;;
    core/*) echo 40 ;;
    console/*) echo 30 ;;
    platform/tty/* | platform/windows/*) echo 20 ;;
    platform/console.*) echo 15 ;;
    platform/render/* | platform/keys/*) echo 10 ;;
    platform/caps/* | platform/text_screen.* | platform/cp437.* | platform/utf8.* | platform/utf16.* | platform/locale_encoding.*) echo 0 ;;
    platform/signal_table.*) echo 0 ;;
    *) echo unknown ;;
  esac
}

# Whether a file of the command line may include target from the platform.
commands_may_include() {
  case $1 in
    platform/text_screen.* | platform/cp437.* | platform/utf8.* | platform/utf16.* | platform/locale_encoding.*) return 0 ;;
    platform/signal_table.*) return 0 ;;
    platform/*) return 1 ;;
    *) return 0 ;;
  esac
}

failures=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  from=$(rank "$rel")
  if [ "$from" = unknown ]; then
    echo "FAIL: $rel has no place in the layers; give it one here" >&2
    failures=$((failures + 1))
    continue
  fi
  while IFS=: read -r line target; do
    [ "$(dirname "$target")" = "$(dirname "$rel")" ] && continue
    to=$(rank "$target")
    if [ "$to" = unknown ] || [ "$to" -ge "$from" ]; then
      echo "FAIL: $rel:$line includes $target, which does not stand below it" >&2
      failures=$((failures + 1))
    elif [[ $rel == commands/* ]] && ! commands_may_include "$target"; then
      echo "FAIL: $rel:$line includes $target: the command line takes only text and signals from the platform" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -n -o -E '^#include "[^"]+"' "$file" | sed -E 's/^([0-9]+):#include "(.*)"/\1:\2/')
done < <(find "$src" -name '*.h' -o -name '*.cpp')

[ "$failures" -eq 0 ] && echo "include rules: every include stands below its file"
exit $((failures > 0))
