#!/usr/bin/env bash
# Installs the build into a fresh prefix, as `cmake --install` and the Debian
# package do, and checks what a desktop needs of it: the installed program
# starts on its installed assets, its desktop entry and metainfo validate, its
# icons are there, and the package lists its real dependencies and files.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.duelboard.Duelboard

# The installed window program draws the board from its own files.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/duelboard" --screenshot "$work/board.png" --after 0.5 >/dev/null 2>&1 \
  || fail "the installed duelboard did not draw the board"
[ -s "$work/board.png" ] || fail "no screenshot from the installed duelboard"

# It reads the installed layout, not the source tree's: without it, it says so.
mv "$prefix/share/duelboard/assets/layout/Main01.json" "$work/Main01.json"
if out=$(echo "text Manager.P1CLP" | "$prefix/bin/duelboard-drive" 2>&1); then
  fail "the installed driver ran without its installed layout: $out"
fi
case $out in *"$prefix/"*) ;; *) fail "the installed driver did not look in its prefix: $out" ;; esac
mv "$work/Main01.json" "$prefix/share/duelboard/assets/layout/Main01.json"
[ "$(echo "text Manager.P1CLP" | "$prefix/bin/duelboard-drive")" = 8000 ] || fail "installed driver"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
  || fail "metainfo: $(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml")"
for size in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$icon" ] || fail "no ${size}px icon"
  file "$icon" | grep -q "$size x $size" || fail "the ${size}px icon is $(file -b "$icon")"
done

# The Debian package: its control file and file list.
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack"
deb=$(ls "$work"/deb/duelboard_*.deb)
control=$(dpkg-deb -f "$deb")
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libjpeg62-turbo libsqlite3-0 \
           libfontconfig1 fonts-dejavu-core fonts-noto-cjk; do
  case $depends in *"$dep"*) ;; *) fail "the package does not depend on $dep: $control" ;; esac
done
# Pictures are read with libpng and libjpeg; only the tests use SDL2_image.
case $depends in *libsdl2-image*) fail "the package depends on SDL2_image: $control" ;; esac
files=$(dpkg-deb -c "$deb")
for path in ./usr/bin/duelboard ./usr/bin/duelboard-drive ./usr/share/applications/$id.desktop \
            ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/$id.png \
            ./usr/share/duelboard/assets/layout/Main01.json; do
  grep -q " $path\$" <<<"$files" || fail "the package lacks $path"
done
if grep -q "assets/tools" <<<"$files"; then fail "the package carries the asset tools"; fi
echo "install and package: ok"
