#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# native unit tests under sanitizers, then the Windows tests under Wine.
# Then says how close the tests came to their timeouts.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
status=0
# Three tests for each core at once: the Wine tests among them are held to
# the sessions the machine bears (cmake/WindowsTests.cmake.in), and those
# that wait out the runner's minute use little of it.
ctest --test-dir build --output-on-failure -j"$((3 * $(nproc)))" || status=$?
tools/timeout-margins build || true
exit $status
