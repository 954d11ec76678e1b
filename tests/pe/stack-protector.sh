#!/usr/bin/env bash
# stack-protector.sh NM ARCHIVE...: the program's own compiled code checks
# stack canaries: its functions that hold arrays call __stack_chk_fail when
# the canary was overwritten. Without -fstack-protector-strong no object
# refers to it.
set -u
nm=$1
shift
status=0
for archive in "$@"; do
    symbols=$("$nm" "$archive") || { echo "cannot list the symbols of $archive"; exit 2; }
    # i686 names carry a leading underscore.
    if grep -qE ' U _?__stack_chk_fail$' <<<"$symbols"; then
        echo "ok: $(basename "$archive") checks stack canaries"
    else
        echo "FAIL: $(basename "$archive") has no stack canary checks"
        status=1
    fi
done
exit $status
