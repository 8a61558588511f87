#!/usr/bin/env bash
# A ZT.CNF whose slots hold terminal controls (erase the screen, an OSC 52
# clipboard write, a title, a status query, a reset, BEL, every other C0
# byte, and the C1 bytes 0x80-0x9F, raw and as 8-bit CSI) is shown as code
# page 437 glyphs: 0x1B as ←, 0x07 as • and so on. The bytes sent to the
# terminal, recorded from the pane (tmux pipe-pane), hold none of those
# controls: every ESC starts one of the renderer's own sequences, the only
# other control bytes are the CR, LF and BS of its cursor moves (and SO
# and SI where terminfo switches the line-drawing set so), and the text is
# UTF-8 without C1 characters (or plain ASCII without a UTF-8 locale). The
# pane's title and tmux's paste buffers (which take OSC 52 here) stay as
# they were, and ZT.CNF is not changed.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_faults.sh"

bytes() { local b; for b in "$@"; do printf "\\x$b"; done; }
range() { local b; for ((b = $1; b <= $2; b++)); do printf '%02x ' "$b"; done; }

# Slots 1-11 are shown on the R screen (11 places), slots 20-29 on the
# T screen (25 places).
HOSTILE=(
  $'A\e[2JB'
  $'\e]52;c;QQ\a'
  $'\a\a\a'
  "$(bytes $(range 1 9) 0b 0c)"
  "$(bytes $(range 14 24))"
  "$(bytes $(range 25 31) 7f)"
  "$(bytes $(range 128 138))"
  "$(bytes $(range 139 149))"
  "$(bytes $(range 150 159))"
  "X$(bytes 9b)2JY"
  $'\eP+q544e\e\\'
)
TERMS_HOSTILE=(
  $'\e]52;c;SGVsbG8=\a'
  $'\e[6n'
  $'\e]0;pwned\a'
  $'\e[?1049lQUIT'
  $'\ec'
  $'\e[31mRED'
  "$(bytes 9d)0;title$(bytes 9c)"
  "N@NUL@L"
  "$(bytes 1b 1b 1b)"
  $'\e[c'
)
# What the screens show: 0x00 as a blank, the C0 bytes and 0x7F as the
# PC's graphic forms, 0x80-0x9F as code page 437's letters.
SHOWN_R=(
  "A←[2JB" "←]52;c;QQ•" "•••" "☺☻♥♦♣♠•◘○♂♀" "♫☼►◄↕‼¶§▬↨↑" "↓→←∟↔▲▼⌂"
  "Çüéâäàåçêëè" "ïîìÄÅÉæÆôöò" "ûùÿÖÜ¢£¥₧ƒ" "X¢2JY" "←P+q544e←\\"
)
SHOWN_T=(
  "←]52;c;SGVsbG8=•" "←[6n" "←]0;pwned•" "←[?1049lQUIT" "←c" "←[31mRED" "¥0;title£" "N L" "←←←" "←[c"
)

fixture_values() {
  local values=("${ZF_VALUES[@]}") i
  for i in "${!HOSTILE[@]}"; do values[i]=${HOSTILE[i]}; done
  for i in "${!TERMS_HOSTILE[@]}"; do values[19 + i]=${TERMS_HOSTILE[i]}; done
  zf_write_config "$1" "${values[@]}"
  # A shell string holds no byte 0.
  sed -i 's/N@NUL@L/N\x00L/' "$1"
}

# tokens: the recorded bytes as the terminal parses them, one control a
# line: "CSI <parameters and intermediates><final>", "ESC <next byte>",
# "ESC <designator><set>", "C0 <hex>", "C1 U+<hex>" for a UTF-8 C1
# character, "BAD <hex>" for a byte that is not UTF-8, "HIGH <hex>" for any
# byte from 0x80 with --ascii. Text is left out.
tokens() {
  od -An -v -tx1 "$1" | tr -s ' \n' '\n\n' | grep . | awk -v ascii="${2:-}" '
    function hex(h) { return index("0123456789abcdef", substr(h, 1, 1)) * 16 + index("0123456789abcdef", substr(h, 2, 1)) - 17 }
    { b[n++] = hex($1) }
    END {
      for (i = 0; i < n; i++) {
        c = b[i]
        if (c == 27 && i + 1 < n && b[i + 1] == 91) {
          s = ""
          for (i += 2; i < n && b[i] >= 32 && b[i] < 64; i++) s = s sprintf("%c", b[i])
          printf "CSI %s%c\n", s, b[i]
        } else if (c == 27 && i + 1 < n && (b[i + 1] == 40 || b[i + 1] == 41)) {
          printf "ESC %c%c\n", b[i + 1], b[i + 2]; i += 2
        } else if (c == 27 && i + 1 < n) {
          printf "ESC %c\n", b[++i]
        } else if (c < 32 || c == 127) {
          printf "C0 %02x\n", c
        } else if (c >= 128 && ascii != "") {
          printf "HIGH %02x\n", c
        } else if (c >= 128) {
          len = c >= 240 ? 4 : c >= 224 ? 3 : c >= 192 ? 2 : 0
          if (len == 0 || i + len > n) { printf "BAD %02x\n", c; continue }
          cp = c % (len == 2 ? 32 : len == 3 ? 16 : 8)
          for (k = 1; k < len; k++) {
            if (b[i + k] < 128 || b[i + k] >= 192) { printf "BAD %02x\n", c; cp = -1; break }
            cp = cp * 64 + b[i + k] % 64
          }
          if (cp < 0) continue
          if (cp >= 128 && cp < 160) printf "C1 U+%04x\n", cp
          i += len - 1
        }
      }
    }'
}

