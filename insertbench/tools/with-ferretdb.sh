#!/usr/bin/env bash
# Runs a command against a throw-away FerretDB server on 127.0.0.1:27017,
# inside a private network namespace, so nothing on this machine's own port
# 27017 is touched:
#
#   insertbench/tools/with-ferretdb.sh [--ferretdb=PATH] COMMAND [ARGS...]
#   insertbench/tools/with-ferretdb.sh --ferretdb=build/tools/ferretdb build/insertbench/insertbench 1000 10
#
# The server keeps its data in a temporary folder that goes with it. The
# script ends with the command's exit status. Needs unshare (util-linux) and
# ip (iproute2); without root it also needs unprivileged user namespaces.
set -euo pipefail

ferretdb=${FERRETDB:-}
if [[ ${1:-} == --ferretdb=* ]]; then
  ferretdb=${1#--ferretdb=}
  shift
fi
if (($# == 0)); then
  echo "usage: $0 [--ferretdb=PATH] COMMAND [ARGS...]" >&2
  exit 2
fi
if [[ -z $ferretdb ]]; then
  ferretdb=$(command -v ferretdb) || {
    echo "$0: no ferretdb on PATH; give --ferretdb=PATH" >&2
    exit 2
  }
fi
ferretdb=$(realpath "$ferretdb")

if [[ ${WITH_FERRETDB_INSIDE:-} != 1 ]]; then
  if (($(id -u) == 0)); then
    namespace=(unshare --net)
  else
    namespace=(unshare --user --map-root-user --net)
  fi
  WITH_FERRETDB_INSIDE=1 exec "${namespace[@]}" "$0" "--ferretdb=$ferretdb" "$@"
fi

ip link set lo up
data=$(mktemp -d)
"$ferretdb" --handler=sqlite "--sqlite-url=file:$data/" "--state-dir=$data" \
  --listen-addr=127.0.0.1:27017 --telemetry=disable --debug-addr=- --log-level=warn \
  >"$data/ferretdb.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$data"' EXIT

for _ in $(seq 300); do
  (exec 3<>/dev/tcp/127.0.0.1/27017) 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || { cat "$data/ferretdb.log" >&2; exit 1; }
  sleep 0.1
done

unset WITH_FERRETDB_INSIDE
status=0
"$@" || status=$?
exit "$status"
