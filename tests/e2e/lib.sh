# Helpers for the end-to-end tests: the real Orvane.exe under Wine, checked
# through the real registry, files and screen. A script of scenarios
# sources it, defines each scenario as a function and ends with
# run_scenarios and their names; it is then run as `SCRIPT --list` (the
# names, one a line: CMake makes each a test of its own) or `SCRIPT NAME`
# (that scenario, in a Wine session of its own). Running a scenario needs
# ORVANE_WINE_STATE (the test's own session), ORVANE_EXE, the x86-64
# helpers ORVANE_INSPECT, ORVANE_DRIVER and ORVANE_PROBE, ORVANE_ARTIFACTS,
# and ORVANE_WINE_BITS as wine-session.sh.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/wine-session.sh"
# Sourced without arguments, this sees the script's own.
scenario_asked=${1:-}
# A scenario's seconds on an idle machine that runs it natively, where a
# script says more than the 30 of most (run_scenarios).
declare -A IDLE_SECONDS=()

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
check_eq() {  # check_eq WHAT EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then pass "$1 = '$3'"; else fail "$1: expected '$2', got '$3'"; fi
}
finish() {
    echo "$failures failed"
    [ "$failures" -eq 0 ]
}

unix_drive_c() { echo "$WINEPREFIX/drive_c"; }
unix_temp() { echo "$WINEPREFIX/drive_c/users/$(whoami)/Temp"; }
win_temp() { echo "C:\\users\\$(whoami)\\Temp"; }
unix_startup() { echo "$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/StartUp"; }
win_startup() { echo "C:\\users\\$(whoami)\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\StartUp"; }

reg_value() {  # reg_value KEY NAME: the data, or "(absent)"
    local line
    # Now and then a `wine reg query` under load prints nothing at all: a
    # value is absent only when the key was listed without it.
    for _ in 1 2 3; do
        line=$(wine reg query "$1" 2>/dev/null | tr -d '\r')
        grep -qF "${1/HKCU/HKEY_CURRENT_USER}" <<<"$line" && break
        sleep 0.5
    done
    line=$(grep -E "^ +$2 +REG_" <<<"$line") || { echo "(absent)"; return; }
    echo "$line" | sed -E "s/^ +$2 +REG_[A-Z_]+ *//"
}
inspect() {  # Like `wine reg query`, it now and then prints nothing under load: asked again then.
    local out
    for _ in 1 2 3; do
        out=$(wine "$ORVANE_INSPECT" "$1" 2>/dev/null | tr -d '\r')
        [ -n "$out" ] && break
        sleep 0.5
    done
    echo "$out"
}
probe() { wine "$ORVANE_PROBE" "$@" 2>/dev/null | tr -d '\r'; }
# What inspect prints for a picture anywhere, read from a copy that the
# Linux side makes in an ASCII folder: a Windows program that reads the
# file holds it open, and a runner that replaces or updates it meanwhile
# fails and tries again only at its next look, a minute later.
inspect_copy() {  # inspect_copy UNIX-FILE
    cp "$1" "$(unix_drive_c)/inspected.bmp" 2>/dev/null || return 1
    inspect 'C:\inspected.bmp'
}
lived_cells() { inspect_copy "$(unix_temp)/Orvane.bmp" | cut -d' ' -f3; }

check_picture() {  # check_picture WxH LIVED: the runner's Orvane.bmp is that grid, pixel for pixel
    local w h lived remaining other unlike
    read -r w h lived remaining other unlike < <(inspect_copy "$(unix_temp)/Orvane.bmp")
    check_eq "image size" "$1" "${w:-}x${h:-}"
    check_eq "lived cells" "$2" "${lived:-}"
    check_eq "remaining cells" $((27375 - $2)) "${remaining:-}"
    check_eq "cells of another colour" 0 "${other:-}"
    check_eq "pixels unlike the grid GDI draws" 0 "${unlike:-}"
}

set_setting() { wine reg add 'HKCU\SOFTWARE' /v vorn /t REG_SZ /d "$1" /f >/dev/null 2>&1; }
delete_setting() { wine reg delete 'HKCU\SOFTWARE' /v vorn /f >/dev/null 2>&1 || true; }
setting() { reg_value 'HKCU\SOFTWARE' vorn; }
wallpaper() { reg_value 'HKCU\Control Panel\Desktop' Wallpaper; }
set_wallpaper_value() { wine reg add 'HKCU\Control Panel\Desktop' /v Wallpaper /t REG_SZ /d "$1" /f >/dev/null 2>&1; }

# install_copy NAME FOLDER: copies Orvane.exe to C:\FOLDER\NAME; prints the Windows path.
install_copy() {
    mkdir -p "$(unix_drive_c)/$2"
    cp "$ORVANE_EXE" "$(unix_drive_c)/$2/$1"
    echo "C:\\$2\\$1"
}

