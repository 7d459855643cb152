# Sourced by the scripts: installs what the build, the tests and the program need.
velarix_install_packages() {
  local pkgs="build-essential cmake ninja-build qt6-base-dev libgl1-mesa-dev libsqlite3-dev sqlite3 \
libgtest-dev googletest libbenchmark-dev xvfb xauth xz-utils fonts-dejavu-core"
  local missing=""
  for p in $pkgs; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends $missing
}
