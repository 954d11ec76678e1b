#!/usr/bin/env bash
# The runner role end to end: Orvane.exe copied as "vornrun.exe" draws today's
# grid at the screen's size, makes it the stretched wallpaper and the desktop
# shows it; under any other name, or with an unusable setting, it is not the
# runner and leaves the wallpaper alone. A running runner puts right by
# itself what others change: a temporary folder that comes late, another
# wallpaper, a deleted picture.
. "$(dirname "$0")/lib.sh"
# Emulated, every program start costs about a minute: the shorter scenario.
[ -z "$ORVANE_WINE_EMULATED" ] || exec "$(dirname "$0")/runner-emulated.sh"

# `wine reg query` cannot print every script: the probe reads the value.
wallpaper_in_any_script() { probe wallpaper; }
# The lived cells of a picture anywhere: a copy in an ASCII folder for inspect_grid.
lived_cells_of() {
    cp "$1" "$(unix_drive_c)/inspected.bmp"
    inspect 'C:\inspected.bmp' | cut -d' ' -f3
}
# The temporary folder of the programs started from now on.
set_temp_folder() {
    wine reg add 'HKCU\Environment' /v TEMP /t REG_SZ /d "$1" /f >/dev/null 2>&1
    wine reg add 'HKCU\Environment' /v TMP /t REG_SZ /d "$1" /f >/dev/null 2>&1
}

lived_today=$(days_since 1980-01-21)
[ "$lived_today" -gt 27375 ] && lived_today=27375

