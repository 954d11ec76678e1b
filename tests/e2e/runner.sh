#!/usr/bin/env bash
# The runner role end to end: Orvane.exe copied as "vornrun.exe" draws today's
# grid at the screen's size, makes it the stretched wallpaper and the desktop
# shows it; under any other name, or with an unusable setting, it is not the
# runner and leaves the wallpaper alone. A running runner puts right by
# itself what others change: a temporary folder that comes late, another
# wallpaper, a deleted picture. Each scenario starts from a fresh session.
. "$(dirname "$0")/lib.sh"

# `wine reg query` cannot print every script: the probe reads the value.
wallpaper_in_any_script() { probe wallpaper; }
lived_cells_of() { inspect_copy "$1" | cut -d' ' -f3; }
# The temporary folder of the programs started from now on.
set_temp_folder() {
    wine reg add 'HKCU\Environment' /v TEMP /t REG_SZ /d "$1" /f >/dev/null 2>&1
    wine reg add 'HKCU\Environment' /v TMP /t REG_SZ /d "$1" /f >/dev/null 2>&1
}
# A runner looks once a minute: what it puts right by itself, it puts right
# within a minute and what the machine's load adds to it.
within_a_cycle() { echo $((60 + $(patient 5))); }

lived_today=$(days_since 1980-01-21)
[ "$lived_today" -gt 27375 ] && lived_today=27375
image_win="$(win_temp)\\Orvane.bmp"

# The runner started from C:\orvane-e2e, with 19800121 stored.
start_runner() {
    set_setting 19800121
    start_program "$(install_copy vornrun.exe orvane-e2e)"
}

draws_on() {  # draws_on WIDTH HEIGHT
    local width=$1 height=$2 size=$1x$2 image
    fresh_session "$width" "$height"
    image="$(unix_temp)/Orvane.bmp"
    # What a runner ended while it wrote leaves behind.
    echo "half a picture" >"$(unix_temp)/Orvane.new"
    local started=$SECONDS
    start_runner
    wait_until 10 test -f "$image" || die "no Orvane.bmp"
    pass "the picture $((SECONDS - started)) s after the start"
    [ -e "$(unix_temp)/Orvane.new" ] && fail "the leftover Orvane.new is still there" || pass "no leftover Orvane.new"
    wait_until 10 eval '[ "$(wallpaper)" == "$image_win" ]' || fail "wallpaper is '$(wallpaper)'"
    check_eq "WallpaperStyle" 2 "$(reg_value 'HKCU\Control Panel\Desktop' WallpaperStyle)"
    check_eq "TileWallpaper" 0 "$(reg_value 'HKCU\Control Panel\Desktop' TileWallpaper)"

    check_picture "$size" "$lived_today"

    # What a user sees: the virtual desktop shows the file, stretched 1:1,
    # once it has repainted. A task bar may cover a strip at the bottom.
    convert "$image" "$ORVANE_ARTIFACTS/runner-$size-file.png"
    screen_shows_file() {
        screenshot "runner-$size" >/dev/null
        differing=$(compare -metric AE "$ORVANE_ARTIFACTS/runner-$size.png" \
            "$ORVANE_ARTIFACTS/runner-$size-file.png" null: 2>&1 | cut -d' ' -f1)
        [ "${differing:-x}" -le $((width * height / 20)) ] 2>/dev/null
    }
    if wait_until 5 screen_shows_file; then
        pass "screen shows the grid ($differing pixels differ)"
    else
        fail "screen does not show the grid ($differing pixels differ)"
    fi
}
draws_on_1366x768() { draws_on 1366 768; }
draws_on_1920x1080() { draws_on 1920 1080; }
draws_on_1080x1920() { draws_on 1080 1920; }

