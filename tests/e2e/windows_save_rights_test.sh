#!/usr/bin/env bash
# ztsetup.exe's save under Wine where the Linux file system under it says
# no: a folder the user may not write (as a user without rights, through
# setpriv, since Wine defers to the Linux permissions) and a full disk (a
# small tmpfs). Each case runs the Linux program and the Windows one on the
# same file and wants the same status, the same message and ZT.CNF
# unchanged, with nothing left beside it but the Windows saver's lock file.
# Needs root and build-windows/ztsetup.exe (ZT_WINDOWS_PROGRAM for another).
set -u
source "$(dirname "$0")/lib_windows_save.sh"

zt_ws_start

# A folder the user may read but not write, a file the user may write.
folder=$ZT_WS_DIR/no-write
mkdir -p "$folder" && "$ZT_WS_LINUX" -C "$folder" --defaults >/dev/null
chmod 755 "$folder" && chmod 666 "$folder/ZT.CNF"
zt_ws_compare "a folder without write access" "$folder" nobody --set PaymentTerms1=NORIGHTS

# A disk that is full.
folder=$ZT_WS_DIR/full
mkdir -p "$folder" && mount -t tmpfs -o size=64k tmpfs "$folder" || zt_ws_abort "no tmpfs could be mounted on $folder"
ZT_WS_MOUNTS+=("$folder")
"$ZT_WS_LINUX" -C "$folder" --defaults >/dev/null
head -c 1M /dev/zero > "$folder/fill" 2>/dev/null
zt_ws_compare "a full disk" "$folder" root --set PaymentTerms1=FULL

zt_ws_finish
