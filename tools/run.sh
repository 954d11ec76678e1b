#!/usr/bin/env bash
# Installs what is missing, builds Orvane.exe and starts it under Wine, in a
# Wine prefix of its own in build/run. With no X display it runs on a
# virtual one and saves a screenshot of the desktop to build/run/screen.png.
# Where this machine cannot execute 32-bit code, it starts the x86-64 build
# of the same sources instead (ORVANE_WINE_BUILD=x86-64 asks for that too).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
if [ "${ORVANE_WINE_BUILD:-}" != x86-64 ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    build=windows
    export ORVANE_WINE_LOADER=/usr/lib/wine/wine
else
    build=windows64
    export ORVANE_WINE_LOADER=/usr/lib/wine/wine64
    echo "run: starting the x86-64 build: this machine cannot execute 32-bit code, or ORVANE_WINE_BUILD=x86-64 asked for it"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target "orvane_$build"
exe=$PWD/build/$build/Orvane.exe

export ORVANE_WINE_STATE=$PWD/build/run
. tests/support/wine-session.sh
if [ -n "${DISPLAY:-}" ]; then
    mkdir -p "$ORVANE_WINE_STATE"
    wine_environment
    exec "$WINELOADER" "$exe"
fi
trap session_stop EXIT
session_start 1366 768
wine "$exe" >/dev/null 2>&1 &
sleep 5
import -window root "$ORVANE_WINE_STATE/screen.png"
echo "Orvane ran on a virtual 1366x768 screen; what it showed: $ORVANE_WINE_STATE/screen.png"