# The runner's Wine process in this session; ended as a kill ends it.
runner_pid() { session_processes 'orvane-e2e\vornrun.exe' | head -1; }
end_runner() {
    local pid
    for pid in $(session_processes 'orvane-e2e\vornrun.exe'); do kill -9 "$pid"; done
    wait_until 5 eval '[ -z "$(runner_pid)" ]' || fail "the runner did not end"
}
# start_listening SECONDS NAME: counts the wallpaper announcements into
# $ORVANE_ARTIFACTS/NAME for SECONDS, from when this returns.
start_listening() {
    wine "$ORVANE_PROBE" broadcasts "$1" >"$ORVANE_ARTIFACTS/$2" 2>/dev/null &
    listener=$!
    wait_until 5 grep -q listening "$ORVANE_ARTIFACTS/$2" || fail "the probe does not listen"
}
# announcements NAME: the count, once the listener is done.
announcements() { tail -1 "$ORVANE_ARTIFACTS/$1" | tr -d '\r'; }

a_restart_with_todays_picture_writes_nothing() {
    fresh_session 1920 1080
    local image="$(unix_temp)/Orvane.bmp" drawn
    start_runner
    wait_until 10 eval '[ "$(wallpaper)" == "$image_win" ]' || die "no wallpaper"
    echo "the first start's runner: $(process_io "$(runner_pid)")"
    end_runner
    drawn=$(file_state "$image")
    # The restarted runner's first cycle comes at once; the listener hears
    # it and some seconds more.
    start_listening 20 restart-broadcasts
    start_program "$(install_copy vornrun.exe orvane-e2e)"
    wait_until 5 eval '[ -n "$(runner_pid)" ]' || fail "no runner"
    wait "$listener"
    check_eq "wallpaper announcements at a restart" 0 "$(announcements restart-broadcasts)"
    echo "a restart's runner: $(process_io "$(runner_pid)")"
    check_eq "the picture after a restart" "$drawn" "$(file_state "$image")"
    check_picture 1920x1080 "$lived_today"
    end_runner
}

a_morning_turns_the_day_before_in_place() {
    fresh_session 1920 1080
    local image="$(unix_temp)/Orvane.bmp" before
    runner=$(install_copy vornrun.exe orvane-e2e)
    set_setting 19800122  # born a day later: the picture of the day before
    start_program "$runner"
    wait_until 10 eval '[ "$(lived_cells_of "$image")" == $((lived_today - 1)) ]' || die "no picture of the day before"
    end_runner
    cp "$image" "$ORVANE_ARTIFACTS/day-before.bmp"
    before=$(stat -c %i "$image")
    set_setting 19800121
    start_listening 20 morning-broadcasts
    start_program "$runner"
    wait_until 10 eval '[ "$(lived_cells_of "$image")" == "$lived_today" ]' || fail "the new day did not turn"
    wait "$listener"
    check_eq "wallpaper announcements at a morning logon" 1 "$(announcements morning-broadcasts)"
    echo "a morning's runner: $(process_io "$(runner_pid)")"
    check_eq "the picture's file (inode)" "$before" "$(stat -c %i "$image")"
    check_rows_changed "$ORVANE_ARTIFACTS/day-before.bmp" "$image" 960 9
    check_picture 1920x1080 "$lived_today"
    end_runner
}

# Another program paints a navy block of 400x200 over the top left of the
# day before's picture (pixel rows of 960 bytes, bottom-up after 70 bytes of
# header): the morning's runner writes the picture whole, pixel for pixel.
a_damaged_picture_is_written_whole() {
    fresh_session 1920 1080
    local image="$(unix_temp)/Orvane.bmp" runner before y
    runner=$(install_copy vornrun.exe orvane-e2e)
    set_setting 19800122  # born a day later: the picture of the day before
    start_program "$runner"
    wait_until 10 eval '[ "$(lived_cells_of "$image")" == $((lived_today - 1)) ]' || die "no picture of the day before"
    end_runner
    for ((y = 0; y < 200; y++)); do
        dd if=/dev/zero of="$image" bs=200 count=1 seek=$((70 + (1079 - y) * 960)) oflag=seek_bytes conv=notrunc status=none
    done
    before=$(stat -c %i "$image")
    set_setting 19800121
    start_program "$runner"
    wait_until 10 eval '[ "$(stat -c %i "$image")" != "$before" ]' || fail "the damaged picture was not written whole"
    check_picture 1920x1080 "$lived_today"
    end_runner
}

