#!/usr/bin/env bash
# Fails when a C++ file of the tree departs from its .clang-format, naming the files and the
# command that mends them. ./test runs it (the ctest "format").
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
off=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || off+=("$f")
done
if ((${#off[@]})); then
  printf 'These files depart from .clang-format:\n' >&2
  printf '  %s\n' "${off[@]}" >&2
  printf 'Mend them with: clang-format -i %s\n' "${off[*]}" >&2
  exit 1
fi
echo "All ${#files[@]} C++ files follow .clang-format."
