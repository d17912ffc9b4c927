#!/usr/bin/env bash
# Builds FerretDB, the MongoDB-compatible server that insertbench's tests run
# against, into DIR (default: ./tools), as DIR/ferretdb.
#
#   bash insertbench/tools/install-ferretdb.sh BUILD_DIR/tools
#
# A plain `go install github.com/FerretDB/FerretDB/cmd/ferretdb@VERSION`
# builds a binary that panics at start, because the module leaves out the
# version file its release builds generate. This takes the same module from
# the Go module proxy, writes that file, and builds the server from it.
# Needs Go; takes well under a minute once the modules are in Go's cache.
set -euo pipefail

version=v1.24.2
# Go as installed on the development machines, also where PATH lacks it.
if ! command -v go >/dev/null && [[ -x /usr/local/go/bin/go ]]; then
  PATH=$PATH:/usr/local/go/bin
fi
# FerretDB v1.24 builds with Go 1.24 or newer; Debian 12's own golang-go is
# older, so Go has to come with the machine.
go_version=$(go env GOVERSION 2>/dev/null || true)
if [[ ! $go_version =~ ^go1\.([0-9]+) ]] || ((BASH_REMATCH[1] < 24)); then
  echo "Go 1.24 or newer is needed to build FerretDB (found: ${go_version:-none})" >&2
  exit 1
fi
# Go keeps its module and build caches under HOME.
if [[ -z ${HOME:-} ]]; then
  HOME=$(getent passwd "$(id -u)" | cut -d: -f6)
  export HOME
fi
dest=${1:-tools}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)

if [[ -x $dest/ferretdb ]] && "$dest/ferretdb" --version 2>/dev/null | grep -qx "version: $version"; then
  echo "ferretdb $version already in $dest"
  exit 0
fi

module_dir=$(cd / && go mod download -json "github.com/FerretDB/FerretDB@$version" |
  sed -n 's/^[[:space:]]*"Dir": "\(.*\)",$/\1/p')
[[ -n $module_dir && -d $module_dir ]] || { echo "cannot download FerretDB $version" >&2; exit 1; }

work=$(mktemp -d)
trap 'chmod -R u+w "$work" && rm -rf "$work"' EXIT
cp -R "$module_dir/." "$work/src"
chmod -R u+w "$work/src"
echo "$version" > "$work/src/build/version/version.txt"
(cd "$work/src" && go build -buildvcs=false -o "$dest/ferretdb" ./cmd/ferretdb)
"$dest/ferretdb" --version | head -1
