#!/usr/bin/env bash
# Times `dorvel token` as a whole process, side by side in one interleaved
# hyperfine run with a C program that only starts and exits and with the
# openssl pipeline that computes the same token, and prints the medians and
# their ratios:
#
#   bash scripts/bench-token.sh [DORVEL]    # default build/release/dorvel_tools/dorvel
#
# Needs hyperfine (Debian's package of that name, installed when missing),
# a C compiler, openssl and basenc.
set -euo pipefail
cd "$(dirname "$0")/.."

dorvel=$(realpath "${1:-build/release/dorvel_tools/dorvel}")
runs=${RUNS:-500}

if ! command -v hyperfine >/dev/null; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q hyperfine >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'int main(void) { return 0; }\n' > "$work/empty.c"
cc -O2 -o "$work/empty" "$work/empty.c"
printf 'sample-service-secret\n' > "$work/secret"

cd "$work"
hyperfine -N --warmup 5 --runs "$runs" --export-csv times.csv \
  "$dorvel token -secret secret 11012345" \
  './empty' \
  "sh -c 'printf %s 11012345 | openssl dgst -sha256 -mac HMAC -macopt key:sample-service-secret -binary | basenc --base64url'" \
  >/dev/null

# Columns: command, mean, stddev, median, ... (seconds).
awk -F, 'NR > 1 { median[NR - 1] = $4 }
  END {
    printf "dorvel token      median %.3f ms\n", median[1] * 1000
    printf "empty C program   median %.3f ms\n", median[2] * 1000
    printf "openssl pipeline  median %.3f ms\n", median[3] * 1000
    printf "dorvel / empty    %.2f (target at most 2.5)\n", median[1] / median[2]
    printf "dorvel / openssl  %.2f (target at most 0.35)\n", median[1] / median[3]
  }' times.csv
