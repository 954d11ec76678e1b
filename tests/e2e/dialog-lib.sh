# Helpers for the end-to-end tests of the control dialog: lib.sh, and
# clicks and typed digits on the virtual X screen (xdotool), with
# dialog_driver reading texts, positions and outcomes. Source it from a test.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

HOME_PAGE=1000 START=1002 STOP=1003 FIELD=1004 DESCRIPTION=1005

driver() {  # prints what dialog_driver printed, less its CRs, and returns its status
    local out status
    out=$(wine "$ORVANE_DRIVER" "$@" 2>/dev/null)
    status=$?
    printf '%s\n' "${out//$'\r'/}"
    return $status
}
click() {  # click ID [N]: control ID of dialog N (from the left)
    local x y
    read -r x y < <(driver centre "$1" "${2:-0}")
    [ -n "${y:-}" ] || die "no dialog ${2:-0} to click"
    xdotool mousemove "$x" "$y" click 1
}
type_date() {
    click $FIELD
    xdotool key End key --repeat 12 BackSpace
    [ -z "$1" ] || xdotool type --delay 50 "$1"
}
open_dialog() {
    start_program "$app"
    driver wait || die "the dialog did not open"
}
close_dialog() {
    click $FIELD
    xdotool key Escape
    driver gone || die "the dialog did not close"
}
startup_copy() { echo "$(unix_startup)/vornrun.exe"; }
runners() { driver runners; }
runners_ended() { driver runners-ended || fail "$1: $(runners) still running"; }
picture_is_wallpaper() { driver wallpaper "$(win_temp)\\Orvane.bmp" || fail "wallpaper is '$(wallpaper)'"; }
dismiss_message_box() {  # presses Return on it; waits until it is gone and its handler returned
    driver box-in-front || fail "the message box did not take the keyboard focus"
    xdotool key Return
    driver dismissed || fail "the message box stayed"
}
expected_lived() { local d; d=$(days_since "$1"); [ "$d" -gt 27375 ] && d=27375; echo "$d"; }
restore_value() {  # restore_value KEY NAME TYPE SAVED: SAVED as reg_value gave it
    if [ "$4" == "(absent)" ]; then
        wine reg delete "$1" /v "$2" /f >/dev/null 2>&1
    else
        wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1
    fi
}
look() {  # look NAME: a screenshot with the dialog repainted on top
    driver redraw || fail "the dialog does not answer"
    screenshot "$1"
}
