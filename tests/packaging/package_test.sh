#!/bin/sh
# Makes the Debian package of this build, unpacks it into a scratch root as dpkg installs it, and starts
# the game from there: its contents, its version, and a headless start that reads the data installed
# beside the executable.
set -eu
build=$1
version=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/marksman-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/out/marksman_*.deb)

dpkg-deb -c "$deb" >"$scratch/contents"
for path in usr/bin/marksman usr/share/marksman/assets/build.json usr/share/marksman/assets/input/bindings.json \
  usr/share/marksman/assets/fonts/DejaVuSans.ttf usr/share/marksman/assets/fonts/DejaVuSans-Bold.ttf \
  usr/share/marksman/assets/fonts/LICENSE usr/share/applications/marksman.desktop \
  usr/share/icons/hicolor/scalable/apps/marksman.svg usr/share/icons/hicolor/256x256/apps/marksman.png; do
  grep -q " \./$path\$" "$scratch/contents" || fail "$path is not in the package"
done
[ "$(dpkg-deb -f "$deb" Package)" = marksman ] || fail "the package is not called marksman"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL: $(dpkg-deb -f "$deb" Depends)"

dpkg -x "$deb" "$scratch/root"
game="$scratch/root/usr/bin/marksman"
[ "$("$game" --version)" = "marksman $version" ] || fail "--version says \"$("$game" --version)\""
HOME="$scratch/home" "$game" --headless --frames 30 2>"$scratch/stderr" ||
  { cat "$scratch/stderr"; fail "the installed game did not start"; }
log="$scratch/home/.local/state/marksman/marksman.log"
grep -q "data from $scratch/root/usr/share/marksman/assets" "$log" ||
  { cat "$log"; fail "the installed game did not read the installed data"; }
echo "package test: $(basename "$deb") installs and starts"
