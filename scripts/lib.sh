#!/usr/bin/env bash
# Shared set-up for scripts/play and scripts/test: installs missing Debian packages,
# configures and builds a CMake preset.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

die() { echo "error: $*" >&2; exit 1; }

# Installs every package of scripts/packages.txt that is not installed yet.
ensure_packages() {
  local wanted=() missing=() pkg
  while read -r pkg; do
    pkg="${pkg%%#*}"; pkg="${pkg//[[:space:]]/}"
    [ -n "$pkg" ] && wanted+=("$pkg")
  done < "$ROOT/scripts/packages.txt"
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || die "packages missing (${missing[*]}) and sudo is not available; install them as root"
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
    die "apt-get update failed; check the network and the package sources"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" ||
    die "apt-get install failed for: ${missing[*]}"
}

# Configures (when needed) and builds one preset; extra arguments go to cmake --build.
build_preset() {
  local preset="$1"; shift
  cd "$ROOT"
  cmake --preset "$preset" >/dev/null || die "cmake configure of preset '$preset' failed"
  cmake --build --preset "$preset" "$@" || die "build of preset '$preset' failed"
}
