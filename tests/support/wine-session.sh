# Shell functions for running Windows programs under Wine on a private
# virtual X server. Source it, then call session_start / session_stop.
# Everything lives in ORVANE_WINE_STATE (a folder in the build tree): the
# Wine prefix, the X server's pid, and where the PE32 must be emulated, the
# loader folder that emulates it. Where ORVANE_WINE_TEMPLATE names a
# finished prefix (tests/support/wine-template), a new session's prefix is
# made from it in a moment instead of by Wine in some 20 s.
# ~/.wine is never touched. ORVANE_WINE_BITS names the build under test:
# 32 for the PE32 (the default), 64 for the x86-64 build.

support_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$support_folder/patience.sh"

# How the PE32 runs here, asked once and handed down: native or emulated.
pe32_mode() {
    if [ -z "${ORVANE_PE32_MODE:-}" ]; then
        ORVANE_PE32_MODE=$("$support_folder/pe32-mode") || return 1
        export ORVANE_PE32_MODE
    fi
    echo "$ORVANE_PE32_MODE"
}

# Sets WINELOADER, the loader of the build under test, ORVANE_WINE_EMULATED
# (1 where the PE32 runs under qemu-i386, else empty) and the waits' timing
# (patience.sh).
# Wine's own tools and the x86-64 test helpers run with the 64-bit loader,
# natively in any case.
wine_environment() {
    : "${ORVANE_WINE_STATE:?set ORVANE_WINE_STATE to a folder in the build tree}"
    export WINEPREFIX="$ORVANE_WINE_STATE/prefix"
    export WINEDEBUG=-all
    export LC_ALL="${ORVANE_WINE_LOCALE:-zh_CN.UTF-8}"
    export LANG="$LC_ALL"
    # No Mono or Gecko install prompts: Orvane needs neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export ORVANE_WINE_EMULATED=""
    if [ "${ORVANE_WINE_BITS:-32}" == 64 ]; then
        export WINELOADER=/usr/lib/wine/wine64
    else
        pe32_mode >/dev/null || return 1
        case $ORVANE_PE32_MODE in
            native) export WINELOADER=/usr/lib/wine/wine ;;
            emulated)
                export WINELOADER="$ORVANE_WINE_STATE/loader/lib/wine/wine"
                ORVANE_WINE_EMULATED=1 ;;
        esac
    fi
    wait_environment "$ORVANE_WINE_EMULATED"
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
    # The guest's address space is 2 GB, a 32-bit Windows program's own, and
    # 16 MB more, without which Wine cannot map its shared user data just
    # below 2 GB. With qemu's 4 GB, Wine reserves the 2 GB above for itself;
    # qemu 7.2 takes Wine's MAP_FIXED_NOREPLACE for a mere hint, so Wine
    # then probes that reserve 64 KB at a time, each probe a slow search in
    # qemu: about 90 s of CPU per program start, 4 s without.
    printf '#!/bin/sh\nWINELOADERNOEXEC=1 exec qemu-i386 -R 0x81000000 -0 wine "%s" "$@"\n' "$folder/lib/wine/wine.elf" \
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
# A wineboot cut short (by a full disk, say) still leaves a registry behind:
# such a prefix fails here, with what wineboot said, rather than in every
# test that would be made from it.
prefix_make() {
    local windows=$WINEPREFIX/drive_c/windows said copied=yes
    said=$(WINELOADER=/usr/lib/wine/wine64 /usr/lib/wine/wine64 wineboot.exe -i 2>&1)
    wineserver -w
    if [ -d "$windows/syswow64" ] && [ ! -f "$windows/syswow64/kernel32.dll" ]; then
        cp -r /usr/lib/i386-linux-gnu/wine/i386-windows/. "$windows/syswow64/" 2>/dev/null || copied=no
    fi
    if [ -f "$WINEPREFIX/system.reg" ] && [ -f "$windows/system32/kernel32.dll" ] &&
        [ -f "$windows/syswow64/kernel32.dll" ] && [ -d "$windows/winsxs" ] && [ $copied == yes ]; then
        return 0
    fi
    echo "wineboot left the prefix $WINEPREFIX unfinished; it said:" >&2
    echo "$said" >&2
    [ $copied == yes ] || echo "and Wine's 32-bit DLLs could not be copied into syswow64" >&2
    df -h "$ORVANE_WINE_STATE" >&2
    return 1
}

