#!/usr/bin/env bash
# The day changes at midnight of Windows' own time zone. The session runs in
# a time zone made for this run (TZ, which Wine turns into Windows' zone),
# whose local midnight comes a little after the runner has started: the real
# runner draws that zone's day, and its first cycle after midnight draws
# exactly one more lived cell and announces the new wallpaper once. The
# zone's day before midnight is never the machine's own, so a runner that
# sees the machine's date instead fails the first check. Nothing is
# preloaded into the programs, so this runs the same for a PE32 run
# natively, one emulated by qemu-i386 and the x86-64 build.
. "$(dirname "$0")/lib.sh"

days_between() { echo $(( ($(date -u -d "$2" +%s) - $(date -u -d "$1" +%s)) / 86400 )); }

# zone_with_midnight_at EPOCH: sets `zone`, a POSIX TZ whose local midnight
# falls at EPOCH (a whole minute), and `zone_day_before`, its date just
# before: of the two offsets that do so, the one whose day before midnight is
# neither the machine's date now nor at EPOCH. A POSIX offset counts hours
# west of Greenwich: local = UTC - offset.
zone_with_midnight_at() {
    local at=$1 offset sign magnitude
    for offset in $((at % 86400)) $((at % 86400 - 86400)); do
        zone_day_before=$(date -u -d "@$((at - offset - 1))" +%F)
        [ "$zone_day_before" != "$(date +%F)" ] && [ "$zone_day_before" != "$(date -d "@$at" +%F)" ] && break
    done
    sign=+ magnitude=$offset
    [ "$offset" -lt 0 ] && sign=- magnitude=$((-offset))
    zone=$(printf 'ORV%s%d:%02d' "$sign" $((magnitude / 3600)) $((magnitude % 3600 / 60)))
}

fresh_session 1366 768
set_setting 19800121
runner=$(install_copy vornrun.exe orvane-e2e-midnight)

# Long enough for the runner to start and draw before midnight: a program
# start is the slowest thing here (a minute or so where it is emulated).
lead=$(patient 3)
midnight=$(( ($(date +%s) + lead + 59) / 60 * 60 ))
machine_day=$(date +%F)
zone_with_midnight_at "$midnight"
before=$(days_between 1980-01-21 "$zone_day_before")
echo "--- in the zone $zone midnight comes in $((midnight - $(date +%s))) s; until then it is $zone_day_before there, $machine_day on this machine"
export TZ=$zone
# Every program of the session, the Wine server's first among them, in that zone.
wineserver -k; wineserver -w
wineserver -p >/dev/null 2>&1
wine reg query 'HKCU\Software\Wine\Explorer' >/dev/null 2>&1
start_program "$runner"
wait_at_most "$lead" eval '[ "$(wallpaper)" == "$(win_temp)\\Orvane.bmp" ]' ||
    die "no wallpaper $lead s after the runner started"
[ "$(date +%s)" -lt "$midnight" ] || die "the runner drew only after midnight: the test cannot see the day change"
drawn=$(lived_cells)
[ "$drawn" == "$(days_between 1980-01-21 "$machine_day")" ] &&
    die "the runner drew the machine's date ($drawn lived cells), not the zone's: the zone did not reach it"
check_eq "lived cells before midnight, on $zone_day_before" "$before" "$drawn"
cp "$(unix_temp)/Orvane.bmp" "$ORVANE_ARTIFACTS/midnight-before.bmp"
inode_before=$(stat -c %i "$(unix_temp)/Orvane.bmp")
screenshot midnight-before

echo "--- after midnight: one more lived cell, announced once"
# The runner looks once a minute: the new day is drawn within a minute of
# midnight and nothing more is announced in the minute after it. That minute
# is what the count checks, so it is listened to whole.
listen=$((midnight - $(date +%s) + 2 * 60 + $(patient 1)))
# Straight to the file: through a pipe "listening" would wait in a buffer.
wine "$ORVANE_PROBE" broadcasts "$listen" >"$ORVANE_ARTIFACTS/midnight-broadcasts" 2>/dev/null &
listener=$!
wait_until 5 grep -q listening "$ORVANE_ARTIFACTS/midnight-broadcasts" || fail "the probe does not listen"
wait_at_most $((midnight - $(date +%s) + 60 + $(patient 1))) eval '[ "$(lived_cells)" == $((before + 1)) ]' ||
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
