#!/bin/sh
# Builds the Debian package with CPack in the build folder and checks it: the game, its assets,
# the desktop entry, icons and metainfo under /usr, and no lintian error.
# Usage: deb_package_test.sh BUILD_DIR
set -eu
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$out/files"
for want in ./usr/games/orbitkick ./usr/share/applications/org.orbitkick.OrbitKick.desktop \
    ./usr/share/metainfo/org.orbitkick.OrbitKick.metainfo.xml \
    ./usr/share/icons/hicolor/64x64/apps/org.orbitkick.OrbitKick.png \
    ./usr/share/orbitkick/assets/scenes/game.scene.json \
    ./usr/share/orbitkick/assets/icons/hicolor/64x64/apps/org.orbitkick.OrbitKick.png \
    ./usr/share/doc/orbitkick/copyright; do
    grep -qx "$want" "$out/files" || { echo "missing from the package: $want"; exit 1; }
done
# Unpacked anywhere, the game finds its assets beside its binary.
dpkg-deb -x "$deb" "$out/root"
printf 'frames 2\nfind DialogueManager\n' |
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$out/root/usr/games/orbitkick" --headless \
        --data-dir "$out/data" --script - >"$out/run.out" 2>"$out/run.err" ||
    { cat "$out/run.err"; exit 1; }
grep -q '"paths":\["DialogueManager"\]' "$out/run.out" || { cat "$out/run.out"; exit 1; }
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "package ok: $(basename "$deb")"
