#!/usr/bin/env bash
# The Debian packages, end to end, as users meet them. Builds the release
# packages (six: daxie, cndigits, libcndigits1, libcndigits-dev,
# postgresql-15-cndigits, sqlite3-cndigits), holds each to lintian and to
# what it must and must not hold, then installs each with apt (which
# resolves and fetches its dependencies), runs it, and removes it again:
#
#   libcndigits1            the library is in the linker's cache
#   cndigits                the installed tool writes an amount, with no Qt installed for it
#   libcndigits-dev         examples/c/amount.c built with cc -std=c99 $(pkg-config --cflags --libs cndigits)
#   postgresql-15-cndigits  CREATE EXTENSION cndigits in a server of the test's own, and a query
#   sqlite3-cndigits        .load /usr/lib/sqlite3/cndigits in the sqlite3 shell, and from Python
#   daxie                   both windows started under Xvfb, a field of each copied, the clipboard read back
#
# and last installs all six over the single daxie package of before the
# split (built from the commit in DAXIE_OLD_PACKAGE_COMMIT), which apt must
# upgrade without a conflict. scripts/test.sh runs it; it installs packages,
# so it runs as root or through sudo, and it refuses to touch any of these
# packages that was installed before it started.
set -euo pipefail
cd "$(dirname "$0")/../.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
fail() { echo "deb_test: $*" >&2; exit 1; }
apt_get() { as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends "$@"; }

packages=(libcndigits1 cndigits libcndigits-dev postgresql-15-cndigits sqlite3-cndigits daxie)
for tool in apt-get dpkg-deb lintian hardening-check xvfb-run xdotool xclip xprop pkg-config cc sqlite3 readelf; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup-debian.sh"
done
for package in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    fail "a $package package is already installed; remove it (apt-get remove $package) or set DAXIE_SKIP_DEB_TEST=1"
  fi
done

