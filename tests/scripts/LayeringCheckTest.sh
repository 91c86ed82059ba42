#!/usr/bin/env bash
# scripts/check-layering.sh on a small made-up tree: every kind of upward include is named by file
# and line, and what is allowed (engine to engine, game to engine, relative includes that stay in
# their layer, a layer name inside a longer folder name) passes.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/engine/core "$tree"/engine/render "$tree"/game/ui "$tree"/app

printf '#include "engine/core/Log.h"\n#include "../render/Mesh.h"\n#include <vector>\n#include "gameplay/x.h"\n' \
    >"$tree/engine/core/Clean.cpp"
printf '#include "engine/core/Log.h"\n#include "game/core/GameDefine.h"\n' >"$tree/game/ui/Clean.cpp"
"$check" "$tree" || { echo "FAIL: a clean tree was reported"; exit 1; }

printf '// ok\n#include "game/state/GameData.h"\n  #  include <sdk/Store.h>\n' >"$tree/engine/core/Up.h"
printf '#include "../../app/GameApp.h"\n' >"$tree/engine/render/Up.cpp"
printf '\n\n#include "app/RunStats.h"\n' >"$tree/game/ui/Up.cpp"
set +e
out=$("$check" "$tree" 2>&1)
rc=$?
set -e
[[ $rc -eq 1 ]] || { echo "FAIL: exit status $rc, expected 1"; exit 1; }
for expected in 'engine/core/Up.h:2: includes "game/state/GameData.h", but engine/ may include nothing from game/' \
                'engine/core/Up.h:3: includes "sdk/Store.h", but engine/ may include nothing from sdk/' \
                'engine/render/Up.cpp:1: includes "../../app/GameApp.h", but engine/ may include nothing from app/' \
                'game/ui/Up.cpp:3: includes "app/RunStats.h", but game/ may include nothing from app/'; do
    grep -qxF "$expected" <<<"$out" || { echo "FAIL: missing line: $expected"; echo "$out"; exit 1; }
done
[[ $(grep -c 'may include nothing' <<<"$out") -eq 4 ]] || { echo "FAIL: extra lines:"; echo "$out"; exit 1; }
echo "ok"
