#!/usr/bin/env bash
# The running runner hears the system and acts at once, well before its
# minute: after a resume, a display change, a new work area, a restarted
# desktop, an unlocked or reconnected session it applies the picture again
# (announced once), drawn anew only when the screen's size changed; a
# suspend, a lock or a clock change announce nothing. A burst of display
# changes gives one picture, for the final size. A WM_QUIT that another
# program posts to the notices window's thread leaves it hearing. The new
# day comes at local midnight, not up to a minute later. Each notice must
# have its picture and its announcement within 2 s: that is what is
# checked, so the bound is strict, while every wait for the runner to come
# up waits on a state.
# Every notice is sent by runner_probe as Windows sends it, to every
# top-level window; the display changes are real ones of Wine's virtual
# desktop, and midnight is the real one of a time zone where it is a
# minute away.
. "$(dirname "$0")/lib.sh"
# Emulated, a cycle takes seconds and a program start a minute: the 2 s
# this test checks are not the runner's there.
if [ -n "$ORVANE_WINE_EMULATED" ]; then
    echo "skipped: the PE32 emulated by qemu-i386 is far slower than any Windows"
    exit 77
fi

image="$(unix_temp)/Orvane.bmp"
picture_time() { stat -c "%y %s" "$image" 2>/dev/null; }
table="$ORVANE_ARTIFACTS/notices-table.txt"
echo "notice | ms to the announcement | announcements | picture" >"$table"

# expect_notice WHAT ANNOUNCEMENTS REDRAWN COMMAND...: COMMAND (a probe
# command that prints "ANNOUNCEMENTS FIRST_MS") causes exactly that many
# wallpaper announcements, the first within 2 s, and draws the picture
# anew or not.
expect_notice() {
    local what=$1 expected=$2 redrawn=$3 before count first
    shift 3
    before=$(picture_time)
    read -r count first < <(probe "$@")
    check_eq "$what: wallpaper announcements" "$expected" "${count:-}"
    if [ "$expected" -gt 0 ]; then
        if [ "${first:--1}" -ge 0 ] && [ "$first" -le 2000 ]; then
            pass "$what: announced $first ms after the notice"
        else
            fail "$what: announced ${first:-never} ms after the notice"
        fi
    fi
    if [ "$redrawn" == yes ]; then
        [ "$(picture_time)" != "$before" ] && pass "$what: drawn anew" || fail "$what: not drawn anew"
    else
        check_eq "$what: the picture, not drawn again" "$before" "$(picture_time)"
    fi
    echo "$what | ${first:-} | ${count:-} | $([ "$(picture_time)" != "$before" ] && echo drawn || echo kept)" >>"$table"
}

lived_today=$(days_since 1980-01-21)
[ "$lived_today" -gt 27375 ] && lived_today=27375

session_restart 1366 768
rm -f "$image"
set_wallpaper_value ""
set_setting 19800121
runner=$(install_copy vornrun.exe orvane-e2e-notices)
start_program "$runner"
wait_until 30 eval '[ "$(wallpaper)" == "$(win_temp)\\Orvane.bmp" ]' || die "no wallpaper 30 s after the start"
check_picture 1366x768 "$lived_today"
# Past the first cycle's own announcement.
sleep 1

echo "--- notices after which the desktop may have dropped the picture"
for notice in resume resumesuspend displaychange workarea taskbarcreated unlock reconnect; do
    expect_notice "$notice" 1 no notice "$notice" 3
done
echo "--- notices that change nothing on the desktop"
for notice in suspend lock timechange; do
    expect_notice "$notice" 0 no notice "$notice" 3
done
check_picture 1366x768 "$lived_today"

echo "--- a WM_QUIT posted to the notices window's thread changes nothing"
expect_notice "a display change posted after a WM_QUIT" 1 no quitnotices 3
expect_notice "resume after a WM_QUIT" 1 no notice resume 3

echo "--- real display changes, and a burst of them"
expect_notice "to 1024x768" 1 yes displaymode 1024x768 3
check_picture 1024x768 "$lived_today"
screenshot notices-1024x768
expect_notice "back to 1366x768" 1 yes displaymode 1366x768 3
check_picture 1366x768 "$lived_today"
expect_notice "burst 800x600, 1366x768, 1024x768" 1 yes displaymode 800x600,1366x768,1024x768 3
check_picture 1024x768 "$lived_today"
expect_notice "back to 1366x768 again" 1 yes displaymode 1366x768 3

