#!/bin/sh
# Installs what the project needs, builds the game and starts it (extra arguments go to the game).
set -eu
cd "$(dirname "$0")/.."
./tools/build.sh build
exec ./build/app/orbitkick "$@"
