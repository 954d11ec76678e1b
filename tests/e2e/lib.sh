# Helpers for the end-to-end tests: the real Orvane.exe under Wine, checked
# through the real registry, files and screen. A script of scenarios
# sources it, defines each scenario as a function and ends with
# run_scenarios and their names; it is then run as `SCRIPT --list` (the
# names, one a line: CMake makes each a test of its own) or `SCRIPT NAME`
# (that scenario, in a Wine session of its own). Running a scenario needs
# ORVANE_WINE_STATE (the test's own session), ORVANE_EXE, the x86-64
# helpers ORVANE_INSPECT, ORVANE_DRIVER and ORVANE_PROBE, ORVANE_ARTIFACTS,
# and ORVANE_WINE_BITS as wine-session.sh. Every `wine` here is a whole
# Wine process start, the costliest step of a test on a busy machine: a
# helper that waits for a state in one start serves better than a loop of
# starts.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/wine-session.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../support/dialog-driver.sh"
# Sourced without arguments, this sees the script's own.
scenario_asked=${1:-}
# A scenario's seconds on an idle machine that runs it natively, where a
# script says more than most (run_scenarios).
declare -A IDLE_SECONDS=()

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
check_eq() {  # check_eq WHAT EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then pass "$1 = '$3'"; else fail "$1: expected '$2', got '$3'"; fi
}
# text_of IDS_NAME: the text the program shows for that string resource.
text_of() { "$(dirname "${BASH_SOURCE[0]}")/../support/resource-text" "$1"; }
finish() {
    echo "$failures failed"
    [ "$failures" -eq 0 ]
}

unix_drive_c() { echo "$WINEPREFIX/drive_c"; }
unix_temp() { echo "$WINEPREFIX/drive_c/users/$(whoami)/Temp"; }
win_temp() { echo "C:\\users\\$(whoami)\\Temp"; }
unix_startup() { echo "$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/StartUp"; }
win_startup() { echo "C:\\users\\$(whoami)\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\StartUp"; }

reg_key() {  # reg_key KEY: the key's values as `wine reg query` lists them
    # Now and then a `wine reg query` under load prints nothing at all.
    once_more "wine reg query did not list $1" key_listing "$1"
}
key_listing() {  # key_listing KEY: what reg_key prints, where the key was listed
    local listing
    listing=$(wine reg query "$1" 2>/dev/null | tr -d '\r')
    grep -qF "${1/HKCU/HKEY_CURRENT_USER}" <<<"$listing" && echo "$listing"
}
listed_value() {  # listed_value NAME <LISTING: the data of NAME in what reg_key listed, or "(absent)"
    local line
    line=$(grep -E "^ +$1 +REG_") || { echo "(absent)"; return; }
    echo "$line" | sed -E "s/^ +$1 +REG_[A-Z_]+ *//"
}
reg_value() { reg_key "$1" | listed_value "$2"; }  # reg_value KEY NAME: the data, or "(absent)"
inspect() {  # Like `wine reg query`, it now and then prints nothing under load.
    once_more "inspect_grid printed nothing for $1" inspected "$1"
}
inspected() {  # inspected WINDOWS-FILE: what inspect prints, where inspect_grid printed anything
    local out
    out=$(wine "$ORVANE_INSPECT" "$1" 2>/dev/null | tr -d '\r')
    [ -n "$out" ] && echo "$out"
}
probe() { wine "$ORVANE_PROBE" "$@" 2>/dev/null | tr -d '\r'; }
# listen_in_background FILE PROBE-ARGUMENTS...: the probe started in the
# background, its output straight to FILE (through a pipe "listening" would
# wait in a buffer) and what it said on stderr to FILE.err, its process in
# `listener`; true once it listens. Like `wine reg query`, a Wine program
# now and then ends at its start under load without a word: a probe that
# ended before it listened is started once more.
listen_in_background() {
    local file=$1
    once_more "the probe '$2' ended before it listened" probe_started "$@"
    grep -qs listening "$file"
}
# probe_started FILE PROBE-ARGUMENTS...: false where the probe ended before
# it listened, saying how; a probe that listens, or runs on without, has
# started.
probe_started() {
    local file=$1 status
    shift
    wine "$ORVANE_PROBE" "$@" >"$file" 2>"$file.err" &
    listener=$!
    wait_until 5 listens_or_ended "$file"
    grep -qs listening "$file" && return 0
    kill -0 "$listener" 2>/dev/null && return 0
    wait "$listener"
    status=$?
    echo "the probe '$1' ended with status $status: $(tr -d '\r' <"$file.err" | tail -3)" >&2
    return 1
}
listens_or_ended() { grep -qs listening "$1" || ! kill -0 "$listener" 2>/dev/null; }
# What inspect prints for a picture anywhere, read from a copy that the
# Linux side makes in an ASCII folder: a Windows program that reads the
# file holds it open, and a runner that replaces or updates it meanwhile
# fails and tries again only at its next look, a minute later.
inspect_copy() {  # inspect_copy UNIX-FILE
    cp "$1" "$(unix_drive_c)/inspected.bmp" 2>/dev/null || return 1
    inspect 'C:\inspected.bmp'
}
lived_cells() { inspect_copy "$(unix_temp)/Orvane.bmp" | cut -d' ' -f3; }

