#!/usr/bin/env bash
# Builds the Debian package velmora_<version>_<arch>.deb into build-package/: a Release build
# for /usr with Debian's hardening flags, packed by CPack (dependencies from dpkg-shlibdeps),
# then checked with lintian. Install it with `sudo apt install ./build-package/velmora_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

dir=build-package
# The flags Debian builds its packages with, all of its hardening: fortified functions, stack
# protector, RELRO and immediate binding. CMake reads no CPPFLAGS, and takes flags from the
# environment only on a tree's first run: they are given on its command line.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF \
    -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" \
    -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$dir"
rm -f "$dir"/velmora_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
package=$(ls "$dir"/velmora_*.deb)

# lintian ends with a failure on errors; it warns against running as root, as CI does.
lintian --fail-on error "$package" 2> >(grep -v 'running with root privileges' >&2)
echo "$PWD/$package"
