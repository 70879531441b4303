#!/usr/bin/env bash
# resources_test.sh PROGRAM
# The Windows program's resources, read from the built file with icoutils'
# wrestool: one icon holding every size from 16 to 256 pixels, a version
# record with the numeric version 1.2.2009.522 and the maker, product and
# version texts and no other text (the licence travels in LICENSE.txt), and
# a manifest asking for per-monitor DPI awareness.
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=()

wrestool -x --type=14 "$program" >"$work/icon.ico"
sizes=$(icotool -l "$work/icon.ico" | grep -o -- '--width=[0-9]*' | cut -d= -f2 | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 128 256 " ] || failures+=("the icon's sizes are: $sizes")

# VS_FIXEDFILEINFO follows its signature FEEF04BD: the structure's version,
# then the file version and the product version, each as two words of
# (major, minor) and (build, revision), little-endian.
wrestool -x --raw --type=16 "$program" >"$work/version"
hex=$(od -An -tx1 -v "$work/version" | tr -d ' \n')
fixed=${hex#*bd04effe}
[ "$fixed" != "$hex" ] || failures+=("no fixed version information")
version_words() {
  local words=${fixed:$1:16}
  printf '%d.%d.%d.%d' $((16#${words:6:2}${words:4:2})) $((16#${words:2:2}${words:0:2})) \
    $((16#${words:14:2}${words:12:2})) $((16#${words:10:2}${words:8:2}))
}
[ "$(version_words 8)" = 1.2.2009.522 ] || failures+=("the file version is $(version_words 8)")
[ "$(version_words 24)" = 1.2.2009.522 ] || failures+=("the product version is $(version_words 24)")

# The texts are UTF-16 names and values, each ended and padded with zeros.
iconv -f UTF-16LE -t UTF-8 "$work/version" >"$work/version.txt"
for field in "CompanyName=Keltmere" "FileDescription=Cipherlet" "FileVersion=1.2.2009.522" \
  "ProductName=Cipherlet" "ProductVersion=1.2.0.0"; do
  name=${field%%=*}
  value=${field#*=}
  grep -Paq "$name\\x00+\\Q$value\\E\\x00" "$work/version.txt" || failures+=("no $name '$value'")
done
for name in Comments InternalName LegalCopyright LegalTrademarks OriginalFilename PrivateBuild SpecialBuild; do
  grep -aq "$name" "$work/version.txt" && failures+=("the version record has a $name")
done
grep -Paq '080403a8\x00' "$work/version.txt" || failures+=("the texts are not in the block for Chinese (PRC), code page 936")

wrestool -x --raw --type=24 "$program" >"$work/manifest"
grep -q '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' "$work/manifest" ||
  failures+=("the manifest asks for no per-monitor v2 awareness")
grep -q '<dpiAware[^>]*>true/pm</dpiAware>' "$work/manifest" || failures+=("the manifest has no dpiAware fallback")
grep -q 'activeCodePage' "$work/manifest" && failures+=("the manifest changes the active code page")

if ((${#failures[@]})); then
  printf 'FAIL: %s\n' "${failures[@]}"
  exit 1
fi
echo "PASS: icon $sizes; version 1.2.2009.522, five texts; per-monitor v2"
