# Helpers for the end-to-end tests of the control dialog: lib.sh, with its
# clicks and typed digits on the virtual X screen (xdotool) and
# dialog_driver reading texts, positions and outcomes
# (tests/support/dialog-driver.sh). Source it from a test.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

open_dialog() {
    start_program "$app"
    driver wait || die "the dialog did not open"
}
close_dialog() {
    click "$IDC_BIRTH_DATE"
    xdotool key Escape
    driver gone || die "the dialog did not close"
}
startup_copy() { echo "$(unix_startup)/vornrun.exe"; }
runners() { driver runners; }
runners_ended() { driver runners-ended || fail "$1: $(runners) still running"; }
picture_is_wallpaper() { driver wallpaper "$(win_temp)\\Orvane.bmp" || fail "wallpaper is '$(wallpaper)'"; }
dismiss_message_box() {  # presses Return on it; waits until it is gone and its handler returned
    local pressed=""
    # Now and then a key on its way through X and Wine's desktop is lost
    # (seen in one whole run of five).
    once_more "the message box stayed after Return" return_dismisses_box || fail "the message box stayed"
}
# Return pressed where the message box holds the keyboard (the first time in
# any case, after saying that it did not); true once it is gone and its
# handler returned. A Return that reached the dialog would close it.
return_dismisses_box() {
    if driver box-in-front; then
        xdotool key Return
    elif [ -z "$pressed" ]; then
        fail "the message box did not take the keyboard focus"
        xdotool key Return
    fi
    pressed=yes
    driver dismissed
}
look() {  # look NAME: a screenshot with the dialog repainted on top
    driver redraw || fail "the dialog does not answer"
    screenshot "$1"
}
