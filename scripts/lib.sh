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
  [[ "$APT_LOCK_TIMEOUT" =~ ^[0-9]+$ ]] || die "BLIXO_APT_LOCK_TIMEOUT must be a whole number of seconds, not '$APT_LOCK_TIMEOUT'"
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || die "packages missing (${missing[*]}) and sudo is not available; install them as root"
    AS_ROOT=(sudo)
  fi
  local deadline=$((SECONDS + APT_LOCK_TIMEOUT))
  apt_get_waiting "$deadline" update -q ||
    die "apt-get update failed; check the network and the package sources"
  apt_get_waiting "$deadline" install -y -q --no-install-recommends "${missing[@]}" ||
    die "apt-get install failed for: ${missing[*]}"
}

# How long set-up waits, in seconds, for another apt-get or dpkg (another set-up, an
# unattended upgrade) to release the package manager's locks.
APT_LOCK_TIMEOUT="${BLIXO_APT_LOCK_TIMEOUT:-600}"
APT_LOCK_RETRY_SECONDS=5
# The command prefix that runs apt-get as root (sudo when set-up runs as another user).
AS_ROOT=()

# apt_get_waiting DEADLINE ARGS...: runs apt-get ARGS, waiting for the package locks
# until $SECONDS reaches DEADLINE. apt-get waits for the dpkg lock itself (DPkg::Lock::Timeout);
# the lists lock of apt-get update it does not wait for, so a run that failed only on a lock is
# started again. Dies with a clear message when the time runs out; otherwise returns
# apt-get's status.
apt_get_waiting() {
  local deadline="$1"; shift
  local errors status waited=0
  errors="$(mktemp)"
  while :; do
    local left=$((deadline - SECONDS))
    [ "$left" -lt 0 ] && left=0
    status=0
    "${AS_ROOT[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C \
      apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>"$errors" || status=$?
    if [ "$status" -eq 0 ] || ! grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock" "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$status"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      die "the package manager is still locked by another process after ${APT_LOCK_TIMEOUT} s" \
          "(another apt-get, dpkg or set-up); run again when it is done, or set BLIXO_APT_LOCK_TIMEOUT=SECONDS"
    fi
    if [ "$waited" -eq 0 ]; then
      echo "Waiting for another apt-get or dpkg to release the package lock (up to ${APT_LOCK_TIMEOUT} s)..."
      waited=1
    fi
    sleep "$APT_LOCK_RETRY_SECONDS"
  done
}

# Configures (when needed) and builds one preset; extra arguments go to cmake --build.
build_preset() {
  local preset="$1"; shift
  cd "$ROOT"
  cmake --preset "$preset" >/dev/null || die "cmake configure of preset '$preset' failed"
  cmake --build --preset "$preset" "$@" || die "build of preset '$preset' failed"
}
