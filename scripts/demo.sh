#!/usr/bin/env bash
# Installs what is missing, builds the programs and runs the main job: the
# access token of a sample beamtime from a sample secret file.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/demo -G Ninja -DBUILD_TESTING=OFF
cmake --build build/demo -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'sample-service-secret\n' > "$work/secret"
chmod 600 "$work/secret"
echo "\$ dorvel token -secret SECRETFILE 11012345"
build/demo/dorvel_tools/dorvel token -secret "$work/secret" 11012345
