#!/usr/bin/env bash
# Sets up, builds and starts the assistant in FOLDER (default: the current folder), which
# becomes its working folder. The shipped "traduction.xls" is copied there when it has none.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder="$(cd "${1:-.}" && pwd)"
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/run" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIM_TESTS=OFF >/dev/null
cmake --build "$here/build/run" -j"$(nproc)"
[ -e "$folder/traduction.xls" ] || cp "$here/resources/traduction.xls" "$folder/traduction.xls"
cd "$folder"
exec "$here/build/run/src/app/Brimholt_install"
