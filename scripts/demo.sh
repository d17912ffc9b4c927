#!/usr/bin/env bash
# Installs what is missing, builds the programs and runs the main jobs: the
# access token of a sample beamtime from a sample secret file, and the write
# benchmark `insertbench 1000 10` against a throw-away FerretDB server in a
# private network namespace.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash insertbench/tools/install-ferretdb.sh build/tools
cmake -S . -B build/demo -G Ninja -DBUILD_TESTING=OFF
cmake --build build/demo -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'sample-service-secret\n' > "$work/secret"
chmod 600 "$work/secret"
echo "\$ dorvel token -secret SECRETFILE 11012345"
build/demo/dorvel_tools/dorvel token -secret "$work/secret" 11012345

echo "\$ insertbench 1000 10"
insertbench/tools/with-ferretdb.sh --ferretdb=build/tools/ferretdb build/demo/insertbench/insertbench 1000 10
