#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the assistant need.
# Fast when everything is there already: apt is only called for what is missing.
set -euo pipefail

packages=(
  # toolchain and build
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  # Qt 6 widgets, uic/moc, platform plugins (offscreen for tests, xcb for a real X server)
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libxcb-cursor0
  # compound-document container under the workbook reader
  libgsf-1-dev
  # letters of every script, for the quoting of sheet names in formula text
  libicu-dev
  # tests, benchmarks, the oracle reader, the fixture maker
  libgtest-dev libgmock-dev googletest libbenchmark-dev python3 python3-xlrd gnumeric
  # fonts standing in for Tahoma and Courier
  fonts-wine fonts-liberation fonts-urw-base35 fonts-dejavu-core fontconfig
  # a real X server for screenshots and the end-to-end test (xclip reads the text selected in a box)
  xvfb xdotool x11-utils imagemagick xclip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