check_picture() {  # check_picture WxH LIVED [NAME]: the runner's Orvane.bmp (or NAME beside it) is that grid, pixel for pixel
    local w h lived remaining other unlike
    read -r w h lived remaining other unlike < <(inspect_copy "$(unix_temp)/${3:-Orvane.bmp}")
    check_eq "image size" "$1" "${w:-}x${h:-}"
    check_eq "lived cells" "$2" "${lived:-}"
    check_eq "remaining cells" $((grid_cells - $2)) "${remaining:-}"
    check_eq "cells of another colour" 0 "${other:-}"
    check_eq "pixels unlike the grid GDI draws" 0 "${unlike:-}"
}

set_setting() { wine reg add 'HKCU\SOFTWARE' /v vorn /t REG_SZ /d "$1" /f >/dev/null 2>&1; }
delete_setting() { wine reg delete 'HKCU\SOFTWARE' /v vorn /f >/dev/null 2>&1 || true; }
setting() { reg_value 'HKCU\SOFTWARE' vorn; }
wallpaper() { reg_value 'HKCU\Control Panel\Desktop' Wallpaper; }
set_wallpaper_value() { wine reg add 'HKCU\Control Panel\Desktop' /v Wallpaper /t REG_SZ /d "$1" /f >/dev/null 2>&1; }
# The Startup folder of the programs started from now on: the
# shell's folder values, in one Wine start.
set_startup_folder() {  # set_startup_folder EXPANDABLE-PATH PATH
    local folders='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer'
    reg_import "[$folders\User Shell Folders]" "$(reg_line Startup "$1" expand)" "" \
        "[$folders\Shell Folders]" "$(reg_line Startup "$2")"
}
# The temporary folder of the programs started from now on.
set_temp_folder() {  # set_temp_folder PATH
    reg_import '[HKEY_CURRENT_USER\Environment]' "$(reg_line TEMP "$1")" "$(reg_line TMP "$1")"
}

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

# The picture's layout (picture/BmpLayout.h): 4 bits a pixel, its pixel
# rows bottom-up after a header of 70 bytes (the file's header, the
# bitmap's and a palette of 4 colours), each row padded to 4 bytes.
bmp_pixels_offset=70
bmp_row_bytes() { echo $((($1 * 4 + 31) / 32 * 4)); }  # bmp_row_bytes WIDTH

days_since() {  # days_since YYYY-MM-DD: calendar days from that date to today
    echo $(( ($(date -u -d "$(date +%F)" +%s) - $(date -u -d "$1" +%s)) / 86400 ))
}

# The grid's cells: the days of 75 years.
grid_cells=27375
lived_since() {  # lived_since YYYY-MM-DD: the lived cells of today's grid for that birth date
    local days
    days=$(days_since "$1")
    [ "$days" -gt $grid_cells ] && days=$grid_cells
    echo "$days"
}
# Those of the birth date that most scenarios store, 19800121.
lived_today=$(lived_since 1980-01-21)

