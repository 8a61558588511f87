#!/usr/bin/env bash
# make deb: a Debian binary package built by dpkg-buildpackage with
# debhelper, with no lintian error, declaring the dependencies its program
# has, holding the Ansible module on Ansible's default path; unpacked into a
# scratch root, its program answers --version and runs
# a screen session in tmux that writes the ZT.CNF the screens write.
# Slow (it compiles the program again): ctest label "deb".
source "$(dirname "$0")/lib.sh"

: "${ZT_SOURCE:?ZT_SOURCE must name the source folder}"
for tool in dpkg-buildpackage dh lintian readelf; do
  command -v "$tool" >/dev/null ||
    { echo "SKIP: $tool is not installed (scripts/need-packages test installs it)"; exit 77; }
done
dpkg-checkbuilddeps "$ZT_SOURCE/debian/control" ||
  { echo "SKIP: the package's build dependencies are missing (scripts/need-packages deb)"; exit 77; }

VERSION=$(awk '$1 ~ /^project/ && $2 == "VERSION" {print $3}' "$ZT_SOURCE/CMakeLists.txt")
zt_expect_eq "the package's version (debian/changelog)" "$VERSION" \
  "$(dpkg-parsechangelog -l "$ZT_SOURCE/debian/changelog" -S Version)"

out=$ZT_DIR/deb
make -s -C "$ZT_SOURCE" deb DEB_BUILD="$out" JOBS="${ZT_DEB_JOBS:-2}" >/dev/null ||
  zt_abort "make deb failed: $(tail -n 30 "$out/build.log" 2>/dev/null)"
deb=$out/ztsetup_${VERSION}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || zt_abort "make deb made no $deb: $(ls "$out")"

# No error; the only overrides are the two that a static program needs.
report=$(lintian --fail-on error "$deb" 2>&1) || zt_fail "lintian fails the package: $report"
grep '^E:' <<<"$report" && zt_fail "lintian reports errors"
# Listing the overrides makes lintian fail on the errors they hide, so this
# run's status says nothing.
report=$(lintian --show-overrides "$deb" 2>&1)
for tag in $(sed -n 's/^O: ztsetup: \([a-z0-9-]*\).*/\1/p' <<<"$report"); do
  case $tag in
    statically-linked-binary | embedded-library) ;;
    *) zt_fail "lintian's $tag is overridden" ;;
  esac
done

zt_expect_eq "Package" ztsetup "$(dpkg-deb -f "$deb" Package)"
# The completion is loaded by bash-completion, which a plain bash lacks.
zt_expect_eq "Recommends" bash-completion "$(dpkg-deb -f "$deb" Recommends)"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/ztsetup ./usr/share/man/man1/ztsetup.1.gz ./usr/share/doc/ztsetup/copyright \
  ./usr/share/bash-completion/completions/ztsetup \
  ./usr/share/ansible/plugins/modules/ztsetup.py; do
  grep -qx -- "$file" <<<"$contents" || zt_fail "the package lacks $file"
done

root=$ZT_DIR/root
dpkg -x "$deb" "$root" || zt_abort "dpkg -x failed"
program=$root/usr/bin/ztsetup
cmp -s <(gzip -dc "$root/usr/share/man/man1/ztsetup.1.gz") "$ZT_SOURCE/docs/ztsetup.1" ||
  zt_fail "the packaged manual page is not docs/ztsetup.1"
readelf -S "$program" | grep -qE '\.(symtab|debug_info)' && zt_fail "the packaged program is not stripped"
grep -qx 'License: Expat' "$root/usr/share/doc/ztsetup/copyright" ||
  zt_fail "the packaged copyright names no Expat licence"
bash -n "$root/usr/share/bash-completion/completions/ztsetup" || zt_fail "the packaged completion is no bash script"
grep -q "PaymentTerms10" "$root/usr/share/bash-completion/completions/ztsetup" ||
  zt_fail "the packaged completion lacks the settings' names"
cmp -s "$root/usr/share/ansible/plugins/modules/ztsetup.py" "$ZT_SOURCE/ansible/ztsetup.py" ||
  zt_fail "the packaged Ansible module is not ansible/ztsetup.py"

# A program that needs shared libraries must depend on their packages; a
# static one needs nothing that is not Essential (the terminfo database of
# ncurses-base is), so it declares no dependency, but names the glibc whose
# code it holds.
needed=$(readelf -d "$program" | grep NEEDED)
depends=$(dpkg-deb -f "$deb" Depends)
if [ -z "$needed" ]; then
  [ -z "$depends" ] || zt_fail "a static program declares Depends: $depends"
  built_using=$(dpkg-deb -f "$deb" Built-Using)
  [[ $built_using == "glibc (= "?*")" ]] || zt_fail "a static program's Built-Using is '$built_using'"
else
  [ -n "$depends" ] || zt_fail "the program needs $needed but the package declares no Depends"
fi

zt_expect_eq "the packaged program's --version" "ztsetup $VERSION" "$("$program" --version)"

# One session: L, then A (no tax on labor) saves; F10 ends.
zt_start xterm-256color "$program"
zt_wait_for "Enter '1st LETTER' Of Your Selection:"
zt_type L
zt_wait_for "ENTER YOUR SELECTION (A/B):"
zt_type A
zt_wait_for "Enter '1st LETTER' Of Your Selection:"
zt_keys F10
zt_expect_eq "exit status after F10" 0 "$(zt_wait_exit)"
zt_check_handed_back "the packaged program"
expected=$(printf '%s\r\n' "Sale Cat #1" "Sale Cat #2" "Sale Cat #3" "Sale Cat #4" "Sale Cat #5" \
  "Sale Cat #6" "Sale Cat #7" "Sale Cat #8" "Sale Cat #9" "Sale Cat 10" "LABOR CHRGS" \
  0 9999 FALSE FALSE - '|' '|' 1 "PAID - CASH" "PAID - CHECK" "PAID - CREDIT CARD" \
  "PREPAID ORDER" "COLLECT ON DELIVERY" "NET CASH - 10 DAYS" "NET CASH - 15 DAYS" \
  "NET CASH - 30 DAYS" "DUE ON RECEIPT" "SPECIAL PRE-ARRANGEMENT" .05 | od -c)
zt_expect_eq "ZT.CNF after L A" "$expected" "$(od -c < "$ZT_DIR/run/ZT.CNF")"
zt_finish
