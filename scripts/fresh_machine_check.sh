#!/usr/bin/env bash
# Plays one of the README's two commands on a fresh Debian 12 root, as on a new machine, and
# lists what it installed: the packages scripts/deps.sh asked for and all that apt-get brought
# with them. For the run command it fails when a test tool came along.
# Usage: scripts/fresh_machine_check.sh [run|test]     (run by default)
# Needs root and the Debian mirror; installs debootstrap when missing. It builds a base system
# and the game from nothing, so it takes a while and is not part of CI. The root is made in a
# new folder under TMPDIR and removed afterwards (PICTUREPLAY_KEEP_ROOT=1 keeps it).
# Builds there use CMAKE_BUILD_PARALLEL_LEVEL jobs (4 unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
command="${1:-run}"
case "$command" in
  run | test) ;;
  *) echo "fresh: unknown command '$command' (run or test)" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh: making a root and entering it needs root" >&2
  exit 2
fi
if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

# The mirror this machine's apt uses, so the fresh root reads the same archive.
mirror="$(sed -n 's/^URIs:[[:space:]]*\(http[^[:space:]]*debian\)[[:space:]]*$/\1/p' \
  /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)"
mirror="${mirror:-http://deb.debian.org/debian}"

root="$(mktemp -d "${TMPDIR:-/tmp}/pictureplay-fresh.XXXXXX")"
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  umount "$root/dev" 2>/dev/null || true
  if [ "${PICTUREPLAY_KEEP_ROOT:-}" = 1 ]; then
    echo "fresh: the root stays in $root"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

echo "fresh: a base Debian 12 in $root from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -n 20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount --bind /dev "$root/dev"
mount -t proc proc "$root/proc"

# The committed tree, as a clone has it.
mkdir "$root/pictureplay"
git archive HEAD | tar -x -C "$root/pictureplay"

packages() { chroot "$root" dpkg-query -W -f='${Package}\n' | sort; }
before="$(packages)"
echo "fresh: $(printf '%s\n' "$before" | wc -l) packages in the base system; now: bash scripts/$command.sh"
status=0
chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}" \
  bash -c "cd /pictureplay && bash scripts/$command.sh" >"$root/command.log" 2>&1 || status=$?
grep -E '^(deps|run|test):' "$root/command.log" || true
if [ "$status" -ne 0 ]; then
  tail -n 30 "$root/command.log"
  echo "fresh: bash scripts/$command.sh failed with status $status"
  exit 1
fi

added="$(comm -13 <(printf '%s\n' "$before") <(packages))"
echo "fresh: bash scripts/$command.sh installed $(printf '%s\n' "$added" | grep -c .) packages:"
printf '%s\n' "$added" | xargs | fold -s -w 100
if [ "$command" = run ]; then
  # Tools that only the tests, the sanitizer and fuzz builds, the benchmarks and the package checks use.
  test_only="$(printf '%s\n' "$added" |
    grep -E '^(postgresql(-[0-9]+)?|clang(-[0-9]+)?|libclang-rt-[0-9]+-dev|libfuzzer-[0-9]+-dev|libgtest-dev|libgmock-dev|googletest|libbenchmark-dev|xvfb|xauth|lintian|desktop-file-utils|appstream)$' || true)"
  if [ -n "$test_only" ]; then
    echo "fresh: the run command installed test tools:" $test_only
    exit 1
  fi
  echo "fresh: no test tool among them"
fi
