#!/usr/bin/env bash
# Checks the desktop entry and the AppStream file as the desktop and the
# software centres read them: both validators must accept them without a
# warning, both carry their names and descriptions in Simplified and
# Traditional Chinese, and the newest release named in the AppStream file and
# in the Debian changelog must be the version being built, so no release ships
# with a stale entry. A search of the menu for the name on the window (its
# caption, from the layout table, less the version) or for the words a user
# types (日期 大写 支票 银行) finds the entry, whatever the desktop's language.
#   validate_desktop_files.sh <file.desktop> <file.metainfo.xml> <version> <debian changelog> <layout header>
#                             [<caption constant> <word>...]
# (the date window's by default: FrmMainCaption, 日期 大写 支票 银行).
set -euo pipefail
desktop=$1 metainfo=$2 version=$3 changelog=$4 layout=$5
caption=${6:-FrmMainCaption}
if [ $# -gt 6 ]; then user_words=("${@:7}"); else user_words=(日期 大写 支票 银行); fi
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup-debian.sh" >&2; exit 1; }
done

out=$(desktop-file-validate "$desktop" 2>&1) || { echo "$out" >&2; exit 1; }
# desktop-file-validate exits 0 on hints and warnings; treat any output as a failure.
[ -z "$out" ] || { echo "$out" >&2; exit 1; }

appstreamcli validate --no-net --strict --pedantic "$metainfo"

newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
if [ "$newest" != "$version" ]; then
  echo "newest <release> in the AppStream file is '$newest', the project is $version:" >&2
  echo "add a release entry to packaging/linux/daxie.metainfo.xml.in" >&2
  exit 1
fi
for lang in zh_CN zh_TW; do
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[$lang\]=" "$desktop" || { echo "the desktop entry has no $key[$lang]" >&2; exit 1; }
  done
  for element in name summary p li caption; do
    grep -q "<$element xml:lang=\"$lang\">" "$metainfo" || { echo "the AppStream file has no <$element> in $lang" >&2; exit 1; }
  done
done

window_name=$(sed -n "s/.*$caption = u\"\\([^ \"]*\\).*/\\1/p" "$layout")
[ -n "$window_name" ] || { echo "no $caption in $layout" >&2; exit 1; }
for key in 'Keywords' 'Keywords\[zh_CN\]' 'Keywords\[zh_TW\]'; do
  words=";$(sed -n "s/^$key=//p" "$desktop")"
  for word in "$window_name" "${user_words[@]}"; do
    [ "$key" = 'Keywords\[zh_TW\]' ] && [ "$word" != "$window_name" ] && continue  # traditional forms there
    case $words in
      *";$word;"*) ;;
      *) echo "the desktop entry's $key lacks '$word': a menu search for it finds nothing" >&2; exit 1 ;;
    esac
  done
done

debian=$(sed -n '1s/^daxie (\([^)]*\)).*/\1/p' "$changelog")
if [ "${debian%-*}" != "$version" ]; then
  echo "newest entry of the Debian changelog is '$debian', the project is $version:" >&2
  echo "add an entry to packaging/debian/changelog" >&2
  exit 1
fi
echo "desktop entry, AppStream file and Debian changelog valid for $version"
