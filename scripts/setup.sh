#!/usr/bin/env bash
# Installs what building and testing need on a fresh Debian machine, then the npm packages.
set -euo pipefail
cd "$(dirname "$0")/.."

debian_packages=(
  build-essential cmake pkg-config git
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev libsecret-1-dev
  nlohmann-json3-dev libsodium-dev libbrotli-dev brotli
  libboost-dev libboost-system-dev libgtest-dev googletest
  nodejs npm chromium xvfb xauth x11-utils imagemagick dbus-x11 gnome-keyring libxtst-dev
  dbus-daemon libgl1-mesa-dri libegl-mesa0
  minisign python3 clang-format
  # Web Audio output of the web view, and a sound server the window tests record from
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good pulseaudio pulseaudio-utils sqlite3
  # Chinese: the system font for typed text, and the source of the interface's own cut font
  fonts-noto-cjk python3-fonttools python3-brotli
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav
  gstreamer1.0-gl gstreamer1.0-plugins-base-apps libsqlite3-dev
  # gst-inspect-1.0: the sound window test builds the media registry before the program starts
  gstreamer1.0-tools
  # the program's own GStreamer plugin, which lets the web view record videos
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
)

missing=()
for p in "${debian_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node that came with the machine counts as installed.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/nodejs/}"); missing=("${missing[@]/npm/}")
fi
filtered=()
for p in "${missing[@]}"; do [ -n "$p" ] && filtered+=("$p"); done
if [ "${#filtered[@]}" -gt 0 ]; then
  echo "setup: installing ${filtered[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${filtered[@]}"
fi

# npm ci only when the lock file changed since the last install.
stamp=node_modules/.vorn-lock-stamp
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi
