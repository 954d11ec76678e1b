#!/usr/bin/env bash
# hardening.sh OBJDUMP EXE: the executable's header declares the protections
# that Windows' binary checks expect: ASLR with the relocations it needs, DEP,
# terminal-server awareness; a PE32 also NO_SEH (no-seh-frames.sh checks that
# this is true), a PE32+ high-entropy ASLR.
set -u
objdump=$1 exe=$2
header=$("$objdump" -p "$exe") || { echo "cannot read the header of $exe"; exit 2; }
field() { awk -v name="$1" '$1 == name { print $2; exit }' <<<"$header"; }
number() { local hex=${1#0x}; echo $((16#${hex:-x})); }  # objdump prints hexadecimal, with or without 0x
characteristics=$(number "$(field Characteristics)")
dll_characteristics=$(number "$(field DllCharacteristics)")
relocations_size=$(number "$(awk '$1 == "Entry" && $2 == "5" { print $4 }' <<<"$header")")
echo "$exe: $(field Magic | sed 's/^010b$/PE32/; s/^020b$/PE32+/'), DllCharacteristics 0x$(field DllCharacteristics)"
status=0
check() {  # check WHAT CONDITION...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; status=1; fi
}
declares() { (( dll_characteristics & $1 )); }
# IMAGE_FILE_RELOCS_STRIPPED is 0x0001.
has_relocations() { (( relocations_size > 0 && !(characteristics & 0x0001) )); }
check "ASLR (DYNAMIC_BASE)" declares 0x0040
check "relocations for ASLR (.reloc, not stripped)" has_relocations
check "DEP (NX_COMPAT)" declares 0x0100
check "TERMINAL_SERVICE_AWARE" declares 0x8000
case $(field Magic) in
010b) check "NO_SEH" declares 0x0400 ;;
020b) check "HIGH_ENTROPY_VA" declares 0x0020 ;;
*) echo "FAIL: neither PE32 nor PE32+"; status=1 ;;
esac
exit $status
