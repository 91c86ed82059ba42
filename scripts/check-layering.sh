#!/usr/bin/env bash
# Fails, naming file and line, when a source includes a layer above its own: engine/ includes nothing
# from game/, sdk/ or app/, and game/ nothing from app/. Includes are read as written, quoted or
# angled, and relative ones ("../../game/x.h") are followed to the folder they land in.
# Usage: scripts/check-layering.sh [repository root]   (default: this script's repository)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
found=0

# check <folder> <forbidden folder>...
check() {
    local folder=$1
    shift
    [[ -d "$root/$folder" ]] || return 0
    local file line text target landed forbidden
    while IFS=: read -r file line text; do
        [[ $text =~ include[[:space:]]*[\<\"]([^\>\"]*) ]] || continue
        target=${BASH_REMATCH[1]}
        landed=$target
        if [[ $target == ./* || $target == ../* ]]; then
            landed=$(realpath -m --relative-to="$root" "$root/$(dirname "$file")/$target")
        fi
        for forbidden in "$@"; do
            if [[ $landed == "$forbidden"/* ]]; then
                echo "$file:$line: includes \"$target\", but $folder/ may include nothing from $forbidden/" >&2
                found=1
            fi
        done
    done < <(cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$folder" \
                 --include='*.h' --include='*.hpp' --include='*.inl' --include='*.c' --include='*.cpp' || true)
}

check engine game sdk app
check game app

if ((found)); then
    echo "Dependencies point one way: app wires sdk, game and engine; game and sdk use engine; engine uses none of them." >&2
    exit 1
fi
