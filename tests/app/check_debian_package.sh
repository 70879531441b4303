#!/usr/bin/env bash
# check_debian_package.sh BUILD-DIR STATIC-LINKING(ON|OFF) HARDENED(ON|OFF)
# Makes the Debian package with CPack from a built tree, as a packager
# would, and checks it without installing it: its control fields (shared
# libraries as dependencies unless linked statically, the screen-reader
# module's ATK libraries), the files it puts in place, that its program
# runs from the unpacked tree, that the program is hardened and stripped as
# Debian's own packages are (hardening-check, section list), and lintian's
# pedantic verdict: no errors or warnings, and none of its hardening or
# stripping notes. HARDENED is OFF for builds made without the full
# hardening (Debug, sanitizers): their hardening is not checked, their
# stripping is.
set -euo pipefail

build=$1
static=$2
hardened=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/cipherlet_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single cipherlet_*.deb in: $(ls "$work")"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = cipherlet ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 1.2.2009.522 ] || fail "Version is '$(field Version)'"
depends=$(field Depends)
for library in libsdl2-2.0-0 libfreetype6 libfontconfig1 libc6 libdbus-1-3 libatk1.0-0 libatk-bridge2.0-0; do
  [[ $depends == *"$library "* || $depends == *"$library," || $depends == *"$library" ]] \
    || fail "Depends lacks $library: $depends"
done
for library in libjpeg62-turbo libstdc++6; do
  listed=no
  [[ $depends == *"$library"* ]] && listed=yes
  if [ "$static" = ON ] && [ "$listed" = yes ]; then
    fail "linked statically, yet Depends lists $library: $depends"
  elif [ "$static" != ON ] && [ "$listed" = no ]; then
    fail "Depends lacks $library, so it is linked in: $depends"
  fi
done
[[ $(field Recommends) == *fonts-arphic-uming* ]] || fail "the Chinese font is not recommended"

dpkg-deb -c "$deb" | awk '{ print $1, $6 }' >"$work/contents"
for entry in \
  "-rwxr-xr-x ./usr/bin/cipherlet" \
  "-rw-r--r-- ./usr/lib/cipherlet/modules/libcipherlet-a11y.so" \
  "-rw-r--r-- ./usr/share/man/man1/cipherlet.1.gz" \
  "-rw-r--r-- ./usr/share/doc/cipherlet/copyright" \
  "-rw-r--r-- ./usr/share/doc/cipherlet/changelog.gz" \
  "-rw-r--r-- ./usr/share/applications/io.keltmere.Cipherlet.desktop" \
  "-rw-r--r-- ./usr/share/metainfo/io.keltmere.Cipherlet.metainfo.xml" \
  "-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/cipherlet.png" \
  "-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/cipherlet.png" \
  "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/cipherlet.svg"; do
  grep -qxF -- "$entry" "$work/contents" || fail "the package lacks '$entry'"
done
if grep -v '^d' "$work/contents" | grep -v ' ./usr/\(bin\|share\|lib/cipherlet\)/'; then
  fail "the package installs files outside /usr/bin, /usr/share and /usr/lib/cipherlet"
fi

dpkg-deb -x "$deb" "$work/root"
grep -q "MIT License" "$work/root/usr/share/doc/cipherlet/copyright" || fail "the copyright file is not the licence"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/bin/cipherlet" --version)
[ "$version" = "Cipherlet 1.2.2009.522" ] || fail "the packaged program says '$version'"
ciphertext=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/bin/cipherlet" encrypt --key Key Plaintext)
[ "$ciphertext" = BBF316E8D940AF0AD3 ] || fail "the packaged program encrypts to '$ciphertext'"

program=$work/root/usr/bin/cipherlet
for tool in hardening-check lintian readelf; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash tools/deps.sh test installs it)"
done
# Control-flow protection is left out: Debian 12's C start-up files lack its
# marks, so no program linked there has it.
if [ "$hardened" = ON ]; then
  hardening-check --nocfprotection "$program" >"$work/hardening" 2>&1 \
    || { cat "$work/hardening"; fail "hardening-check finds the program unhardened"; }
  not_hardened_tags='hardening-[a-z-]+|'
else
  echo "built without the full hardening (Debug or sanitizers): hardening not checked"
  not_hardened_tags=''
fi
readelf -S -W "$program" >"$work/sections"
for section in .comment .note .symtab .debug_info; do
  if grep -qE "\] +\\${section}( |$)" "$work/sections"; then
    fail "the packaged program keeps its $section section"
  fi
done
readelf -n "$program" | grep -q 'Cipherlet .*NT_VERSION' || fail "stripping removed the version record"

lintian --display-info --pedantic --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -E '^[EW]: ' "$work/lintian"; then
  fail "lintian reports errors or warnings"
fi
if grep -E ": (${not_hardened_tags}binary-has-unneeded-section|unstripped-binary-or-object)( |\$)" "$work/lintian"; then
  fail "lintian finds the program not hardened or not stripped"
fi
echo "lintian --display-info --pedantic: no errors, warnings, hardening or stripping notes"
echo "PASS: $(basename "$deb"), Depends: $depends"
