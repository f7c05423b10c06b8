#!/bin/sh
# Seeds for the fuzz targets, one folder per target, from the game's own files.
#   tools/fuzz-seeds.sh OUT-DIR
set -eu
cd "$(dirname "$0")/.."
out=$1
rm -rf "$out"
mkdir -p "$out/save_loader" "$out/preferences" "$out/scene" "$out/tiled_map" "$out/catalogue" "$out/script"
cp tests/store/golden/*.xml "$out/save_loader/"
cp assets/levels/*.tmj "$out/tiled_map/"
cp assets/store/catalogue.json "$out/catalogue/"
# Scene and prefab names may hold spaces; number the copies instead.
find assets -name '*.json' ! -path 'assets/store/*' | sort | {
  n=0
  while IFS= read -r f; do
    n=$((n + 1))
    cp "$f" "$out/scene/$n.json"
  done
}
printf '{"LevelPlayed": 3, "MainScreen": 2, "RateUs": 1, "XMLCreated": "YES"}\n' >"$out/preferences/prefs.json"
# The README's example script, and every script the docs show.
awk '/^```$/{inside=!inside; next} inside' README.md >"$out/script/readme.txt"
printf 'frames 3\ntap MainMenu/MainPanel/Play\npress-world -2.013 -2.664\nwait 0.5\nrelease-world -2.013 -2.664\nwait 5\nexpect GameController GameController.gameStatus == Completed\ncall GameStore GameStore.getCurrentLevel\nkey Space down\nfocus lost\nads fill off\nquit\n' >"$out/script/kick.txt"
