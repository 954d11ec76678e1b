# Shell functions for running Windows programs under Wine on a private
# virtual X server. Source it, then call session_start / session_stop.
# Everything lives in ORVANE_WINE_STATE (a folder in the build tree): the
# Wine prefix, the X server's pid and session.env, which wine-run reads.
# ~/.wine is never touched.

: "${ORVANE_WINE_STATE:?set ORVANE_WINE_STATE to a folder in the build tree}"

wine_environment() {
    export WINEPREFIX="$ORVANE_WINE_STATE/prefix"
    export WINEDEBUG=-all
    export LC_ALL=zh_CN.UTF-8
    export LANG=zh_CN.UTF-8
    # No Mono or Gecko install prompts: Orvane needs neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

free_display_number() {
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo "$n"
}

display_start() {
    local width=$1 height=$2 n
    n=$(free_display_number)
    Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
    echo $! >"$ORVANE_WINE_STATE/xvfb.pid"
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
    done
    export DISPLAY=":$n"
}

# Every program of the session shares one Wine virtual desktop as large as
# the X screen: it shows the wallpaper, and screen coordinates are X ones.
session_start() {
    local width=${1:-1920} height=${2:-1080}
    mkdir -p "$ORVANE_WINE_STATE"
    wine_environment
    display_start "$width" "$height"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i >/dev/null 2>&1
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
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8
export WINEDLLOVERRIDES='mscoree,mshtml=' DISPLAY='$DISPLAY'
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
