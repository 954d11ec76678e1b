#!/usr/bin/env bash
# reproducible.sh SOURCE_DIR BUILD_TYPE EXE WORK_DIR: builds Orvane.exe once
# more, from a copy of the sources (the files git tracks, as they are in the
# working tree: add a new file before running it) in another folder, in a
# build folder of another name, and compares its bytes with EXE. WORK_DIR is
# emptied first and removed when the bytes agree.
set -eu
source_dir=$1 build_type=$2 exe=$3 work=$4
rm -rf "$work"
copy=$work/sources-elsewhere build=$work/another-build
mkdir -p "$copy"
git -C "$source_dir" ls-files -z |
    tar -C "$source_dir" --null --ignore-failed-read -T - -cf - | tar -C "$copy" -xf -
start=$SECONDS
cmake -S "$copy" -B "$build" --toolchain "$copy/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE="$build_type" >"$work/configure.log"
cmake --build "$build" --target Orvane -j2 >"$work/build.log"
echo "built $build/Orvane.exe in $((SECONDS - start)) s"
sha256sum "$exe" "$build/Orvane.exe"
if cmp -s "$exe" "$build/Orvane.exe"; then
    echo "ok: the two builds are byte-identical"
    rm -rf "$work"
else
    echo "FAIL: the builds differ in $(cmp -l "$exe" "$build/Orvane.exe" | wc -l) bytes; the first ones (offset, octal bytes):"
    cmp -l "$exe" "$build/Orvane.exe" | head -10
    exit 1
fi
