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
ctest --test-dir build --output-on-failure -j"$(nproc)" || status=$?
tools/timeout-margins build || true
exit $status
