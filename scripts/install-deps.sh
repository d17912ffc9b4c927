#!/usr/bin/env bash
# Installs what building and testing need on Debian 12: the compiler and
# build tools, OpenSSL, ICU, GoogleTest, Google Benchmark and the MongoDB C
# driver from Debian's packages, and Go for the FerretDB test server.
set -euo pipefail

packages=(build-essential cmake ninja-build git pkg-config
          libssl-dev libicu-dev libgtest-dev libbenchmark-dev libmongoc-dev
          iproute2 util-linux)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
fi

# FerretDB v1.24 builds with Go 1.24 or newer; Debian 12's own golang-go is
# older, so Go has to come with the machine.
go_version=$(go env GOVERSION 2>/dev/null || true)
if [[ ! $go_version =~ ^go1\.([0-9]+) ]] || ((BASH_REMATCH[1] < 24)); then
  echo "Go 1.24 or newer is needed to build the FerretDB test server (found: ${go_version:-none})" >&2
  exit 1
fi
