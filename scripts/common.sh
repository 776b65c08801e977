# Shared by ./run and ./test: install what the build needs, then configure and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KASAVERO_BUILD_DIR:-$ROOT/build}"

PACKAGES=(g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-charts-dev libqt6sql6-sqlite libgl-dev
  libsqlite3-dev libssl-dev libxlsxwriter-dev libfreexl-dev
  sqlite3 poppler-utils
  postgresql postgresql-contrib libqt6sql6-psql libpq-dev
  fonts-liberation qt6-translations-l10n
  dpkg-dev lintian)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Eksik paketler kuruluyor: ${missing[*]}"
  local SUDO=()
  [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  "${SUDO[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq "${missing[@]}"
}

configure_and_build() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${KASAVERO_BUILD_TYPE:-RelWithDebInfo}"
  fi
  cmake --build "$BUILD" -j "${KASAVERO_JOBS:-2}"
}
