#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# kept_start_e2e.sh CIPHERLET OUTPUT-FOLDER
# What the program keeps between runs in its cache folder, on the X display
# in $DISPLAY (tools/e2e.sh starts one): the window a start draws from what
# an earlier start kept is pixel for pixel the one a first start draws; a
# damaged first-frame file is rebuilt; another scale and another font setup
# are honoured at the next start; Xlib's Compose table is kept in the
# folder. Run as root, the program runs as the user nobody (Xlib keeps no
# Compose table for root). Exits 77 (skipped) without a display.
set -euo pipefail

program=$1
out=$2

# shellcheck source=../e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e_session.sh"
require_x_display

rm -rf "$out"
mkdir -p "$out/cache" "$out/home"
kept=$out/cache/cipherlet
as_user=()
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$out"
  chown nobody: "$out/cache" "$out/home"
  as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
fi
# A font setup of DejaVu alone, for the change of fonts.
cat >"$out/dejavu.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$out/home/fc-cache</cachedir></fontconfig>
CONF

# shot NAME [VARIABLE=VALUE...]: starts the program with the variables,
# saves its window as NAME.png once its first frame is kept, ends it.
shot() {
  local name=$1
  shift
  start_program "$name" "$out" env HOME="$out/home" XDG_CACHE_HOME="$out/cache" "$@" "${as_user[@]}" "$program"
  timeout 15 xdotool search --sync --onlyvisible --pid "$pid" --name '^Cipherlet$' >/dev/null \
    || fail "no window titled Cipherlet appeared"
  for _ in $(seq 100); do
    [ -s "$kept/first-frame" ] && break
    sleep 0.05
  done
  sleep 0.5
  bash "$(dirname "${BASH_SOURCE[0]}")/../../tools/screenshot.sh" "$out/$name.png" '^Cipherlet$'
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# same A B: the two screenshots have the same pixels.
same() {
  local differ
  differ=$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$1 and $2 differ in $differ pixels"
}

fingerprint() { stat -c '%i %Y %s' "$kept/first-frame"; }

shot first
[ -s "$kept/first-frame" ] || fail "no first frame was kept"
[ "$(stat -c %a "$kept")" = 700 ] || fail "the cache folder is open to others: $(stat -c %a "$kept")"
[ "$(stat -c %a "$kept/first-frame")" = 600 ] || fail "the first-frame file is open to others"
before=$(fingerprint)
shot kept
same first kept
[ "$(fingerprint)" = "$before" ] || fail "an unchanged start rewrote the first-frame file"

# Xlib's parsed Compose table, in an owner-only folder of its own.
[ "$(stat -c %a "$kept/compose")" = 700 ] || fail "the compose folder is not owner-only"
[ -n "$(ls -A "$kept/compose")" ] || fail "Xlib kept no Compose table in $kept/compose"

# Damage in the middle of the file: drawn as at the first start, rebuilt.
size=$(stat -c %s "$kept/first-frame")
printf 'damage' | dd of="$kept/first-frame" bs=1 seek=$((size / 2)) conv=notrunc status=none
damaged=$(md5sum <"$kept/first-frame")
shot after_damage
same first after_damage
[ "$(md5sum <"$kept/first-frame")" != "$damaged" ] || fail "the damaged first-frame file was not rebuilt"
rebuilt=$(fingerprint)
shot after_rebuild
same first after_rebuild
[ "$(fingerprint)" = "$rebuilt" ] || fail "the rebuilt file did not hold the first frame"

# Scale 2 with the scale-1 frame kept, then as a first start at scale 2.
shot scale2_after_scale1 CIPHERLET_SCALE=2
rm -rf "$kept"
shot scale2_first CIPHERLET_SCALE=2
same scale2_first scale2_after_scale1

# Another font setup with the UMing frame kept, then as a first start.
rm -rf "$kept"
shot uming
shot dejavu_after_uming FONTCONFIG_FILE="$out/dejavu.conf"
rm -rf "$kept"
shot dejavu_first FONTCONFIG_FILE="$out/dejavu.conf"
same dejavu_first dejavu_after_uming
differ=$(compare -metric AE "$out/uming.png" "$out/dejavu_first.png" null: 2>&1 || true)
[ "$differ" != 0 ] || fail "DejaVu drew the window as AR PL UMing did: the font change cannot be seen"

echo "PASS: kept starts drew the first start's pixels at scale 1 and 2, after damage and with other fonts"
