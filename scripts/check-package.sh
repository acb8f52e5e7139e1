#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, checks it with
# lintian (errors fail, warnings are listed) and runs the program as the
# package unpacks it, outside the build tree.
# Usage: scripts/check-package.sh <build folder>
set -euo pipefail
build="$(cd "${1:?usage: $0 <build folder>}" && pwd)"

if ! log="$(cd "$build" && cpack -G DEB 2>&1)"; then
  echo "$log" >&2
  exit 1
fi
package="$(ls -t "$build"/brickbreaker_*.deb | head -n 1)"
echo "package: $package ($(du -h "$package" | cut -f1))"

# Run as root (CI machines are) lintian says so; that says nothing about the package.
status=0
report="$(lintian --fail-on error "$package" 2>&1)" || status=$?
grep -v "running with root privileges" <<<"$report" || true
if [ "$status" -ne 0 ]; then
  echo "lintian found errors in $package" >&2
  exit 1
fi

# The libraries the program loads itself are not found by dpkg-shlibdeps.
depends="$(dpkg-deb -f "$package" Depends)"
for loaded in libsdl2-mixer-2.0-0; do
  grep -q "$loaded" <<<"$depends" || { echo "the package does not depend on $loaded: $depends" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$package" "$scratch"
program="$scratch/usr/games/brickbreaker"
desktop-file-validate "$scratch"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$scratch"/usr/share/metainfo/*.metainfo.xml >/dev/null

cd "$scratch"
"$program" --version
"$program" --check-content
dump="$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$program" --headless --level 3 --autoplay --frames 600 --dump -)"
grep -q '"name": "level3"' <<<"$dump" || { echo "the unpacked program did not run level 3" >&2; exit 1; }
echo "unpacked program: --version, --check-content and a headless level run"