other_names_are_not_the_runner() {
    fresh_session 1366 768
    set_wallpaper_value 'C:\marker.bmp'
    set_setting 19800121
    start_program "$(install_copy VORNRUN.EXE orvane-e2e-upper)"
    # It is the control program: its dialog is the proof that it took that role.
    wine "$ORVANE_DRIVER" wait >/dev/null 2>&1 && pass "VORNRUN.EXE shows the dialog" || fail "VORNRUN.EXE shows no dialog"
    [ -f "$(unix_temp)/Orvane.bmp" ] && fail "VORNRUN.EXE wrote Orvane.bmp" || pass "VORNRUN.EXE wrote no picture"
    check_eq "wallpaper after VORNRUN.EXE" 'C:\marker.bmp' "$(wallpaper)"
}

an_unusable_setting_ends_the_runner() {
    fresh_session 1366 768
    local runner text rc
    runner=$(install_copy vornrun.exe orvane-e2e)
    for text in ABSENT "" 1980012 198001211 19801321 19800230 1980a121; do
        if [ "$text" == ABSENT ]; then delete_setting; else set_setting "$text"; fi
        rm -f "$(unix_temp)/Orvane.bmp"
        set_wallpaper_value 'C:\marker.bmp'
        timeout "$(patient 15)" "$WINELOADER" "$runner" >/dev/null 2>&1
        rc=$?
        check_eq "exit status with setting '$text'" 0 "$rc"
        [ -f "$(unix_temp)/Orvane.bmp" ] && fail "setting '$text' wrote Orvane.bmp" || pass "setting '$text' wrote no picture"
        check_eq "wallpaper with setting '$text'" 'C:\marker.bmp' "$(wallpaper)"
    done
}

a_late_hangul_temporary_folder() {
    fresh_session 1366 768
    local late_win="C:\\users\\$(whoami)\\임시" late="$(unix_drive_c)/users/$(whoami)/임시"
    rm -rf "$late"
    set_temp_folder "$late_win"
    start_runner
    wait_until 10 eval '[ "$(probe messageboxes)" == 1 ]' || fail "no message while there is no picture"
    mkdir -p "$late"
    local started=$SECONDS
    if wait_at_most "$(within_a_cycle)" test -f "$late/Orvane.bmp" &&
        wait_until 5 eval '[ "$(wallpaper_in_any_script)" == "$late_win\\Orvane.bmp" ]'; then
        pass "picture and wallpaper $((SECONDS - started)) s after the folder came, nobody pressed anything"
    else
        fail "a cycle after the folder came: picture $(ls "$late"), wallpaper '$(wallpaper_in_any_script)'"
    fi
    wait_until 5 eval '[ "$(probe messageboxes)" == 0 ]' && pass "the message went away by itself" || fail "the message is still shown"
    check_eq "lived cells in the Hangul folder" "$lived_today" "$(lived_cells_of "$late/Orvane.bmp")"

    echo "- while it runs: another wallpaper comes back, a new setting changes nothing"
    picture_time() { stat -c "%y %s" "$late/Orvane.bmp" 2>/dev/null; }
    local drawn
    drawn=$(picture_time)
    cp "$late/Orvane.bmp" "$(unix_drive_c)/other.bmp"
    wine "$ORVANE_PROBE" setwallpaper 'C:\other.bmp' >/dev/null 2>&1 || fail "could not set another wallpaper"
    set_setting 19900101
    started=$SECONDS
    if wait_at_most "$(within_a_cycle)" eval '[ "$(wallpaper_in_any_script)" == "$late_win\\Orvane.bmp" ]'; then
        pass "the grid is the wallpaper again after $((SECONDS - started)) s"
    else
        fail "wallpaper stays '$(wallpaper_in_any_script)'"
    fi
    check_eq "the picture, not drawn again" "$drawn" "$(picture_time)"
    check_eq "lived cells after a new setting" "$lived_today" "$(lived_cells_of "$late/Orvane.bmp")"
}

