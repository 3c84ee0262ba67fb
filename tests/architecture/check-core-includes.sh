#!/bin/sh
# Fails when a core folder includes a Qt header or anything of a platform's shell, so every rule
# stays in code that builds without Qt and a second shell can share it.
# Usage: check-core-includes.sh SOURCE_DIR FOLDER...
set -u
source_dir=$1
shift
status=0
for folder in "$@"; do
  if [ ! -d "$source_dir/$folder" ]; then
    echo "no such core folder: $folder" >&2
    status=1
    continue
  fi
  found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<(Q|qt)[^>]*>|"platform/[^"]*")' \
    --include='*.h' --include='*.cpp' "$source_dir/$folder")
  if [ -n "$found" ]; then
    echo "$found" | sed "s|^$source_dir/||" >&2
    status=1
  fi
done
if [ $status -ne 0 ]; then
  echo "a core includes Qt or a shell: move that code to platform/ or make it plain" >&2
fi
exit $status
