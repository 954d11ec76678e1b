#!/usr/bin/env bash
# The control dialog end to end, worked as a person works it: real clicks
# and typed digits on the virtual X screen (xdotool); dialog_driver only
# reads texts and positions. Outcomes are read from the real registry,
# files, processes and wallpaper; screenshots go to $ORVANE_ARTIFACTS.
# Waits are for what a step brings about (a runner gone, the wallpaper value,
# a message box shown or dismissed), then for the dialog's handler to return.
# Each scenario starts from a fresh session and sets up what it needs.
. "$(dirname "$0")/dialog-lib.sh"

app=""
# A fresh 1366x768 session with the program under its own name in C:\orvane-app.
fresh_dialog_session() {
    fresh_session 1366 768
    app=$(install_copy Orvane.exe orvane-app)
}
# A runner started through the dialog's Start, drawing DATE, the dialog left open.
started_through_dialog() {  # started_through_dialog YYYYMMDD
    open_dialog
    type_date "$1"
    click $IDC_START
    wait_until 10 test -f "$(startup_copy)" || die "no Startup copy"
    picture_is_wallpaper
    driver settle || die "Start did not return"
}

field_with_nothing_stored() {
    fresh_dialog_session
    open_dialog
    check_eq "field with nothing stored" 19800812 "$(driver text $IDC_BIRTH_DATE)"
    check_eq "description" "$(text_of IDS_DESCRIPTION)" "$(driver text $IDC_DESCRIPTION)"
    look dialog-first-start
    close_dialog
}

field_shows_a_stored_date_of_eight() {
    fresh_dialog_session
    local stored expected
    for stored in 1980012 19800121; do
        set_setting "$stored"
        open_dialog
        expected=19800812; [ ${#stored} -eq 8 ] && expected=$stored
        check_eq "field with '$stored' stored" "$expected" "$(driver text $IDC_BIRTH_DATE)"
        close_dialog
    done
}

enter_closes_and_stores_nothing() {
    fresh_dialog_session
    set_setting 19800121
    open_dialog
    type_date 19991231
    xdotool key Return
    driver gone && pass "Enter closed the dialog" || fail "Enter did not close the dialog"
    check_eq "setting after Enter" 19800121 "$(setting)"
    check_eq "runners after Enter" 0 "$(runners)"
}

start_puts_a_runner_in_place() {
    fresh_dialog_session
    open_dialog
    type_date 19800121
    local started=$SECONDS
    click $IDC_START
    wait_until 10 test -f "$(startup_copy)" || fail "no Startup copy"
    picture_is_wallpaper
    pass "the copy's picture is the wallpaper $((SECONDS - started)) s after Start"
    driver settle || fail "Start did not return"
    check_eq "setting" 19800121 "$(setting)"
    cmp -s "$ORVANE_EXE" "$(startup_copy)" && pass "Startup copy is Orvane.exe byte for byte" || fail "Startup copy differs"
    check_eq "runners" 1 "$(runners)"
    check_eq "lived cells" "$lived_today" "$(lived_cells)"
    look after-start
}

start_again_draws_the_new_date() {
    fresh_dialog_session
    started_through_dialog 19800121
    type_date 19900101
    click $IDC_START
    wait_until 10 eval '[ "$(lived_cells)" == "$(lived_since 1990-01-01)" ]' ||
        fail "the grid shows $(lived_cells) lived cells, not $(lived_since 1990-01-01)"
    driver settle || fail "Start did not return"
    check_eq "setting" 19900101 "$(setting)"
    check_eq "runners" 1 "$(runners)"
}

start_refuses_what_is_no_date() {
    fresh_dialog_session
    started_through_dialog 19900101
    local typed expected
    for typed in 198001211 "" 19801321 19800230; do
        type_date "$typed"
        click $IDC_START
        message=$(driver messagebox) || fail "no message box for '$typed'"
        case $typed in
            19801321 | 19800230) expected="$(text_of IDS_NOT_A_REAL_DATE)" ;;
            *) expected="$(text_of IDS_NOT_EIGHT_DIGITS)" ;;
        esac
        check_eq "message for '$typed'" "$expected" "$message"
        if [ "$typed" == 19801321 ]; then
            check_eq "icon of the message box" warning "$(driver icon)"
            screenshot message-box
        fi
        dismiss_message_box
        check_eq "setting after '$typed'" 19900101 "$(setting)"
        check_eq "runners after '$typed'" 1 "$(runners)"
    done
}

