#!/usr/bin/env bash
# Installs what is missing, builds Orvane.exe and starts it under Wine, in a
# Wine prefix of its own in build/run. With no X display it runs on a
# virtual one and saves a screenshot of the desktop to build/run/screen.png.
# It starts the fastest build this machine runs: the PE32 where it executes
# 32-bit code, else the x86-64 build of the same sources.
# ORVANE_WINE_BUILD=pe32 asks for the PE32 anywhere (emulated by qemu-i386
# where it must be: a minute or so to start), ORVANE_WINE_BUILD=x86-64 for
# the x86-64 build.
set -euo pipefail
cd "$(dirname "$0")/.."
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
if [ "$ORVANE_WINE_BITS" == 32 ]; then
    build=windows
    if [ -n "$ORVANE_WINE_EMULATED" ]; then
        echo "run: starting the PE32, emulated by qemu-i386: this machine cannot execute 32-bit code"
    else
        echo "run: starting the PE32"
    fi
else
    build=windows64
    if [ -n "${ORVANE_WINE_BUILD:-}" ]; then
        echo "run: starting the x86-64 build: ORVANE_WINE_BUILD=x86-64 asked for it"
    else
        echo "run: starting the x86-64 build: this machine cannot execute 32-bit code (ORVANE_WINE_BUILD=pe32 starts the PE32 emulated)"
    fi
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target "orvane_$build"
exe=$PWD/build/$build/Orvane.exe

if [ -n "${DISPLAY:-}" ]; then
    mkdir -p "$ORVANE_WINE_STATE"
    if [ -n "$ORVANE_WINE_EMULATED" ]; then emulated_loader_make; fi
    [ -f "$WINEPREFIX/system.reg" ] || prefix_make
    exec "$WINELOADER" "$exe"
fi
trap session_stop EXIT
session_start 1366 768
wine_product "$exe" >/dev/null 2>&1 &
# The screenshot once the dialog is on screen (emulated, that takes a minute or so).
for _ in $(seq 900); do
    xdotool search --onlyvisible --name '^Orvane' >/dev/null 2>&1 && break
    sleep 0.2
done
sleep 1  # its controls are painted just after the window is shown
import -window root "$ORVANE_WINE_STATE/screen.png"
echo "Orvane ran on a virtual 1366x768 screen; what it showed: $ORVANE_WINE_STATE/screen.png"
