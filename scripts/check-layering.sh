#!/usr/bin/env bash
# Fails, naming file and line, when a source includes a layer above its own: engine/ includes nothing
# from game/, sdk/ or app/; game/ nothing from app/ or bench/; and a folder of game/ includes another
# folder of game/ (or sdk/) only when its README's "May call" entry names it (game/ui, sdk/ad…).
# Includes are read as written, quoted or angled, and relative ones ("../../game/x.h") are followed
# to the folder they land in.
# Usage: scripts/check-layering.sh [repository root]   (default: this script's repository)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
found=0

# includes <folder>: "file:line:target" for every include under <folder>, relative ones resolved
includes() {
    local file line text target
    while IFS=: read -r file line text; do
        [[ $text =~ include[[:space:]]*[\<\"]([^\>\"]*) ]] || continue
        target=${BASH_REMATCH[1]}
        if [[ $target == ./* || $target == ../* ]]; then
            echo "$file:$line:$(realpath -m --relative-to="$root" "$root/$(dirname "$file")/$target"):$target"
        else
            echo "$file:$line:$target:$target"
        fi
    done < <(cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$1" \
                 --include='*.h' --include='*.hpp' --include='*.inl' --include='*.c' --include='*.cpp' || true)
}

# check <folder> <forbidden folder>...
check() {
    local folder=$1
    shift
    [[ -d "$root/$folder" ]] || return 0
    local file line landed target forbidden
    while IFS=: read -r file line landed target; do
        for forbidden in "$@"; do
            if [[ $landed == "$forbidden"/* ]]; then
                echo "$file:$line: includes \"$target\", but $folder/ may include nothing from $forbidden/" >&2
                found=1
            fi
        done
    done < <(includes "$folder")
}

# may_call <README>: the game/<x> and sdk/<x> folders named in its "May call" entry, one a line. The
# entry runs from the line holding "May call" to a blank line or the next list item.
may_call() {
    awk 'tolower($0) ~ /may call/ { on = 1; print; next }
         on && (/^[[:space:]]*$/ || /^[[:space:]]*- / || /^Invariants/) { on = 0 }
         on { print }' "$1" | grep -oE '\b(game|sdk)/[a-z_]+' | sort -u || true
}

# check_game_folders: each folder of game/ against its README
check_game_folders() {
    [[ -d "$root/game" ]] || return 0
    local dir name readme allowed file line landed target other
    for dir in "$root"/game/*/; do
        name=$(basename "$dir")
        readme=game/$name/README.md
        if [[ ! -f "$root/$readme" ]] || ! grep -qi 'may call' "$root/$readme"; then
            echo "$readme:1: game/$name/ needs a README with a \"May call\" entry naming the folders it includes" >&2
            found=1
            continue
        fi
        allowed=$(may_call "$root/$readme")
        while IFS=: read -r file line landed target; do
            [[ $landed =~ ^(game|sdk)/([a-z_]+)/ ]] || continue
            other=${BASH_REMATCH[1]}/${BASH_REMATCH[2]}
            [[ $other == "game/$name" ]] && continue
            if ! grep -qxF "$other" <<<"$allowed"; then
                echo "$file:$line: includes \"$target\", but $readme does not list $other under \"May call\"" >&2
                found=1
            fi
        done < <(includes "game/$name")
    done
}

check engine game sdk app bench
check game app bench
check_game_folders

if ((found)); then
    echo "Dependencies point one way: app wires sdk, game and engine; game and sdk use engine; engine uses none of them; inside game/ each folder includes only what its README's \"May call\" names." >&2
    exit 1
fi
