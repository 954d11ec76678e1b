#!/usr/bin/env bash
# no-seh-frames.sh [--expect-frames] OBJDUMP FILE...: the 32-bit code in FILE
# (an executable, objects or archives) never touches fs:0, the head of the
# thread's chain of structured exception handlers, so it registers no
# handler and the image may declare NO_SEH. Exit 1 when it does (with
# --expect-frames: when it does not), 2 when a file cannot be disassembled.
set -u
expect=absent
[ "$1" == --expect-frames ] && { expect=present; shift; }
objdump=$1
shift
found=""
for file in "$@"; do
    listing=$("$objdump" -d --no-show-raw-insn "$file") || { echo "cannot disassemble $file"; exit 2; }
    found+=$(grep -E '%fs:0x0([^0-9a-fx]|$)' <<<"$listing")
done
if [ -n "$found" ]; then
    echo "code that uses the handler chain at fs:0:"
    echo "$found" | head -20
    [ $expect == present ]
else
    echo "nothing touches fs:0 in $*"
    [ $expect == absent ]
fi
