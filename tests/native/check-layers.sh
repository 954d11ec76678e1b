#!/usr/bin/env bash
# check-layers.sh SOURCE_DIR: the product's folders include only themselves
# and folders below them, so their includes form no loop. From the bottom:
#   framework  the MFC-style layer, handle owners, file paths
#   files      the platform's few file operations: whole writes, renames,
#              reads and writes in place, a file's identity
#   grid       birth date, day count, layout, drawing
#   picture    the picture file: its format, reading it back, writing it
#              whole or in part, the staging file
#   desktop    applying and clearing the wallpaper, the runner's messages
#   setting    the stored birth date: reading, writing, checking it
#   session    who is the session's runner: its file name, its mutex, and
#              the turns the dialogs take
#   cycle      the runner's cycle, once a minute
#   control    Start and Stop: ending the runners, the Startup copy
#   dialog     the control dialog, the scrambled home-page address
#   app        the application object: the role at start-up
# Beside them, res (the resources and their identifiers) may be included
# anywhere; a folder that is neither, tests/ say, never.
set -u
cd "$1"
layers=(framework files grid picture desktop setting session cycle control dialog app)
rank() {  # rank FOLDER: its place among the layers; -1 for res, nothing for any other folder
    local i
    for i in "${!layers[@]}"; do [ "${layers[$i]}" == "$1" ] && echo "$i" && return; done
    [ "$1" == res ] && echo -1
}
status=0
for folder in "${layers[@]}"; do
    own=$(rank "$folder")
    while IFS=: read -r file _ included; do
        target=${included%%/*}
        theirs=$(rank "$target")
        if [ -z "$theirs" ]; then
            echo "outside the product: $file includes $included ($target is no layer of it)"
            status=1
        elif [ "$theirs" -gt "$own" ]; then
            echo "upward: $file includes $included ($folder is below $target)"
            status=1
        fi
    done < <(grep -HnoE '^#include "[a-z]+/[^"]+"' "$folder"/* | sed -E 's/:[0-9]+:#include "/::/; s/"$//')
done
[ $status -eq 0 ] && echo "includes run downwards only: ${layers[*]}"
exit $status
