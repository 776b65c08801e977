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
  dpkg-dev lintian desktop-file-utils appstream
  qt6-virtualkeyboard-plugin qml6-module-qtqml-workerscript qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qt-labs-folderlistmodel)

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

# Configures $BUILD when it is new.  The build type: KASAVERO_BUILD_TYPE when it is set, applied
# to an existing build directory as well; otherwise a configured directory keeps its own (the
# one it was made with, or set later with `cmake -DCMAKE_BUILD_TYPE=... build`), and a new one
# gets $1 (the calling script's default) or CMakeLists.txt's.
configure() {
  local tur="${KASAVERO_BUILD_TYPE:-}"
  if [ ! -f "$BUILD/build.ninja" ]; then
    tur="${tur:-${1:-}}"
    cmake -S "$ROOT" -B "$BUILD" -G Ninja ${tur:+-DCMAKE_BUILD_TYPE="$tur"}
  elif [ -n "$tur" ] && [ "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$BUILD/CMakeCache.txt")" != "$tur" ]; then
    cmake -DCMAKE_BUILD_TYPE="$tur" "$BUILD"
  fi
}

configure_and_build() {
  configure
  cmake --build "$BUILD" -j "${KASAVERO_JOBS:-2}"
}
