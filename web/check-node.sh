#!/usr/bin/env bash
# The browser build under node, beside the native program:
#   web/check-node.sh BUILD_WEB NATIVE_PROGRAM
# Its content passes the check, and an autoplayed level ends in the same
# state (the whole dump) as the native program's for the same seed.
set -euo pipefail
build="$(cd "$1" && pwd)"
native="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
export NODE_PATH=/usr/share/nodejs
# Run from its folder: under node the content package is looked for there.
web() { (cd "$build" && node brickbreaker.js "$@"); }
passed=0
failed=0
check() {
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $*" >&2; fi
}

check web --check-content
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
same_run() {
  local args=(--headless --level "$1" --autoplay --seed "$2" --frames 1800 --dump -)
  web "${args[@]}" >"$out/web.json" && "$native" "${args[@]}" >"$out/native.json" &&
    cmp -s "$out/web.json" "$out/native.json" || { diff "$out/web.json" "$out/native.json" | head -20 >&2; return 1; }
}
check same_run 1 7
check same_run 4 2
echo "web under node: $passed passed, $failed failed"
[ "$failed" = 0 ]
