#!/bin/sh
# Installs what the project needs, builds everything with warnings as errors and runs every test.
set -eu
cd "$(dirname "$0")/.."
./tools/build.sh build -DORBITKICK_WERROR=ON
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j "$jobs"
