#!/usr/bin/env bash
# Builds the .deb and tries it on a clean Debian 12: a minbase bookworm root, the package
# installed there by apt-get (so its Depends come from the mirror, nothing else), and the
# installed program run headless inside it. Run as root. The freshly bootstrapped root is kept
# as build/try-deb/bookworm.tar, so a second run only unpacks it; each run starts from it clean.
#   tools/try-deb.sh [BUILD_DIR]     (default build/)
# Exit 3 (with one line) when this machine cannot make the root at all (no mirror, no mounts
# or chroot allowed, as in some containers): that says nothing about the package.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
work="$build/try-deb"
mirror="${HIDEAWAY_DEB_MIRROR:-http://deb.debian.org/debian}"
[ "$(id -u)" = 0 ] || { echo "try-deb: run as root (debootstrap and chroot)" >&2; exit 1; }

for p in debootstrap desktop-file-utils; do
  dpkg -s "$p" >/dev/null 2>&1 || {
    apt-get update >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap desktop-file-utils
    break
  }
done

# The package, from the build as it stands.
cmake --build "$build" -j "${HIDEAWAY_JOBS:-4}" --target hideaway
rm -f "$build"/hideaway_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/hideaway_*.deb)"
echo "try-deb: $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

mkdir -p "$work"
if [ ! -f "$work/bookworm.tar" ]; then
  rm -rf "$work/bootstrap"
  debootstrap --variant=minbase bookworm "$work/bootstrap" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { echo "try-deb: cannot bootstrap a Debian 12 root here (see $work/debootstrap.log)" >&2; exit 3; }
  tar -C "$work/bootstrap" -cf "$work/bookworm.tar.part" .
  mv "$work/bookworm.tar.part" "$work/bookworm.tar"
  rm -rf "$work/bootstrap"
fi

root="$work/root"
cleanup() {
  for m in dev/pts dev proc sys; do mountpoint -q "$root/$m" && umount -l "$root/$m"; done
  return 0
}
trap cleanup EXIT
trap 'cleanup; exit 1' INT TERM
cleanup
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xf "$work/bookworm.tar"
for m in proc sys dev dev/pts; do
  mount --bind "/$m" "$root/$m" || { echo "try-deb: this machine allows no bind mounts" >&2; exit 3; }
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
cp -r "$top/tools/try-deb" "$root/tmp/check"

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
in_root apt-get update -q >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "/tmp/$(basename "$deb")" >"$work/apt.log" || { cat "$work/apt.log"; exit 1; }
echo "try-deb: installed with $(grep -c '^Setting up' "$work/apt.log") packages set up"
# The validator comes from the mirror too, after the package, so it cannot mask a missing Depends.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  desktop-file-utils >/dev/null
in_root sh /tmp/check/check.sh
# The frames it drew there are those the build tree draws here, byte for byte: the same
# content, the same fonts (as long as this machine has the font the package pulls in).
ref="$work/reference"
rm -rf "$ref"
cp -r "$top/tools/try-deb" "$ref"
(cd "$ref" && "$build/hideaway" --content "$top/content" --script turn.scn >/dev/null &&
  env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
    "$build/hideaway" --content "$top/content" --events <(printf '150 shot window.png\n151 quit\n'))
for f in turned.png window.png; do
  cmp "$ref/$f" "$root/tmp/check/$f" || { echo "try-deb: $f differs from the build's" >&2; exit 1; }
done
echo "try-deb: the .deb installs on a clean Debian 12 and runs the book"