# 1. The packages, from the release preset.
rm -f build/release/*.deb
cmake --workflow --preset package >build/deb_test-package.log 2>&1 ||
  { tail -n 30 build/deb_test-package.log; fail "building the packages failed (build/deb_test-package.log)"; }
declare -A deb
for package in "${packages[@]}"; do
  found=(build/release/"${package}"_*.deb)
  [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || fail "expected one ${package}_*.deb in build/release, found: ${found[*]}"
  deb[$package]=$PWD/${found[0]}
done
all=(build/release/*.deb)
[ ${#all[@]} -eq ${#packages[@]} ] || fail "build/release holds other packages too: ${all[*]}"
version=$(dpkg-deb -f "${deb[daxie]}" Version)
echo "deb_test: built ${#packages[@]} packages, version $version"

# Lintian, as Debian checks its own packages: no error and no warning (the
# overrides in packaging/debian/*.lintian-overrides give their reasons).
for package in "${packages[@]}"; do
  lint=$(lintian --pedantic --fail-on error,warning "${deb[$package]}" 2>&1) ||
    { echo "$lint"; fail "lintian finds fault with $package"; }
  if grep -E '^[EW]: ' <<<"$lint"; then fail "lintian warns about $package (above)"; fi
done

field() { dpkg-deb -f "${deb[$1]}" "$2"; }
files() { dpkg-deb -c "${deb[$1]}" | awk '{print $6}' | sed 's|^\./|/|'; }
holds() { files "$1" | grep -qx "$2" || fail "$1 does not hold $2"; }

# What each package holds, and what it leaves to the others.
for want in libqt6widgets6 libicu libjpeg62-turbo qt6-qpa-plugins qt6-translations-l10n fonts-wqy-microhei; do
  grep -q "$want" <<<"$(field daxie Depends)" || fail "daxie's Depends lacks $want: $(field daxie Depends)"
done
holds daxie /usr/bin/daxie
holds daxie /usr/bin/daxie-rmb
if files daxie | grep -E '/usr/include/|\.a$|/cmake/|/usr/bin/cndigits|libcndigits'; then
  fail "daxie holds files of the other packages (above)"
fi
holds cndigits /usr/bin/cndigits
holds cndigits /usr/share/man/man1/cndigits.1.gz
if grep -qi 'qt' <<<"$(field cndigits Depends)"; then fail "cndigits depends on Qt: $(field cndigits Depends)"; fi
for relation in Replaces Breaks; do
  grep -q 'daxie (<< 1.0.0-2)' <<<"$(field cndigits "$relation")" ||
    fail "cndigits lacks '$relation: daxie (<< 1.0.0-2)', which lets it take the tool over from the single package"
done
library=$(files libcndigits1 | grep -E '/libcndigits\.so\.1(\.|$)' | head -n 1) || fail "libcndigits1 holds no libcndigits.so.1"
if files libcndigits1 | grep -E '\.so$|/include/|\.pc$|/cmake/'; then fail "libcndigits1 holds development files (above)"; fi
dpkg-deb --ctrl-tarfile "${deb[libcndigits1]}" | tar -xO ./triggers | grep -qx 'activate-noawait ldconfig' ||
  fail "libcndigits1 has no ldconfig trigger"
if dpkg-deb --ctrl-tarfile "${deb[libcndigits1]}" | tar -t | grep -E 'postinst|postrm'; then
  fail "libcndigits1 has maintainer scripts (the trigger runs ldconfig)"
fi
for want in /usr/include/cndigits.h /usr/lib/x86_64-linux-gnu/pkgconfig/cndigits.pc /usr/lib/x86_64-linux-gnu/libcndigits.so; do
  files libcndigits-dev | grep -qx "${want/x86_64-linux-gnu/$(dpkg-architecture -qDEB_HOST_MULTIARCH)}" ||
    fail "libcndigits-dev does not hold $want"
done
files libcndigits-dev | grep -q '/cmake/cndigits/cndigitsConfig.cmake$' || fail "libcndigits-dev holds no CMake package"
holds postgresql-15-cndigits /usr/lib/postgresql/15/lib/cndigits.so
holds postgresql-15-cndigits /usr/share/postgresql/15/extension/cndigits.control
holds postgresql-15-cndigits /usr/share/postgresql/15/extension/cndigits--1.0.sql
holds sqlite3-cndigits /usr/lib/sqlite3/cndigits.so
# A package whose programs or modules need libcndigits.so.1 depends on
# libcndigits1 at this very version; the SQL extensions call the library
# (they hold no converter of their own), so they need it.
needs_library() {  # needs_library PACKAGE: whether an ELF file of the package needs libcndigits.so.1
  local dir status=1 f
  dir=$(mktemp -d)
  dpkg-deb -x "${deb[$1]}" "$dir"
  while IFS= read -r -d '' f; do
    if readelf -d "$f" 2>/dev/null | grep -q 'NEEDED.*\[libcndigits\.so\.1\]'; then status=0; fi
  done < <(find "$dir" -type f -print0)
  rm -rf "$dir"
  return $status
}
for package in "${packages[@]}"; do
  if needs_library "$package"; then
    grep -q "libcndigits1 (= $version)" <<<"$(field "$package" Depends)" ||
      fail "$package needs libcndigits.so.1 but does not depend on libcndigits1 (= $version): $(field "$package" Depends)"
  fi
done
grep -q "libcndigits1 (= $version)" <<<"$(field libcndigits-dev Depends)" || fail "libcndigits-dev does not depend on libcndigits1 (= $version)"
for package in postgresql-15-cndigits sqlite3-cndigits; do
  needs_library "$package" || fail "$package does not call libcndigits.so.1"
done
for package in "${packages[@]}"; do
  holds "$package" "/usr/share/doc/$package/copyright"
  holds "$package" "/usr/share/doc/$package/changelog.Debian.gz"
done

# 2. Each package installed with apt, run and removed. The local packages
# it depends on come with it, as from a repository; everything else apt fetches.
installed=()
app_pid=
pg_work=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$pg_work" ] && as_root rm -rf "$pg_work"
  if [ ${#installed[@]} -gt 0 ]; then apt_get purge "${installed[@]}" >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT
install_debs() {  # install_debs PACKAGE...: the packages, and those of ours they depend on, with apt
  local paths=() p q
  installed=()
  for p in "$@"; do
    installed+=("$p")
    for q in "${packages[@]}"; do
      if grep -qE "(^|, )$q( |,|$)" <<<"$(field "$p" Depends)" && ! grep -qx "$q" < <(printf '%s\n' "$@"); then
        installed+=("$q")
      fi
    done
  done
  mapfile -t installed < <(printf '%s\n' "${installed[@]}" | sort -u)
  for p in "${installed[@]}"; do paths+=("${deb[$p]}"); done
  apt_get install "${paths[@]}" >build/deb_test-apt.log 2>&1 ||
    { as_root apt-get update -q >/dev/null && apt_get install "${paths[@]}" >>build/deb_test-apt.log 2>&1; } ||
    { cat build/deb_test-apt.log; fail "apt-get install ${installed[*]} failed"; }
}
remove_debs() {  # remove_debs: what install_debs installed, and check that none of its files is left
  local p left=()
  apt_get purge "${installed[@]}" >/dev/null
  for p in "${installed[@]}"; do
    while IFS= read -r f; do
      [ -n "$f" ] && [ ! -d "$f" ] && [ -e "$f" ] && left+=("$f")
    done < <(files "$p")
  done
  [ ${#left[@]} -eq 0 ] || fail "files left after removing ${installed[*]}: ${left[*]}"
  installed=()
}

# libcndigits1: the library, found by the dynamic linker through its SONAME.
install_debs libcndigits1
[ "$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')" = libcndigits.so.1 ] || fail "$library has no SONAME libcndigits.so.1"
/sbin/ldconfig -p | grep -q 'libcndigits\.so\.1 ' || fail "libcndigits.so.1 is not in the linker's cache after the install"
remove_debs
echo "deb_test: libcndigits1 installed, found by the linker, removed"

# cndigits: the tool, on the PATH, with its manual page, and no Qt pulled in.
qt_before=$(dpkg-query -W -f='${Package}\n' 'libqt6*' 2>/dev/null | sort || true)
install_debs cndigits
spelled=$(/usr/bin/cndigits amount 1234.56) || fail "the installed cndigits failed"
[ "$spelled" = 壹仟贰佰叁拾肆元伍角陆分 ] || fail "the installed cndigits spelled 1234.56 as '$spelled'"
zcat /usr/share/man/man1/cndigits.1.gz | grep -q '^\.SH NAME' || fail "no manual page cndigits.1"
[ "$(dpkg-query -W -f='${Package}\n' 'libqt6*' 2>/dev/null | sort || true)" = "$qt_before" ] ||
  fail "installing cndigits installed Qt"
remove_debs
echo "deb_test: cndigits installed, run, removed"

# libcndigits-dev: a C program built against the installed package, as its users build.
install_debs libcndigits-dev
example_dir=$(mktemp -d)
cc -std=c99 -Wall -Wextra -Werror -pedantic -o "$example_dir/amount" examples/c/amount.c $(pkg-config --cflags --libs cndigits) ||
  fail "examples/c/amount.c does not build against the installed libcndigits-dev"
[ "$("$example_dir/amount" 1234.56)" = 壹仟贰佰叁拾肆元伍角陆分 ] || fail "examples/c/amount.c printed '$("$example_dir/amount" 1234.56)'"
rm -rf "$example_dir"
remove_debs
echo "deb_test: libcndigits-dev installed, examples/c/amount.c built and run, removed"

# postgresql-15-cndigits: the installed extension in a server of the test's own.
install_debs postgresql-15-cndigits
pg_work=$(mktemp -d /tmp/deb_test-pg.XXXXXX)
answer=$(bash sql/postgresql/tests/pg_server.sh "$pg_work/server" -- psql -X -q -A -t -v ON_ERROR_STOP=1 -c 'CREATE EXTENSION cndigits' \
  -c "SELECT cn_amount(1234.56) || ' ' || cn_read_date('贰零壹贰年零壹拾月贰拾捌日') || ' ' || cn_check_status(110000, '拾壹万元整')") ||
  fail "the installed PostgreSQL extension failed"
[ "$answer" = "壹仟贰佰叁拾肆元伍角陆分 2012-10-28 caution" ] || fail "the installed PostgreSQL extension answered '$answer'"
as_root rm -rf "$pg_work"
pg_work=
remove_debs
echo "deb_test: postgresql-15-cndigits installed, queried, removed"

# sqlite3-cndigits: the installed extension from the sqlite3 shell and from Debian's Python.
install_debs sqlite3-cndigits
answer=$(sqlite3 :memory: '.load /usr/lib/sqlite3/cndigits' "SELECT cn_amount(1234.56) || ' ' || cn_read('贰零壹贰年零壹拾月贰拾捌日');") ||
  fail "the installed SQLite extension failed in the shell"
[ "$answer" = "壹仟贰佰叁拾肆元伍角陆分 2012-10-28" ] || fail "the installed SQLite extension answered '$answer' in the shell"
answer=$(/usr/bin/python3 -c '
import sqlite3
db = sqlite3.connect(":memory:")
db.enable_load_extension(True)
db.load_extension("/usr/lib/sqlite3/cndigits")
print(db.execute("SELECT cn_check_status(110000, ?)", ("拾壹万元整",)).fetchone()[0])') ||
  fail "the installed SQLite extension failed in Python"
[ "$answer" = caution ] || fail "the installed SQLite extension answered '$answer' in Python"
remove_debs
echo "deb_test: sqlite3-cndigits installed, queried from the shell and from Python, removed"

# daxie: the window programs, installed with apt.
install_debs daxie
entries=$(dpkg -L daxie | grep '^/usr/share/applications/.*\.desktop$') || fail "no desktop entry installed"
desktop=$(grep -l '^Exec=daxie$' $entries) || fail "no desktop entry starts daxie"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 32x32 48x48; do
  [ -f "/usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon named $icon"
done
[ -f "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
[ -f "/usr/share/metainfo/$icon.metainfo.xml" ] || fail "no AppStream file for $icon"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = daxie ] || fail "the desktop entry does not start daxie"
grep -q '^License: Expat' /usr/share/doc/daxie/copyright || fail "the copyright file names no MIT (Expat) licence"
zcat /usr/share/man/man1/daxie.1.gz | grep -q '^\.SH NAME' || fail "no manual page daxie.1"
# The amount window, with its own menu entry, icon and software-centre entry,
# and its command line without a display.
[ -x /usr/bin/daxie-rmb ] || fail "no program /usr/bin/daxie-rmb"
rmb_desktop=$(grep -l '^Exec=daxie-rmb$' $entries) || fail "no desktop entry starts daxie-rmb"
rmb_icon=$(sed -n 's/^Icon=//p' "$rmb_desktop")
for size in 32x32 48x48; do
  [ -f "/usr/share/icons/hicolor/$size/apps/$rmb_icon.png" ] || fail "no $size icon named $rmb_icon"
done
[ -f "/usr/share/icons/hicolor/scalable/apps/$rmb_icon.svg" ] || fail "no scalable icon named $rmb_icon"
[ -f "/usr/share/metainfo/$rmb_icon.metainfo.xml" ] || fail "no AppStream file for $rmb_icon"
zcat /usr/share/man/man1/daxie-rmb.1.gz | grep -q '^\.SH NAME' || fail "no manual page daxie-rmb.1"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/daxie-rmb --version | grep -q "$(sed -n 's/^daxie (\([^-)]*\).*/\1/p;q' packaging/debian/changelog)" ||
  fail "daxie-rmb --version without a display"

