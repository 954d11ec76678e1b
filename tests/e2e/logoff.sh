#!/usr/bin/env bash
# A logoff while the runner writes a picture of 7680x4320 (16.6 MB):
# the runner answers at once, finishes the write, and ends; what is left is
# a whole picture and no staging file, in every trial. In some trials the
# session ends as runner_probe ends it, the moment the staging file
# appears, so that the logoff surely comes during the write; in the others
# through Wine's `wineboot -e`, which sends every window WM_QUERYENDSESSION
# and WM_ENDSESSION as Windows does, at whatever moment it gets there (the
# runner writes it in well under a second when the disk is idle). Emulated
# by qemu-i386, the PE32 takes minutes for such a picture: these run only
# natively.
. "$(dirname "$0")/lib.sh"

# Until the runner has begun its write: the staging file exists, or the
# picture already, since a write may be over in well under a second.
write_begins() { wait_until 10 eval '[ -e "$staging" ] || [ -e "$image" ]'; }
# after_logoff ASKED: the runner ends, leaving a whole picture and no staging file.
after_logoff() {
    if wait_until 30 eval '! kill -0 $runner_pid 2>/dev/null'; then
        pass "the runner ended $((SECONDS - $1)) s after the logoff"
    else
        fail "the runner still runs 30 s after the logoff"
        kill "$runner_pid" 2>/dev/null
    fi
    [ -e "$staging" ] && fail "a staging file is left" || pass "no staging file"
    check_picture 7680x4320 "$lived_today"
}

# A fresh 7680x4320 session with the runner's copy in place; each trial
# starts with no picture, so that the runner writes one whole, through the
# staging file: one that finds today's picture writes nothing.
logoff_session() {
    fresh_session 7680 4320
    image="$(unix_temp)/Orvane.bmp"
    staging="$(unix_temp)/Orvane.new"
    set_setting 19800121
    runner=$(install_copy vornrun.exe orvane-e2e-logoff)
}

a_logoff_as_the_write_begins() {
    logoff_session
    local trial=0 prober asked moment waited during=0
    # The probe may find the runner's window only after a short write is
    # over: three trials, and up to three more while none came during it.
    while [ $trial -lt 3 ] || { [ $during -eq 0 ] && [ $trial -lt 6 ]; }; do
        trial=$((trial + 1))
        echo "--- trial $trial: the session ends as the write begins"
        rm -f "$image"
        # Straight to the file: through a pipe "ready" would wait in a buffer.
        wine "$ORVANE_PROBE" logoffwhen "$(win_temp)\\Orvane.new" >"$ORVANE_ARTIFACTS/logoff-$trial" 2>/dev/null &
        prober=$!
        wait_until 30 grep -q ready "$ORVANE_ARTIFACTS/logoff-$trial" || fail "the probe does not start"
        "$WINELOADER" "$runner" >/dev/null 2>&1 &
        runner_pid=$!
        wait_until 90 eval '! kill -0 $prober 2>/dev/null' || { fail "the probe did not end the session"; kill $prober; }
        asked=$SECONDS
        read -r moment waited < <(tr -d '\r' <"$ORVANE_ARTIFACTS/logoff-$trial" | tail -1)
        echo "the logoff came ${moment:-never} the write; the runner let the session end after ${waited:-?} ms"
        [ "${moment:-}" == during ] && during=$((during + 1))
        after_logoff "$asked"
    done
    [ "$during" -ge 1 ] && pass "$during of $trial logoffs came during the write" ||
        fail "no logoff of $trial came during the write"
}

wineboot_ends_the_session_during_the_write() {
    logoff_session
    local trial asked
    for trial in 1 2 3; do
        echo "--- trial $trial: wineboot -e once the write began"
        rm -f "$image"
        "$WINELOADER" "$runner" >/dev/null 2>&1 &
        runner_pid=$!
        write_begins || fail "the runner began no write"
        asked=$SECONDS
        wine wineboot -e >/dev/null 2>&1
        [ -e "$staging" ] && echo "wineboot -e ended while the runner still wrote" || echo "wineboot -e ended after the write"
        after_logoff "$asked"
    done
}

EMULATED_SCENARIOS=()
run_scenarios \
    a_logoff_as_the_write_begins \
    wineboot_ends_the_session_during_the_write