for size in 1366x768 1920x1080 1080x1920; do
    width=${size%x*} height=${size#*x}
    echo "--- runner on a ${size} screen"
    session_restart "$width" "$height"
    rm -f "$(unix_temp)/Orvane.bmp"
    # What a runner ended while it wrote leaves behind.
    echo "half a picture" >"$(unix_temp)/Orvane.new"
    set_wallpaper_value ""
    set_setting 19800121
    runner=$(install_copy vornrun.exe orvane-e2e)
    start_program "$runner"

    image="$(unix_temp)/Orvane.bmp"
    wait_until 30 test -f "$image" || fail "no Orvane.bmp after 30 s"
    [ -e "$(unix_temp)/Orvane.new" ] && fail "the leftover Orvane.new is still there" || pass "no leftover Orvane.new"
    wait_until 30 eval '[ "$(wallpaper)" == "$(win_temp)\\Orvane.bmp" ]' ||
        fail "wallpaper is '$(wallpaper)'"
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
    if wait_until 10 screen_shows_file; then
        pass "screen shows the grid ($differing pixels differ)"
    else
        fail "screen does not show the grid ($differing pixels differ)"
    fi
done

echo "--- a restart finds today's picture: the same file, untouched, nothing announced"
session_restart 1920 1080
image="$(unix_temp)/Orvane.bmp"
rm -f "$image"
set_wallpaper_value ""
set_setting 19800121
runner=$(install_copy vornrun.exe orvane-e2e)
# The runner's Wine processes (this test's own); ended as a kill ends them.
runner_pid() { pgrep -f 'orvane-e2e.vornrun\.exe' | head -1; }
end_runner() {
    local pid
    for pid in $(pgrep -f 'orvane-e2e.vornrun\.exe'); do kill -9 "$pid"; done
    wait_until 10 eval '[ -z "$(runner_pid)" ]' || fail "the runner did not end: $(pgrep -af 'vornrun')"
}
# start_listening SECONDS NAME: counts the wallpaper announcements into
# $ORVANE_ARTIFACTS/NAME for SECONDS, from when this returns.
start_listening() {
    wine "$ORVANE_PROBE" broadcasts "$1" >"$ORVANE_ARTIFACTS/$2" 2>/dev/null &
    listener=$!
    wait_until 10 grep -q listening "$ORVANE_ARTIFACTS/$2" || fail "the probe does not listen"
}
# announcements NAME: the count, once the listener is done.
announcements() { tail -1 "$ORVANE_ARTIFACTS/$1" | tr -d '\r'; }

start_program "$runner"
wait_until 30 eval '[ "$(wallpaper)" == "$(win_temp)\\Orvane.bmp" ]' || die "no wallpaper after 30 s"
echo "the first start's runner: $(process_io "$(runner_pid)")"
end_runner
drawn=$(file_state "$image")
start_listening 20 restart-broadcasts
start_program "$runner"
wait_until 10 eval '[ -n "$(runner_pid)" ]' || fail "no runner"
# Its first cycle comes at once; the listener hears it and more seconds.
wait "$listener"
check_eq "wallpaper announcements at a restart" 0 "$(announcements restart-broadcasts)"
echo "a restart's runner: $(process_io "$(runner_pid)")"
check_eq "the picture after a restart" "$drawn" "$(file_state "$image")"
check_picture 1920x1080 "$lived_today"

echo "--- a morning: the day before's picture turns in place, its new day's rows only"
end_runner
set_setting 19800122  # born a day later: the picture of the day before
start_program "$runner"
wait_until 30 eval '[ "$(lived_cells_of "$image")" == $((lived_today - 1)) ]' || die "no picture of the day before"
end_runner
cp "$image" "$ORVANE_ARTIFACTS/day-before.bmp"
before=$(stat -c %i "$image")
set_setting 19800121
start_listening 20 morning-broadcasts
start_program "$runner"
wait_until 15 eval '[ "$(lived_cells_of "$image")" == "$lived_today" ]' || fail "the new day did not turn"
wait "$listener"
check_eq "wallpaper announcements at a morning logon" 1 "$(announcements morning-broadcasts)"
echo "a morning's runner: $(process_io "$(runner_pid)")"
check_eq "the picture's file (inode)" "$before" "$(stat -c %i "$image")"
check_rows_changed "$ORVANE_ARTIFACTS/day-before.bmp" "$image" 960 9
check_picture 1920x1080 "$lived_today"
end_runner

echo "--- other names are not the runner"
session_restart 1366 768
rm -f "$(unix_temp)/Orvane.bmp"
set_wallpaper_value 'C:\marker.bmp'
set_setting 19800121
start_program "$(install_copy VORNRUN.EXE orvane-e2e-upper)"
# It is the control program: its dialog is the proof that it took that role.
wine "$ORVANE_DRIVER" wait >/dev/null 2>&1 && pass "VORNRUN.EXE shows the dialog" || fail "VORNRUN.EXE shows no dialog"
[ -f "$(unix_temp)/Orvane.bmp" ] && fail "VORNRUN.EXE wrote Orvane.bmp" || pass "VORNRUN.EXE wrote no picture"
check_eq "wallpaper after VORNRUN.EXE" 'C:\marker.bmp' "$(wallpaper)"
wineserver -k; wineserver -w

echo "--- an unusable setting ends the runner at once"
session_restart 1366 768
runner=$(install_copy vornrun.exe orvane-e2e)
for text in ABSENT "" 1980012 198001211 19801321 19800230 1980a121; do
    if [ "$text" == ABSENT ]; then delete_setting; else set_setting "$text"; fi
    rm -f "$(unix_temp)/Orvane.bmp"
    set_wallpaper_value 'C:\marker.bmp'
    timeout 30 "$WINELOADER" "$runner" >/dev/null 2>&1
    rc=$?
    check_eq "exit status with setting '$text'" 0 "$rc"
    [ -f "$(unix_temp)/Orvane.bmp" ] && fail "setting '$text' wrote Orvane.bmp" || pass "setting '$text' wrote no picture"
    check_eq "wallpaper with setting '$text'" 'C:\marker.bmp' "$(wallpaper)"
done

echo "--- a temporary folder in Hangul that comes late: the runner waits for nobody"
session_restart 1366 768
late_win="C:\\users\\$(whoami)\\임시"
late="$(unix_drive_c)/users/$(whoami)/임시"
rm -rf "$late"
set_temp_folder "$late_win"
set_setting 19800121
start_program "$(install_copy vornrun.exe orvane-e2e)"
wait_until 20 eval '[ "$(probe messageboxes)" == 1 ]' || fail "no message while there is no picture"
set_temp_folder "$(win_temp)"  # for the next run of this test; the runner keeps its own
mkdir -p "$late"
started=$SECONDS
if wait_until 70 test -f "$late/Orvane.bmp" &&
    wait_until 10 eval '[ "$(wallpaper_in_any_script)" == "$late_win\\Orvane.bmp" ]'; then
    pass "picture and wallpaper $((SECONDS - started)) s after the folder came, nobody pressed anything"
else
    fail "70 s after the folder came: picture $(ls "$late"), wallpaper '$(wallpaper_in_any_script)'"
fi
wait_until 10 eval '[ "$(probe messageboxes)" == 0 ]' && pass "the message went away by itself" || fail "the message is still shown"
check_eq "lived cells in the Hangul folder" "$lived_today" "$(lived_cells_of "$late/Orvane.bmp")"

echo "--- while it runs: another wallpaper comes back, a new setting changes nothing"
picture_time() { stat -c "%y %s" "$late/Orvane.bmp" 2>/dev/null; }
drawn=$(picture_time)
cp "$late/Orvane.bmp" "$(unix_drive_c)/other.bmp"
wine "$ORVANE_PROBE" setwallpaper 'C:\other.bmp' >/dev/null 2>&1 || fail "could not set another wallpaper"
set_setting 19900101
started=$SECONDS
if wait_until 65 eval '[ "$(wallpaper_in_any_script)" == "$late_win\\Orvane.bmp" ]'; then
    pass "the grid is the wallpaper again after $((SECONDS - started)) s"
else
    fail "wallpaper stays '$(wallpaper_in_any_script)'"
fi
check_eq "the picture, not drawn again" "$drawn" "$(picture_time)"
check_eq "lived cells after a new setting" "$lived_today" "$(lived_cells_of "$late/Orvane.bmp")"

echo "--- while it runs: a deleted picture comes back, with no message"
rm -f "$late/Orvane.bmp"
started=$SECONDS
if wait_until 65 test -f "$late/Orvane.bmp"; then
    pass "the picture is back after $((SECONDS - started)) s"
else
    fail "the deleted picture did not come back"
fi
check_eq "message boxes" 0 "$(probe messageboxes)"
wait_until 10 eval '[ "$(wallpaper_in_any_script)" == "$late_win\\Orvane.bmp" ]' || fail "wallpaper is '$(wallpaper_in_any_script)'"

finish
