#!/usr/bin/env bash
# imports.sh OBJDUMP EXE: the executable is a 32-bit Windows GUI program that
# imports only DLLs every Windows ships (no libstdc++, libgcc or winpthread).
set -eu
objdump=$1 exe=$2
file "$exe" | grep -q 'PE32 executable (GUI) Intel 80386' || { file "$exe"; echo "not a 32-bit GUI PE"; exit 1; }
echo "ok: $(file -b "$exe")"
allowed='^(ADVAPI32|COMCTL32|GDI32|KERNEL32|msvcrt|OLE32|OLEAUT32|SHELL32|SHLWAPI|USER32)\.dll$'
# DLL names are compared as Windows does, whatever their case (ole32.dll).
shopt -s nocasematch
status=0
for dll in $("$objdump" -p "$exe" | awk '/DLL Name:/ {print $3}'); do
    if [[ $dll =~ $allowed ]]; then echo "ok: $dll"; else echo "not shipped with Windows: $dll"; status=1; fi
done
exit $status
