# Works the real Orvane dialog from outside as a person does, for the
# end-to-end tests and tools/run.sh: dialog_driver (ORVANE_DRIVER, a helper
# of the x86-64 build) reads texts, positions and outcomes, and xdotool
# clicks and types on the session's X screen. Source it after
# wine-session.sh; the script that sources it defines `die WHAT`, which
# ends that script.

res_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../res" && pwd)
# The control identifiers of the template (IDC_START=1002 and the others),
# as res/resource.h defines them.
eval "$(sed -nE 's/^#define (IDC_[A-Z_]+) ([0-9]+)$/\1=\2/p' "$res_folder/resource.h")"
# The dialog's caption, as res/resource.h defines it.
dialog_caption() { sed -nE 's/^#define ORVANE_DIALOG_CAPTION "(.*)"$/\1/p' "$res_folder/resource.h"; }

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
type_date() {  # type_date DIGITS: the birth-date field emptied, then DIGITS typed into it
    click "$IDC_BIRTH_DATE"
    xdotool key End key --repeat 12 BackSpace
    [ -z "$1" ] || xdotool type --delay 50 "$1"
}
