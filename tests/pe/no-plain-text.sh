#!/usr/bin/env bash
# no-plain-text.sh TEXT FILE: the ASCII TEXT, embedded scrambled, is in FILE
# neither as its bytes nor in UTF-16LE.
set -u
text=$1 file=$2
wide=$(mktemp)
trap 'rm -f "$wide"' EXIT
printf '%s' "$text" | iconv -f ASCII -t UTF-16LE >"$wide" || exit 2
status=0
if LC_ALL=C grep -qaF -- "$text" "$file"; then echo "FAIL: \"$text\" in $file as bytes"; status=1
else echo "ok: no \"$text\" in $file as bytes"; fi
if LC_ALL=C grep -qaF -f "$wide" "$file"; then echo "FAIL: \"$text\" in $file as UTF-16LE"; status=1
else echo "ok: no \"$text\" in $file as UTF-16LE"; fi
exit $status
