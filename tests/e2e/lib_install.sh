# For the tests that install the program into folders of their own: a
# scratch folder ($SCRATCH), a count of failures (fail, FAILURES), and the
# build's record of what was installed saved and put back at exit, since
# their installs rewrite it and the user's own `make install` must stay
# undoable after `make test`. Source it with the folder's name:
#
#   source "$(dirname "$0")/lib_install.sh" zt-install

: "${ZT_BUILD:?ZT_BUILD must name the build folder}"
: "${ZT_SOURCE:?ZT_SOURCE must name the source folder}"
FAILURES=0
fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/${1:-zt-install}.XXXXXX")
MANIFEST=$ZT_BUILD/install_manifest.txt
[ -e "$MANIFEST" ] && cp -p "$MANIFEST" "$SCRATCH/manifest.saved"
restore() {
  if [ -e "$SCRATCH/manifest.saved" ]; then cp -p "$SCRATCH/manifest.saved" "$MANIFEST"; else rm -f "$MANIFEST"; fi
  rm -rf "$SCRATCH"
}
trap restore EXIT
