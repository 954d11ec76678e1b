# Shared by the checks that look for instructions in compiled code; source it.
# Usage: search_disassembly OBJDUMP FILTER FILE..., then report EXPECT FOUND_TITLE NONE_MESSAGE.

# Runs FILTER (a command reading an objdump listing on its input) over the
# disassembly of each FILE and keeps what it prints in $found; exits 2 when
# a file cannot be disassembled.
search_disassembly() {
    local objdump=$1 filter=$2 file listing
    shift 2
    found=""
    for file in "$@"; do
        listing=$("$objdump" -d --no-show-raw-insn "$file") || { echo "cannot disassemble $file"; exit 2; }
        found+=$("$filter" <<<"$listing")
    done
}

# Prints what was found (the first 20 lines) or that nothing was, and
# succeeds when that is what EXPECT (present or absent) says.
report() {
    local expect=$1 title=$2 none=$3
    if [ -n "$found" ]; then
        echo "$title"
        echo "$found" | head -20
        [ "$expect" == present ]
    else
        echo "$none"
        [ "$expect" == absent ]
    fi
}
