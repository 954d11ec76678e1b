#!/usr/bin/env bash
# The runner role end to end: Orvane.exe copied as "vornrun.exe" draws today's
# grid at the screen's size, makes it the stretched wallpaper and the desktop
# shows it; under any other name, or with an unusable setting, it is not the
# runner and leaves the wallpaper alone.
. "$(dirname "$0")/lib.sh"

lived_today=$(days_since 1980-01-21)
[ "$lived_today" -gt 27375 ] && lived_today=27375

for size in 1366x768 1920x1080 1080x1920; do
    width=${size%x*} height=${size#*x}
    echo "--- runner on a ${size} screen"
    session_restart "$width" "$height"
    rm -f "$(unix_temp)/Orvane.bmp"
    set_wallpaper_value ""
    set_setting 19800121
    runner=$(install_copy vornrun.exe orvane-e2e)
    start_program "$runner"

    image="$(unix_temp)/Orvane.bmp"
    wait_until 30 test -f "$image" || fail "no Orvane.bmp after 30 s"
    wait_until 30 eval '[ "$(wallpaper)" == "$(win_temp)\\Orvane.bmp" ]' ||
        fail "wallpaper is '$(wallpaper)'"
    check_eq "WallpaperStyle" 2 "$(reg_value 'HKCU\Control Panel\Desktop' WallpaperStyle)"
    check_eq "TileWallpaper" 0 "$(reg_value 'HKCU\Control Panel\Desktop' TileWallpaper)"

    read -r w h lived remaining other < <(wine "$ORVANE_INSPECT" "$(win_temp)\\Orvane.bmp" 2>/dev/null | tr -d '\r')
    check_eq "image size" "$size" "${w}x${h}"
    check_eq "lived cells" "$lived_today" "$lived"
    check_eq "remaining cells" $((27375 - lived_today)) "$remaining"
    check_eq "cells of another colour" 0 "$other"

    # What a user sees: the virtual desktop shows the file, stretched 1:1.
    sleep 1
    screenshot "runner-$size"
    convert "$image" "$ORVANE_ARTIFACTS/runner-$size-file.png"
    differing=$(compare -metric AE "$ORVANE_ARTIFACTS/runner-$size.png" \
        "$ORVANE_ARTIFACTS/runner-$size-file.png" null: 2>&1 | cut -d' ' -f1)
    # A task bar may cover a strip at the bottom.
    if [ "${differing:-x}" -le $((width * height / 20)) ] 2>/dev/null; then
        pass "screen shows the grid ($differing pixels differ)"
    else
        fail "screen does not show the grid ($differing pixels differ)"
    fi
done

echo "--- other names are not the runner"
session_restart 1366 768
rm -f "$(unix_temp)/Orvane.bmp"
set_wallpaper_value 'C:\marker.bmp'
set_setting 19800121
start_program "$(install_copy VORNRUN.EXE orvane-e2e-upper)"
sleep 4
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

finish