days_between() { echo $(( ($(date -u -d "$2" +%s) - $(date -u -d "$1" +%s)) / 86400 )); }

# zone_with_midnight_at EPOCH: sets `zone`, a POSIX TZ whose local midnight
# falls at EPOCH (a whole minute), and `zone_day_before`, its date just
# before: of the two offsets that do so, the one whose day before midnight is
# neither the machine's date now nor at EPOCH. A POSIX offset counts hours
# west of Greenwich: local = UTC - offset.
zone_with_midnight_at() {
    local at=$1 offset sign magnitude
    for offset in $((at % 86400)) $((at % 86400 - 86400)); do
        zone_day_before=$(date -u -d "@$((at - offset - 1))" +%F)
        [ "$zone_day_before" != "$(date +%F)" ] && [ "$zone_day_before" != "$(date -d "@$at" +%F)" ] && break
    done
    sign=+ magnitude=$offset
    [ "$offset" -lt 0 ] && sign=- magnitude=$((-offset))
    zone=$(printf 'ORV%s%d:%02d' "$sign" $((magnitude / 3600)) $((magnitude % 3600 / 60)))
}

file_state() { stat -c '%i %y' "$1" 2>/dev/null; }  # inode and last write: the same file, untouched

# check_rows_changed BEFORE AFTER WIDTH MAXROWS: the pixel rows in which the
# two pictures of WIDTH pixels differ are at most MAXROWS, and at least one;
# prints how many rows and bytes.
check_rows_changed() {
    local rows bytes
    read -r rows bytes < <(cmp -l "$1" "$2" | awk -v size="$(bmp_row_bytes "$3")" -v offset=$bmp_pixels_offset \
        '{ row = int(($1 - 1 - offset) / size); if (!(row in seen)) { seen[row] = 1; rows++ } bytes++ }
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
# Its values are set by the session's first Wine program (session_start).
fresh_session() {  # fresh_session WIDTH HEIGHT
    fresh_values
    session_restart "$1" "$2" "${fresh_lines[@]}" || die "no session"
    fresh_files
}
# The values of a fresh session, in fresh_lines (lines of a .reg file).
fresh_values() {
    local folders='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer'
    fresh_lines=('[HKEY_CURRENT_USER\SOFTWARE]' '"vorn"=-' ""
        '[HKEY_CURRENT_USER\Environment]' "$(reg_line TEMP "$(win_temp)")" "$(reg_line TMP "$(win_temp)")" ""
        "[$folders\User Shell Folders]"
        "$(reg_line Startup '%USERPROFILE%\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\StartUp' expand)" ""
        "[$folders\Shell Folders]" "$(reg_line Startup "$(win_startup)")" ""
        '[HKEY_CURRENT_USER\Control Panel\Desktop]' "$(reg_line Wallpaper "")")
}
# No picture, of any size, or Startup copy.
fresh_files() { rm -rf "$(unix_startup)/vornrun.exe" "$(unix_temp)"/Orvane*.bmp "$(unix_temp)"/Orvane*.new; }

# run_scenarios NAME...: the script's scenarios. With --list, prints each
# name, the seconds it takes on an idle machine that runs it natively
# (IDLE_SECONDS of the script, unstated_idle_seconds of patience.numbers
# where it says nothing) and its labels, a
# line each: `emulated-subset` for those of EMULATED_SCENARIOS, the ones the
# PE32 runs where it is emulated (the x86-64 build runs them all there);
# with a NAME, runs that one, from a fresh session (each scenario begins
# with fresh_session), and its status is the scenario's.
run_scenarios() {
    local name
    case $scenario_asked in
        --list)
            for name in "${EMULATED_SCENARIOS[@]}"; do
                [[ " $* " == *" $name "* ]] || { echo "no scenario is named '$name'" >&2; exit 2; }
            done
            for name in "$@"; do
                if [[ " ${EMULATED_SCENARIOS[*]} " == *" $name "* ]]; then
                    echo "$name ${IDLE_SECONDS[$name]:-$unstated_idle_seconds} emulated-subset"
                else
                    echo "$name ${IDLE_SECONDS[$name]:-$unstated_idle_seconds}"
                fi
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
