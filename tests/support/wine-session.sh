# Shell functions for running Windows programs under Wine on a private
# virtual X server. Source it, then call session_start / session_stop.
# Everything lives in ORVANE_WINE_STATE (a folder in the build tree): the
# Wine prefix, the X server's pid, and where the PE32 must be emulated, the
# loader folder that emulates it.
# ~/.wine is never touched. ORVANE_WINE_BITS names the build under test:
# 32 for the PE32 (the default), 64 for the x86-64 build.

: "${ORVANE_WINE_STATE:?set ORVANE_WINE_STATE to a folder in the build tree}"

# Wine's 32-bit loader starts only where this machine executes 32-bit code.
machine_runs_32_bit() { /usr/lib/wine/wine --version >/dev/null 2>&1; }

# Sets WINELOADER, the loader of the build under test, and ORVANE_WINE_EMULATED
# (1 where the PE32 runs under qemu-i386, else empty). Wine's own tools and
# the x86-64 test helpers run with the 64-bit loader, natively in any case.
# ORVANE_WAIT_SCALE stretches the test programs' waits for what a program
# they started does (tests/win/Patience.h): by 30 where it is emulated.
wine_environment() {
    export WINEPREFIX="$ORVANE_WINE_STATE/prefix"
    export WINEDEBUG=-all
    export LC_ALL="${ORVANE_WINE_LOCALE:-zh_CN.UTF-8}"
    export LANG="$LC_ALL"
    # No Mono or Gecko install prompts: Orvane needs neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export ORVANE_WINE_EMULATED="" ORVANE_WAIT_SCALE=1
    if [ "${ORVANE_WINE_BITS:-32}" == 64 ]; then
        export WINELOADER=/usr/lib/wine/wine64
    elif machine_runs_32_bit; then
        export WINELOADER=/usr/lib/wine/wine
    else
        export WINELOADER="$ORVANE_WINE_STATE/loader/lib/wine/wine"
        ORVANE_WINE_EMULATED=1 ORVANE_WAIT_SCALE=30
    fi
}

# A loader folder of Wine's layout whose 32-bit loader runs under qemu-i386.
# Wine starts a 32-bit program's new processes with the loader beside the
# running one's real file (adding "64" for a 64-bit program), so a PE32
# that starts another PE32 gets it emulated too. Nothing outside the folder
# changes: no binfmt_misc entry, no system file.
emulated_loader_make() {
    local folder=$ORVANE_WINE_STATE/loader
    command -v qemu-i386 >/dev/null ||
        { echo "wine-session: this machine cannot execute 32-bit code and qemu-i386 is missing (package qemu-user)" >&2; return 1; }
    mkdir -p "$folder/lib/wine" "$folder/share"
    cp /usr/lib/wine/wine "$folder/lib/wine/wine.elf"
    # Without WINELOADERNOEXEC the emulated loader re-executes itself natively.
    printf '#!/bin/sh\nWINELOADERNOEXEC=1 exec qemu-i386 -0 wine "%s" "$@"\n' "$folder/lib/wine/wine.elf" \
        >"$folder/lib/wine/wine"
    printf '#!/bin/sh\nexec /usr/lib/wine/wine64 "$@"\n' >"$folder/lib/wine/wine64"
    chmod +x "$folder/lib/wine/wine" "$folder/lib/wine/wine64"
    ln -sfn /usr/lib/wine/wineserver "$folder/lib/wine/wineserver"
    ln -sfn /usr/lib/i386-linux-gnu "$folder/lib/i386-linux-gnu"
    ln -sfn /usr/lib/x86_64-linux-gnu "$folder/lib/x86_64-linux-gnu"
    ln -sfn /usr/share/wine "$folder/share/wine"
}

# The prefix, made by the 64-bit loader, which runs on every machine. Where
# the 32-bit loader cannot run, wineboot leaves syswow64 without Wine's
# 32-bit DLLs, and a PE32 then cannot load kernel32.dll: they are copied in.
prefix_make() {
    WINELOADER=/usr/lib/wine/wine64 /usr/lib/wine/wine64 wineboot.exe -i >/dev/null 2>&1
    wineserver -w
    if [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
        cp -r /usr/lib/i386-linux-gnu/wine/i386-windows/. "$WINEPREFIX/drive_c/windows/syswow64/"
    fi
}

# Wine's own tools and the test helpers: Debian's `wine` would take the
# 32-bit loader wherever it is installed.
wine() { /usr/lib/wine/wine64 "$@"; }
# The build under test.
wine_product() { "$WINELOADER" "$@"; }

# Xvfb picks a free display itself and reports it, so sessions started at
# the same moment never share one.
display_start() {
    local width=$1 height=$2 number=""
    rm -f "$ORVANE_WINE_STATE/display"
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp \
        3>"$ORVANE_WINE_STATE/display" >/dev/null 2>&1 &
    echo $! >"$ORVANE_WINE_STATE/xvfb.pid"
    for _ in $(seq 100); do
        number=$(cat "$ORVANE_WINE_STATE/display" 2>/dev/null)
        [ -n "$number" ] && break
        sleep 0.1
    done
    [ -n "$number" ] || { echo "wine-session: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$number"
}

# Every program of the session shares one Wine virtual desktop as large as
# the X screen: it shows the wallpaper, and screen coordinates are X ones.
session_start() {
    local width=${1:-1920} height=${2:-1080}
    mkdir -p "$ORVANE_WINE_STATE"
    wine_environment
    if [ -n "$ORVANE_WINE_EMULATED" ]; then emulated_loader_make || return 1; fi
    display_start "$width" "$height" || return 1
    [ -f "$WINEPREFIX/system.reg" ] || prefix_make
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "${width}x${height}" /f >/dev/null 2>&1
    wineserver -k 2>/dev/null
    wineserver -w
    wineserver -p >/dev/null 2>&1
    # The first program of a server starts Wine's services, which keep its
    # output open: start them here, with output nowhere, so that later
    # programs' output ends with them.
    wine reg query 'HKCU\Software\Wine\Explorer' >/dev/null 2>&1
}

# An emulated program still starting up when its server ends connects
# later and starts a server anew: the programs of this session's emulating
# loader are ended first, by the loader's path, which no other session has.
emulated_programs_end() {
    local loader=$ORVANE_WINE_STATE/loader/lib/wine/wine.elf process
    for process in /proc/[0-9]*; do
        if tr '\0' ' ' 2>/dev/null <"$process/cmdline" | grep -qF " $loader "; then
            kill -9 "${process#/proc/}" 2>/dev/null
        fi
    done
}

session_stop() {
    wine_environment
    emulated_programs_end
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    if [ -f "$ORVANE_WINE_STATE/xvfb.pid" ]; then
        kill "$(cat "$ORVANE_WINE_STATE/xvfb.pid")" 2>/dev/null
        rm -f "$ORVANE_WINE_STATE/xvfb.pid"
    fi
}

session_restart() {
    session_stop
    session_start "$@"
}
