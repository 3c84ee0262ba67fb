#!/usr/bin/env bash
# Builds the Debian package from a build tree with CPack and checks what it holds and
# declares: the three programs, the shared data, the manual pages, the licence, the changelog,
# the user's guide, the XScreenSaver option description, the desktop entry, the icons, the
# AppStream metainfo and the dependencies; then lets lintian judge it, where any error or warning fails. Unpacks it into a
# scratch root with dpkg -x, so nothing is installed on the machine.
#
# Usage: check-debian-package.sh CPACK BUILD_DIR SOURCE_DIR PREFIX BINDIR DATADIR MANDIR CANVASFALL_EXE RENDER_EXE [SANITIZED]
# SANITIZED is 1 for a build with the sanitizers, whose package is never shipped.
# Exit status 77 (skipped) when the programs have not been built.
set -euo pipefail

cpack=$1 build=$2 source=$3 prefix=$4 bindir=$5 datadir=$6 mandir=$7 canvasfall_exe=$8 render_exe=$9
sanitized=${10:-0}

for program in "$canvasfall_exe" "$render_exe"; do
  if [ -z "$program" ] || [ ! -x "$program" ]; then
    echo "SKIP: ${program:-a program} is not built yet; build everything before this test"
    exit 77
  fi
done
for tool in dpkg-deb lintian appstreamcli desktop-file-validate file; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (\"scripts/install-deps.sh test\" installs it)"; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
package=$(find "$scratch/out" -maxdepth 1 -name 'canvasfall_*.deb' | head -n 1)
if [ -z "$package" ]; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack made no canvasfall_*.deb"
  exit 1
fi
echo "Built $(basename "$package") ($(du -k "$package" | cut -f1) KiB)"

# What the package declares.
[ "$(dpkg-deb -f "$package" Package)" = canvasfall ] || fail "the package is not named canvasfall"
version=$(sed -n 's/^project(Canvasfall VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$package" Version) is not $version"
[ -n "$(dpkg-deb -f "$package" Maintainer)" ] || fail "no Maintainer"
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
# The idle watcher's own libraries, then canvasfall-render's video libraries, come last.
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-image-formats-plugins libfluidsynth3 libheif1 \
  "timgm6mb-soundfont | fluid-soundfont-gm" xdg-utils libx11-6 \
  libsystemd0 libxcb1 libxcb-sync1 libwayland-client0 \
  libavformat59 libavcodec59 libavutil57 libswscale6; do
  case ", $depends," in
    *", $needed"[,\ ]*) ;;
    *) fail "Depends does not name \"$needed\"" ;;
  esac
done

# What it holds, at the places the manual page names.
root=$scratch/root
dpkg -x "$package" "$root"
at=$root$prefix
share=$at/$datadir/canvasfall
expect_file() {
  [ -f "$1" ] || fail "missing ${1#"$root"}"
}
expect_file "$at/$bindir/canvasfall"
expect_file "$at/$bindir/canvasfall-render"
expect_file "$at/$bindir/canvasfall-idle"
[ -x "$at/$bindir/canvasfall" ] || fail "canvasfall is not executable"
for name in default.jpg preview.png 1.mid 2.mid 3.mid 4.mid 5.mid 6.mid 7.mid 8.mid 9.mid 10.mid; do
  expect_file "$share/$name"
  if [ -f "$share/$name" ]; then
    cmp -s "$source/data/$name" "$share/$name" || fail "$name differs from data/$name"
  fi
