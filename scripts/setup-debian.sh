#!/usr/bin/env bash
# Makes a Debian 12 machine ready for daxie and installs the Debian packages
# that are missing:
#
#   bash scripts/setup-debian.sh run    what building and running the window
#                                       needs (debian-packages.txt)
#   bash scripts/setup-debian.sh [test] that, and what the tests, benchmarks,
#                                       the Debian package and the Windows build
#                                       need (debian-test-packages.txt); it also
#                                       generates the locales the tests run under
#
# Safe to run again; it only does what is still missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
set_name=${1:-test}
case $set_name in
  run) lists=("$here/debian-packages.txt") ;;
  test) lists=("$here/debian-packages.txt" "$here/debian-test-packages.txt") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
[ "$set_name" = test ] || exit 0

# npm for the page's tests (puppeteer-core) and the npm package's tarball:
# NodeSource's nodejs brings its own, Debian's nodejs needs Debian's npm.
if ! command -v npm >/dev/null; then
  echo "setup: installing npm"
  [ ${#missing[@]} -gt 0 ] || as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends npm
fi

# The narrow-text tests run under a GBK and a Latin-1 locale (de_DE: the
# Latin-1 locale that the tests also use on Windows, where it is code page 1252),
# cndigits --locale under a Big5 one too;
# the Windows programs under zh_CN.UTF-8, from which Wine takes their window
# captions and file names, and under en_US.UTF-8 as on a Western Windows.
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-')
for wanted_locale in zh_CN:GBK:zh_CN.GBK en_US:ISO-8859-1:en_US.ISO-8859-1 \
    de_DE:ISO-8859-1:de_DE.ISO-8859-1 zh_TW:BIG5:zh_TW.BIG5 zh_CN:UTF-8:zh_CN.UTF-8 en_US:UTF-8:en_US.UTF-8; do
  IFS=: read -r input charmap name <<<"$wanted_locale"
  key=$(echo "$name" | tr 'A-Z' 'a-z' | tr -d '-')
  grep -qx "$key" <<<"$have" || as_root localedef -i "$input" -f "$charmap" "$name"
done
