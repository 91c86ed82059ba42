#!/usr/bin/env bash
# scripts/check-layering.sh on a small made-up tree: every kind of upward include is named by file
# and line, and what is allowed (engine to engine, game to engine, relative includes that stay in
# their layer, a layer name inside a longer folder name, a game folder its README's "May call" names)
# passes.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/engine/core "$tree"/engine/render "$tree"/game/ui "$tree"/game/state "$tree"/game/service/sub "$tree"/app
printf '# ui\n- **Owns**: screens\n- **May call**: engine core; game/state (the record),\n  game/service (the director).\n- **Invariants**: game/world is not called.\n' \
    >"$tree/game/ui/README.md"
printf '# state\nMay call: engine/core. Nothing from the scene or UI.\n\nThe director (game/ui, game/service) sits above.\n' \
    >"$tree/game/state/README.md"
printf '# service\n- May call: game/state, game/ui\n' >"$tree/game/service/README.md"

printf '#include "engine/core/Log.h"\n#include "../render/Mesh.h"\n#include <vector>\n#include "gameplay/x.h"\n' \
    >"$tree/engine/core/Clean.cpp"
printf '#include "engine/core/Log.h"\n#include "game/state/GameData.h"\n#include "../service/GameManager.h"\n#include "Panel.h"\n' \
    >"$tree/game/ui/Clean.cpp"
printf '#include "game/ui/Panel.h"\n#include "../../state/GameData.h"\n#include "game/service/GameManager.h"\n' \
    >"$tree/game/service/sub/Clean.cpp"
"$check" "$tree" || { echo "FAIL: a clean tree was reported"; exit 1; }

printf '// ok\n#include "game/state/GameData.h"\n  #  include <sdk/Store.h>\n' >"$tree/engine/core/Up.h"
printf '#include "../../app/GameApp.h"\n' >"$tree/engine/render/Up.cpp"
printf '\n\n#include "app/RunStats.h"\n#include "bench/AllocationCounter.h"\n' >"$tree/game/ui/Up.cpp"
printf '#include "GameData.h"\n#include "game/ui/TipsModel.h"\n#include "../service/GameManager.h"\n#include <sdk/ad/AdSdk.h>\n' \
    >"$tree/game/state/Back.cpp"
mkdir -p "$tree/game/world"
printf '#include "game/state/GameData.h"\n' >"$tree/game/world/NoReadme.cpp"
set +e
out=$("$check" "$tree" 2>&1)
rc=$?
set -e
[[ $rc -eq 1 ]] || { echo "FAIL: exit status $rc, expected 1"; exit 1; }
expected=(
    'engine/core/Up.h:2: includes "game/state/GameData.h", but engine/ may include nothing from game/'
    'engine/core/Up.h:3: includes "sdk/Store.h", but engine/ may include nothing from sdk/'
    'engine/render/Up.cpp:1: includes "../../app/GameApp.h", but engine/ may include nothing from app/'
    'game/ui/Up.cpp:3: includes "app/RunStats.h", but game/ may include nothing from app/'
    'game/ui/Up.cpp:4: includes "bench/AllocationCounter.h", but game/ may include nothing from bench/'
    'game/state/Back.cpp:2: includes "game/ui/TipsModel.h", but game/state/README.md does not list game/ui under "May call"'
    'game/state/Back.cpp:3: includes "../service/GameManager.h", but game/state/README.md does not list game/service under "May call"'
    'game/state/Back.cpp:4: includes "sdk/ad/AdSdk.h", but game/state/README.md does not list sdk/ad under "May call"'
    'game/world/README.md:1: game/world/ needs a README with a "May call" entry naming the folders it includes'
)
for line in "${expected[@]}"; do
    grep -qxF "$line" <<<"$out" || { echo "FAIL: missing line: $line"; echo "$out"; exit 1; }
done
[[ $(grep -c '^[a-z].*:[0-9]*: ' <<<"$out") -eq ${#expected[@]} ]] || { echo "FAIL: extra lines:"; echo "$out"; exit 1; }
echo "ok"
