#!/usr/bin/env bash
# The Debian package, end to end, as a user meets it: builds the release
# package, installs it with apt (which resolves and fetches its dependencies),
# checks where its files went, holds both installed programs to Debian's
# hardening (hardening-check), runs the installed cndigits once, starts the
# installed program under Xvfb, copies
# the bank-style date with a click on its copy button, closes the success box
# with the keyboard, reads the clipboard back from another process, and
# removes the package again. scripts/test.sh runs it; it installs a package,
# so it runs as root or through sudo, and it refuses to touch a daxie package
# that was installed before it started.
set -euo pipefail
cd "$(dirname "$0")/../.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
fail() { echo "deb_test: $*" >&2; exit 1; }

for tool in apt-get dpkg-deb lintian hardening-check xvfb-run xdotool xclip xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup-debian.sh"
done
if dpkg-query -W -f='${Status}' daxie 2>/dev/null | grep -q 'install ok installed'; then
  fail "a daxie package is already installed; remove it (apt-get remove daxie) or set DAXIE_SKIP_DEB_TEST=1"
fi

# 1. The package, from the release preset.
rm -f build/release/daxie_*.deb
cmake --workflow --preset package >build/deb_test-package.log 2>&1 ||
  { tail -n 30 build/deb_test-package.log; fail "building the package failed (build/deb_test-package.log)"; }
debs=(build/release/daxie_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one daxie_*.deb in build/release, found: ${debs[*]}"
deb=$PWD/${debs[0]}
echo "deb_test: built $(basename "$deb")"

# Lintian, as Debian checks its own packages: no error and no warning (the
# overrides in packaging/debian/lintian-overrides give their reasons).
lint=$(lintian --pedantic --fail-on error,warning "$deb" 2>&1) || { echo "$lint"; fail "lintian finds fault with the package"; }
if grep -E '^[EW]: ' <<<"$lint"; then fail "lintian warns about the package (above)"; fi

# Its dependencies name the Debian runtime packages it needs.
depends=$(dpkg-deb -f "$deb" Depends)
for want in libqt6widgets6 libicu libjpeg62-turbo qt6-qpa-plugins qt6-translations-l10n fonts-wqy-microhei; do
  grep -q "$want" <<<"$depends" || fail "Depends lacks $want: $depends"
done

# It holds the program's files only, not the library's development files.
if dpkg-deb -c "$deb" | grep -E '/usr/include/|\.a$|/cmake/'; then
  fail "the package holds development files (above)"
fi

# 2. Install it with apt, so its dependencies are resolved for real.
installed=0
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  if [ "$installed" -eq 1 ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q daxie >/dev/null || true
  fi
}
trap cleanup EXIT
apt_install() { as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb"; }
installed=1
apt_install >build/deb_test-apt.log 2>&1 || { as_root apt-get update -q >/dev/null && apt_install >>build/deb_test-apt.log 2>&1; } ||
  { cat build/deb_test-apt.log; fail "apt-get install of the package failed"; }

# Where the files went: the program on the PATH, the menu entry, its icon in
# the hicolor theme at each size, and the software-centre entry.
dpkg -L daxie | grep -qx /usr/bin/daxie && [ -x /usr/bin/daxie ] || fail "no program /usr/bin/daxie"
entries=$(dpkg -L daxie | grep '^/usr/share/applications/.*\.desktop$') || fail "no desktop entry installed"
desktop=$(grep -l '^Exec=daxie$' $entries) || fail "no desktop entry starts daxie"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 32x32 48x48; do
  [ -f "/usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon named $icon"
done
[ -f "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
[ -f "/usr/share/metainfo/$icon.metainfo.xml" ] || fail "no AppStream file for $icon"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = daxie ] || fail "the desktop entry does not start daxie"
# Debian's documents of the package, and the manual page, which man reads.
for doc in copyright changelog.Debian.gz; do
  [ -f "/usr/share/doc/daxie/$doc" ] || fail "no /usr/share/doc/daxie/$doc"
done
grep -q '^License: Expat' /usr/share/doc/daxie/copyright || fail "the copyright file names no MIT (Expat) licence"
zcat /usr/share/man/man1/daxie.1.gz | grep -q '^\.SH NAME' || fail "no manual page daxie.1"
# The command-line tool on the PATH, with its manual page.
dpkg -L daxie | grep -qx /usr/bin/cndigits && [ -x /usr/bin/cndigits ] || fail "no program /usr/bin/cndigits"
dpkg -L daxie | grep -qx /usr/share/man/man1/cndigits.1.gz || fail "no manual page cndigits.1.gz"
spelled=$(/usr/bin/cndigits amount 1234.56) || fail "the installed cndigits failed"
[ "$spelled" = 壹仟贰佰叁拾肆元伍角陆分 ] || fail "the installed cndigits spelled 1234.56 as '$spelled'"
# The amount window, with its own menu entry, icon and software-centre entry,
# and its command line without a display.
[ -x /usr/bin/daxie-rmb ] || fail "no program /usr/bin/daxie-rmb"
rmb_desktop=$(grep -l '^Exec=daxie-rmb$' $entries) || fail "no desktop entry starts daxie-rmb"
rmb_icon=$(sed -n 's/^Icon=//p' "$rmb_desktop")
[ -f "/usr/share/icons/hicolor/scalable/apps/$rmb_icon.svg" ] || fail "no scalable icon named $rmb_icon"
[ -f "/usr/share/metainfo/$rmb_icon.metainfo.xml" ] || fail "no AppStream file for $rmb_icon"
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
for entry in /usr/bin/daxie:daxie /usr/bin/daxie-rmb:daxie_rmb /usr/bin/cndigits:cndigits_tool; do
  program=${entry%%:*} target=${entry#*:}
  report=$(hardening-check "$program" 2>&1) || true
  echo "$report"
  for feature in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' 'Immediate binding'; do
    grep -qE "^ *$feature: yes" <<<"$report" || fail "$program: '$feature' is not yes"
  done
  flags=$(flags_of "$target") || fail "no compile flags of $target in $release"
  for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection -D_FORTIFY_SOURCE=2; do
    grep -q -e "$flag" <<<"$flags" || fail "$program was compiled without $flag"
  done
  while IFS= read -r line; do
    case $line in
      *'Control flow integrity: no'*) [ "$start_files_marked" = 0 ] || fail "$program: $line (the start files are marked)" ;;
      *'Fortify Source functions: no, only unprotected'*) [ "$program" = /usr/bin/cndigits ] || fail "$program: $line" ;;
      *': no'*) fail "$program: $line" ;;
    esac
  done <<<"$report"
done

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

# 4. Remove it: nothing of the program is left.
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q daxie >/dev/null
installed=0
[ ! -e /usr/bin/daxie ] && [ ! -e /usr/bin/daxie-rmb ] && [ ! -e /usr/bin/cndigits ] && [ ! -e "$desktop" ] &&
  [ ! -e "$rmb_desktop" ] || fail "files left after apt-get remove"
echo "deb_test: package installed, run, copied and removed"
