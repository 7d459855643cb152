# Sourced by the scripts: installs what the build, the tests and the program need.
velarix_install_packages() {
  velarix_install build-essential cmake ninja-build qt6-base-dev qt6-base-private-dev libgl1-mesa-dev libsqlite3-dev sqlite3 \
    libgtest-dev googletest libbenchmark-dev xvfb xauth xz-utils fonts-dejavu-core locales
}

# clang for the fuzz targets, with libFuzzer's runtime: Debian ships that in
# libclang-rt-<version>-dev, which clang only recommends.
velarix_install_clang() {
  velarix_install clang libclang-rt-dev
}

# Installs the Debian packages named that are not there yet.
velarix_install() {
  local missing=""
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends $missing
}

# The system locales the locale tests run under (each test run sets LC_ALL).
velarix_install_locales() {
  local missing=""
  for l in en_US en_GB it_IT de_DE; do
    locale -a 2>/dev/null | grep -qix "$l\.utf-\?8" || missing="$missing $l"
  done
  [ -z "$missing" ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for l in $missing; do
    if grep -q "^# *$l\.UTF-8 UTF-8" /etc/locale.gen; then
      $sudo sed -i "s/^# *\($l\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    elif ! grep -q "^$l\.UTF-8 UTF-8" /etc/locale.gen; then
      echo "$l.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
  done
  $sudo locale-gen
}
