#!/usr/bin/env bash
# The exported set of the shared library, checked against its symbols file
# (Debian's format, the one dpkg-gensymbols reads): the same names, in the
# same version node, nothing more and nothing less, and the SONAME the file
# names. A symbol added to cndigits.h and cndigits.map goes into the file in
# the same change.
#
#   abi_check.sh LIBRARY SYMBOLS_FILE
set -euo pipefail
library=$1 symbols=$2

soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
want_soname=$(awk 'NR == 1 {print $1}' "$symbols")
if [ "$soname" != "$want_soname" ]; then
  echo "abi_check: SONAME is '$soname', the symbols file says '$want_soname'" >&2
  exit 1
fi

# Defined dynamic symbols with their version, as NAME@VERSION (the version
# node itself, which nm shows bare, as NODE@NODE).
have=$(nm -D --defined-only --with-symbol-versions "$library" |
  awk '{print $NF}' | sed 's/@@*/@/; /@/!s/.*/&@&/' | sort -u)
want=$(awk 'NR > 1 && /^ / {print $1}' "$symbols" | sort -u)
if [ "$have" != "$want" ]; then
  echo "abi_check: $library exports another set than $symbols:" >&2
  diff <(echo "$want") <(echo "$have") | sed -n 's/^</  missing: /p; s/^>/  new:     /p' >&2
  exit 1
fi
echo "abi_check: $soname exports the $(echo "$have" | wc -l) symbols of its symbols file"
