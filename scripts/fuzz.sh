#!/usr/bin/env bash
# Builds the fuzz programs with clang and runs each for a fixed time:
#   scripts/fuzz.sh [SECONDS] [TARGET...]   (default 25 s, every target)
# Fails on any crash, sanitizer report, leak, timeout or memory blow-up. The
# input that failed is left in build-fuzz/artifacts/<target>/: copy it into
# fuzz/regressions/<target>/ with the fix, so the normal test run replays it.
# What the search finds along the way stays in build-fuzz/corpus/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-25}"
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(input_script level_file content_file sprites_file store_file)
clang="$(command -v clang++ || command -v clang++-14 || true)"
if [ -z "$clang" ]; then
  echo "fuzz.sh: clang++ is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

build=build-fuzz
# -O1 with line tables only: the quickest build whose reports still name
# the line.
CXX="$clang" cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" \
  -DBB_FUZZ=ON -DBB_TESTS=OFF -DBB_BENCH=OFF -DBB_WERROR=OFF >/dev/null
cmake --build "$build" -j"${BB_FUZZ_JOBS:-$(nproc)}" --target fuzz_programs

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target" seeds="$build/seeds/$target" artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$seeds" "$artifacts"
  # libFuzzer reads folders: the seeds (shipped files, the docs' examples)
  # and every input that ever failed are copied into one.
  while read -r seed; do
    if [ -d "$seed" ]; then cp -r "$seed"/. "$seeds"/; elif [ -f "$seed" ]; then cp "$seed" "$seeds"/; fi
  done <"$build/fuzz/$target.seeds"
  cp -r "fuzz/regressions/$target"/. "$seeds"/
  echo "== $target: ${seconds} s"
  if ! "$build/fuzz/fuzz_$target" "$corpus" "$seeds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=8192 -artifact_prefix="$artifacts/" -print_final_stats=1 2>"$build/$target.log"; then
    tail -n 40 "$build/$target.log" >&2
    failed+=("$target")
  fi
  grep -E "^stat::number_of_executed_units|^stat::average_exec_per_sec|^stat::peak_rss_mb" "$build/$target.log" |
    sed "s/^/  /"
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
