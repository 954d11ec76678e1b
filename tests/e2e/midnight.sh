#!/usr/bin/env bash
# The day changes at midnight of Windows' own time zone. The Wine server and
# the real runner start under a clock moved (faketime) to 30 s before
# midnight in Shanghai, the zone Wine takes from TZ=Asia/Shanghai; the same
# TZ in the Windows environment is one that the C runtime misreads as UTC,
# where midnight comes 8 hours later. The runner draws today's grid, and
# its first cycle after midnight draws exactly one more lived cell, in place
# (the same file, only the rows of the new day's cell changed), and
# announces the new wallpaper once.
. "$(dirname "$0")/lib.sh"

lived_cells() { wine "$ORVANE_INSPECT" "$(win_temp)\\Orvane.bmp" 2>/dev/null | tr -d '\r' | cut -d' ' -f3; }
days_between() { echo $(( ($(date -u -d "$2" +%s) - $(date -u -d "$1" +%s)) / 86400 )); }

# libfaketime reaches a program through the dynamic loader, and qemu-i386
# makes an emulated program's system calls itself, past it.
if [ -n "$ORVANE_WINE_EMULATED" ]; then
    echo "skipped: a clock moved by faketime does not reach the PE32 emulated by qemu-i386"
    exit 77
fi
# The 64-bit library for the Wine server and the helpers, the 32-bit one for
# a PE32 run natively; the dynamic loader ignores the one of the other width.
libfaketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ "${ORVANE_WINE_BITS:-32}" == 64 ] || libfaketime+=:/usr/lib/i386-linux-gnu/faketime/libfaketime.so.1
for library in ${libfaketime//:/ }; do
    [ -f "$library" ] || die "no $library (Debian's libfaketime package)"
done
moved_clock() { FAKETIME="@2026-12-16 23:59:30" LD_PRELOAD=$libfaketime "$@"; }

session_restart 1366 768
set_setting 19800121
set_wallpaper_value ""
rm -f "$(unix_temp)/Orvane.bmp"
runner=$(install_copy vornrun.exe orvane-e2e-midnight)

echo "--- before midnight in Shanghai, the runner draws 2026-12-16"
wineserver -k; wineserver -w
export TZ=Asia/Shanghai
moved_clock wineserver -p >/dev/null 2>&1
moved_clock wine reg query 'HKCU\Software\Wine\Explorer' >/dev/null 2>&1
moved_clock start_program "$runner"
wait_until 30 eval '[ "$(wallpaper)" == "$(win_temp)\\Orvane.bmp" ]' || die "no wallpaper after 30 s"
before=$(days_between 1980-01-21 2026-12-16)
check_eq "lived cells before midnight" "$before" "$(lived_cells)"
cp "$(unix_temp)/Orvane.bmp" "$ORVANE_ARTIFACTS/midnight-before.bmp"
inode_before=$(stat -c %i "$(unix_temp)/Orvane.bmp")
screenshot midnight-before

echo "--- after midnight: one more lived cell, announced once"
# Listening from well after the first cycle's announcement through the next
# two cycles (60 and 120 s after the runner started): under load the first
# cycle past midnight has now and then come a cycle late.
sleep 2
# Straight to the file: through a pipe "listening" would wait in a buffer.
wine "$ORVANE_PROBE" broadcasts 135 >"$ORVANE_ARTIFACTS/midnight-broadcasts" 2>/dev/null &
listener=$!
wait_until 10 grep -q listening "$ORVANE_ARTIFACTS/midnight-broadcasts" || fail "the probe does not listen"
wait_until 140 eval '[ "$(lived_cells)" == $((before + 1)) ]' ||
    fail "after midnight the grid shows $(lived_cells) lived cells, not $((before + 1))"
wait "$listener"
check_eq "wallpaper announcements" 1 "$(tail -1 "$ORVANE_ARTIFACTS/midnight-broadcasts" | tr -d '\r')"
check_eq "lived cells after midnight" $((before + 1)) "$(lived_cells)"
check_eq "wallpaper" "$(win_temp)\\Orvane.bmp" "$(wallpaper)"
# Rows of 684 bytes at 1366 pixels; a cell is 6 or 7 rows high.
check_eq "the picture's file after midnight (inode)" "$inode_before" "$(stat -c %i "$(unix_temp)/Orvane.bmp")"
check_rows_changed "$ORVANE_ARTIFACTS/midnight-before.bmp" "$(unix_temp)/Orvane.bmp" 684 7
screenshot midnight-after

finish
