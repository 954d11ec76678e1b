#!/usr/bin/env bash
# The running runner hears the system and acts at once, well before its
# minute. Which notice asks for what is checked where the notices are heard
# (SystemNoticesTest); here one notice of each kind: after a resume it
# applies the picture again (announced once), drawn anew only when the
# screen's size changed; a clock change announces nothing. A burst of display
# changes gives one picture, for the final size. A WM_QUIT that another
# program posts to the notices window's thread leaves it hearing. The new
# day comes at local midnight. Each notice must have its picture and its announcement within
# 2 s: that is what is checked, so the bound is strict, while every wait
# for the runner to come up waits on a state. Every notice is sent by
# runner_probe as Windows sends it, to every top-level window; the display
# changes are real ones of Wine's virtual desktop, and midnight is the real
# one of a time zone made for the run. Emulated, only the day change runs,
# without the 2 s, a bound for the runner's own timing, not an emulator's.
. "$(dirname "$0")/lib.sh"

image() { echo "$(unix_temp)/Orvane.bmp"; }
picture_time() { stat -c "%y %s" "$(image)" 2>/dev/null; }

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
}

# A fresh 1366x768 session whose runner has drawn today's grid, made it the
# wallpaper and announced it: the notices that follow are heard past the
# first cycle's own announcement.
runner_drawn() {
    local heard=$ORVANE_ARTIFACTS/first-announcement listener
    fresh_session 1366 768
    set_setting 19800121
    listen_in_background "$heard" firstannouncement 30 || die "the probe does not listen"
    start_program "$(install_copy vornrun.exe orvane-e2e-notices)"
    wait "$listener" || die "no wallpaper announced 30 s after the start"
    check_eq "wallpaper" "$(win_temp)\\Orvane.bmp" "$(wallpaper)"
    check_picture 1366x768 "$lived_today"
}

# The desktop may have dropped the picture after a resume.
a_resume_applies_the_picture_again() {
    runner_drawn
    expect_notice resume 1 no notice resume 3
}

# The day is looked at again, and has not changed.
a_clock_change_announces_nothing() {
    runner_drawn
    expect_notice "clock change" 0 no notice timechange 3
    check_picture 1366x768 "$lived_today"
}

a_stray_quit_changes_nothing() {
    runner_drawn
    expect_notice "a display change posted after a WM_QUIT" 1 no quitnotices 3
    expect_notice "resume after a WM_QUIT" 1 no notice resume 3
}

real_display_changes() {
    runner_drawn
    expect_notice "to 1024x768" 1 yes displaymode 1024x768 3
    check_picture 1024x768 "$lived_today"
    screenshot notices-1024x768
    expect_notice "back to 1366x768" 1 yes displaymode 1366x768 3
    check_picture 1366x768 "$lived_today"
    expect_notice "burst 800x600, 1366x768, 1024x768" 1 yes displaymode 800x600,1366x768,1024x768 3
    check_picture 1024x768 "$lived_today"
}

a_notice_while_the_message_is_shown() {
    runner_drawn
    rm -f "$(image)"
    mkdir "$(image)"  # a picture cannot be written there
    expect_notice "resume, no picture possible" 0 no notice resume 3
    wait_until 10 eval '[ "$(probe messageboxes)" == 1 ]' || fail "no message while there is no picture"
    rmdir "$(image)"
    expect_notice "resume, the message shown" 1 yes notice resume 3
    check_picture 1366x768 "$lived_today"
    wait_until 10 eval '[ "$(probe messageboxes)" == 0 ]' && pass "the message went away" || fail "the message is still shown"
}

