#!/usr/bin/env bash
# resources.sh OBJDUMP EXE: the executable carries its manifest (asking for
# the invoker's rights, per-monitor DPI-aware with the older system-wide
# declaration beside it, for x86), icon 128, dialog 102, the string table
# of the texts it shows and its version information.
set -u
objdump=$1 exe=$2
# "TYPE/NAME" in hexadecimal for each resource, from the resource directory that objdump
# prints: type entries are indented by three spaces, name entries by five.
resources=$("$objdump" -p "$exe" | awk '
    { id = $4; sub(",", "", id) }
    /^[0-9a-f]+   Entry: ID: / { type = id }
    /^[0-9a-f]+     Entry: ID: / { print type "/" id }')
status=0
check() {  # check WHAT CONDITION...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; status=1; fi
}
has_resource() { grep -qx "$1" <<<"$resources"; }
has_text() { grep -qaF "$1" "$exe"; }
check "manifest (RT_MANIFEST 1)" has_resource 0x000018/0x000001
check "icon group 128" has_resource 0x00000e/0x000080
check "icon images" grep -q '^0x000003/' <<<"$resources"
check "dialog 102" has_resource 0x000005/0x000066
check "string table (RT_STRING)" grep -q '^0x000006/' <<<"$resources"
check "version information (RT_VERSION 1)" has_resource 0x000010/0x000001
check "manifest for x86" has_text 'processorArchitecture="x86"'
check "manifest asks for the invoker's rights" has_text 'level="asInvoker"'
check "manifest declares per-monitor (v2) DPI awareness" has_text '>PerMonitorV2, PerMonitor</dpiAwareness>'
check "manifest declares DPI awareness as Windows before 10 reads it" has_text '>true/pm</dpiAware>'
exit $status
