#!/usr/bin/env bash
# Installs FerretDB, the MongoDB-compatible server that the benchmark's tests
# run against, into the directory given (default build/tools), unless it is
# there already.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(realpath -m "${1:-build/tools}")
version=v1.24.2
if [[ -x $dir/ferretdb ]]; then exit 0; fi
mkdir -p "$dir"
GOBIN=$dir GOFLAGS=-mod=mod go install "github.com/FerretDB/FerretDB/cmd/ferretdb@$version"
