#!/usr/bin/env bash
# Builds and installs the Debian package on a fresh Debian 12 and checks it, as a distribution
# would: a minimal bookworm root made with debootstrap, the build dependencies of debian/control
# installed there and nothing else, dpkg-buildpackage, apt-get install of the .deb, then
# `kamar --version`, `kamar --headless --autoplay`, lintian, desktop-file-validate and
# appstreamcli validate. Needs root; takes a while, so CI does not run it.
#   scripts/check_package.sh [ROOT]      (default /var/tmp/kamar-root, made if missing)
# DEB_BUILD_OPTIONS (e.g. nocheck) is passed to the package build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-/var/tmp/kamar-root}
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
mirror=${mirror:-http://deb.debian.org/debian}
[[ $(id -u) -eq 0 ]] || { echo "check_package.sh needs root (debootstrap, chroot)" >&2; exit 1; }
case "$(realpath -m "$root")" in "$(pwd)"*) echo "the root must be outside the tree" >&2; exit 1 ;; esac

for tool in debootstrap lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "needs $tool: apt-get install debootstrap lintian desktop-file-utils appstream" >&2; exit 1; }
done

if [[ ! -x "$root/usr/bin/apt-get" ]]; then
  echo "== debootstrap a minimal bookworm into $root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" > /tmp/kamar-debootstrap.log
fi
mounted=()
cleanup() { for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || true; done; }
trap cleanup EXIT
for d in proc sys dev dev/pts; do
  if ! mountpoint -q "$root/$d"; then mount --bind "/$d" "$root/$d"; mounted+=("$root/$d"); fi
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root "$@"; }

echo "== the tree as committed, into $root/build/kamar"
rm -rf "$root/build"
mkdir -p "$root/build"
git archive --prefix=kamar/ HEAD | tar -x -C "$root/build"

echo "== build dependencies of debian/control"
# A root used before has the game from last time: the build must not find it installed.
in_root sh -c 'dpkg -s kamar >/dev/null 2>&1 && apt-get purge -y -qq kamar >/dev/null || true'
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends build-essential > /dev/null
profiles=()
[[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] && profiles=(--build-profiles=nocheck)
in_root sh -c "cd /build/kamar && apt-get build-dep -y -qq ${profiles[*]} ./" > "$root/build/build-dep.log"

echo "== dpkg-buildpackage -b -us -uc (DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-})"
start=$(date +%s)
in_root sh -c "cd /build/kamar && DEB_BUILD_OPTIONS='${DEB_BUILD_OPTIONS:-}' dpkg-buildpackage -b -us -uc" \
  > "$root/build/dpkg-buildpackage.log" 2>&1 || { tail -40 "$root/build/dpkg-buildpackage.log"; exit 1; }
echo "   took $(( $(date +%s) - start )) s; log in $root/build/dpkg-buildpackage.log"
deb=$(cd "$root/build" && ls kamar_*.deb)
echo "   $deb"

echo "== install it"
in_root apt-get install -y -qq "/build/$deb" > /dev/null
in_root dpkg -L kamar > "$root/build/files.txt"
# As a player, with a login shell's PATH and the default data folder.
in_root sh -c 'id player >/dev/null 2>&1 || useradd --create-home player'
as_player() { chroot "$root" su - player -c "$*"; }
as_player kamar --version
as_player kamar --headless --autoplay > "$root/build/autoplay.log" 2>&1 ||
  { cat "$root/build/autoplay.log"; echo "kamar --headless --autoplay failed" >&2; exit 1; }
[[ -f "$root/home/player/.local/share/kamar/kamar.sqlite" ]] || { echo "no store in ~/.local/share/kamar/" >&2; exit 1; }
echo "   kamar --headless --autoplay: played the story through; the store is ~/.local/share/kamar/kamar.sqlite"
echo "   kamar is $(as_player command -v kamar); $(grep -c . "$root/build/files.txt") paths installed"

echo "== lintian"
lintian --info "$root/build/$deb" | tee "$root/build/lintian.txt" || true
! grep -q '^E:' "$root/build/lintian.txt" || { echo "lintian reports errors" >&2; exit 1; }
echo "== desktop-file-validate and appstreamcli validate on the installed files"
for f in "$root"/usr/share/applications/*kamar*.desktop; do desktop-file-validate "$f"; done
for f in "$root"/usr/share/metainfo/*kamar*.metainfo.xml; do appstreamcli validate --no-net "$f"; done
echo "== the package is sound"
