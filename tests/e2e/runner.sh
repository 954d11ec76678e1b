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
# A runner looks once a minute: what it puts right by itself, it puts right
# within a minute and what the machine's load adds to it (a_cycle: the
# seconds as they stand, then the patient ones). within_a_cycle COMMAND...
# waits for it; a_cycle_seconds is that bound as one number, for a probe
# that listens that long.
a_cycle=(60 5)
within_a_cycle() { wait_beyond "${a_cycle[@]}" "$@"; }
a_cycle_seconds() { echo $((a_cycle[0] + $(patient "${a_cycle[1]}"))); }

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
    driver wallpaper "$image_win" || fail "wallpaper is '$(wallpaper)'"
    local desktop
    desktop=$(reg_key 'HKCU\Control Panel\Desktop')
    check_eq "WallpaperStyle" 2 "$(listed_value WallpaperStyle <<<"$desktop")"
    check_eq "TileWallpaper" 0 "$(listed_value TileWallpaper <<<"$desktop")"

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
    listen_in_background "$ORVANE_ARTIFACTS/$2" broadcasts "$1" || fail "the probe does not listen"
}
# announcements NAME: the count, once the listener is done.
announcements() { tail -1 "$ORVANE_ARTIFACTS/$1" | tr -d '\r'; }

# The restarted runner is sent a resume once its notices window is up: it
# takes the notice only once its first cycle has ended, and answers it by
# applying the picture again. So its first cycle ran, and announced nothing,
# when the one announcement heard from the restart on is the resume's.
a_restart_with_todays_picture_writes_nothing() {
    fresh_session 1920 1080
    local image="$(unix_temp)/Orvane.bmp" drawn heard count first
    start_runner
    driver wallpaper "$image_win" || die "no wallpaper"
    echo "the first start's runner: $(process_io "$(runner_pid)")"
    end_runner
    drawn=$(file_state "$image")
    heard=$ORVANE_ARTIFACTS/restart-announcements
    listen_in_background "$heard" noticewhenup resume "$(patient 3)" || fail "the probe does not listen"
    start_program "$(install_copy vornrun.exe orvane-e2e)"
    if wait "$listener"; then
        read -r count first < <(tail -1 "$heard" | tr -d '\r')
        if [ "${first:--1}" -ge 0 ] 2>/dev/null; then
            pass "the restarted runner answered the resume $first ms after it: its first cycle ran"
        else
            fail "the restarted runner answered no resume: its first cycle did not end"
        fi
        check_eq "wallpaper announcements at a restart, the resume's among them" 1 "${count:-}"
    else
        fail "the restarted runner's notices window did not come"
    fi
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
    # Written whole: there once complete.
    wait_until 10 test -f "$image" || die "no picture of the day before"
    check_eq "lived cells the day before" $((lived_today - 1)) "$(lived_cells_of "$image")"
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
    check_rows_changed "$ORVANE_ARTIFACTS/day-before.bmp" "$image" 1920 9
    check_picture 1920x1080 "$lived_today"
    end_runner
}

# Another program paints a navy block of 400x200 over the top left of the
# day before's picture: the morning's runner writes the picture whole,
# pixel for pixel.
a_damaged_picture_is_written_whole() {
    fresh_session 1920 1080
    local image="$(unix_temp)/Orvane.bmp" runner before y row
    runner=$(install_copy vornrun.exe orvane-e2e)
    set_setting 19800122  # born a day later: the picture of the day before
    start_program "$runner"
    wait_until 10 test -f "$image" || die "no picture of the day before"
    check_eq "lived cells the day before" $((lived_today - 1)) "$(lived_cells_of "$image")"
    end_runner
    row=$(bmp_row_bytes 1920)
    for ((y = 0; y < 200; y++)); do
        dd if=/dev/zero of="$image" bs=200 count=1 seek=$((bmp_pixels_offset + (1079 - y) * row)) \
            oflag=seek_bytes conv=notrunc status=none
    done
    before=$(stat -c %i "$image")
    set_setting 19800121
    start_program "$runner"
    wait_until 10 eval '[ "$(stat -c %i "$image")" != "$before" ]' || fail "the damaged picture was not written whole"
    check_picture 1920x1080 "$lived_today"
    end_runner
}

