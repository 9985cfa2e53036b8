#!/usr/bin/env bash
# DLL planting: copies of a DLL that marks its own loading (planted_dll.cpp)
# lie in daxie.exe's folder under the names of system DLLs that Windows' own
# DLLs load on a program's behalf (shcore, shlwapi, uxtheme, ...). daxie.exe
# is started there under Wine, shows its window, opens its home page (which
# brings in the shell) and is ended: not one copy may have been loaded. First
# the fixture itself is proven: the same DLL loaded by its path leaves its mark.
#
# planted_dll_test.sh <daxie.exe> <planted.dll> <wine-run.sh> <layout header> <work dir>
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool wine; do
    command -v "$tool" >/dev/null || { echo "planted dll: $tool is missing (scripts/setup-debian.sh installs it)" >&2; exit 1; }
  done
  exec xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" --inside "$@"
fi
shift
daxie=$1 planted=$2 wine_run=$3 layout=$4 work=$5
fail() { echo "planted dll: $*" >&2; exit 1; }

mkdir -p "$work/home"
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winebrowser.exe=d;winemenubuilder.exe=d"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
sh "$wine_run" "$WINEPREFIX" cmd.exe /c exit 0 >/dev/null  # makes the prefix on first use
app_pid=
cleanup() { [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; wineserver -k 2>/dev/null || true; }
trap cleanup EXIT

folder=$work/program
rm -rf "$folder"
mkdir -p "$folder"
cp "$daxie" "$folder/daxie.exe"
names=(shcore shlwapi uxtheme dwmapi version imm32 windowscodecs propsys cryptbase msimg32)
for name in "${names[@]}" control; do cp "$planted" "$folder/$name.dll"; done

# The fixture: loaded by its path, the DLL leaves its mark.
wine rundll32.exe "$folder/control.dll,Nothing" >/dev/null 2>&1 || true
[ -f "$folder/control.dll.loaded" ] || fail "the planted DLL leaves no mark even when loaded by its path"

cd "$folder"  # the current folder is searched by some loaders as well
wine "$folder/daxie.exe" >/dev/null 2>&1 &
app_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'V1\.0$' | head -n 1) || true
[ -n "$window" ] || fail "the window never appeared"
sleep 0.5
# The home-page link: the shell is loaded now, with what it imports.
read -r x y w h < <(sed -n 's/^ *{"TxtHome", *[^{]*{\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)}.*/\1 \2 \3 \4/p' "$layout")
eval "$(xdotool getwindowgeometry --shell "$window")"
border=$(( (WIDTH - 600) / 2 ))
top=$(( HEIGHT - 397 - border ))
xdotool mousemove --window "$window" $((border + x + w / 2)) $((top + y + h / 2)) click 1
sleep 2
kill "$app_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
app_pid=

loaded=()
for name in "${names[@]}"; do [ -f "$folder/$name.dll.loaded" ] && loaded+=("$name.dll"); done
[ ${#loaded[@]} -eq 0 ] || fail "daxie.exe loaded the DLLs planted in its folder: ${loaded[*]}"
echo "planted dll: none of ${#names[@]} planted DLLs was loaded"