echo "--- a notice while the missing-picture message is shown still has its cycle"
rm -f "$image"
mkdir "$image"  # a picture cannot be written there
expect_notice "resume, no picture possible" 0 no notice resume 3
wait_until 10 eval '[ "$(probe messageboxes)" == 1 ]' || fail "no message while there is no picture"
rmdir "$image"
expect_notice "resume, the message shown" 1 yes notice resume 3
check_picture 1366x768 "$lived_today"
wait_until 10 eval '[ "$(probe messageboxes)" == 0 ]' && pass "the message went away" || fail "the message is still shown"

echo "--- midnight, in a time zone where it is under a minute away"
# A POSIX zone whose local time is 23:59 or 23:58 once the runner is up:
# Wine's local time follows the Unix TZ of its processes. Windows counts a
# zone's offset in whole minutes, so the zone does too, and the seconds
# stay UTC's.
ready=$(( $(date -u +%s) + 10 ))
minute=$(( ready / 60 % 1440 ))
[ $((60 - ready % 60)) -ge 25 ] && local_minute=1439 || local_minute=1438
offset=$(( (local_minute - minute + 1440) % 1440 ))
# "ORV-hh:mm" is that far east of UTC, "ORV+hh:mm" that far west.
if [ "$offset" -le 720 ]; then sign=- magnitude=$offset; else sign=+ magnitude=$((1440 - offset)); fi
zone=$(printf 'ORV%s%02d:%02d' "$sign" $((magnitude / 60)) $((magnitude % 60)))
session_stop >/dev/null 2>&1
export TZ=$zone
session_start 1366 768
rm -f "$image"
# The profile still names the picture: the wait below is for the new runner's.
set_wallpaper_value ""
before_day=$(date +%F)
after_day=$(date -d "$before_day + 1 day" +%F)
start_program "$runner"
wait_until 30 eval '[ "$(wallpaper)" == "$(win_temp)\\Orvane.bmp" ]' || die "no wallpaper 30 s after the start"
before=$(( ($(date -u -d "$before_day" +%s) - $(date -u -d 1980-01-21 +%s)) / 86400 ))
check_picture 1366x768 "$before"
IFS=: read -r hour minute second < <(date +%T)
to_midnight=$(( 86400 - 10#$hour * 3600 - 10#$minute * 60 - 10#$second ))
echo "zone $TZ: local time $(date +%T), midnight in $to_midnight s"
[ "$(date +%F)" == "$before_day" ] && [ "$to_midnight" -gt 2 ] || die "midnight came before the runner had drawn"
# Straight to the file: through a pipe the lines would wait in a buffer.
wine "$ORVANE_PROBE" announcements $((to_midnight + 10)) >"$ORVANE_ARTIFACTS/midnight-announcements" 2>/dev/null &
listener=$!
wait_until 10 grep -q listening "$ORVANE_ARTIFACTS/midnight-announcements" || fail "the probe does not listen"
wait "$listener"
tr -d '\r' <"$ORVANE_ARTIFACTS/midnight-announcements" >"$ORVANE_ARTIFACTS/midnight-announcements.txt"
check_eq "announcements around midnight" 1 "$(tail -1 "$ORVANE_ARTIFACTS/midnight-announcements.txt")"
announced=$(grep -E '^[0-9]{2}:' "$ORVANE_ARTIFACTS/midnight-announcements.txt" | head -1)
if [[ "$announced" =~ ^00:00:0[01]\. ]]; then
    pass "the new day announced at $announced local time"
else
    fail "the new day announced at '${announced:-never}', not within 2 s of midnight"
fi
echo "midnight | ${announced:-never} local | $(tail -1 "$ORVANE_ARTIFACTS/midnight-announcements.txt") | drawn" >>"$table"
check_picture 1366x768 $((before + 1))
[ "$(date +%F)" == "$after_day" ] || fail "the local day is $(date +%F), not $after_day"

cat "$table"
finish
