#!/bin/sh
# Installs what the project needs, builds everything with warnings as errors and runs every test.
# The tests need no debug information: without it the build takes about a third less time and
# some 0.4 GB of disk instead of 6 GB (a build for a debugger: tools/build.sh).
set -eu
cd "$(dirname "$0")/.."
./tools/build.sh build -DORBITKICK_WERROR=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j "$jobs"
