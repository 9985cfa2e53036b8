#!/usr/bin/env bash
# Builds examples/c/amount.c as a user builds it against an installed library,
# with `cc -std=c99 $(pkg-config --cflags --libs cndigits)`, and runs it.
#
#   c_example.sh EXAMPLE_SOURCE WORK_DIR --build BUILD_DIR
#       installs the Library and Development components of BUILD_DIR into
#       WORK_DIR/root (DESTDIR) and points pkg-config and the loader there;
#   c_example.sh EXAMPLE_SOURCE WORK_DIR --system
#       uses what is installed on the system (the -dev package).
set -euo pipefail
source=$1 work=$2 mode=$3
rm -rf "$work"
mkdir -p "$work"

if [ "$mode" = --build ]; then
  build=$4
  root=$work/root
  for component in Library Development; do
    DESTDIR=$root cmake --install "$build" --component "$component" >/dev/null
  done
  pc=$(find "$root" -name cndigits.pc -print -quit)
  [ -n "$pc" ] || { echo "c_example: no cndigits.pc installed" >&2; exit 1; }
  export PKG_CONFIG_PATH=$(dirname "$pc") PKG_CONFIG_SYSROOT_DIR=$root
  libdir=$(pkg-config --variable=libdir cndigits)
  case $libdir in "$root"/*) ;; *) libdir=$root$libdir ;; esac  # pkgconf puts the sysroot in front, pkg-config not
  export LD_LIBRARY_PATH=$libdir
fi

cc=${CC:-cc}
# shellcheck disable=SC2046,SC2086
$cc -std=c99 -Wall -Wextra -pedantic -Werror ${CFLAGS:-} "$source" -o "$work/amount" $(pkg-config --cflags --libs cndigits)

failures=0
expect() {  # expect STATUS STDOUT STDERR_PATTERN ARGS... (an empty pattern: nothing on standard error)
  local status=$1 out=$2 err=$3
  shift 3
  local got_out got_status=0
  got_out=$("$work/amount" "$@" 2>"$work/err") || got_status=$?
  local said_it=yes
  if [ -z "$err" ]; then [ ! -s "$work/err" ] || said_it=no; else grep -Eq -- "$err" "$work/err" || said_it=no; fi
  if [ "$got_status" != "$status" ] || [ "$got_out" != "$out" ] || [ "$said_it" = no ]; then
    echo "c_example: amount $*: exit $got_status, printed '$got_out', said '$(cat "$work/err")'" >&2
    echo "           wanted exit $status, '$out', /$err/" >&2
    failures=$((failures + 1))
  fi
}
expect 0 壹仟贰佰叁拾肆元伍角陆分 '' 1234.56
expect 0 壹拾万零柒仟元整 '' -g 107000
expect 0 负伍角整 '' ¥-0.5
expect 4 壹元贰角肆分 'position 5: caution: a fraction of a fen' 1.235
expect 2 '' 'position 5: unexpected' 12.3x
expect 3 '' usage
[ "$failures" = 0 ] || exit 1
echo "c_example: amount.c built with pkg-config cndigits and run"
