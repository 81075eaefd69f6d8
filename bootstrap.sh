#!/usr/bin/env bash
# Sets up a Debian or Ubuntu machine for Zorvane, builds it, then runs the game or every test.
#   bash bootstrap.sh run     install what is missing, build, start the game
#   bash bootstrap.sh test    install what is missing, build, run every test suite
#   bash bootstrap.sh package install what is missing, build the Debian package and install it
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=build
PACKAGES=(build-essential cmake pkg-config git ca-certificates
          libgtk-4-dev libwebkitgtk-6.0-dev libbrotli-dev nlohmann-json3-dev libgtest-dev
          gstreamer1.0-plugins-base gstreamer1.0-plugins-good)
# The game's sounds are Web Audio, which WebKitGTK plays through GStreamer (the two sets above); this sink takes
# them to the sound server, PulseAudio or PipeWire's stand-in for it. Tests need none: they play on no device.
RUN_PACKAGES=(gstreamer1.0-pulseaudio)
# CPack's Debian generator needs dpkg-dev (dpkg-shlibdeps) and file.
PACKAGE_PACKAGES=(dpkg-dev file)
TEST_PACKAGES=(chromium xvfb dbus-daemon xdotool at-spi2-core openbox
               x11-utils desktop-file-utils appstream lintian "${PACKAGE_PACKAGES[@]}")

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
  done
}

install_system_packages() {
  local wanted=("${PACKAGES[@]}" "$@")
  # Node may come from elsewhere (with its own npm); only ask Debian for what is absent.
  command -v node >/dev/null || wanted+=(nodejs)
  command -v npm >/dev/null || wanted+=(npm)
  local missing
  missing=$(missing_packages "${wanted[@]}")
  [ -z "$missing" ] && return
  echo "Installing system packages: $missing"
  as_root apt-get update -qq
  # shellcheck disable=SC2086
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

install_node_packages() {
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund
  fi
}

build() {
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$BUILD_DIR" -j "$(nproc)" "$@"
}

case "${1:-}" in
  run)
    install_system_packages "${RUN_PACKAGES[@]}"
    install_node_packages
    build --target zorvane
    exec "$BUILD_DIR/zorvane"
    ;;
  test)
    install_system_packages "${TEST_PACKAGES[@]}"
    install_node_packages
    build
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
    ;;
  package)
    install_system_packages "${PACKAGE_PACKAGES[@]}"
    install_node_packages
    build
    rm -rf "$BUILD_DIR/deb"
    cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$BUILD_DIR/deb"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$PWD/$BUILD_DIR"/deb/zorvane_*.deb
    ;;
  *)
    echo "usage: bash bootstrap.sh run|test|package" >&2
    exit 2
    ;;
esac
