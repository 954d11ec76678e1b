#!/usr/bin/env bash
# Installs what building and testing Orvane needs on Debian 12: the mingw-w64
# cross compiler, 32-bit Wine, a virtual X server, a CJK font, faketime for
# a clock moved past midnight, and the locales that give Wine the code pages
# the tests run under: 936 (zh_CN, the default), 950 (zh_TW) and 1252 (en_US).
set -euo pipefail

packages=(cmake g++ clang googletest libgtest-dev libbenchmark-dev
          g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine32:i386 wine64 xvfb
          fonts-wqy-microhei locales imagemagick xdotool file git faketime)

missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    [ "$(id -u)" -eq 0 ] || { echo "install-deps: run as root to install: ${missing[*]}" >&2; exit 1; }
    dpkg --add-architecture i386
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

for locale in zh_CN zh_TW en_US; do
    if ! locale -a 2>/dev/null | grep -qi "^$locale.utf8$"; then
        localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
    fi
done
