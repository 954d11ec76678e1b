#!/usr/bin/env bash
# Installs what building and testing Orvane needs on Debian 12: the mingw-w64
# cross compiler, 32-bit Wine, a virtual X server, Xorg with its dummy
# video driver and xrandr (the tests of several monitors), a CJK font, git for the
# reproducibility check, the locales that give Wine the code pages the tests
# run under: 936 (zh_CN, the default), 950 (zh_TW) and 1252 (en_US); and
# qemu-user, whose qemu-i386 runs the PE32 emulated where this machine cannot
# execute 32-bit code, or anywhere ORVANE_EMULATE_PE32=1 asks for it; python3
# for the report of how close the tests came to their timeouts.
set -euo pipefail

packages=(cmake g++ clang googletest libgtest-dev libbenchmark-dev
          g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine32:i386 wine64 xvfb
          fonts-wqy-microhei locales imagemagick xdotool file git qemu-user python3
          xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils)

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" -eq 0 ] || { echo "install-deps: run as root to install: ${missing[*]}" >&2; exit 1; }
    dpkg --add-architecture i386
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install_missing "${packages[@]}"
for locale in zh_CN zh_TW en_US; do
    if ! locale -a 2>/dev/null | grep -qi "^$locale.utf8$"; then
        localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
    fi
done
