#!/usr/bin/env bash
# The control dialog end to end where the PE32 runs emulated by qemu-i386 (a
# program start costs about a minute there): it opens with its texts; Start
# stores the typed date, installs the PE32 byte for byte as the Startup copy
# and starts it, and the copy draws; Stop ends the copy with exit code 4,
# removes it and clears the wallpaper. dialog.sh starts it in place of its
# own, longer scenario. dialog_driver's waits are short: they are repeated.
. "$(dirname "$0")/dialog-lib.sh"

session_restart 1366 768
app=$(install_copy Orvane.exe orvane-app)
delete_setting
rm -f "$(startup_copy)" "$(unix_temp)/Orvane.bmp"

echo "--- the emulated dialog opens with its texts"
started=$SECONDS
start_program "$app"
wait_until 600 driver wait || die "the dialog did not open within 600 s"
pass "the dialog $((SECONDS - started)) s after the start"
check_eq "field with nothing stored" 19800812 "$(driver text $FIELD)"
check_eq "description" "桌面壁纸被划分为一堆格子，每个格子表示一天" "$(driver text $DESCRIPTION | head -1)"
look emulated-dialog

echo "--- Start stores the date and starts the PE32 as the Startup copy, which draws"
type_date 19800121
started=$SECONDS
click $START
wait_until 600 test -f "$(startup_copy)" || fail "no Startup copy"
wait_until 600 driver wallpaper "$(win_temp)\\Orvane.bmp" || fail "wallpaper is '$(wallpaper)'"
pass "the copy's picture is the wallpaper $((SECONDS - started)) s after Start"
wait_until 120 driver settle || fail "Start did not return"
check_eq "setting" 19800121 "$(setting)"
cmp -s "$ORVANE_EXE" "$(startup_copy)" && pass "Startup copy is the PE32 byte for byte" || fail "Startup copy differs"
check_eq "runners" 1 "$(runners)"
check_eq "lived cells" "$(expected_lived 1980-01-21)" "$(lived_cells)"
look emulated-after-start

echo "--- Stop ends the copy with exit code 4, removes it, clears the wallpaper"
exits="$ORVANE_WINE_STATE/exit-codes"
rm -f "$exits"
wine "$ORVANE_DRIVER" exit-codes 120 >"$exits" 2>/dev/null &
watcher=$!
wait_until 30 grep -q '^watching 1' "$exits" || fail "no runner to watch: $(cat "$exits")"
click $STOP
wait "$watcher" || fail "the runner did not end"
check_eq "exit code of the ended copy" 4 "$(sed -n 2p "$exits" | tr -d '\r')"
wait_until 30 eval '[ ! -e "$(startup_copy)" ]' || fail "the Startup copy is still there"
wait_until 60 driver settle || fail "Stop did not return"
check_eq "wallpaper" "" "$(wallpaper)"
check_eq "runners" 0 "$(runners)"
close_dialog

finish
