#!/bin/sh
# Makes the Debian package of this build and judges it as a distribution would (lintian, pedantic too; the
# AppStream and desktop entry validators), unpacks it into a scratch root as dpkg installs it, and starts the
# game from there: its contents, its version, the fonts it takes from fonts-dejavu-core, the debug symbols
# in their own package, and a headless start that reads the data installed beside the executable.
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
dbgsym=$(ls "$scratch"/out/marksman-dbgsym_*.ddeb) || fail "no debug symbol package beside $(basename "$deb")"

# Every tag lintian shows, the pedantic and informational ones too, fails the test (overrides excepted). Of
# the debug symbols' package, lintian alone cannot tell that its documentation link leads to the game's
# (an informational tag): that needs the two packages' source.
# arch-dep-package-has-big-usr-share depends on the compiler: the data (some 6 MB) outweighs a clang binary but
# not a gcc one, and a separate data package is not worth it at that size.
lint() {
  lintian --display-info --pedantic --suppress-tags arch-dep-package-has-big-usr-share --fail-on "$2" "$1" \
    >"$scratch/lintian" 2>&1 ||
    { cat "$scratch/lintian"; fail "lintian has something to say about $(basename "$1")"; }
}
lint "$deb" error,warning,info,pedantic
lint "$dbgsym" error,warning,pedantic

dpkg-deb -c "$deb" >"$scratch/contents"
for path in usr/games/marksman usr/share/marksman/assets/build.json usr/share/marksman/assets/input/bindings.json \
  usr/share/applications/marksman.desktop usr/share/metainfo/example.marksman.game.metainfo.xml \
  usr/share/man/man6/marksman.6.gz usr/share/doc/marksman/copyright usr/share/doc/marksman/changelog.gz \
  usr/share/icons/hicolor/scalable/apps/marksman.svg usr/share/icons/hicolor/256x256/apps/marksman.png; do
  grep -q " \./$path\$" "$scratch/contents" || fail "$path is not in the package"
done
[ "$(dpkg-deb -f "$deb" Package)" = marksman ] || fail "the package is not called marksman"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libsdl2 fonts-dejavu-core; do
  echo "$depends" | grep -q "$dependency" || fail "the package does not depend on $dependency: $depends"
done

dpkg -x "$deb" "$scratch/root"
dpkg -x "$dbgsym" "$scratch/root"
game="$scratch/root/usr/games/marksman"
zcat "$scratch/root/usr/share/doc/marksman/changelog.gz" | head -n 1 | grep -q "^marksman ($version)" ||
  fail "the changelog's last entry is not for $version"
appstreamcli validate --no-net --pedantic "$scratch/root/usr/share/metainfo/example.marksman.game.metainfo.xml" \
  >"$scratch/appstream" 2>&1 || { cat "$scratch/appstream"; fail "the AppStream metainfo is refused"; }
grep -q "<release version=\"$version\"" "$scratch/root/usr/share/metainfo/example.marksman.game.metainfo.xml" ||
  fail "the AppStream metainfo has no release $version"
desktop-file-validate "$scratch/root/usr/share/applications/marksman.desktop" ||
  fail "the desktop entry is refused"

# The fonts are links into fonts-dejavu-core, which must resolve once it is installed beside the game.
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  link="$scratch/root/usr/share/marksman/assets/fonts/$font"
  [ -L "$link" ] || fail "$font is a copy, not a link to fonts-dejavu-core's"
  target=$(cd "$(dirname "$link")" && realpath -m "$(readlink "$link")")
  [ "${target#"$scratch/root"}" = "/usr/share/fonts/truetype/dejavu/$font" ] || fail "$font links to $target"
  [ -f "/usr/share/fonts/truetype/dejavu/$font" ] || fail "fonts-dejavu-core has no $font"
done

# The stripped executable and its debug file carry the same build id, under which gdb and the crash report
# find the file.
build_id=$(readelf -n "$game" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
[ -n "$build_id" ] || fail "the executable has no build id"
debug_file=$(echo "$build_id" | sed 's#^\(..\)\(.*\)#usr/lib/debug/.build-id/\1/\2.debug#')
[ -f "$scratch/root/$debug_file" ] || fail "$(basename "$dbgsym") has no $debug_file"
readelf -S "$scratch/root/$debug_file" | grep -q debug_line || fail "$debug_file has no line tables"
readelf -S "$game" | grep -q debug_line && fail "the executable still carries its debug information"

[ "$("$game" --version)" = "marksman $version" ] || fail "--version says \"$("$game" --version)\""
env -i PATH=/usr/bin:/bin HOME="$scratch/home" "$game" --headless --frames 30 2>"$scratch/stderr" ||
  { cat "$scratch/stderr"; fail "the installed game did not start"; }
log="$scratch/home/.local/state/marksman/marksman.log"
grep -q "data from $scratch/root/usr/share/marksman/assets" "$log" ||
  { cat "$log"; fail "the installed game did not read the installed data"; }
head -n 1 "$log" | grep -q "marksman $version, build $build_id\$" ||
  fail "the log's first line does not name the build $build_id: $(head -n 1 "$log")"
echo "package test: $(basename "$deb") and $(basename "$dbgsym") install and start; lintian and AppStream are content"
