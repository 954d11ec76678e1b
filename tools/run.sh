#!/usr/bin/env bash
# Installs what is missing, builds Orvane.exe and starts it under Wine, in a
# Wine prefix of its own in build/run.
#
#   bash tools/run.sh [YYYYMMDD]
#
# With an X display it opens the dialog there, to be worked by hand. With
# none it works the dialog on a virtual 1366x768 screen as a person would:
# it types the birth date (YYYYMMDD, 19800121 if none is given) and clicks
# Start; once the grid is the wallpaper it saves a screenshot of the
# desktop, the dialog over the grid, to build/run/screen.png, and ends.
# It starts the fastest build this machine runs: the PE32 where it executes
# 32-bit code, else the x86-64 build of the same sources.
# ORVANE_WINE_BUILD=pe32 asks for the PE32 anywhere (emulated by qemu-i386
# where it must be: a few seconds to start), ORVANE_WINE_BUILD=x86-64 for
# the x86-64 build.
set -euo pipefail
cd "$(dirname "$0")/.."
birth_date=${1:-19800121}
bash tools/install-deps.sh
export ORVANE_WINE_STATE=$PWD/build/run
. tests/support/wine-session.sh
case ${ORVANE_WINE_BUILD:-} in
    pe32) export ORVANE_WINE_BITS=32 ;;
    x86-64) export ORVANE_WINE_BITS=64 ;;
    "") if [ "$(pe32_mode)" == native ]; then export ORVANE_WINE_BITS=32; else export ORVANE_WINE_BITS=64; fi ;;
    *) echo "run: ORVANE_WINE_BUILD is pe32 or x86-64, not '$ORVANE_WINE_BUILD'" >&2; exit 2 ;;
esac
wine_environment
emulated_because="this machine cannot execute 32-bit code"
[ "${ORVANE_EMULATE_PE32:-}" != 1 ] || emulated_because="ORVANE_EMULATE_PE32=1 asks for the PE32 emulated"
if [ "$ORVANE_WINE_BITS" == 32 ]; then
    build=windows
    if [ -n "$ORVANE_WINE_EMULATED" ]; then
        echo "run: starting the PE32, emulated by qemu-i386: $emulated_because"
    else
        echo "run: starting the PE32"
    fi
else
    build=windows64
    if [ -n "${ORVANE_WINE_BUILD:-}" ]; then
        echo "run: starting the x86-64 build: ORVANE_WINE_BUILD=x86-64 asked for it"
    else
        echo "run: starting the x86-64 build: $emulated_because (ORVANE_WINE_BUILD=pe32 starts the PE32 emulated)"
    fi
fi
# Without a display the dialog is worked through the x86-64 build's test
# helpers: dialog_driver reads where its controls are.
targets=("orvane_$build")
[ -n "${DISPLAY:-}" ] || targets+=(orvane_windows64)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target "${targets[@]}"
exe=$PWD/build/$build/Orvane.exe

if [ -n "${DISPLAY:-}" ]; then
    mkdir -p "$ORVANE_WINE_STATE"
    if [ -n "$ORVANE_WINE_EMULATED" ]; then emulated_loader_make; fi
    [ -f "$WINEPREFIX/system.reg" ] || prefix_make || exit 1
    exec "$WINELOADER" "$exe"
fi

helpers=$PWD/build/windows64/tests/win
export ORVANE_DRIVER=$helpers/dialog_driver.exe
# The dialog worked as the end-to-end tests work it: driver, click, type_date.
. tests/support/dialog-driver.sh
screen=$ORVANE_WINE_STATE/screen.png
shown() {  # shown WHAT: the screenshot, and what it shows
    import -window root "$screen"
    echo "run: $1"
    echo "run: what Orvane showed on a virtual 1366x768 screen: $screen"
}
die() { shown "$1"; exit 1; }

# The session's end kills every program of the prefix, the X server among
# them: the shell is not to report them, nor the end to fail the run.
trap 'session_stop >/dev/null 2>&1 || true' EXIT
session_start 1366 768
# No wallpaper to begin with (an earlier run left its grid there), so that
# the wait below sees this run's.
wine "$helpers/runner_probe.exe" setwallpaper "" >/dev/null 2>&1
wine_product "$exe" >/dev/null 2>&1 &
disown -a
# Emulated, the dialog takes a few seconds to open; the driver's waits
# stretch with ORVANE_WAIT_SCALE.
driver wait >/dev/null || die "the dialog did not open"
type_date "$birth_date"
click "$IDC_START"
picture=$(wine cmd /c 'echo %TEMP%\Orvane.bmp' 2>/dev/null | tr -d '\r')
if ! driver wallpaper "$picture" >/dev/null; then
    # A date that is none, say, gets a message box: its text says why.
    message=$(driver messagebox) || message=""
    die "the grid of $birth_date did not become the wallpaper${message:+: $message}"
fi
driver settle >/dev/null || die "Start did not return"
# Setting the wallpaper repaints the virtual desktop over the dialog.
driver redraw >/dev/null || die "the dialog does not answer"
shown "the grid of $birth_date is the wallpaper"
