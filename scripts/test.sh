#!/usr/bin/env bash
# Installs what is missing, builds everything twice (warnings as errors, and
# with AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test in
# both builds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash insertbench/tools/install-ferretdb.sh build/tools

jobs=$(nproc)
for variant in release asan; do
  dir=build/$variant
  flags=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DFERRETDB_EXECUTABLE="$PWD/build/tools/ferretdb")
  [[ $variant == asan ]] && flags+=(-DSANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  cmake -S . -B "$dir" -G Ninja "${flags[@]}"
  cmake --build "$dir" -j "$jobs"
  echo "== tests of the $variant build"
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600
done
