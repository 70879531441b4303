#!/usr/bin/env bash
# installer_test.sh BUILD-DIR WORK-DIR VERSION CMAKE PACKAGE-ARGS...
# The installer as a user meets it, under Wine in a copy of the cached
# prefix: installs BUILD-DIR's Cipherlet-VERSION-x64.msi quietly, finds the
# programs in Program Files\Cipherlet and runs the console one, finds the
# Start menu shortcut and the uninstall entry with its icon, version,
# maker and links, and the Windows users' README.txt; makes an installer of a newer version (CMAKE -P
# cmake/MakeWindowsPackages.cmake with PACKAGE-ARGS) and checks that it
# replaces the older one and that the older cannot go over it; uninstalls
# and finds everything gone.
set -euo pipefail
build=$1
work=$2
version=$3
cmake=$4
shift 4
package_args=("$@")
home_page=""
for arg in "${package_args[@]}"; do
  [[ $arg == -DHOME_PAGE=* ]] && home_page=${arg#-DHOME_PAGE=}
done
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
msi=$build/Cipherlet-$version-x64.msi
[ -f "$msi" ] || { echo "$msi is missing: cmake --build $build --target windows_packages"; exit 1; }

. "$source_dir/tools/wine_env.sh"
rm -rf "$work"
mkdir -p "$work"
cp -a "$WINEPREFIX" "$work/prefix"
export WINEPREFIX=$work/prefix
# The copy's own server, up from the first of the test's Wine programs to
# the last and gone (not merely told to go) before the copy is removed.
trap 'end_kept_wine_server; rm -rf "$work/prefix"' EXIT
keep_wine_server

failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

drive=$WINEPREFIX/drive_c
install_dir="$drive/Program Files/Cipherlet"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The uninstall entries named Cipherlet, as "DisplayVersion Publisher" lines.
entries() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY/ { if (name == "Cipherlet") print version, publisher; name = version = publisher = "" }
    $1 == "DisplayName" { $1 = $2 = ""; sub(/^  /, ""); name = $0 }
    $1 == "DisplayVersion" { version = $3 }
    $1 == "Publisher" { $1 = $2 = ""; sub(/^  /, ""); publisher = $0 }
    END { if (name == "Cipherlet") print version, publisher }'
}
shortcut() {
  find "$drive" -path '*/Start Menu/Programs/Cipherlet.lnk' -print -quit
}
# The installed product's icon as Windows Installer registered it.
product_icon() {
  local path
  path=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' \
    | awk '$1 == "ProductIcon" { $1 = $2 = ""; sub(/^  /, ""); print; exit }')
  [ -n "$path" ] || return 1
  local unix
  unix=$(winepath -u "$path" 2>/dev/null)
  # An .ico file starts with reserved 0 and type 1.
  [ "$(head -c 4 "$unix" | od -An -tx1 | tr -d ' \n')" = 00000100 ]
}

echo "== install $version"
check "msiexec /i installs quietly" wine msiexec /i "$msi" /qn
check "the program is in Program Files\\Cipherlet" cmp -s "$install_dir/cipherlet.exe" "$build/cipherlet.exe"
check "the console program is beside it" cmp -s "$install_dir/cipherlet.com" "$build/cipherlet.com"
check "the licence and README are beside it" test -f "$install_dir/LICENSE.txt" -a -f "$install_dir/README.txt"
# Written for Windows: UTF-8 with a byte-order mark, CRLF line ends only,
# no Markdown headings or apt commands of the Linux README.
readme=$install_dir/README.txt
check "README.txt starts with a UTF-8 byte-order mark" test "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf
check "README.txt has CRLF line ends only" bash -c "[ \$(grep -c \$'\r\$' '$readme') = \$(wc -l <'$readme') ]"
check "README.txt is the Windows users' one" bash -c "grep -q 'cipherlet.com' '$readme' && grep -q 'Uninstalling' '$readme' && ! grep -q 'apt' '$readme'"
# What it printed, its status and what Wine said: a program that could not
# start prints nothing, and the message says why.
version_status=0
installed_version=$(wine "C:\\Program Files\\Cipherlet\\cipherlet.com" --version 2>"$work/version.err") || version_status=$?
installed_version=$(printf '%s' "$installed_version" | tr -d '\r')
check "the installed program runs: '$installed_version', status $version_status, $(wc -c <"$work/version.err") bytes on standard error: $(head -c 300 "$work/version.err")" \
  test "$installed_version" = "Cipherlet $version" -a "$version_status" = 0 -a ! -s "$work/version.err"
link=$(shortcut)
check "a Start menu shortcut to it" test -n "$link"
check "the shortcut points at the installed program" grep -aq 'Cipherlet\\cipherlet.exe' "${link:-/dev/null}"
check "the shortcut carries the AppUserModelID" \
  bash -c "msiinfo export '$msi' MsiShortcutProperty | tr -d '\r' | grep -qP '\tCipherletShortcut\tSystem\.AppUserModel\.ID\tio\.keltmere\.Cipherlet$'"
check "one uninstall entry with version and maker" test "$(entries)" = "$version Keltmere"
check "the uninstall entry's icon is registered and is an icon" product_icon
# The uninstall entry's links, as "Settings > Apps" shows them.
entry_value() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { print $3; exit }'
}
check "the uninstall entry has the home page" test "$(entry_value URLInfoAbout)" = "$home_page"
check "the uninstall entry has the help link" test "$(entry_value HelpLink)" = "$home_page/showsoft.asp?id=64"

echo "== a newer version replaces it"
IFS=. read -r major minor build_number revision <<<"$version"
newer=$major.$minor.$((build_number + 1)).$revision
"$cmake" "${package_args[@]}" -DVERSION="$newer" -DOUTPUT_DIR="$work" -DWORK_DIR="$work/stage" \
  -P "$source_dir/cmake/MakeWindowsPackages.cmake"
newer_msi=$work/Cipherlet-$newer-x64.msi
check "msiexec /i of $newer installs quietly" wine msiexec /i "$newer_msi" /qn
check "only the newer version is listed" test "$(entries)" = "$newer Keltmere"
check "the program is still in place" test -f "$install_dir/cipherlet.exe"
check "the older version does not go over the newer" bash -c "! wine msiexec /i '$msi' /qn"
check "still only the newer version is listed" test "$(entries)" = "$newer Keltmere"

echo "== uninstall"
check "msiexec /x uninstalls quietly" wine msiexec /x "$newer_msi" /qn
check "no file is left in Program Files\\Cipherlet" test ! -e "$install_dir"
check "the shortcut is gone" test -z "$(shortcut)"
check "the uninstall entry is gone" test -z "$(entries)"

echo "$failures failed"
((failures == 0))