start_program() { wine_product "$@" >/dev/null 2>&1 & }

screenshot() {  # screenshot NAME: the whole X screen as $ORVANE_ARTIFACTS/NAME.png
    import -window root "$ORVANE_ARTIFACTS/$1.png"
    echo "screenshot: $ORVANE_ARTIFACTS/$1.png"
}

days_since() {  # days_since YYYY-MM-DD: calendar days from that date to today
    echo $(( ($(date -u -d "$(date +%F)" +%s) - $(date -u -d "$1" +%s)) / 86400 ))
}

file_state() { stat -c '%i %y' "$1" 2>/dev/null; }  # inode and last write: the same file, untouched

# check_rows_changed BEFORE AFTER ROWBYTES MAXROWS: the pixel rows (bottom-up
# from byte 70, ROWBYTES each) in which the two pictures differ are at most
# MAXROWS, and at least one; prints how many rows and bytes.
check_rows_changed() {
    local rows bytes
    read -r rows bytes < <(cmp -l "$1" "$2" | awk -v size="$3" \
        '{ row = int(($1 - 1 - 70) / size); if (!(row in seen)) { seen[row] = 1; rows++ } bytes++ }
         END { print rows + 0, bytes + 0 }')
    if [ "$rows" -ge 1 ] && [ "$rows" -le "$4" ]; then
        pass "$rows pixel rows changed ($bytes bytes)"
    else
        fail "$rows pixel rows changed ($bytes bytes), not 1 to $4"
    fi
}

# The processes of this session whose command line holds TEXT, by the
# WINEPREFIX in their environment: other tests run the same programs.
session_processes() {
    local pid
    for pid in $("$support_folder/prefix-processes" "$WINEPREFIX"); do
        tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qF "$1" && echo "$pid"
    done
}

# The bytes the process PID has read and written so far (rchar, wchar).
process_io() { awk '/^(rchar|wchar)/ { printf "%s %s  ", $1, $2 }' "/proc/$1/io" 2>/dev/null; }

die() {  # die WHAT: a failure that leaves nothing for the later checks to look at; ends the scenario now
    fail "$*"
    finish
    exit 1
}

# A session as a scenario wants it: the Wine server and X server anew, so
# that no program of an earlier scenario is left, and the user's birth date
# unset, the temporary and Startup folders where a new prefix has them,
# with no picture or Startup copy in them, and no wallpaper.
fresh_session() {  # fresh_session WIDTH HEIGHT
    local folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer' variable
    session_restart "$@" || die "no session"
    delete_setting
    for variable in TEMP TMP; do
        wine reg add 'HKCU\Environment' /v $variable /t REG_SZ /d "$(win_temp)" /f >/dev/null 2>&1
    done
    wine reg add "$folders\User Shell Folders" /v Startup /t REG_EXPAND_SZ \
        /d '%USERPROFILE%\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\StartUp' /f >/dev/null 2>&1
    wine reg add "$folders\Shell Folders" /v Startup /t REG_SZ /d "$(win_startup)" /f >/dev/null 2>&1
    rm -rf "$(unix_startup)/vornrun.exe" "$(unix_temp)/Orvane.bmp" "$(unix_temp)/Orvane.new"
    set_wallpaper_value ""
}

# run_scenarios NAME...: the script's scenarios. With --list, prints each
# name and the seconds it takes on an idle machine that runs it natively
# (IDLE_SECONDS of the script, 30 where it says nothing), a line each; with
# --list-emulated, the same of EMULATED_SCENARIOS, the ones the PE32 runs
# where it is emulated (the x86-64 build runs them all there); with
# a NAME, runs that one, from a fresh session (each scenario begins with
# fresh_session), and its status is the scenario's.
run_scenarios() {
    local name
    case $scenario_asked in
        --list)
            for name in "$@"; do echo "$name ${IDLE_SECONDS[$name]:-30}"; done
            exit 0 ;;
        --list-emulated)
            for name in "${EMULATED_SCENARIOS[@]}"; do
                [[ " $* " == *" $name "* ]] || { echo "no scenario is named '$name'" >&2; exit 2; }
                echo "$name ${IDLE_SECONDS[$name]:-30}"
            done
            exit 0 ;;
    esac
    [[ " $* " == *" $scenario_asked "* ]] || { echo "no scenario is named '$scenario_asked'; there are: $*" >&2; exit 2; }
    wine_environment || exit 1
    mkdir -p "$ORVANE_ARTIFACTS"
    # However the scenario ends, its Wine server and X server end with it.
    trap 'session_stop >/dev/null 2>&1' EXIT
    echo "=== $scenario_asked"
    "$scenario_asked"
    finish
}
