#!/usr/bin/env bash
# The runner role end to end where the PE32 runs emulated by qemu-i386 (a
# program start costs about a minute there): Orvane.exe copied as
# "vornrun.exe" draws today's grid, pixel for pixel, makes it the stretched
# wallpaper, and draws it again once the picture is deleted. runner.sh
# starts it in place of its own, longer scenario.
. "$(dirname "$0")/lib.sh"

lived_today=$(days_since 1980-01-21)
[ "$lived_today" -gt 27375 ] && lived_today=27375
image="$(unix_temp)/Orvane.bmp"

echo "--- the emulated runner on a 1366x768 screen"
session_restart 1366 768
rm -f "$image"
set_wallpaper_value ""
set_setting 19800121
started=$SECONDS
start_program "$(install_copy vornrun.exe orvane-e2e)"
wait_until 600 test -f "$image" || die "no Orvane.bmp after 600 s"
pass "the picture $((SECONDS - started)) s after the start"
wait_until 120 eval '[ "$(wallpaper)" == "$(win_temp)\\Orvane.bmp" ]' || fail "wallpaper is '$(wallpaper)'"
check_eq "WallpaperStyle" 2 "$(reg_value 'HKCU\Control Panel\Desktop' WallpaperStyle)"
check_eq "TileWallpaper" 0 "$(reg_value 'HKCU\Control Panel\Desktop' TileWallpaper)"
check_picture 1366x768 "$lived_today"
convert "$image" "$ORVANE_ARTIFACTS/runner-emulated-file.png"
screenshot runner-emulated

echo "--- while it runs: a deleted picture comes back, with no message"
rm -f "$image"
started=$SECONDS
if wait_until 300 test -f "$image"; then
    pass "the picture is back after $((SECONDS - started)) s"
else
    fail "the deleted picture did not come back"
fi
check_picture 1366x768 "$lived_today"
check_eq "message boxes" 0 "$(probe messageboxes)"
wait_until 120 eval '[ "$(wallpaper)" == "$(win_temp)\\Orvane.bmp" ]' || fail "wallpaper is '$(wallpaper)'"

finish
