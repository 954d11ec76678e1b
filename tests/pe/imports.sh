#!/usr/bin/env bash
# imports.sh OBJDUMP EXE: the executable is a 32-bit Windows GUI program that
# imports only DLLs every Windows ships (no libstdc++, libgcc or winpthread),
# and only those both roles use: a DLL imported loads, with what it imports,
# before the search order is set, and the runner would load it for nothing
# (shell32, ole32 and oleaut32 are loaded by the dialog when it needs them;
# the runner maps no COM).
set -eu
objdump=$1 exe=$2
file "$exe" | grep -q 'PE32 executable (GUI) Intel 80386' || { file "$exe"; echo "not a 32-bit GUI PE"; exit 1; }
echo "ok: $(file -b "$exe")"
allowed='^(ADVAPI32|GDI32|KERNEL32|msvcrt|USER32)\.dll$'
status=0
for dll in $("$objdump" -p "$exe" | awk '/DLL Name:/ {print $3}'); do
    if [[ $dll =~ $allowed ]]; then echo "ok: $dll"; else echo "not a DLL both roles use, or not one every Windows ships: $dll"; status=1; fi
done
exit $status
