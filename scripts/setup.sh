#!/usr/bin/env bash
# Installs the Debian packages the assistant needs: to build and run it with no argument, and
# with "test" or "bench" also what the tests or the benchmarks add.
# Fast when everything is there already: apt is only called for what is missing.
set -euo pipefail

packages=(
  # compiler and build
  g++ cmake ninja-build pkg-config
  # Qt 6 widgets, uic/moc, platform plugins (offscreen for tests, xcb for a real X server)
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libxcb-cursor0
  # compound-document container under the workbook reader
  libgsf-1-dev
  # letters of every script, for the quoting of sheet names in formula text
  libicu-dev
  # fonts standing in for Tahoma and Courier
  fonts-wine fonts-liberation fonts-urw-base35 fonts-dejavu-core fontconfig
)

for extra in "$@"; do
  case "$extra" in
    test)
      packages+=(
        # the sanitizer build with its fuzz target
        clang libclang-rt-14-dev
        libgtest-dev libgmock-dev
        # the oracle reader beside ours, and the fixture maker
        python3 python3-xlrd gnumeric
        # a real X server for the end-to-end road and the screenshots (xclip reads the text
        # selected in a box)
        xvfb xdotool imagemagick xclip
      )
      ;;
    bench)
      # Google Benchmark, and xlrd with the table maker for the comparison
      packages+=(libbenchmark-dev python3 python3-xlrd gnumeric)
      ;;
    *)
      echo "setup: unknown group '$extra' (test, bench)" >&2
      exit 2
      ;;
  esac
done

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
