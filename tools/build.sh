#!/bin/sh
# Installs what the project needs, then configures and builds it.
#   tools/build.sh [build-dir] [extra cmake options...]
set -eu
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
dir=${1:-build}
[ $# -gt 0 ] && shift
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$dir" -j "$jobs"