home_page_opens_in_the_browser() {
    fresh_dialog_session
    rm -f "$ORVANE_ARTIFACTS/opened-urls"
    mkdir -p "$ORVANE_ARTIFACTS/bin"
    printf '#!/bin/sh\necho "$@" >>"%s/opened-urls"\n' "$ORVANE_ARTIFACTS" >"$ORVANE_ARTIFACTS/bin/xdg-open"
    chmod +x "$ORVANE_ARTIFACTS/bin/xdg-open"
    PATH="$ORVANE_ARTIFACTS/bin:$PATH" open_dialog
    click $IDC_HOME_PAGE
    wait_until 10 test -s "$ORVANE_ARTIFACTS/opened-urls" || fail "no browser was asked to open anything"
    check_eq "URL asked for" "https://orvane.example/" "$(cat "$ORVANE_ARTIFACTS/opened-urls" 2>/dev/null)"
}

stop_ends_the_runner_and_clears() {
    fresh_dialog_session
    started_through_dialog 19900101
    # The screen's top left corner, away from the dialog: the grid's colours
    # while it is the wallpaper, one plain colour once Stop has cleared it
    # (announced to no window: the desktop repaints by itself, at once).
    corner_colours() { screenshot "$1" >/dev/null; identify -format %k "$ORVANE_ARTIFACTS/$1.png[300x150+0+0]"; }
    wait_until 5 eval '[ "$(corner_colours before-stop)" -gt 1 ]' || fail "the desktop shows no grid before Stop"
    local exits="$ORVANE_WINE_STATE/exit-codes"
    rm -f "$exits"
    wine "$ORVANE_DRIVER" exit-codes "$(patient 10)" >"$exits" 2>/dev/null &
    local watcher=$!
    wait_until 5 grep -q '^watching 1' "$exits" || fail "no runner to watch: $(cat "$exits")"
    click $IDC_STOP
    wait "$watcher" || fail "the runner did not end"
    check_eq "exit code of the ended copy" 4 "$(sed -n 2p "$exits" | tr -d '\r')"
    wait_until 5 eval '[ ! -e "$(startup_copy)" ]' || fail "the Startup copy is still there"
    driver settle || fail "Stop did not return"
    check_eq "wallpaper" "" "$(wallpaper)"
    check_eq "colours in the desktop's corner once Stop returned" 1 "$(corner_colours stopped)"
    check_eq "runners" 0 "$(runners)"
    check_eq "setting kept" 19900101 "$(setting)"
    look after-stop
    close_dialog
    open_dialog
    check_eq "field after Stop" 19900101 "$(driver text $IDC_BIRTH_DATE)"
    close_dialog
}

stop_with_nothing_installed_clears_only() {
    fresh_dialog_session
    set_setting 19900101
    open_dialog
    set_wallpaper_value 'C:\marker.bmp'
    click $IDC_STOP
    driver wallpaper "" || fail "the wallpaper was not cleared"
    driver settle || fail "Stop did not return"
    check_eq "wallpaper" "" "$(wallpaper)"
    [ -e "$(startup_copy)" ] && fail "Stop made a Startup copy" || pass "no Startup copy"
    check_eq "runners" 0 "$(runners)"
    check_eq "setting" 19900101 "$(setting)"
}

stop_ends_a_runner_under_a_long_path() {
    fresh_dialog_session
    set_setting 19900101
    # Started from the Unix side: Wine's own CreateProcessW takes no such path.
    local level long_folder long_runner
    level=$(printf 'x%.0s' $(seq 60))
    long_folder="orvane-long/$level/$level/$level/$level/$level"
    mkdir -p "$(unix_drive_c)/$long_folder"
    cp "$ORVANE_EXE" "$(unix_drive_c)/$long_folder/vornrun.exe"
    long_runner="C:\\${long_folder//\//\\}\\vornrun.exe"
    echo "path of ${#long_runner} characters"
    start_program "$long_runner"
    picture_is_wallpaper
    check_eq "runners" 1 "$(runners)"
    open_dialog
    click $IDC_STOP
    runners_ended "the long-path runner"
    driver wallpaper "" || fail "the wallpaper was not cleared"
    driver settle || fail "Stop did not return"
    check_eq "wallpaper" "" "$(wallpaper)"
    close_dialog
}

