#!/usr/bin/env bash
# Builds the Debian package from an already built tree, unpacks it into a
# scratch root and checks what it holds: dependencies from dpkg-shlibdeps,
# the programs, launcher, icons, manual pages and metainfo, and that the
# unpacked vnt answers --version without touching settings or home.
# Usage: check-deb.sh CPACK BUILD_DIR      exit 77 (skipped) without dpkg tools
set -euo pipefail

cpack=$1
build=$2
for tool in dpkg-deb dpkg-shlibdeps file appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool missing (scripts/bootstrap.sh installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}

version=$(dpkg-deb -f "$deb" Version)
# Names only: "libqt6core6 (>= 6.4.0), libc6 (>= 2.34)" -> one name a line.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/[ |].*//')
for library in libqt6widgets6 libqt6printsupport6 libqt6keychain1 libssl3 libsqlite3-0 libc6; do
  grep -qx "$library" <<<"$depends" || fail "Depends lacks $library: $(dpkg-deb -f "$deb" Depends)"
done

root=$scratch/root
dpkg -x "$deb" "$root"
usr=$root/usr
for program in vnt vntd vnt-console; do
  [ -x "$usr/bin/$program" ] || fail "no $program in /usr/bin"
  [ -s "$usr/share/man/man1/$program.1" ] || fail "no manual page for $program"
  head -n 5 "$usr/share/man/man1/$program.1" | grep -q '^\.TH ' || fail "$program.1 is not a manual page"
done
[ -d "$usr/share/varneta/bitmaps" ] && [ -f "$usr/share/varneta/vocab.dat" ] || fail "data folder incomplete"

launcher=$usr/share/applications/varneta.desktop
[ -f "$launcher" ] || fail "no launcher"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$launcher")
icon=$(sed -n 's/^Icon=//p' "$launcher")
[ -x "$usr/bin/$exec_program" ] || fail "launcher starts '$exec_program', which is not installed"
for size in 16 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon named $icon"
  file "$png" | grep -q "PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done

appstreamcli validate --no-net "$usr/share/metainfo/it.varneta.vnt.metainfo.xml" ||
  fail "metainfo does not validate"
grep -q "<launchable type=\"desktop-id\">varneta.desktop</launchable>" \
  "$usr/share/metainfo/it.varneta.vnt.metainfo.xml" || fail "metainfo names another launcher"

# The unpacked program, with the library paths of the installed tree and an
# empty home: --version must print and leave every folder untouched.
home=$scratch/home
mkdir -p "$home/work"
output=$(cd "$home/work" && env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen \
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" VNT_WINDOWS_DIR="$home/windows" \
  LD_LIBRARY_PATH="$usr/lib/x86_64-linux-gnu:$usr/lib" "$usr/bin/vnt" --version) ||
  fail "vnt --version exited with $?"
[[ "$output" == "vnt $version "* ]] || fail "vnt --version printed '$output', package version is $version"
left=$(find "$home" -mindepth 1 ! -path "$home/work")
[ -z "$left" ] || fail "vnt --version wrote: $left"
echo "ok: $(basename "$deb") ($output)"