# Both programs built as Debian builds its own (the release preset's
# hardening): position-independent, stack protector, FORTIFY, full RELRO with
# immediate binding, stack-clash probes, CET branch markers. hardening-check
# says "no" for each that is missing, and every "no" fails, with two
# exceptions that the test proves rather than assumes:
# - control-flow integrity: the linker marks a program IBT/SHSTK only when
#   every object in it is marked, the C library's start files (Scrt1.o)
#   included; Debian 12 builds them unmarked, so no program of the system
#   can carry the mark (/usr/bin/ls has none). Accepted only while Scrt1.o
#   lacks it, and only if our own code was compiled with -fcf-protection.
# - FORTIFY: hardening-check looks for glibc's checked calls (__memcpy_chk
#   and the like), which the compiler emits only where it knows the size of
#   the destination. cndigits copies only into buffers whose size is known at
#   run time, so it has none: accepted only for a program that the build
#   compiled with _FORTIFY_SOURCE=2, and only if the window program, built
#   with the same flags, shows checked calls.
release=build/release
flags_of() {  # flags_of TARGET: the compile flags of the target's own sources
  local file
  file=$(find "$release" -path "*/CMakeFiles/$1.dir/flags.make" | head -n 1)
  [ -n "$file" ] && cat "$file"
}
start_files_marked=0
readelf -n "$(gcc -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK' && start_files_marked=1
hardening_dir=$(mktemp -d)
dpkg-deb -x "${deb[cndigits]}" "$hardening_dir"
for entry in /usr/bin/daxie:daxie:/usr/bin/daxie /usr/bin/daxie-rmb:daxie_rmb:/usr/bin/daxie-rmb \
  "$hardening_dir/usr/bin/cndigits:cndigits_tool:/usr/bin/cndigits"; do
  IFS=: read -r program target name <<<"$entry"
  report=$(hardening-check "$program" 2>&1) || true
  echo "$report"
  for feature in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' 'Immediate binding'; do
    grep -qE "^ *$feature: yes" <<<"$report" || fail "$name: '$feature' is not yes"
  done
  flags=$(flags_of "$target") || fail "no compile flags of $target in $release"
  for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection -D_FORTIFY_SOURCE=2; do
    grep -q -e "$flag" <<<"$flags" || fail "$name was compiled without $flag"
  done
  while IFS= read -r line; do
    case $line in
      *'Control flow integrity: no'*) [ "$start_files_marked" = 0 ] || fail "$name: $line (the start files are marked)" ;;
      *'Fortify Source functions: no, only unprotected'*) [ "$name" = /usr/bin/cndigits ] || fail "$name: $line" ;;
      *': no'*) fail "$name: $line" ;;
    esac
  done <<<"$report"