two_dialogs_start_one_runner() {
    fresh_dialog_session
    start_program "$app"
    start_program "$app"
    driver wait 2 || die "two dialogs did not open"
    driver spread
    local x0 y0 x1 y1 n
    read -r x0 y0 < <(driver centre $IDC_START 0)
    read -r x1 y1 < <(driver centre $IDC_START 1)
    xdotool mousemove "$x0" "$y0" click 1 mousemove "$x1" "$y1" click 1
    wait_until 10 test -f "$(startup_copy)" || fail "no Startup copy"
    picture_is_wallpaper
    # Both clicks went out together, long before a runner has drawn.
    driver settle || fail "a Start did not return"
    if [ "$(driver boxes)" == 0 ]; then pass "neither dialog shows a message"; else fail "a dialog says '$(driver messagebox)'"; fi
    check_eq "runners" 1 "$(runners)"
    look two-dialogs
    click $IDC_STOP 1
    runners_ended "after Stop"
    driver settle || fail "Stop did not return"
    check_eq "Startup copy after Stop" absent "$([ -e "$(startup_copy)" ] && echo present || echo absent)"
    check_eq "wallpaper" "" "$(wallpaper)"
    for n in 1 0; do
        click $IDC_BIRTH_DATE $n
        xdotool key Escape
    done
    driver gone || fail "the dialogs did not close"
}

hangul_startup_folder_takes_the_copy() {
    fresh_dialog_session
    local hangul="시작 프로그램"
    mkdir -p "$(unix_drive_c)/users/$(whoami)/$hangul"
    set_startup_folder "C:\\users\\$(whoami)\\$hangul" "C:\\users\\$(whoami)\\$hangul"
    local hangul_copy="$(unix_drive_c)/users/$(whoami)/$hangul/vornrun.exe"
    rm -f "$hangul_copy"
    open_dialog
    type_date 19900101
    click $IDC_START
    wait_until 10 test -f "$hangul_copy" || fail "no copy in the Hangul Startup folder"
    picture_is_wallpaper
    driver settle || fail "Start did not return"
    check_eq "runners" 1 "$(runners)"
    check_eq "lived cells" "$(lived_since 1990-01-01)" "$(lived_cells)"
    click $IDC_STOP
    runners_ended "after Stop"
    wait_until 5 eval '[ ! -e "$hangul_copy" ]' || fail "the Hangul Startup copy is still there"
    close_dialog
}

start_and_stop_say_what_failed() {
    fresh_dialog_session
    mkdir -p "$(startup_copy)"  # a folder where the copy would go
    open_dialog
    click $IDC_START
    check_eq "message of Start" "$(text_of IDS_COPY_NOT_INSTALLED)" "$(driver messagebox)"
    check_eq "icon" warning "$(driver icon)"
    screenshot start-failed
    dismiss_message_box
    check_eq "runners" 0 "$(runners)"
    click $IDC_STOP
    check_eq "message of Stop" "$(text_of IDS_COPY_NOT_REMOVED)" "$(driver messagebox)"
    dismiss_message_box
    close_dialog
}

# Start says Done only once its runner has drawn the new date: a folder
# where the picture goes keeps the runner from drawing, and Start says so,
# pointing to the runner's own message, which says why.
start_says_when_the_runner_could_not_draw() {
    fresh_dialog_session
    rm -f "$(unix_temp)/Orvane.bmp"
    mkdir -p "$(unix_temp)/Orvane.bmp"
    open_dialog
    click $IDC_START
    check_eq "message of Start" "$(text_of IDS_GRID_NOT_DRAWN)" "$(driver messagebox)"
    dismiss_message_box
    check_eq "runners" 1 "$(runners)"
    check_eq "the runner's message" "$(text_of IDS_FILE_IN_THE_WAY)" "$(wine "$ORVANE_PROBE" messagetext 2>/dev/null | tr -d '\r')"
    click $IDC_STOP
    runners_ended "after Stop"
    close_dialog
    rmdir "$(unix_temp)/Orvane.bmp"
}

# What Windows does with the grid, Start says as it starts it: a Startup
# entry that the user turned off in Task Manager (left so), a policy that
# keeps the administrator's wallpaper.
start_says_what_windows_does_with_the_grid() {
    fresh_dialog_session
    local approved='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\StartupFolder'
    local turned_off=030000001779BD0117D9D101
    local policies='HKCU\Software\Microsoft\Windows\CurrentVersion\Policies\System'
    # The session's prefix keeps what an earlier run of this scenario set.
    wine reg delete "$policies" /v Wallpaper /f >/dev/null 2>&1
    wine reg add "$approved" /v vornrun.exe /t REG_BINARY /d "$turned_off" /f >/dev/null 2>&1 || die "could not turn the entry off"
    open_dialog
    click $IDC_START
    check_eq "message of Start, the entry turned off" \
        "$(text_of IDS_COPY_TURNED_OFF)" \
        "$(driver messagebox)"
    dismiss_message_box
    picture_is_wallpaper
    check_eq "runners" 1 "$(runners)"
    check_eq "the user's choice" "$turned_off" "$(reg_value "$approved" vornrun.exe)"

    wine reg add "$policies" /v Wallpaper /t REG_SZ /d 'C:\Windows\admin.bmp' /f >/dev/null 2>&1 ||
        die "could not set the policy"
    click $IDC_START
    check_eq "message of Start, a wallpaper policy" \
        "$(text_of IDS_WALLPAPER_LOCKED)" \
        "$(driver messagebox)"
    dismiss_message_box
    check_eq "runners" 1 "$(runners)"
    close_dialog
    wine reg delete "$policies" /v Wallpaper /f >/dev/null 2>&1
    wine reg delete "$approved" /v vornrun.exe /f >/dev/null 2>&1
}

