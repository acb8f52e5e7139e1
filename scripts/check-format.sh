#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says.
# To mend: clang-format -i on the files it names.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests bench tools fuzz \( -name '*.cpp' -o -name '*.h' \) -print | sort)
clang-format --dry-run --Werror "${files[@]}"
