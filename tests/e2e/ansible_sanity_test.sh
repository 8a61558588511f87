#!/usr/bin/env bash
# ansible-test's sanity tests on the Ansible module, ansible/ztsetup.py, in
# a collection tree of its own made here: every test that needs nothing
# from the network. Those that install Python requirements into a venv of
# their own first (ansible-doc, import, pep8, pylint, validate-modules,
# yamllint) cannot run offline; ansible-doc's parse of the documentation is
# tried by itself instead.
set -u

: "${ZT_SOURCE:?ZT_SOURCE must name the source folder}"
FAILURES=0
fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }
for tool in ansible-test ansible-doc python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/need-packages test installs ansible-core)"; exit 77; }
done

S=$(mktemp -d "${TMPDIR:-/tmp}/zt-ansible-sanity.XXXXXX")
trap 'rm -rf "$S"' EXIT
collection=$S/ansible_collections/zt/till
mkdir -p "$collection/plugins/modules"
cp "$ZT_SOURCE/ansible/ztsetup.py" "$collection/plugins/modules/"
python=$(python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')

OFFLINE=(action-plugin-docs changelog compile empty-init future-import-boilerplate line-endings
  metaclass-boilerplate no-assert no-basestring no-dict-iteritems no-dict-iterkeys no-dict-itervalues
  no-get-exception no-illegal-filenames no-main-display no-smart-quotes no-unicode-literals
  replace-urlopen runtime-metadata shebang symlinks use-argspec-type-path use-compat-six ignores)
for test in "${OFFLINE[@]}"; do
  out=$(cd "$collection" && LC_ALL=C.UTF-8 ansible-test sanity --test "$test" --python "$python" 2>&1) ||
    fail "ansible-test sanity --test $test: $(grep -vE 'Using locale|Reviewing previous' <<<"$out" | head -n 5)"
done

# The documentation, examples and return values parse, as ansible-doc reads them.
out=$(ANSIBLE_LIBRARY=$collection/plugins/modules ansible-doc ztsetup 2>&1) ||
  fail "ansible-doc ztsetup: $(head -n 3 <<<"$out")"
grep -q '^ERROR' <<<"$out" && fail "ansible-doc ztsetup: $(grep '^ERROR' <<<"$out" | head -n 3)"
out=$(ANSIBLE_LIBRARY=$collection/plugins/modules ansible-doc --json ztsetup 2>&1)
python3 -c '
import json, sys
doc = json.load(sys.stdin)["ztsetup"]
assert doc["examples"].strip() and doc["return"], "no examples or return values"
' <<<"$out" || fail "ansible-doc --json ztsetup has no examples or return values"

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES check(s) failed" >&2
  exit 1
fi
echo "all checks passed: ${#OFFLINE[@]} sanity tests and ansible-doc"