# hold_startup_copy HOW: runner_probe holds the Startup copy open (HOW is
# its command: hold lets others read and run it, holdunshared lets nobody
# in) until release_startup_copy.
hold_startup_copy() {
    held="$ORVANE_WINE_STATE/held"
    rm -f "$held"
    wine "$ORVANE_PROBE" "$1" "$(win_startup)\\vornrun.exe" "$(patient 60)" >"$held" 2>/dev/null &
    holder=$!
    wait_until 10 grep -qs held "$held" || die "the Startup copy is not held open"
}
release_startup_copy() {
    local holder_id
    # The holder is a Wine process behind the shell's job: ended by its own id.
    read -r _ holder_id < <(tr -d '\r' <"$held")
    wine taskkill /f /pid "$holder_id" >/dev/null 2>&1
    wait "$holder"
}

a_start_that_cannot_replace_the_copy_runs_it_again() {
    fresh_dialog_session
    started_through_dialog 19800121
    # Another program holds the copy open, letting others read and run it but
    # not write it; the runner must be ended before its copy can be replaced.
    hold_startup_copy hold
    type_date 19900101
    click $IDC_START
    wait_until 10 eval '[ "$(driver boxes)" != 0 ]' || fail "Start said nothing"
    check_eq "message of a Start that cannot replace the copy" \
        "$(text_of IDS_COPY_NOT_REPLACED)" \
        "$(driver messagebox)"
    dismiss_message_box
    check_eq "runners" 1 "$(runners)"
    wait_until 10 eval '[ "$(lived_cells)" == "$(lived_since 1990-01-01)" ]' ||
        fail "the grid shows $(lived_cells) lived cells, not $(lived_since 1990-01-01)"
    check_eq "setting" 19900101 "$(setting)"
    look copy-held
    release_startup_copy
    click $IDC_STOP
    runners_ended "after Stop"
    wait_until 5 eval '[ ! -e "$(startup_copy)" ]' || fail "the Startup copy is still there"
    driver settle || fail "Stop did not return"
    close_dialog
}

# Another program holds the copy sharing nothing, so that it could be
# neither replaced nor started again: Start says so and leaves the runner,
# the grid and the stored date as they are.
a_start_with_the_copy_held_unshared_leaves_the_grid() {
    fresh_dialog_session
    started_through_dialog 19800121
    hold_startup_copy holdunshared
    type_date 19900101
    click $IDC_START
    check_eq "message of a Start that finds the copy held unshared" \
        "$(text_of IDS_COPY_HELD_OPEN)" \
        "$(driver messagebox)"
    dismiss_message_box
    check_eq "runners" 1 "$(runners)"
    check_eq "setting" 19800121 "$(setting)"
    picture_is_wallpaper
    check_eq "lived cells" "$lived_today" "$(lived_cells)"
    look copy-held-unshared
    release_startup_copy
    close_dialog
}

a_changed_template_ends_at_once() {
    fresh_dialog_session
    local tampered="$(unix_drive_c)/orvane-app/Tampered.exe"
    # The caption in UTF-16, with its first "e" made an "f".
    CAPTION=$(dialog_caption) perl -0777 -MEncode -pe '
        my $caption = encode("UTF-16LE", decode("UTF-8", $ENV{CAPTION}));
        (my $changed = $caption) =~ s/e\0/f\0/;
        s/\Q$caption\E/$changed/' "$ORVANE_EXE" >"$tampered"
    cmp -s "$ORVANE_EXE" "$tampered" && fail "the caption was not found in the executable"
    timeout "$(patient 10)" "$WINELOADER" 'C:\orvane-app\Tampered.exe' >/dev/null 2>&1
    check_eq "exit of the tampered copy" 0 $?
}

