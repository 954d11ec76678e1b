#!/usr/bin/env bash
# Several monitors, from Xorg's dummy driver with no virtual desktop
# (monitors_session_start, tests/support/wine-session.sh). Where the
# desktop's wallpaper object is there (Wine has none: a stand-in written
# from Microsoft's description, tests/win/DesktopWallpaperStandIn.cpp,
# registered in the prefix), the runner gives each monitor the exact grid
# of its own size, Orvane.bmp the primary's and one file beside it for each
# other size, and keeps them so as the layout changes; where it is missing,
# the one picture of the primary's size, stretched, as with one monitor.
# Wine's desktop paints no wallpaper in this mode: the pictures are checked
# as files, and what each monitor was given as the stand-in keeps it.
. "$(dirname "$0")/dialog-lib.sh"

stand_in_key='HKCU\Software\Orvane tests\DesktopWallpaper'
stand_in_log() { echo "$(unix_drive_c)/standin/desktop_wallpaper_stand_in.log"; }
clsid='{C2CF3110-460E-4FC1-B9D0-8A1C0C9CC4BD}'

# monitors_session LAYOUT [stand-in]: a fresh session of the monitors of
# LAYOUT (monitors_layout), with the stand-in wallpaper object of this
# build's bitness registered where it is asked for, and the birth date
# 19800121 stored.
monitors_session() {
    local classes='HKEY_LOCAL_MACHINE\Software\Classes' server=()
    [ "${ORVANE_WINE_BITS:-32}" == 64 ] || classes+='\Wow6432Node'
    if [ "${2:-}" == stand-in ]; then
        server=("[$classes\\CLSID\\$clsid\\InprocServer32]" '@="C:\\standin\\desktop_wallpaper_stand_in.dll"'
            "$(reg_line ThreadingModel Both)" "")
    fi
    fresh_values
    session_stop
    monitors_session_start "$1" "${fresh_lines[@]}" "" '[-HKEY_CURRENT_USER\Software\Orvane tests]' "" "${server[@]}" \
        '[HKEY_CURRENT_USER\SOFTWARE]' "$(reg_line vorn 19800121)" || die "no session"
    fresh_files
    rm -rf "$(unix_drive_c)/standin"
    if [ "${2:-}" == stand-in ]; then
        mkdir -p "$(unix_drive_c)/standin"
        cp "$ORVANE_STAND_IN" "$(unix_drive_c)/standin/"
    fi
}

start_runner() {
    runner=$(install_copy vornrun.exe orvane-e2e-monitors)
    start_program "$runner"
}

