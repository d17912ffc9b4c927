#!/usr/bin/env bash
# Installs what building and testing need on Debian 12: the compiler and
# build tools, Nettle, ICU, GoogleTest, Google Benchmark and the MongoDB C
# driver from Debian's packages. Go, for the FerretDB test server, comes with
# the machine (insertbench/tools/install-ferretdb.sh checks it).
set -euo pipefail

packages=(build-essential cmake ninja-build git pkg-config
          nettle-dev libicu-dev libgtest-dev libbenchmark-dev libmongoc-dev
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