# Every text is right in the Traditional-Chinese (950) and Western (1252)
# code pages. Read back as UTF-16 from the windows: under en_US Wine draws
# CJK in the dialog's font as empty boxes; under zh_TW the screenshots show
# the texts.
texts_under() {  # texts_under LOCALE CODEPAGE
    local locale=$1
    ORVANE_WINE_LOCALE=$locale fresh_dialog_session
    check_eq "$locale: ANSI code page" "$2" "$(driver codepage)"
    open_dialog
    check_eq "$locale: description" "$(text_of IDS_DESCRIPTION)" "$(driver text $IDC_DESCRIPTION)"
    check_eq "$locale: Start, Stop, Home page" "开始 停止 官网" \
        "$(driver text $IDC_START) $(driver text $IDC_STOP) $(driver text $IDC_HOME_PAGE)"
    check_eq "$locale: field" 19800812 "$(driver text $IDC_BIRTH_DATE)"
    [ "$locale" == zh_TW.UTF-8 ] && look "dialog-$locale"
    type_date 1980012
    click $IDC_START
    check_eq "$locale: message for a wrong length" "$(text_of IDS_NOT_EIGHT_DIGITS)" "$(driver messagebox)"
    [ "$locale" == zh_TW.UTF-8 ] && screenshot "message-box-$locale"
    dismiss_message_box
    type_date 19800230
    click $IDC_START
    check_eq "$locale: message for no real date" "$(text_of IDS_NOT_A_REAL_DATE)" "$(driver messagebox)"
    dismiss_message_box
    mkdir -p "$(startup_copy)"
    # Digits of other scripts, set as pasting sets them: no date, though the
    # ANSI code page may have a digit of ASCII as their nearest character.
    # One let through would end in the message of a failed Start.
    local digits
    for digits in "１９８０１２２１" "₁₉₈₀₁₂₂₁" "¹⁹⁸⁰¹²²¹" "١٩٨٠١٢٢١"; do
        driver settext $IDC_BIRTH_DATE "$digits" || fail "$locale: the field did not take '$digits'"
        click $IDC_START
        check_eq "$locale: message for '$digits'" "$(text_of IDS_NOT_EIGHT_DIGITS)" "$(driver messagebox)"
        dismiss_message_box
    done
    check_eq "$locale: setting after digits of other scripts" "(absent)" "$(setting)"
    type_date 19800121
    click $IDC_START
    check_eq "$locale: message of a failed Start" "$(text_of IDS_COPY_NOT_INSTALLED)" "$(driver messagebox)"
    dismiss_message_box
    close_dialog

    # The runner's message, while its temporary folder is missing.
    set_temp_folder 'C:\orvane-no-such-folder'
    set_setting 19800121
    start_program "$(install_copy vornrun.exe orvane-e2e-texts)"
    wait_until 10 eval '[ -n "$(wine "$ORVANE_PROBE" messagetext 2>/dev/null | tr -d "\r")" ]' ||
        fail "$locale: no message while there is no picture"
    check_eq "$locale: missing-picture message" "$(text_of IDS_MISSING_PICTURE)" "$(wine "$ORVANE_PROBE" messagetext 2>/dev/null | tr -d '\r')"
    [ "$locale" == zh_TW.UTF-8 ] && screenshot "missing-picture-$locale"
}
texts_under_950() { texts_under zh_TW.UTF-8 950; }
texts_under_1252() { texts_under en_US.UTF-8 1252; }

# Emulated, the PE32 dialog opens, Start starts its copy and Stop ends it.
EMULATED_SCENARIOS=(stop_ends_the_runner_and_clears)
run_scenarios \
    field_with_nothing_stored \
    field_shows_a_stored_date_of_eight \
    enter_closes_and_stores_nothing \
    start_puts_a_runner_in_place \
    start_again_draws_the_new_date \
    start_refuses_what_is_no_date \
    home_page_opens_in_the_browser \
    stop_ends_the_runner_and_clears \
    stop_with_nothing_installed_clears_only \
    stop_ends_a_runner_under_a_long_path \
    two_dialogs_start_one_runner \
    hangul_startup_folder_takes_the_copy \
    start_and_stop_say_what_failed \
    start_says_when_the_runner_could_not_draw \
    start_says_what_windows_does_with_the_grid \
    a_start_that_cannot_replace_the_copy_runs_it_again \
    a_start_with_the_copy_held_unshared_leaves_the_grid \
    a_changed_template_ends_at_once \
    texts_under_950 \
    texts_under_1252