# The session's prefix, from the template: Wine's DLLs linked, not copied
# (1.2 GB, which no test writes), the rest copied, since Wine writes its
# registry files in place.
prefix_from_template() {
    local template=${ORVANE_WINE_TEMPLATE:-} folder
    if [ -z "$template" ] || [ ! -f "$template/system.reg" ]; then
        prefix_make
        return
    fi
    local dlls=(drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs)
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    tar -C "$template" "${dlls[@]/#/--exclude=./}" --exclude=./wineserver -cf - . | tar -C "$WINEPREFIX" -xf -
    for folder in "${dlls[@]}"; do
        cp -al "$template/$folder" "$WINEPREFIX/$folder" || return 1
    done
}

# once_more WHAT COMMAND...: COMMAND, and where it fails, once more, after a
# line in the log that says WHAT went wrong (on stderr, which no caller
# reads as COMMAND's output); the status is the last run's. For what a busy
# machine now and then loses once: a Wine program that ends at its start
# without a word, a key on its way through X.
once_more() {
    local what=$1
    shift
    "$@" && return
    echo "$what: once more" >&2
    "$@"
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
    echo $! >"$ORVANE_WINE_STATE/xserver.pid"
    for _ in $(seq 100); do
        number=$(cat "$ORVANE_WINE_STATE/display" 2>/dev/null)
        [ -n "$number" ] && break
        sleep 0.1
    done
    [ -n "$number" ] || { echo "wine-session: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$number"
}

# Several monitors: Xorg with the dummy video driver, whose RandR outputs
# DUMMY0..DUMMY15 Wine 8 takes for monitors, as long as no Wine virtual
# desktop is set (Xvfb, xrandr's own monitors and every virtual desktop
# show one). It runs as root and needs no GPU or console; like Xvfb it
# picks a free display and reports it. Wine's desktop then paints no
# wallpaper: the pictures are checked as files.
xorg_display_start() {
    local number="" config=$ORVANE_WINE_STATE/dummy.conf
    printf '%s\n' 'Section "ServerFlags"' '  Option "AutoAddDevices" "false"' '  Option "AutoEnableDevices" "false"' \
        '  Option "DontVTSwitch" "true"' EndSection 'Section "Device"' '  Identifier "dummy"' '  Driver "dummy"' \
        '  VideoRam 256000' EndSection 'Section "Monitor"' '  Identifier "monitor"' '  HorizSync 5.0-1000.0' \
        '  VertRefresh 5.0-200.0' EndSection 'Section "Screen"' '  Identifier "screen"' '  Device "dummy"' \
        '  Monitor "monitor"' '  DefaultDepth 24' '  SubSection "Display"' '    Depth 24' '    Virtual 6000 3000' \
        '  EndSubSection' EndSection >"$config"
    rm -f "$ORVANE_WINE_STATE/display"
    /usr/lib/xorg/Xorg -displayfd 3 -config "$config" -noreset -nolisten tcp -logfile "$ORVANE_WINE_STATE/xorg.log" \
        -keeptty -novtswitch 3>"$ORVANE_WINE_STATE/display" >/dev/null 2>&1 &
    echo $! >"$ORVANE_WINE_STATE/xserver.pid"
    wait_at_most 20 test -s "$ORVANE_WINE_STATE/display"
    number=$(cat "$ORVANE_WINE_STATE/display" 2>/dev/null)
    [ -n "$number" ] || { echo "wine-session: Xorg did not start (see $ORVANE_WINE_STATE/xorg.log)" >&2; return 1; }
    export DISPLAY=":$number"
}

# monitors_layout WxH+X+Y...: the dummy server's outputs laid out as
# monitors, DUMMY0 the first (the primary), DUMMY1 the next and so on, the
# others off. Wine puts the primary at (0,0): a monitor left of or above it
# has negative coordinates. A mode an output lacks is made first. Wine
# reads the server's current resources without asking it to probe its
# outputs: a plain query after the change makes it probe, or Wine may go on
# seeing the layout as it was.
monitors_layout() {
    local arguments=() index=0 monitor mode x y width=0 height=0
    for monitor; do
        mode=${monitor%%+*}
        x=${monitor#*+}
        y=${x#*+}
        x=${x%%+*}
        xrandr --newmode "$mode" 0 "${mode%x*}" 0 0 0 "${mode#*x}" 0 0 0 2>/dev/null
        xrandr --addmode "DUMMY$index" "$mode" 2>/dev/null
        arguments+=(--output "DUMMY$index" --mode "$mode" --pos "${x}x${y}")
        [ $index == 0 ] && arguments+=(--primary)
        [ $((x + ${mode%x*})) -gt $width ] && width=$((x + ${mode%x*}))
        [ $((y + ${mode#*x})) -gt $height ] && height=$((y + ${mode#*x}))
        index=$((index + 1))
    done
    for index in $(seq $index 3); do arguments+=(--output "DUMMY$index" --off); done
    xrandr --fb "${width}x${height}" "${arguments[@]}" || return 1
    xrandr >/dev/null
}

# The session's Wine server started anew, keeping it up between programs,
# with LINEs of a .reg file (reg_import) set by its first program. That
# program starts Wine's services, which keep its output open: it runs with
# output nowhere, so that later programs' output ends with them. What it
# answers does not matter (under load it now and then fails), and it is no
# failure of the session.
server_restart() {  # server_restart [LINE...]
    wineserver -k 2>/dev/null
    wineserver -w
    wineserver -p >/dev/null 2>&1
    reg_import "$@" || true
}

# desktop_in_registry [WxH]: the Wine virtual desktop that every program of
# the session shares, of that size (none without one), written into the
# prefix's registry file while no Wine server runs. Wine's desktop starts
# with the server's first program and reads it then, so a program could
# set it only for a server started after it.
desktop_in_registry() {
    local file=$WINEPREFIX/user.reg
    awk -v size="${1:-}" -v now="$(date +%s)" '
        /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key) }
        key == "[Software\\\\Wine\\\\Explorer]" && /^"Desktop"=/ { next }
        key == "[Software\\\\Wine\\\\Explorer\\\\Desktops]" && /^"Default"=/ { next }
        { print }
        END {
            if (size == "") exit
            printf "\n[Software\\\\Wine\\\\Explorer] %s\n\"Desktop\"=\"Default\"\n", now
            printf "\n[Software\\\\Wine\\\\Explorer\\\\Desktops] %s\n\"Default\"=\"%s\"\n", now, size
        }' "$file" >"$file.new" && mv "$file.new" "$file"
}

# A session of several monitors (monitors_layout LAYOUT, a text of its
# WxH+X+Y words) on Xorg's dummy driver, with no virtual desktop; LINEs of a
# .reg file as session_start.
monitors_session_start() {  # monitors_session_start LAYOUT [LINE...]
    mkdir -p "$ORVANE_WINE_STATE"
    wine_environment
    if [ -n "$ORVANE_WINE_EMULATED" ]; then emulated_loader_make || return 1; fi
    session_guard_start
    xorg_display_start || return 1
    # Laid out before the prefix's first Wine program.
    monitors_layout $1 || return 1
    [ -f "$WINEPREFIX/system.reg" ] || prefix_from_template || return 1
    desktop_in_registry || return 1
    server_restart "${@:2}"
}

# reg_line NAME DATA [expand]: the line of a .reg file that sets NAME to the
# text DATA (of any script), as REG_SZ, or with `expand` as REG_EXPAND_SZ.
reg_line() {
    if [ "${3:-}" == expand ]; then
        # The UTF-16 bytes of the text and its terminating null, in hex.
        printf '"%s"=hex(2):%s00,00\n' "$1" "$(printf '%s' "$2" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//')"
    else
        local data=${2//\\/\\\\}
        printf '"%s"="%s"\n' "$1" "${data//\"/\\\"}"
    fi
}

# reg_import LINE...: the lines of a .reg file (keys in brackets, reg_line
# values, NAME=- to delete one), imported by one Wine start: each
# `wine reg add` is a whole one.
reg_import() {
    local file=$ORVANE_WINE_STATE/import.reg
    { printf '\xef\xbb\xbfWindows Registry Editor Version 5.00\n\n'; printf '%s\n' "$@"; } |
        sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE >"$file"
    wine regedit /S "Z:${file//\//\\}" >/dev/null 2>&1
}

# Every program of the session shares one Wine virtual desktop as large as
# the X screen: it shows the wallpaper, and screen coordinates are X ones.
# LINEs of a .reg file (reg_import) are set by the server's first program.
session_start() {  # session_start [WIDTH HEIGHT [LINE...]]
    local width=${1:-1920} height=${2:-1080}
    mkdir -p "$ORVANE_WINE_STATE"
    wine_environment
    if [ -n "$ORVANE_WINE_EMULATED" ]; then emulated_loader_make || return 1; fi
    session_guard_start
    display_start "$width" "$height" || return 1
    [ -f "$WINEPREFIX/system.reg" ] || prefix_from_template || return 1
    desktop_in_registry "${width}x${height}" || return 1
    server_restart "${@:3}"
}

# Every process of this session's prefix, by the WINEPREFIX in its
# environment, which no other session has: an emulated program still
# starting up when its server ends would connect later and start a server
# anew, and a program hung in a way the server cannot end must not outlive
# the session either.
prefix_programs_end() {
    local pids
    pids=$("$support_folder/prefix-processes" "$WINEPREFIX")
    [ -z "$pids" ] || kill -9 $pids 2>/dev/null
}

# A guard outside the test's process tree ends the session once the shell
# that started it has gone, however it went: a test that CTest times out is
# killed, and cannot end its session itself. The guard has no WINEPREFIX of
# its own, so that it is none of the session's processes. It looks once a
# second, and a session's prefix is the next session's of the same test
# (the test run again): a guard whose shell has just gone would end that
# session's processes too. So a session, before it starts anything, ends
# the guard of the one before it and does that guard's work itself.
session_guard_start() {
    [ "${session_guard:-}" == "$$" ] && return
    session_guard=$$
    earlier_guard_end
    ( env -u WINEPREFIX setsid "$support_folder/session-guard" "$$" "$WINEPREFIX" \
        </dev/null >/dev/null 2>&1 & )
}
earlier_guard_end() {
    local pid
    pid=$(cat "$ORVANE_WINE_STATE/guard.pid" 2>/dev/null) || return 0
    is_guard_of_prefix "$pid" || return 0
    kill "$pid" 2>/dev/null
    wait_at_most 5 guard_ended "$pid"
    prefix_programs_end
}
# is_guard_of_prefix PID: PID is a session guard of this prefix, not yet
# ended (an ended process's command line reads empty).
is_guard_of_prefix() {
    local command
    command=$(tr '\0' ' ' 2>/dev/null <"/proc/$1/cmdline") || return 1
    [[ "$command" == *"/session-guard "*" $WINEPREFIX " ]]
}
guard_ended() { ! is_guard_of_prefix "$1"; }

session_stop() {
    wine_environment
    wineserver -k 2>/dev/null
    prefix_programs_end
    wineserver -w 2>/dev/null
    if [ -f "$ORVANE_WINE_STATE/xserver.pid" ]; then
        kill "$(cat "$ORVANE_WINE_STATE/xserver.pid")" 2>/dev/null
        rm -f "$ORVANE_WINE_STATE/xserver.pid"
    fi
}

session_restart() {
    session_stop
    session_start "$@"
}
