#!/usr/bin/env bash
# Builds the Debian package pennaro_<version>_<arch>.deb: an optimised build without tests,
# installed under /usr, its library dependencies computed by dpkg-shlibdeps.
#   bash scripts/build-deb.sh [BUILD_DIR]      (default build/deb; the .deb lands there)
# Then: sudo apt-get install ./build/deb/pennaro_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/deb}

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPNO_BUILD_TESTS=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build"
(cd "$build" && cpack -G DEB)
ls -1 "$build"/pennaro_*.deb
