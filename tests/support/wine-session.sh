# Shell functions for running Windows programs under Wine on a private
# virtual X server. Source it, then call session_start / session_stop.
# Everything lives in ORVANE_WINE_STATE (a folder in the build tree): the
# Wine prefix, the X server's pid and session.env, which wine-run reads.
# ~/.wine is never touched. ORVANE_WINE_LOADER names Wine's loader for the
# build under test: /usr/lib/wine/wine for the PE32 (the default),
# /usr/lib/wine/wine64 for the x86-64 build.

: "${ORVANE_WINE_STATE:?set ORVANE_WINE_STATE to a folder in the build tree}"

wine_environment() {
    export WINEPREFIX="$ORVANE_WINE_STATE/prefix"
    export WINEDEBUG=-all
    export LC_ALL="${ORVANE_WINE_LOCALE:-zh_CN.UTF-8}"
    export LANG="$LC_ALL"
    # No Mono or Gecko install prompts: Orvane needs neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # Wine starts its own helper programs with the loader named here.
    export WINELOADER="${ORVANE_WINE_LOADER:-/usr/lib/wine/wine}"
}

# Debian's `wine` always takes the 32-bit loader where it is installed.
wine() { "$WINELOADER" "$@"; }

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
    "$WINELOADER" --version >/dev/null 2>&1 ||
        { echo "wine-session: $WINELOADER cannot run on this machine" >&2; return 1; }
    display_start "$width" "$height" || return 1
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wine wineboot.exe -i >/dev/null 2>&1
        wineserver -w
    fi
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "${width}x${height}" /f >/dev/null 2>&1
    wineserver -k 2>/dev/null
    wineserver -w
    wineserver -p >/dev/null 2>&1
    # The first program of a server starts Wine's services, which keep its
    # output open: start them here, with output nowhere, so that later
    # programs' output ends with them.
    wine reg query 'HKCU\Software\Wine\Explorer' >/dev/null 2>&1
    cat >"$ORVANE_WINE_STATE/session.env" <<ENV
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all LC_ALL='$LC_ALL' LANG='$LANG'
export WINEDLLOVERRIDES='mscoree,mshtml=' DISPLAY='$DISPLAY' WINELOADER='$WINELOADER'
ENV
}

session_stop() {
    wine_environment
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    if [ -f "$ORVANE_WINE_STATE/xvfb.pid" ]; then
        kill "$(cat "$ORVANE_WINE_STATE/xvfb.pid")" 2>/dev/null
        rm -f "$ORVANE_WINE_STATE/xvfb.pid"
    fi
    rm -f "$ORVANE_WINE_STATE/session.env"
}

session_restart() {
    session_stop
    session_start "$@"
}