# The renderer's own sequences: cursor moves and positions, erases, REP,
# colours, modes (private ones, with their XTSAVE and XTRESTORE), the
# cursor shape (DECSCUSR, and the Linux console's CSI ? n c), screen's
# very visible cursor (CSI 34 h), the Linux console's bell pitch and
# length, the keyboard protocol's query, push and pop, the title save and
# restore of xterm's smcup and rmcup, the character set designations, the
# keypad modes; and CR, LF, BS, SO and SI.
ALLOWED='^(CSI [0-9;]*[mHJKGdXbABCDEF@PL]|CSI \?[0-9;]*[hlsrc]|CSI [0-9]* q|CSI 34[hl]|CSI 1[01](;[0-9]+)?\]|CSI [<>?][0-9]*u|CSI 2[23];0;0t|ESC [()][0B]|ESC [=>78]|C0 (0a|0d|08|0e|0f))$'

MENU="Enter '1st LETTER' Of Your Selection:"

# The recording without the program's own questions, which it asks once, in
# one block, before it has read ZT.CNF (the kitty keyboard flags, XTVERSION,
# DECRQSS for the cursor style, the cursor colour, the background colour,
# Secondary and Primary Device Attributes; the Linux console only the last),
# and without its own cursor colours (OSC 12 with an X colour of hex digits,
# OSC 112), so that what is left is checked as before: one slot holds the very bytes of a question.
without_own_strings() {
  perl -0777 -pe '
    s/\e\[\?u\e\[>0q\eP\$q q\e\\\e\]12;\?\a\e\]11;\?\a\e\[>c\e\[c// or s/\e\[c//;
    s/\e\]12;rgb:[0-9a-f]{1,4}\/[0-9a-f]{1,4}\/[0-9a-f]{1,4}\a//g;
    s/\e\]112\a//g;
  ' "$1"
}

for setting in "xterm-256color C.UTF-8" "linux C.UTF-8" "tmux-256color C"; do
  read -r term locale <<< "$setting"
  when="$term in $locale"
  zf_start_gated "$term" env LC_ALL="$locale" "$ZF_ZTSETUP"
  fixture_values "$ZT_DIR/ZT.CNF.before"
  cp "$ZT_DIR/ZT.CNF.before" "$ZT_DIR/run/ZT.CNF"
  rm -f "$ZT_DIR/record"
  zt_tmux set-option -g set-clipboard on
  title_before=$(zt_pane '#{pane_title}')
  zt_tmux pipe-pane -o "cat >> '$ZT_DIR/record'"
  zf_open_gate

  zt_wait_for "$MENU"
  zt_type R
  zt_wait_for "RENAME ALL SALES CATEGORIES"
  if [ "$locale" != C ]; then
    for i in "${!SHOWN_R[@]}"; do zf_wait_for_field $((8 + i)) 54 "${SHOWN_R[i]}"; done
  fi
  zt_keys F1
  zt_wait_for "$MENU"
  zt_type T
  zt_wait_for "CUSTOMIZE TERMS & CONDITIONS"
  if [ "$locale" != C ]; then
    for i in "${!SHOWN_T[@]}"; do zf_wait_for_field $((8 + i)) 46 "${SHOWN_T[i]}"; done
  fi
  zt_keys F10
  zt_expect_eq "$when: exit status" 0 "$(zt_wait_exit)"
  zt_check_handed_back "$when"
  zf_check_untouched "$when"

  # The recording is complete once it ends with the hand-back's last step:
  # rmcup (without the title restore, as no title was saved) and the return
  # to the line's start.
  leave=$(tput -T "$term" rmcup 2>/dev/null || true)
  leave=${leave//$'\e[23;0;0t'/}
  [ -z "$leave" ] || leave+=$'\r'
  deadline=$((SECONDS + ZT_E2E_TIMEOUT))
  until [ -s "$ZT_DIR/record" ] && [ "$(tail -c ${#leave} "$ZT_DIR/record")" = "$leave" ]; do
    [ "$SECONDS" -lt "$deadline" ] || zt_abort "$when: the recording never ended with the hand-back"
    sleep 0.05
  done
  zt_tmux pipe-pane

  if [ "$locale" = C ]; then ascii=1; else ascii=; fi
  without_own_strings "$ZT_DIR/record" > "$ZT_DIR/record.checked"
  forbidden=$(tokens "$ZT_DIR/record.checked" "$ascii" | sort | uniq -c | grep -Ev "^ *[0-9]+ ${ALLOWED#^}" || true)
  [ -z "$forbidden" ] || zt_fail "$when: the terminal was sent controls of no renderer sequence: $forbidden"
  # A slot's own bytes never reach the terminal as they stand.
  hex=$(od -An -v -tx1 "$ZT_DIR/record.checked" | tr -d ' \n')
  for slot in "${HOSTILE[@]}" "${TERMS_HOSTILE[@]/N@NUL@L/}"; do
    raw=$(printf '%s' "$slot" | od -An -v -tx1 | tr -d ' \n')
    [ "${#raw}" -lt 6 ] || [[ $hex != *"$raw"* ]] || zt_fail "$when: the slot bytes $raw were sent as they are"
  done
  zt_expect_eq "$when: the pane's title" "$title_before" "$(zt_pane '#{pane_title}')"
  zt_expect_eq "$when: tmux's paste buffers" "" "$(zt_tmux list-buffers)"
done

zt_finish