done
# The SQL extensions, modules loaded into the engines' processes, with the
# same flags: stack protector, RELRO with immediate binding.
for entry in postgresql-15-cndigits:/usr/lib/postgresql/15/lib/cndigits.so:cndigits_postgresql \
  sqlite3-cndigits:/usr/lib/sqlite3/cndigits.so:cndigits_sqlite; do
  IFS=: read -r package file target <<<"$entry"
  dpkg-deb -x "${deb[$package]}" "$hardening_dir"
  report=$(hardening-check "$hardening_dir$file" 2>&1) || true
  echo "$report"
  for feature in 'Stack protected' 'Read-only relocations' 'Immediate binding'; do
    grep -qE "^ *$feature: yes" <<<"$report" || fail "$file: '$feature' is not yes"
  done
  flags=$(flags_of "$target") || fail "no compile flags of $target in $release"
  for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection -D_FORTIFY_SOURCE=2; do
    grep -q -e "$flag" <<<"$flags" || fail "$file was compiled without $flag"
  done
done
rm -rf "$hardening_dir"

# 3. Start the installed program under a real X server and copy a field.
# The oracle: today's date in the bank style, written out here by its rules
# (year digit by digit; 零 before months 1, 2 and 10 and before days 1-9, 10,
# 20 and 30).
bank_date() {  # bank_date YYYY-MM-DD
  local d=(零 壹 贰 叁 肆 伍 陆 柒 捌 玖) y m day out= i
  IFS=- read -r y m day <<<"$1"
  m=$((10#$m)) day=$((10#$day))
  for ((i = 0; i < 4; i++)); do out+=${d[${y:i:1}]}; done
  out+=年
  case $m in
    1 | 2) out+=零${d[m]} ;;
    10) out+=零壹拾 ;;
    11 | 12) out+=壹拾${d[m - 10]} ;;
    *) out+=${d[m]} ;;
  esac
  out+=月
  if ((day < 10)); then out+=零${d[day]}
  elif ((day % 10 == 0)); then out+=零${d[day / 10]}拾
  elif ((day < 20)); then out+=壹拾${d[day % 10]}
  else out+=${d[day / 10]}拾${d[day % 10]}
  fi
  echo "${out}日"
}
[ "$(bank_date 2012-10-28)" = 贰零壹贰年零壹拾月贰拾捌日 ] || fail "the test's own oracle is wrong"