# The same damage in today's picture, 200 bytes in each of 40 rows, with
# the file's time put back afterwards as copy and restore tools do: the
# seal is intact, so a start trusts it; the whole check a minute after the
# start finds the damage and writes the picture whole.
a_damage_behind_a_restored_time_is_repaired() {
    fresh_session 1920 1080
    local image="$(unix_temp)/Orvane.bmp" runner damaged row y started
    runner=$(install_copy vornrun.exe orvane-e2e)
    set_setting 19800121
    start_program "$runner"
    wait_until 10 eval '[ "$(wallpaper)" == "$image_win" ]' || die "no wallpaper"
    end_runner
    cp -p "$image" "$ORVANE_ARTIFACTS/restored-time.bmp"
    row=$(bmp_row_bytes 1920)
    for ((y = 0; y < 40; y++)); do
        dd if=/dev/zero of="$image" bs=200 count=1 seek=$((bmp_pixels_offset + (1000 - 20 * y) * row + 300)) \
            oflag=seek_bytes conv=notrunc status=none
    done
    touch -r "$ORVANE_ARTIFACTS/restored-time.bmp" "$image"
    damaged=$(file_state "$image")
    started=$SECONDS
    start_program "$runner"
    wait_until 5 eval '[ -n "$(runner_pid)" ]' || die "no runner"
    if within_a_cycle eval '[ "$(file_state "$image")" != "$damaged" ]'; then
        pass "written whole $((SECONDS - started)) s after the start"
    else
        fail "the damage is still there a minute after the start"
    fi
    echo "the runner, after its check: $(process_io "$(runner_pid)")"
    check_picture 1920x1080 "$lived_today"
    end_runner
}

other_names_are_not_the_runner() {
    fresh_session 1366 768
    set_wallpaper_value 'C:\marker.bmp'
    set_setting 19800121
    start_program "$(install_copy VORNRUN.EXE orvane-e2e-upper)"
    # It is the control program: its dialog is the proof that it took that role.
    driver wait >/dev/null && pass "VORNRUN.EXE shows the dialog" || fail "VORNRUN.EXE shows no dialog"
    [ -f "$(unix_temp)/Orvane.bmp" ] && fail "VORNRUN.EXE wrote Orvane.bmp" || pass "VORNRUN.EXE wrote no picture"
    check_eq "wallpaper after VORNRUN.EXE" 'C:\marker.bmp' "$(wallpaper)"
}

an_unusable_setting_ends_the_runner() {
    fresh_session 1366 768
    local runner text rc stored
    runner=$(install_copy vornrun.exe orvane-e2e)
    for text in ABSENT "" 1980012 198001211 19801321 19800230 1980a121; do
        stored='"vorn"=-'
        [ "$text" == ABSENT ] || stored=$(reg_line vorn "$text")
        reg_import '[HKEY_CURRENT_USER\SOFTWARE]' "$stored" "" \
            '[HKEY_CURRENT_USER\Control Panel\Desktop]' "$(reg_line Wallpaper 'C:\marker.bmp')"
        rm -f "$(unix_temp)/Orvane.bmp"
        timeout "$(patient 15)" "$WINELOADER" "$runner" >/dev/null 2>&1
        rc=$?
        check_eq "exit status with setting '$text'" 0 "$rc"
        [ -f "$(unix_temp)/Orvane.bmp" ] && fail "setting '$text' wrote Orvane.bmp" || pass "setting '$text' wrote no picture"
        check_eq "wallpaper with setting '$text'" 'C:\marker.bmp' "$(wallpaper)"
    done
}

