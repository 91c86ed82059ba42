#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Idempotent: when every
# package is present it only runs dpkg-query and returns.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-14 libclang-rt-14-dev clang-format clang-tidy
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl1 libglm-dev
  libstb-dev nlohmann-json3-dev libbullet-dev libcurl4-openssl-dev libsqlite3-dev libfontconfig-dev
  fonts-wqy-microhei xvfb xauth libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev
  python3 openssl
)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