before=$(date +%F)
# BtnCopy2 sits at (315, 174), 75 x 25, in the window's client area.
runtime_dir=$(mktemp -d)
clip=$(xvfb-run -a -s "-screen 0 1024x768x24" env -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 LANG=C.UTF-8 \
  XDG_RUNTIME_DIR="$runtime_dir" bash -c '
  set -euo pipefail
  /usr/bin/daxie & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  win=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$pid" --name "日期大写转换器" | head -n1)
  xprop -id "$win" WM_CLASS >"$XDG_RUNTIME_DIR/xprop"
  xdotool mousemove --window "$win" 352 186 click 1
  box=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$pid" --name "^提示$" | head -n1)
  xdotool windowfocus --sync "$box" key Return
  # The box is gone when the key has closed it.
  for _ in $(seq 50); do
    xdotool search --all --onlyvisible --pid "$pid" --name "^提示$" >/dev/null 2>&1 || break
    sleep 0.1
  done
  ! xdotool search --all --onlyvisible --pid "$pid" --name "^提示$" >/dev/null 2>&1 || { echo "success box still open" >&2; exit 1; }
  xclip -o -selection clipboard
') || fail "the installed program did not copy its field (see above)"
after=$(date +%F)
# On X11 the desktop ties the window to its menu entry (name, icon) by the
# window class that the entry names.
props=$(cat "$runtime_dir/xprop")
rm -rf "$runtime_dir"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
grep -q "^WM_CLASS(STRING) = \"$wm_class\"," <<<"$props" || fail "the window's class is not $wm_class: $props"
if [ "$clip" != "$(bank_date "$before")" ] && [ "$clip" != "$(bank_date "$after")" ]; then
  fail "clipboard holds '$clip', expected '$(bank_date "$after")'"
fi
echo "deb_test: the installed daxie copied $clip"

# The installed amount window: figures typed with real keys, the plain text
# copied by its button (BtnCopy1 at (510, 142), 75 x 25).
rmb_clip=$(xvfb-run -a -s "-screen 0 1024x768x24" env -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 LANG=C.UTF-8 \
  XDG_RUNTIME_DIR="$(mktemp -d)" bash -c '
  set -euo pipefail
  /usr/bin/daxie-rmb & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  win=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$pid" --name "人民币大写转换器" | head -n1)
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  xdotool type --delay 40 "1234.56"
  xdotool mousemove --window "$win" 547 154 click 1
  box=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$pid" --name "^提示$" | head -n1)
  xdotool windowfocus --sync "$box" key Return
  xclip -o -selection clipboard
') || fail "the installed daxie-rmb did not copy its field (see above)"
[ "$rmb_clip" = 壹仟贰佰叁拾肆元伍角陆分 ] || fail "daxie-rmb copied '$rmb_clip' for 1234.56"
echo "deb_test: the installed daxie-rmb copied $rmb_clip"

remove_debs
[ ! -e /usr/bin/daxie ] && [ ! -e /usr/bin/daxie-rmb ] && [ ! -e "$desktop" ] && [ ! -e "$rmb_desktop" ] ||
  fail "files left after apt-get remove"
echo "deb_test: daxie installed, run, copied and removed"

# 3. The six packages over the single daxie package of before the split, as
# apt upgrades a machine that has it: built from the last commit before the
# split, once (build/deb_test-old keeps it). Without that commit (a shallow
# clone) the step is left out, and says so.
old_commit=${DAXIE_OLD_PACKAGE_COMMIT:-56bd0e5a599feedad827ebcf822296e061497faa}
old_dir=$PWD/build/deb_test-old
old_deb=$(ls "$old_dir"/build/release/daxie_1.0.0-1_*.deb 2>/dev/null | head -n 1 || true)
if [ -z "$old_deb" ] && [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$PWD" ] &&
  git cat-file -e "$old_commit^{commit}" 2>/dev/null; then
  rm -rf "$old_dir" && mkdir -p "$old_dir"
  git archive "$old_commit" | tar -x -C "$old_dir"
  (cd "$old_dir" && cmake --workflow --preset package) >build/deb_test-old.log 2>&1 ||
    { tail -n 30 build/deb_test-old.log; fail "building the package of before the split failed (build/deb_test-old.log)"; }
  old_deb=$(ls "$old_dir"/build/release/daxie_1.0.0-1_*.deb | head -n 1)
fi
if [ -n "$old_deb" ]; then
  installed=(daxie)
  apt_get install "$old_deb" >build/deb_test-apt.log 2>&1 || { cat build/deb_test-apt.log; fail "the package of before the split does not install"; }
  [ "$(dpkg-query -W -f='${Version}' daxie)" = 1.0.0-1 ] && [ -x /usr/bin/cndigits ] || fail "the package of before the split is not daxie 1.0.0-1 with the tool"
  install_debs "${packages[@]}"
  for package in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${Version}' "$package")" = "$version" ] || fail "$package is not at $version after the upgrade"
  done
  [ "$(dpkg -S /usr/bin/cndigits | cut -d: -f1)" = cndigits ] || fail "/usr/bin/cndigits does not belong to cndigits after the upgrade"
  [ "$(/usr/bin/cndigits amount 10)" = 壹拾元整 ] || fail "the tool does not run after the upgrade"
  remove_debs
  echo "deb_test: the six packages installed over daxie 1.0.0-1 and removed"
else
  echo "deb_test: no commit $old_commit in a git checkout here (a shallow clone?): the upgrade over the single package is left out"
fi
echo "deb_test: every package built, lint-free, installed, run and removed"