# The stored date is read as UTF-16, whatever the ANSI code page: full-width
# digits are no date under code page 1252, whose best fit narrows them to
# ASCII ones, nor under 936; ASCII digits, as the dialog stores them, are.
the_setting_read_in_any_code_page() {
    local locale codepage runner rc
    for locale in en_US.UTF-8:1252 zh_CN.UTF-8:936; do
        codepage=${locale#*:} locale=${locale%:*}
        ORVANE_WINE_LOCALE=$locale fresh_session 1366 768
        check_eq "$locale: ANSI code page" "$codepage" "$(wine "$ORVANE_DRIVER" codepage 2>/dev/null | tr -d '\r')"
        runner=$(install_copy vornrun.exe orvane-e2e)
        set_setting "１９８０１２２１"
        timeout "$(patient 15)" "$WINELOADER" "$runner" >/dev/null 2>&1
        rc=$?
        check_eq "$locale: exit status with full-width digits stored" 0 "$rc"
        [ -f "$(unix_temp)/Orvane.bmp" ] && fail "$locale: full-width digits drew a picture" ||
            pass "$locale: full-width digits drew no picture"
        set_setting 19801221
        start_program "$runner"
        wait_until 10 eval '[ "$(wallpaper)" == "$image_win" ]' || die "$locale: no wallpaper for 19801221"
        check_eq "$locale: lived cells for 19801221" "$(days_since 1980-12-21)" "$(lived_cells)"
        end_runner
    done
}

# Loads no DLL from beside either role, whatever its name: the marker DLL
# of the DLL search test, copied beside the runner and beside the dialog
# under the name of every DLL either role maps from Wine's system folders,
# and of shell32, shlwapi and shcore, is not among the files their Wine
# processes map, once the runner has drawn and the dialog's Stop has loaded
# shell32. The runner maps no shell32 at all: only the dialog uses it.
dlls_mapped_by() { grep -oiE '[^/]+\.dll$' "/proc/$1/maps" | tr 'A-Z' 'a-z' | sort -u; }
planted_in() { grep -iE "/drive_c/$2/[^/]+\.dll$" "/proc/$1/maps" | grep -oiE '[^/]+$' | sort -u | tr '\n' ' '; }
planted_dlls_are_never_loaded() {
    fresh_session 1366 768
    set_setting 19800121
    local runner app pid names planted="$(dirname "$ORVANE_EXE")/tests/win/orvane_planted.dll" name folder x y
    [ -f "$planted" ] || die "no marker DLL at $planted"
    runner=$(install_copy vornrun.exe orvane-e2e)
    app=$(install_copy Orvane.exe orvane-e2e-app)
    app_pid() { session_processes 'orvane-e2e-app\Orvane.exe' | head -1; }
    start_program "$runner"
    wait_until 10 eval '[ "$(wallpaper)" == "$image_win" ]' || die "no wallpaper"
    names=$(dlls_mapped_by "$(runner_pid)")
    end_runner
    start_program "$app"
    wine "$ORVANE_DRIVER" wait >/dev/null 2>&1 || die "no dialog"
    names=$(printf '%s\n' $names $(dlls_mapped_by "$(app_pid)") shell32.dll shlwapi.dll shcore.dll | sort -u)
    kill -9 "$(app_pid)"
    wait_until 5 eval '[ -z "$(app_pid)" ]' || fail "the dialog did not end"
    for folder in orvane-e2e orvane-e2e-app; do
        for name in $names; do cp "$planted" "$(unix_drive_c)/$folder/$name"; done
    done
    echo "planted under $(wc -w <<<"$names") names beside each role: $(echo $names)"

    rm -f "$(unix_temp)/Orvane.bmp"
    start_program "$runner"
    wait_until 10 test -f "$(unix_temp)/Orvane.bmp" || die "the runner drew nothing beside the planted DLLs"
    wait_until 10 eval '[ "$(wallpaper)" == "$image_win" ]' || fail "wallpaper is '$(wallpaper)'"
    pid=$(runner_pid)
    check_eq "planted DLLs the runner mapped" "" "$(planted_in "$pid" orvane-e2e)"
    check_eq "shell32 in the runner" "" "$(dlls_mapped_by "$pid" | grep -x shell32.dll)"
    check_eq "COM in the runner" "" "$(dlls_mapped_by "$pid" | grep -xE '(ole32|oleaut32|combase|rpcrt4)\.dll' | xargs)"
    check_picture 1366x768 "$lived_today"

    start_program "$app"
    wine "$ORVANE_DRIVER" wait >/dev/null 2>&1 || die "no dialog beside the planted DLLs"
    read -r x y < <(wine "$ORVANE_DRIVER" centre 1003 2>/dev/null | tr -d '\r')
    xdotool mousemove "$x" "$y" click 1
    wait_until 10 eval '[ -z "$(runner_pid)" ]' || fail "Stop did not end the runner"
    wine "$ORVANE_DRIVER" settle >/dev/null 2>&1 || fail "Stop did not return"
    pid=$(app_pid)
    check_eq "shell32 in the dialog after Stop" shell32.dll "$(dlls_mapped_by "$pid" | grep -x shell32.dll)"
    check_eq "planted DLLs the dialog mapped" "" "$(planted_in "$pid" orvane-e2e-app)"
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
    if within_a_cycle test -f "$late/Orvane.bmp" && driver wallpaper "$late_win\\Orvane.bmp"; then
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
    if driver wallpaper "$late_win\\Orvane.bmp" "${a_cycle[@]}"; then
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
    driver wallpaper "$image_win" || fail "wallpaper is '$(wallpaper)'"
    rm -f "$image"
    local started=$SECONDS
    if within_a_cycle test -f "$image"; then
        pass "the picture is back after $((SECONDS - started)) s"
    else
        fail "the deleted picture did not come back"
    fi
    check_picture 1366x768 "$lived_today"
    check_eq "message boxes" 0 "$(probe messageboxes)"
    driver wallpaper "$image_win" || fail "wallpaper is '$(wallpaper)'"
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
    check_eq "the message" "$(text_of IDS_SETTINGS_LOCKED)" "$(probe messagetext)"
    check_picture 1366x768 "$lived_today"
}

# The policy lifted while the runner runs: its next look, within a minute,
# applies the picture again (one announcement), and nothing more is said.
a_lifted_wallpaper_policy_is_noticed_within_a_minute() {
    fresh_session 1366 768
    local policy='HKCU\Software\Microsoft\Windows\CurrentVersion\Policies\System'
    wine reg add "$policy" /v Wallpaper /t REG_SZ /d 'C:\Windows\admin.bmp' /f >/dev/null 2>&1 || die "could not set the policy"
    start_runner
    wait_until 10 eval '[ "$(probe messageboxes)" == 1 ]' || die "nothing said of the policy"
    wine reg delete "$policy" /v Wallpaper /f >/dev/null 2>&1 || die "could not lift the policy"
    start_listening "$(a_cycle_seconds)" lifted-policy-broadcasts
    wait "$listener"
    check_eq "wallpaper announcements in the minute after the policy was lifted" 1 \
        "$(announcements lifted-policy-broadcasts)"
    check_eq "wallpaper" "$image_win" "$(wallpaper)"
    check_eq "messages" 1 "$(probe messageboxes)"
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
    start_listening "$(a_cycle_seconds)" short-temp-broadcasts
    start_runner
    wait_until 10 eval '[ "$(wallpaper)" == "$long_win\\Orvane.bmp" ]' || fail "wallpaper is '$(wallpaper)', not in $long_win"
    wait "$listener"
    check_eq "wallpaper announcements in the first minute and more" 1 "$(announcements short-temp-broadcasts)"
}

# A folder at the staging name: no new picture can replace Orvane.bmp,
# which keeps its size and is written over in place instead: a damaged
# picture is repaired, a new date drawn, and nothing needs saying.
a_folder_at_the_staging_name() {
    fresh_session 1366 768
    local image="$(unix_temp)/Orvane.bmp" runner before row y
    runner=$(install_copy vornrun.exe orvane-e2e)
    set_setting 19800121
    start_program "$runner"
    wait_until 10 eval '[ "$(wallpaper)" == "$image_win" ]' || die "no wallpaper"
    end_runner
    row=$(bmp_row_bytes 1366)
    for ((y = 0; y < 200; y++)); do
        dd if=/dev/zero of="$image" bs=200 count=1 seek=$((bmp_pixels_offset + (767 - y) * row)) \
            oflag=seek_bytes conv=notrunc status=none
    done
    mkdir "$(unix_temp)/Orvane.new"
    before=$(stat -c %i "$image")
    start_program "$runner"
    # Sealed again: a time of the 1990s, which no clock of today shows.
    wait_until 10 eval '[ "$(stat -c %Y "$image")" -lt 700000000 ]' || fail "the damaged picture was not written"
    check_picture 1366x768 "$lived_today"
    check_eq "the picture's file (inode), damaged and repaired" "$before" "$(stat -c %i "$image")"
    end_runner

    set_setting 19900101
    start_program "$runner"
    wait_until 10 eval '[ "$(lived_cells_of "$image")" == "$(lived_since 1990-01-01)" ]' ||
        fail "a new date left $(lived_cells_of "$image") lived cells"
    check_eq "the picture's file (inode), a new date" "$before" "$(stat -c %i "$image")"
    [ -d "$(unix_temp)/Orvane.new" ] && pass "the folder stays" || fail "the folder at Orvane.new went"
    check_eq "message boxes" 0 "$(probe messageboxes)"
}

# The day before's picture, held open by another program that lets others
# only read it: the day cannot turn. The runner says what is in the way,
# and once the program lets go, turns the day and takes the message away.
a_picture_held_open_is_told() {
    fresh_session 1366 768
    local image="$(unix_temp)/Orvane.bmp" runner held holder holder_id started
    runner=$(install_copy vornrun.exe orvane-e2e)
    set_setting 19800122  # born a day later: the picture of the day before
    start_program "$runner"
    wait_until 10 test -f "$image" || die "no picture of the day before"
    end_runner
    held="$ORVANE_WINE_STATE/held"
    wine "$ORVANE_PROBE" hold "$image_win" "$(patient 120)" >"$held" 2>/dev/null &
    holder=$!
    wait_until 10 grep -qs held "$held" || die "the picture is not held open"
    set_setting 19800121
    start_program "$runner"
    wait_until 10 eval '[ "$(probe messageboxes)" == 1 ]' || fail "nothing said of the picture held open"
    check_eq "the message" "$(text_of IDS_FILE_IN_THE_WAY)" "$(probe messagetext)"
    check_eq "lived cells while it is held" $((lived_today - 1)) "$(lived_cells_of "$image")"
    read -r _ holder_id < <(tr -d '\r' <"$held")
    wine taskkill /f /pid "$holder_id" >/dev/null 2>&1
    wait "$holder"
    started=$SECONDS
    if within_a_cycle eval '[ "$(lived_cells_of "$image")" == "$lived_today" ]'; then
        pass "the day turned $((SECONDS - started)) s after the picture was let go"
    else
        fail "the day did not turn once the picture was let go"
    fi
    wait_until 5 eval '[ "$(probe messageboxes)" == 0 ]' && pass "the message went away by itself" ||
        fail "the message is still shown"
    check_picture 1366x768 "$lived_today"
}

# A temporary folder of 252 characters, as a profile under a long user
# name gets: the picture's path passes MAX_PATH. The runner draws there
# and gives the desktop the short form of the folder.
a_deep_temporary_folder() {
    fresh_session 1366 768
    local deep_win='C:\deep' short_win part
    part=$(printf 'p%.0s' $(seq 48))
    while [ $((${#deep_win} + 49)) -le 251 ]; do deep_win+="\\$part"; done
    deep_win+="\\$(printf 'd%.0s' $(seq $((252 - ${#deep_win} - 1))))"
    local deep="$(unix_drive_c)/${deep_win#C:\\}"
    deep=${deep//\\//}
    mkdir -p "$deep"
    echo "the temporary folder, ${#deep_win} characters: $deep_win"
    short_win=$(probe shortpath "$deep_win") || die "no short form of the folder"
    set_temp_folder "$deep_win"
    start_runner
    wait_until 10 eval '[ "$(wallpaper)" == "$short_win\\Orvane.bmp" ]' ||
        fail "wallpaper is '$(wallpaper)', not $short_win\\Orvane.bmp"
    check_eq "lived cells in the deep folder" "$lived_today" "$(lived_cells_of "$deep/Orvane.bmp")"
    [ -n "$(runner_pid)" ] && pass "the runner runs" || fail "the runner ended"
    check_eq "message boxes" 0 "$(probe messageboxes)"
}

# A temporary folder on a volume with room for one picture and some: the
# runner never needs a second file for a picture of the same size; one of
# another size that cannot fit is not tried each minute, the user is told,
# and once there is room the next notice draws it.
runner_wrote() { awk '/^wchar/ { print $2 }' "/proc/$(runner_pid)/io" 2>/dev/null; }
a_volume_with_room_for_one_picture() {
    fresh_session 1366 768
    local small="$(unix_drive_c)/small" small_win='C:\small' image runner before free wrote
    mkdir -p "$small"
    # A picture of 1366x768 (524,614 bytes) with the room a write leaves free.
    if ! mount -t tmpfs -o size=2000k tmpfs "$small" 2>/dev/null; then
        pass "skipped: no tmpfs can be mounted here"
        return
    fi
    # Expanded now: at the exit, this function's locals are gone.
    trap "umount -l $(printf %q "$small"); session_stop >/dev/null 2>&1" EXIT
    image="$small/Orvane.bmp"
    set_temp_folder "$small_win"
    runner=$(install_copy vornrun.exe orvane-e2e)
    set_setting 19800121
    start_program "$runner"
    wait_until 10 eval '[ "$(wallpaper)" == "$small_win\\Orvane.bmp" ]' || die "no wallpaper on the small volume"
    end_runner
    # Less room left than a picture of 1024x768 (393,286 bytes) takes.
    free=$(df --output=avail -B1 "$small" | tail -1)
    dd if=/dev/zero of="$small/filler" bs=1024 count=$(((free - 300000) / 1024)) status=none 2>/dev/null
    echo "room left: $(df --output=avail -B1 "$small" | tail -1) bytes"
    before=$(stat -c %i "$image")

    set_setting 19900101
    start_program "$runner"
    wait_until 10 eval '[ "$(lived_cells_of "$image")" == "$(lived_since 1990-01-01)" ]' ||
        fail "a new date left $(lived_cells_of "$image") lived cells"
    check_eq "the picture's file (inode)" "$before" "$(stat -c %i "$image")"

    probe displaymode 1024x768 1 >/dev/null
    wait_until 10 eval '[ "$(probe messageboxes)" == 1 ]' || fail "nothing said of the full volume"
    check_eq "the message" "$(text_of IDS_NO_ROOM)" "$(probe messagetext)"
    wrote=$(runner_wrote)
    if within_a_cycle eval '[ "$(runner_wrote)" -gt $((wrote + 100000)) ]'; then
        fail "the runner wrote $(($(runner_wrote) - wrote)) bytes within a minute on the full volume"
    else
        pass "the runner wrote $(($(runner_wrote) - wrote)) bytes in a minute on the full volume"
    fi
    check_eq "message boxes after a minute" 1 "$(probe messageboxes)"

    rm -f "$small/filler"
    probe notice resume 1 >/dev/null
    wait_until 10 eval '[ "$(probe messageboxes)" == 0 ]' || fail "the message stays once there is room"
    local w h lived
    read -r w h lived _ < <(inspect_copy "$image")
    check_eq "the picture's size once there is room" 1024x768 "${w:-}x${h:-}"
    check_eq "its lived cells" "$(lived_since 1990-01-01)" "${lived:-}"
    end_runner
}

# Those that wait for the runner's minute, or listen for a while.
IDLE_SECONDS=([a_morning_turns_the_day_before_in_place]=45 [a_late_hangul_temporary_folder]=150
    [a_deleted_picture_comes_back]=90 [the_setting_read_in_any_code_page]=60
    [planted_dlls_are_never_loaded]=45 [a_damage_behind_a_restored_time_is_repaired]=90
    [a_short_temporary_folder_is_named_long]=90 [a_lifted_wallpaper_policy_is_noticed_within_a_minute]=90
    [a_picture_held_open_is_told]=90 [a_volume_with_room_for_one_picture]=100)
# Emulated, the PE32 runner draws its exact grid and makes it the wallpaper.
EMULATED_SCENARIOS=(draws_on_1366x768)
run_scenarios \
    draws_on_1366x768 \
    draws_on_1920x1080 \
    draws_on_1080x1920 \
    a_restart_with_todays_picture_writes_nothing \
    a_morning_turns_the_day_before_in_place \
    a_damaged_picture_is_written_whole \
    a_damage_behind_a_restored_time_is_repaired \
    other_names_are_not_the_runner \
    an_unusable_setting_ends_the_runner \
    the_setting_read_in_any_code_page \
    planted_dlls_are_never_loaded \
    a_late_hangul_temporary_folder \
    a_deleted_picture_comes_back \
    a_wallpaper_policy_is_said_once \
    a_lifted_wallpaper_policy_is_noticed_within_a_minute \
    a_short_temporary_folder_is_named_long \
    a_folder_at_the_staging_name \
    a_picture_held_open_is_told \
    a_deep_temporary_folder \
    a_volume_with_room_for_one_picture