# The stand-in's calls since line FROM of its log (1 for all).
calls_since() { tail -n +"$1" "$(stand_in_log)" 2>/dev/null | tr -d '\r'; }
log_lines() { wc -l <"$(stand_in_log)" 2>/dev/null || echo 0; }
# monitor_at L,T,R,B: the identifier of the monitor the stand-in last gave
# that rectangle.
monitor_at() { calls_since 1 | awk -v rect="$1" '$2 == "GetMonitorRECT" && $4 == rect { id = $3 } END { print id }'; }
# The wallpaper of every monitor as the stand-in keeps it: "ID PATH" lines.
monitor_wallpapers() {
    reg_key "$stand_in_key" | sed -nE 's/^ +(\\\\\.\\[^ ]+) +REG_SZ *(.*)$/\1 \2/p'
}
# monitors_show L,T,R,B=NAME...: each monitor of such a rectangle shows
# that picture of the temporary folder ("" for none).
monitors_show() {
    local pair id shown
    shown=$(monitor_wallpapers)
    for pair; do
        id=$(monitor_at "${pair%%=*}")
        [ -n "$id" ] || return 1
        local name=${pair#*=}
        [ -n "$name" ] && name="$(win_temp)\\$name"
        grep -qxF "$id $name" <<<"$shown" || { [ -z "$name" ] && grep -qxF "$id" <<<"$shown"; } || return 1
    done
}
# check_monitors_show L,T,R,B=NAME...: monitors_show within a minute's look, and says what each shows.
check_monitors_show() {
    if wait_until 75 monitors_show "$@"; then
        pass "each monitor shows its picture: $*"
    else
        fail "the monitors do not show $*; they show: $(monitor_wallpapers | tr '\n' ';')"
    fi
}
# sets_since LINE: the stand-in's SetWallpaper and SetPosition calls since that line.
sets_since() { calls_since "$1" | grep -E ' Set(Wallpaper|Position) ' || true; }
# After line FROM, the runner's next look: it asked for the monitors and
# for each monitor's wallpaper or position, COUNT of them, and set nothing
# then (a set comes at once after the ask, if it comes).
steady_look_sets_nothing() {  # steady_look_sets_nothing FROM COUNT
    wait_until 75 positions_asked_since "$1" "$2" || fail "no look came"
    wait_at_most 3 set_since "$1"
    check_eq "what a steady look set" "" "$(sets_since "$1")"
}
positions_asked_since() { [ "$(calls_since "$1" | grep -c ' GetPosition')" -ge "$2" ]; }  # FROM COUNT
set_since() { [ -n "$(sets_since "$1")" ]; }  # FROM

two_sizes_one_left_then_one_resized() {
    # Wine: the primary at (0,0)-(1920,1080), the other at (-1280,0)-(0,1024).
    monitors_session "1920x1080+1280+0 1280x1024+0+0" stand-in
    start_runner
    check_monitors_show 0,0,1920,1080=Orvane.bmp -1280,0,0,1024=Orvane-1280x1024.bmp
    check_picture 1920x1080 "$lived_today"
    check_picture 1280x1024 "$lived_today" Orvane-1280x1024.bmp
    check_eq "the one wallpaper of the profile" "" "$(wallpaper)"
    check_eq "position set" 1 "$(calls_since 1 | grep -c ' SetPosition 2$')"
    local mark
    mark=$(($(log_lines) + 1))
    steady_look_sets_nothing $mark 2

    echo "--- the left monitor becomes 1024x768; someone else's wallpaper on the primary"
    mark=$(($(log_lines) + 1))
    monitors_layout 1920x1080+1024+0 1024x768+0+0 || fail "no new layout"
    wine reg add "$stand_in_key" /v '\\.\DISPLAY1' /t REG_SZ /d 'C:\other.bmp' /f >/dev/null 2>&1
    check_monitors_show 0,0,1920,1080=Orvane.bmp -1024,0,0,768=Orvane-1024x768.bmp
    check_picture 1024x768 "$lived_today" Orvane-1024x768.bmp
    wait_until 5 eval '[ ! -e "$(unix_temp)/Orvane-1280x1024.bmp" ]' &&
        pass "the picture of the size gone is removed" || fail "Orvane-1280x1024.bmp is still there"
    echo "set since the change: $(sets_since $mark | tr '\n' ';')"
    check_eq "monitors set again" 2 "$(sets_since $mark | grep -c ' SetWallpaper ')"
    ls "$(unix_temp)" | grep -E '^Orvane' >"$ORVANE_ARTIFACTS/pictures"
    check_eq "the pictures in the temporary folder" "Orvane-1024x768.bmp Orvane.bmp" "$(tr '\n' ' ' <"$ORVANE_ARTIFACTS/pictures" | sed 's/ $//')"
    cp "$(stand_in_log)" "$ORVANE_ARTIFACTS/" 2>/dev/null
}

three_monitors_one_above() {
    # Wine: the primary at (0,0)-(1920,1080), one right of it at
    # (1920,0)-(3200,1024), one above it at (0,-768)-(1366,0).
    monitors_session "1920x1080+0+768 1280x1024+1920+768 1366x768+0+0" stand-in
    start_runner
    check_monitors_show 0,0,1920,1080=Orvane.bmp 1920,0,3200,1024=Orvane-1280x1024.bmp \
        0,-768,1366,0=Orvane-1366x768.bmp
    check_picture 1920x1080 "$lived_today"
    check_picture 1280x1024 "$lived_today" Orvane-1280x1024.bmp
    check_picture 1366x768 "$lived_today" Orvane-1366x768.bmp
    cp "$(stand_in_log)" "$ORVANE_ARTIFACTS/" 2>/dev/null
}

two_of_one_size_share_a_picture() {
    monitors_session "1280x1024+0+0 1280x1024+1280+0 1024x768+2560+0" stand-in
    start_runner
    check_monitors_show 0,0,1280,1024=Orvane.bmp 1280,0,2560,1024=Orvane.bmp 2560,0,3584,768=Orvane-1024x768.bmp
    check_picture 1280x1024 "$lived_today"
    check_picture 1024x768 "$lived_today" Orvane-1024x768.bmp
}

# Windows 7, and Wine itself: no wallpaper object. The one picture of the
# primary's size, stretched over every monitor, as with one monitor.
no_wallpaper_object_one_picture() {
    monitors_session "1920x1080+1280+0 1280x1024+0+0"
    start_runner
    wait_until 30 eval '[ "$(wallpaper)" == "$(win_temp)\\Orvane.bmp" ]' || fail "the wallpaper is '$(wallpaper)'"
    check_picture 1920x1080 "$lived_today"
    check_eq "WallpaperStyle" 2 "$(reg_value 'HKCU\Control Panel\Desktop' WallpaperStyle)"
    check_eq "pictures of other sizes" "" "$(ls "$(unix_temp)" | grep -E '^Orvane-' || true)"
}

# Start through the dialog waits for the primary's picture; Stop clears
# every monitor's wallpaper. The primary is at X's (0,0) too, so that the
# dialog's own coordinates are the X screen's for the clicks.
start_and_stop_on_two_monitors() {
    monitors_session "1366x768+0+0 1024x768+1366+0" stand-in
    wine reg delete 'HKCU\SOFTWARE' /v vorn /f >/dev/null 2>&1
    app=$(install_copy Orvane.exe orvane-app)
    open_dialog
    type_date 19800121
    click $IDC_START
    wait_until 10 test -f "$(startup_copy)" || die "no Startup copy"
    driver settle || fail "Start did not return"
    check_monitors_show 0,0,1366,768=Orvane.bmp 1366,0,2390,768=Orvane-1024x768.bmp
    click $IDC_STOP
    driver settle || fail "Stop did not return"
    check_eq "runners" 0 "$(runners)"
    if monitors_show 0,0,1366,768= 1366,0,2390,768=; then
        pass "Stop cleared every monitor"
    else
        fail "after Stop the monitors show: $(monitor_wallpapers | tr '\n' ';')"
    fi
    close_dialog
}

# Midnight of a time zone made for the run (zone_with_midnight_at, as
# e2e.notices.midnight_turns_the_day) comes a little after the runner has
# drawn: every monitor's picture turns in place, a band of rows, and each
# monitor is given its turned picture again.
midnight_turns_every_picture() {
    local lead midnight before file inode_before=() index
    local pictures=(Orvane.bmp Orvane-1280x1024.bmp Orvane-1366x768.bmp) sizes=(1920x1080 1280x1024 1366x768)
    monitors_session "1920x1080+0+768 1280x1024+1920+768 1366x768+0+0" stand-in
    lead=$((10 + $(patient 1)))
    midnight=$(( ($(date +%s) + lead + 59) / 60 * 60 ))
    zone_with_midnight_at "$midnight"
    before=$(days_between 1980-01-21 "$zone_day_before")
    echo "--- in the zone $zone midnight comes in $((midnight - $(date +%s))) s"
    export TZ=$zone
    server_restart
    start_runner
    wait_until 30 monitors_show 0,0,1920,1080=Orvane.bmp 1920,0,3200,1024=Orvane-1280x1024.bmp \
        0,-768,1366,0=Orvane-1366x768.bmp || die "the monitors were not given their pictures"
    [ "$(date +%s)" -lt $((midnight - 1)) ] || die "the runner drew only at midnight: the test cannot see the day change"
    for index in 0 1 2; do
        file="$(unix_temp)/${pictures[$index]}"
        check_eq "lived cells of ${pictures[$index]} before midnight" "$before" "$(inspect_copy "$file" | cut -d' ' -f3)"
        cp "$file" "$ORVANE_ARTIFACTS/before-${pictures[$index]}"
        inode_before[$index]=$(stat -c %i "$file")
    done
    local mark=$(($(log_lines) + 1))
    echo "--- after midnight"
    wait_beyond $((midnight - $(date +%s) + 1)) 10 eval '[ "$(sets_since '$mark' | grep -c " SetWallpaper ")" -ge 3 ]' ||
        fail "the monitors were not given their turned pictures: $(sets_since $mark | tr '\n' ';')"
    for index in 0 1 2; do
        file="$(unix_temp)/${pictures[$index]}"
        check_picture "${sizes[$index]}" $((before + 1)) "${pictures[$index]}"
        check_eq "${pictures[$index]} after midnight (inode)" "${inode_before[$index]}" "$(stat -c %i "$file")"
        # A cell is at most 10 rows high at these sizes.
        check_rows_changed "$ORVANE_ARTIFACTS/before-${pictures[$index]}" "$file" "${sizes[$index]%x*}" 10
    done
}

IDLE_SECONDS=([midnight_turns_every_picture]=90 [two_sizes_one_left_then_one_resized]=150 [three_monitors_one_above]=30
    [two_of_one_size_share_a_picture]=30 [no_wallpaper_object_one_picture]=25 [start_and_stop_on_two_monitors]=40)
EMULATED_SCENARIOS=()
run_scenarios \
    two_sizes_one_left_then_one_resized \
    three_monitors_one_above \
    two_of_one_size_share_a_picture \
    no_wallpaper_object_one_picture \
    start_and_stop_on_two_monitors \
    midnight_turns_every_picture