done
for picture in "$source"/data/pictures/*; do
  expect_file "$share/pictures/$(basename "$picture")"
done
for page in canvasfall canvasfall-idle canvasfall-render; do
  manual=$at/$mandir/man1/$page.1.gz
  expect_file "$manual"
  if [ -f "$manual" ]; then
    gzip -t "$manual" || fail "the manual page of $page is not a valid gzip file"
    zcat "$manual" | grep -q "Canvasfall $version" || fail "the manual page of $page does not carry version $version"
  fi
done

# The licence, the changelog and the user's guide.
doc=$at/$datadir/doc/canvasfall
expect_file "$doc/copyright"
if [ -f "$doc/copyright" ]; then
  head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    || fail "the copyright file is not in Debian's machine-readable format"
  grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file does not name the MIT (Expat) licence"
fi
expect_file "$doc/changelog.gz"
if [ -f "$doc/changelog.gz" ]; then
  zcat "$doc/changelog.gz" | head -n 1 | grep -q "^canvasfall ($version) " \
    || fail "the changelog does not begin with version $version"
fi
guide=$doc/user-guide.html
expect_file "$guide"
if [ -f "$guide" ]; then
  grep -q 'id="under-xscreensaver"' "$guide" || fail "the user's guide lacks the README's sections"
  # Offline: nothing the page shows comes from the network, and what it shows is installed.
  if grep -qE '(src|href)="(https?:)?//' "$guide"; then
    fail "the user's guide loads something from the network"
  fi
  for picture in $(grep -oE 'src="[^"]*"' "$guide" | sed 's/^src="\(.*\)"$/\1/'); do
    [ -f "$doc/$picture" ] || fail "the user's guide shows $picture, which is not installed"
  done
  for target in $(grep -oE 'href="[^"#][^"]*"' "$guide" | sed 's/^href="\(.*\)"$/\1/' | grep -v '^[a-z]*:'); do
    [ -f "$doc/$target" ] || fail "the user's guide links to $target, which is not installed"
  done
  # The guide is the users' part of the README: the developers' section stays out of it.
  if grep -q 'id="development"' "$guide"; then
    fail "the user's guide holds the README's developers' section"
  fi
fi
xml=$at/$datadir/xscreensaver/config/canvasfall.xml
expect_file "$xml"
if [ -f "$xml" ] && command -v xmllint >/dev/null; then
  xmllint --noout "$xml" || fail "canvasfall.xml is not well-formed"
fi
# What makes Canvasfall known to the desktop: the desktop entry, the icon and the AppStream
# metainfo, all named by the one application id the program gives its windows.
app_id=$(sed -n 's/^set(CANVASFALL_APP_ID "\(.*\)")$/\1/p' "$source/CMakeLists.txt")
entry=$at/$datadir/applications/$app_id.desktop
expect_file "$entry"
if [ -f "$entry" ]; then
  desktop-file-validate "$entry" || fail "desktop-file-validate refuses $app_id.desktop"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ "$icon" = "$app_id" ] || fail "the desktop entry's icon is \"$icon\", not the application's own"
fi
for size in 16 22 24 32 48 64 128 256; do
  png=$at/$datadir/icons/hicolor/${size}x$size/apps/$app_id.png
  expect_file "$png"
  if [ -f "$png" ]; then
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is not a $size x $size PNG"
  fi
done
metainfo=$at/$datadir/metainfo/$app_id.metainfo.xml
expect_file "$metainfo"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate refuses the metainfo"
  grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $app_id.desktop"
fi

# The program looks for its shared data in the folder it was configured with: the package
# must put the data exactly there. Qt keeps that text as UTF-16, so each character is followed
# by a zero byte in the binary.
program_holds() {
  local wide
  wide=$(printf '%s' "$1" | sed -e 's/[.]/\\./g' -e 's/[^\\]/&\\x00/g')
  LC_ALL=C grep -aqP "$wide" "$at/$bindir/canvasfall" || grep -aqF "$1" "$at/$bindir/canvasfall"
}
program_holds "$prefix/$datadir/canvasfall" \
  || fail "canvasfall does not look for its data in $prefix/$datadir/canvasfall, where the package puts it"
# The app_id its windows carry names the desktop entry (ScreenOnWayland checks it on a compositor).
program_holds "$app_id" || fail "canvasfall does not give its windows the application id $app_id"

# Debian's own judgement. A package for /usr/local breaks Debian's rules by its place alone, so
# lintian is asked only about one configured for /usr, as the README and scripts/test.sh build it;
# and not about programs built with the sanitizers, which are for testing only.
if [ "$sanitized" = 1 ]; then
  echo "NOTE: lintian not run: the programs are built with the sanitizers"
elif [ "$prefix" = /usr ]; then
  lintian_status=0
  lintian --fail-on error,warning --display-info --pedantic "$package" >"$scratch/lintian.txt" 2>&1 \
    || lintian_status=$?
  echo "lintian: $(grep -cE '^[EWIPX]: ' "$scratch/lintian.txt" || true) tag(s)"
  grep -v '^running with root privileges' "$scratch/lintian.txt" || true
  [ "$lintian_status" -eq 0 ] || fail "lintian reports an error or a warning (above)"
else
  echo "NOTE: lintian not run: the package installs under $prefix; configure with -DCMAKE_INSTALL_PREFIX=/usr"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; the package holds:"
  dpkg-deb -c "$package"
  exit 1
fi
echo "The package holds and declares everything it should."
