#!/usr/bin/env bash
# Installs what is missing, builds Orvane.exe and starts it under Wine, in a
# Wine prefix of its own in build/run. With no X display it runs on a
# virtual one and saves a screenshot of the desktop to build/run/screen.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target orvane_windows
exe=$PWD/build/windows/Orvane.exe

export ORVANE_WINE_STATE=$PWD/build/run
. tests/support/wine-session.sh
if [ -n "${DISPLAY:-}" ]; then
    mkdir -p "$ORVANE_WINE_STATE"
    wine_environment
    exec wine "$exe"
fi
session_start 1366 768
wine "$exe" >/dev/null 2>&1 &
sleep 5
import -window root "$ORVANE_WINE_STATE/screen.png"
session_stop
echo "Orvane ran on a virtual 1366x768 screen; what it showed: $ORVANE_WINE_STATE/screen.png"