a_deleted_picture_comes_back() {
    fresh_session 1366 768
    local image="$(unix_temp)/Orvane.bmp"
    start_runner
    wait_until 10 test -f "$image" || die "no Orvane.bmp"
    wait_until 10 eval '[ "$(wallpaper)" == "$image_win" ]' || fail "wallpaper is '$(wallpaper)'"
    rm -f "$image"
    local started=$SECONDS
    if wait_at_most "$(within_a_cycle)" test -f "$image"; then
        pass "the picture is back after $((SECONDS - started)) s"
    else
        fail "the deleted picture did not come back"
    fi
    check_picture 1366x768 "$lived_today"
    check_eq "message boxes" 0 "$(probe messageboxes)"
    wait_until 5 eval '[ "$(wallpaper)" == "$image_win" ]' || fail "wallpaper is '$(wallpaper)'"
}

# Where a policy keeps the administrator's wallpaper, the runner says so
# once, as where the desktop's settings are locked, and goes on drawing.
a_wallpaper_policy_is_said_once() {
    fresh_session 1366 768
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Policies\System' /v Wallpaper /t REG_SZ \
        /d 'C:\Windows\admin.bmp' /f >/dev/null 2>&1 || die "could not set the policy"
    start_runner
    wait_until 10 test -f "$(unix_temp)/Orvane.bmp" || die "no Orvane.bmp"
    wait_until 10 eval '[ "$(probe messageboxes)" == 1 ]' || fail "nothing said of the policy"
    check_eq "the message" "桌面设置被锁定，无法设置壁纸" "$(probe messagetext)"
    check_picture 1366x768 "$lived_today"
}

# Given the temporary folder in its short form, the runner names its
# picture in the long form, and a minute later finds the wallpaper its own:
# no second apply, no second announcement.
a_short_temporary_folder_is_named_long() {
    fresh_session 1366 768
    local long_win='C:\a long temporary folder' short_win
    mkdir -p "$(unix_drive_c)/a long temporary folder"
    short_win=$(probe shortpath "$long_win") || die "no short form of '$long_win'"
    [ "$short_win" != "$long_win" ] || die "'$long_win' has no other short form"
    echo "the temporary folder given as $short_win"
    set_temp_folder "$short_win"
    start_listening "$(within_a_cycle)" short-temp-broadcasts
    start_runner
    wait_until 10 eval '[ "$(wallpaper)" == "$long_win\\Orvane.bmp" ]' || fail "wallpaper is '$(wallpaper)', not in $long_win"
    wait "$listener"
    check_eq "wallpaper announcements in the first minute and more" 1 "$(announcements short-temp-broadcasts)"
}

# Those that wait for the runner's minute, or listen for a while.
IDLE_SECONDS=([a_restart_with_todays_picture_writes_nothing]=45
    [a_morning_turns_the_day_before_in_place]=45 [a_late_hangul_temporary_folder]=150
    [a_deleted_picture_comes_back]=90 [a_short_temporary_folder_is_named_long]=90)
EMULATED_SCENARIOS=(draws_on_1366x768 a_deleted_picture_comes_back)
run_scenarios \
    draws_on_1366x768 \
    draws_on_1920x1080 \
    draws_on_1080x1920 \
    a_restart_with_todays_picture_writes_nothing \
    a_morning_turns_the_day_before_in_place \
    a_damaged_picture_is_written_whole \
    other_names_are_not_the_runner \
    an_unusable_setting_ends_the_runner \
    a_late_hangul_temporary_folder \
    a_deleted_picture_comes_back \
    a_wallpaper_policy_is_said_once \
    a_short_temporary_folder_is_named_long
