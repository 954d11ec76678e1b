#!/usr/bin/env bash
# no-seh-frames.sh [--expect-frames] OBJDUMP FILE...: the 32-bit code in FILE
# (an executable, objects or archives) never touches fs:0, the head of the
# thread's chain of structured exception handlers, so it registers no
# handler and the image may declare NO_SEH. Exit 1 when it does (with
# --expect-frames: when it does not), 2 when a file cannot be disassembled.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/disassembly-search.sh"
expect=absent
[ "$1" == --expect-frames ] && { expect=present; shift; }
objdump=$1
shift
handler_chain() { grep -E '%fs:0x0([^0-9a-fx]|$)'; }
search_disassembly "$objdump" handler_chain "$@"
report $expect "code that uses the handler chain at fs:0:" "nothing touches fs:0 in $*"
