#!/usr/bin/env bash
# no-x87.sh [--expect-x87] OBJDUMP FILE...: the compiled code in FILE (objects
# or archives) does no x87 floating-point arithmetic. Loading and storing
# through the x87 stack is allowed: the 32-bit calling convention returns
# doubles in st(0). Exit 1 when arithmetic is found (with --expect-x87: when
# none is found), 2 when a file cannot be disassembled.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/disassembly-search.sh"
expect=absent
[ "$1" == --expect-x87 ] && { expect=present; shift; }
objdump=$1
shift
# Arithmetic, comparisons, conversions and rounding on the x87 stack.
arithmetic='[[:space:]]f(i?(add|sub|subr|mul|div|divr)p?|sqrt|rndint|prem1?|scale|chs|abs|u?comi?p*|icomp?|ild[lq]?|istt?p?[lq]?|tst|xtract)([[:space:]]|$)'
# Each hit with the function it is in.
x87_arithmetic() { awk -v re="$arithmetic" '/>:$/ { fn = $2; sub(":$", "", fn) } $0 ~ re { print fn ": " $0 }'; }
search_disassembly "$objdump" x87_arithmetic "$@"
report $expect "x87 arithmetic:" "no x87 arithmetic in $*"
