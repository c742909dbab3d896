# Shared by scripts/run, scripts/test and scripts/bench. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 4)"

# Debian packages the build, the program and the tests need.
PACKAGES=(
  cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev python3-dbf
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-serialport-dev
  libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql libqt6sql6-ibase
  unixodbc unixodbc-dev odbc-postgresql tdsodbc postgresql-15
  firebird3.0-server-core firebird3.0-utils firebird-dev
  pxlib-dev libxlsxwriter-dev libshp-dev libsodium-dev libzip-dev
  fonts-nanum xvfb xauth poppler-utils socat python3-openpyxl chromium
)

log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else
    log "need root to run: $*"; return 1; fi
}

# Installs the packages that are missing; a second run only checks.
ensure_packages() {
  local missing=() p
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build <build dir> <build type> [cmake options...]
# BUILD_TARGETS (space-separated) limits the build to those targets.
configure_and_build() {
  local dir="$1" type="$2"; shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  else
    cmake "$dir" "$@" >/dev/null
  fi
  local targets=()
  [ -n "${BUILD_TARGETS:-}" ] && for t in $BUILD_TARGETS; do targets+=(--target "$t"); done
  cmake --build "$dir" -j "$JOBS" "${targets[@]}"
}
