# The tests' timing model, for the shell; tests/support/Patience_win.h is
# the same for the Windows test programs, and its numbers are in
# patience.numbers. A wait states its bound for an idle machine that runs
# the build natively. ORVANE_WAIT_SCALE stretches it for the way the build
# runs, natively or emulated. Then the bound follows the machine's load
# while it is waited out: each moment counts less the busier the machine is
# then (slowness_now), so a test that starts on a quiet machine and then
# shares it gets the time it needs. A passing test waits no longer for any
# of it: every wait ends as soon as what it waits for is there.

. "$(dirname "${BASH_SOURCE[0]}")/patience.numbers"

# wait_environment EMULATED: exports ORVANE_WAIT_SCALE and ORVANE_CORES, the
# cores this process may use (CPU affinity counts, as under taskset).
wait_environment() {
    export ORVANE_WAIT_SCALE=$wait_scale_native
    [ -n "$1" ] && ORVANE_WAIT_SCALE=$wait_scale_emulated
    [ -n "${ORVANE_CORES:-}" ] || ORVANE_CORES=$(nproc)
    export ORVANE_CORES
}

# Sets `slowness` to how slow the machine is now, in thousandths: 1000 when
# idle, and 1000 more for each runnable task per core, by the busier of the
# last minute's average and the tasks that run this moment (the average
# lags a load that has just come). No process is started for it.
slowness_now() {
    local average tasks running load
    read -r average _ _ tasks _ </proc/loadavg
    load=$((10#${average%.*} * 1000 + 10#${average#*.} * 10))
    running=$(((${tasks%/*} - 1) * 1000))  # less this shell, which reads
    [ $running -gt $load ] && load=$running
    slowness=$((1000 + load / ORVANE_CORES))
}

now_us() { now_us=${EPOCHREALTIME//[^0-9]/}; }

# patient SECONDS: the bound for SECONDS of an idle native machine, as this
# machine needs it now; for a program that takes a bound as one number.
patient() {
    local slowness
    slowness_now
    echo $(($1 * ORVANE_WAIT_SCALE * slowness / 1000))
}

# wait_beyond WALL IDLE COMMAND...: true once COMMAND succeeds; false once
# WALL seconds as they stand (what the product itself takes, such as the
# runner's minute) and then the patient IDLE seconds have gone by.
wait_beyond() {
    local wall_us=$(($1 * 1000000)) budget_us=$(($2 * 1000000 * ORVANE_WAIT_SCALE)) last now_us slowness step
    shift 2
    now_us
    last=$now_us
    until "$@"; do
        now_us
        step=$((now_us - last))
        last=$now_us
        if [ $wall_us -gt 0 ]; then
            wall_us=$((wall_us - step))
        else
            slowness_now
            budget_us=$((budget_us - step * 1000 / slowness))
            [ $budget_us -le 0 ] && return 1
        fi
        sleep 0.25
    done
}

# wait_until IDLE COMMAND...: wait_beyond no wall time.
wait_until() { wait_beyond 0 "$@"; }

# wait_at_most SECONDS COMMAND...: true once COMMAND succeeds within SECONDS,
# as they stand.
wait_at_most() {
    local seconds=$1
    shift
    wait_beyond "$seconds" 0 "$@"
}