# The day changes at midnight of Windows' own time zone. The session runs in
# a time zone made for the run (TZ, which Wine turns into Windows' zone),
# whose local midnight comes a little after the runner has started: the
# real runner draws that zone's day, and at midnight exactly one more lived
# cell, announced once (natively within 2 s). The zone's day before
# midnight is never the machine's own, so a runner that sees the machine's
# date instead fails the first check. Nothing is preloaded into the
# programs, so this runs the same for a PE32 run natively, one emulated by
# qemu-i386 and the x86-64 build.
midnight_turns_the_day() {
    local runner lead midnight machine_day until_midnight before drawn inode_before listen announced
    fresh_session 1366 768
    set_setting 19800121
    runner=$(install_copy vornrun.exe orvane-e2e-midnight)
    # Long enough for the runner to start and draw before midnight: a program
    # start is the slowest thing here, slower where it is emulated or the
    # machine is busy (emulated beside a CPU hog on every core, the runner
    # drew 7 s after its start). Midnight comes up to a minute later still.
    lead=$((10 + $(patient 1)))
    midnight=$(( ($(date +%s) + lead + 59) / 60 * 60 ))
    machine_day=$(date +%F)
    zone_with_midnight_at "$midnight"
    before=$(days_between 1980-01-21 "$zone_day_before")
    echo "--- in the zone $zone midnight comes in $((midnight - $(date +%s))) s; until then it is $zone_day_before there, $machine_day on this machine"
    # Every program of the session, the Wine server's first among them, in that zone.
    export TZ=$zone
    server_restart
    start_program "$runner"
    # Until just before midnight: a runner that draws only after it shows
    # the new day at once, and the test could not see the day change.
    until_midnight=$((midnight - $(date +%s) - 2))
    [ $until_midnight -gt 0 ] || die "midnight came while the runner started: the test cannot see the day change"
    driver wallpaper "$(win_temp)\\Orvane.bmp" $until_midnight 0 ||
        die "the runner drew no wallpaper before midnight"
    echo "the runner drew $((midnight - $(date +%s))) s before midnight"
    drawn=$(lived_cells)
    [ "$drawn" == "$(days_between 1980-01-21 "$machine_day")" ] &&
        die "the runner drew the machine's date ($drawn lived cells), not the zone's: the zone did not reach it"
    check_eq "lived cells before midnight, on $zone_day_before" "$before" "$drawn"
    cp "$(image)" "$ORVANE_ARTIFACTS/midnight-before.bmp"
    inode_before=$(stat -c %i "$(image)")
    [ "$(date +%s)" -lt "$midnight" ] || die "the runner drew only after midnight: the test cannot see the day change"

    echo "--- after midnight: one more lived cell, announced once"
    # Nothing more is announced in the minute after the new day: the
    # runner's next look comes a minute after its midnight cycle, and is
    # listened to as well.
    listen=$((midnight - $(date +%s) + 60 + $(patient 1)))
    local listener
    listen_in_background "$ORVANE_ARTIFACTS/midnight-announcements" announcements "$listen" ||
        fail "the probe does not listen"
    wait "$listener"
    tr -d '\r' <"$ORVANE_ARTIFACTS/midnight-announcements" >"$ORVANE_ARTIFACTS/midnight-announcements.txt"
    check_eq "wallpaper announcements" 1 "$(tail -1 "$ORVANE_ARTIFACTS/midnight-announcements.txt")"
    announced=$(grep -E '^[0-9]{2}:' "$ORVANE_ARTIFACTS/midnight-announcements.txt" | head -1)
    echo "the new day announced at ${announced:-never} local time"
    # The runner wakes at midnight itself, not at its next minute's look.
    if [ -z "$ORVANE_WINE_EMULATED" ]; then
        [[ "$announced" =~ ^00:00:0[01]\. ]] && pass "announced within 2 s of midnight" ||
            fail "the new day announced at '${announced:-never}', not within 2 s of midnight"
    fi
    check_eq "lived cells after midnight" $((before + 1)) "$(lived_cells)"
    check_eq "wallpaper" "$(win_temp)\\Orvane.bmp" "$(wallpaper)"
    # A cell is 6 or 7 rows high at 1366x768.
    check_eq "the picture's file after midnight (inode)" "$inode_before" "$(stat -c %i "$(image)")"
    check_rows_changed "$ORVANE_ARTIFACTS/midnight-before.bmp" "$(image)" 1366 7
    screenshot midnight-after
}

# Midnight comes up to a minute after the runner has drawn, and the minute
# after the new day is listened to whole.
IDLE_SECONDS=([midnight_turns_the_day]=150)
EMULATED_SCENARIOS=(midnight_turns_the_day)
run_scenarios \
    a_resume_applies_the_picture_again \
    a_clock_change_announces_nothing \
    a_stray_quit_changes_nothing \
    real_display_changes \
    a_notice_while_the_message_is_shown \
    midnight_turns_the_day
