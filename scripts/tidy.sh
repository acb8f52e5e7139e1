#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the sources of src/
# through a build's compile database: scripts/tidy.sh [build folder].
# A full pass costs about ten minutes of one core, so by default only the
# files that differ from the main branch are checked (on main itself, those
# of the last commit), a header through the source file of the same name;
# BB_TIDY_ALL=1 checks every file; BB_TIDY_JOBS sets how many run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "tidy: $database is missing (configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)" >&2
  exit 2
fi

# The sources the database knows, relative to the project.
mapfile -t known < <(python3 - "$database" "$PWD" <<'PY'
import json, os, sys
root = sys.argv[2] + os.sep
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root + "src" + os.sep):
        print(path[len(root):])
PY
)

files=()
if [ "${BB_TIDY_ALL:-0}" = 1 ] || ! git rev-parse --git-dir > /dev/null 2>&1; then
  files=("${known[@]}")
else
  base=HEAD~1
  if git rev-parse --verify -q main > /dev/null && [ "$(git rev-parse HEAD)" != "$(git rev-parse main)" ]; then
    base="$(git merge-base HEAD main)"
  fi
  git rev-parse --verify -q "$base" > /dev/null || base="$(git hash-object -t tree /dev/null)"
  mapfile -t changed < <({ git diff --name-only "$base" -- src; git ls-files --others --exclude-standard -- src; } |
                         sed -E 's/\.h$/.cpp/' | sort -u)
  for file in "${changed[@]}"; do
    for source in "${known[@]}"; do
      if [ "$source" = "$file" ]; then files+=("$file"); fi
    done
  done
fi

if [ "${#files[@]}" -eq 0 ]; then
  echo "tidy: no changed source to check"
  exit 0
fi
echo "tidy: checking ${#files[@]} source file(s)"
# GCC's own warning flags in the database mean nothing to clang.
run-clang-tidy -p "$build" -j "${BB_TIDY_JOBS:-$(nproc)}" -quiet -extra-arg=-Wno-unknown-warning-option "${files[@]/#/$PWD/}" \
  > "$build/tidy.log" 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' "$build/tidy.log" | grep -E '(warning|error):' -A3 | head -200
  echo "tidy: findings above (all of them in $build/tidy.log)" >&2
  exit 1
}
echo "tidy: clean"
