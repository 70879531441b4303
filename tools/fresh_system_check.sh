#!/usr/bin/env bash
# tools/fresh_system_check.sh [WORK-DIR]
# A check to repeat before a release (not part of the tests): makes a fresh
# minimal Debian 12 system (debootstrap --variant=minbase bookworm) in a
# chroot, copies a clean clone of this repository's committed HEAD into it
# and runs, as root and without a display, what the README tells a new user
# to run, in its order:
#   1. the Debian package: tools/deps.sh run, then the Release configure and
#      the package target
#   2. bash tools/run.sh (its no-display form: a virtual display and a
#      screenshot)
#   3. bash tools/test.sh
# Each step's status and wall time go to standard output and to
# WORK-DIR/summary.txt, the whole output to WORK-DIR/check.log. The mirror is
# the one this machine's apt sources use for bookworm. The chroot's mounts
# are undone and the chroot removed on exit (KEEP_CHROOT=1 keeps it).
# Needs root; installs debootstrap and git through tools/deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

[ "$(id -u)" -eq 0 ] || { echo "$0: run as root (debootstrap and chroot need it)" >&2; exit 1; }
bash tools/deps.sh release

work=${1:-$(mktemp -d /var/tmp/cipherlet-fresh.XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
root=$work/root
summary=$work/summary.txt
: >"$summary"

# The URI of the first apt source that serves bookworm's main component, from
# one-line (.list) and deb822 (.sources) files alike.
debian_mirror() {
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  files+=(/etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  local file
  for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    if [[ $file == *.sources ]]; then
      # Stanzas are separated by blank lines; fields are "Name: value".
      awk 'BEGIN { RS = ""; FS = "\n" }
        {
          uris = ""; suites = ""; components = ""; types = ""
          for (i = 1; i <= NF; i++) {
            if ($i ~ /^#/) continue
            split($i, kv, ":[ \t]*")
            name = tolower(kv[1]); value = substr($i, length(kv[1]) + 2); sub(/^[ \t]+/, "", value)
            if (name == "uris") uris = value
            else if (name == "suites") suites = " " value " "
            else if (name == "components") components = " " value " "
            else if (name == "types") types = " " value " "
          }
          if (types ~ / deb / && suites ~ / bookworm / && components ~ / main /) {
            split(uris, u, /[ \t]+/); print u[1]; exit
          }
        }' "$file"
    else
      awk '$1 == "deb" {
          i = 2
          if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
          uri = $i; suite = $(i + 1); main = 0
          for (j = i + 2; j <= NF; j++) if ($j == "main") main = 1
          if (suite == "bookworm" && main) { print uri; exit }
        }' "$file"
    fi
  done | head -n 1
}

mirror=$(debian_mirror)
[ -n "$mirror" ] || { echo "$0: no apt source for bookworm main in /etc/apt/sources.list*" >&2; exit 1; }

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" 2>/dev/null || true
  done
  if [ "${KEEP_CHROOT:-0}" != 1 ] && [ -d "$root" ]; then
    # Never delete through a mount that is still there.
    if grep -qF " $root/" /proc/mounts; then
      echo "$0: mounts remain under $root; not removing it" >&2
    else
      rm -rf "$root"
    fi
  fi
}
trap cleanup EXIT

mount_into_chroot() {  # mount_into_chroot TARGET MOUNT-ARGS...
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

# Runs one step, records its status and wall time; a failed step ends the
# check, as it would stop the user following the README.
step() {  # step NAME COMMAND...
  local name=$1
  shift
  local start end status=0
  start=$(date +%s)
  echo "== $name"
  "$@" || status=$?
  end=$(date +%s)
  local line
  line=$(printf '%-42s status %d, %d s' "$name" "$status" $((end - start)))
  echo "$line" | tee -a "$summary"
  return "$status"
}

# Runs a shell command in the chroot as a fresh root login would: no display,
# a minimal environment, in the copied clone.
in_chroot() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    TERM=dumb /bin/bash -c "cd /root/cipherlet && $1"
}

package_build='bash tools/deps.sh run &&
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCIPHERLET_TESTS=OFF -DCIPHERLET_BENCH=OFF &&
  cmake --build build --target package && ls -l build/cipherlet_*.deb'

exec > >(tee "$work/check.log") 2>&1
echo "mirror: $mirror"
echo "commit: $(git -C "$repo" rev-parse HEAD)"
step "debootstrap --variant=minbase bookworm" debootstrap --variant=minbase bookworm "$root" "$mirror"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_into_chroot /proc -t proc proc
mount_into_chroot /sys -t sysfs sysfs
mount_into_chroot /dev --rbind /dev
mount --make-rslave "$root/dev"
step "clean clone of HEAD" git clone -q "$repo" "$root/root/cipherlet"
step "package (README: Installing)" in_chroot "$package_build"
step "bash tools/run.sh (no display)" in_chroot 'bash tools/run.sh && test -s build/cipherlet-screenshot.png'
step "bash tools/test.sh" in_chroot 'bash tools/test.sh'
echo "fresh system check passed; summary in $summary, log in $work/check.log"
