#!/usr/bin/env bash
# Fails when content/ is not what tools/build_content.py builds: runs the build over a copy of it in a
# temporary folder and names every file that differs, that the build adds, or that it removes as stale.
# Needs only python3 (on Debian it comes with clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r content "$tmp/content"
python3 tools/build_content.py --out "$tmp/content" >/dev/null

status=0
differences=$(diff -rq content "$tmp/content") || status=$?
[ "$status" -eq 0 ] && exit 0
[ "$status" -eq 1 ] || { echo "$differences" >&2; exit "$status"; }

echo "content/ is not what tools/build_content.py builds (run it and commit the result):" >&2
while IFS= read -r line; do
  case "$line" in
    "Files content/"*" differ") file=${line#Files }; echo "  differs: ${file%% and *}" >&2 ;;
    "Only in $tmp/"*) where=${line#Only in $tmp/}; echo "  not committed: ${where%%: *}/${where#*: }" >&2 ;;
    "Only in content"*) where=${line#Only in }; echo "  stale, not built: ${where%%: *}/${where#*: }" >&2 ;;
    *) echo "  $line" >&2 ;;
  esac
done <<<"$differences"
exit 1
